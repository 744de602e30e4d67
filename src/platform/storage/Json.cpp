/*
 * Turns JSON trees into text and back, and converts single numbers under range checks. Bad input
 * is reported by the return value, and outputs are assigned after the checks pass.
 */
#include "platform/storage/Json.h"

#include <charconv>

namespace sv::json {

std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool TryParse(std::string_view text, Json& out) {
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return false;
  out = std::move(parsed);
  return true;
}

Json FloatValue(float value) {
  if (!std::isfinite(value)) return Json();
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, value);
  double widened = value;
  // For 0.1f the text is "0.1", and reading it as a double gives a value that prints as 0.1 again.
  std::from_chars(buf, written.ptr, widened);
  return Json(widened);
}

bool ReadInteger(const Json& j, int64_t min, uint64_t max, int64_t& out) {
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > max) return false;
    out = static_cast<int64_t>(u);  // callers of unsigned types re-read the full value
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v < min || (v > 0 && static_cast<uint64_t>(v) > max)) return false;
    out = v;
    return true;
  }
  if (j.is_number_float()) {
    // Some writers put whole numbers as 5.0; take them when they are exactly whole.
    const double d = j.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // 9.2e18 lies just below 2^63, so the cast that follows stays within int64_t even when max is
    // larger.
    if (d < static_cast<double>(min) || d >= 9.2e18 || d > static_cast<double>(max)) return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

}  // namespace sv::json
