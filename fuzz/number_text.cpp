// The number and vector text of saved positions and rotations. Any text reads as a finite
// number or is refused; any float writes a text that reads back within the two-decimal
// rounding; a vector read from any JSON is finite.
#include <cmath>
#include <cstring>

#include "FuzzTarget.h"
#include "platform/loc/NumberText.h"
#include "platform/loc/VectorText.h"
#include "platform/storage/Json.h"

using namespace sv;

namespace {

// Two decimals of rounding, plus what 7 significant digits lose on large values.
bool Close(float written, float read) {
  const double tolerance = 0.00501 + std::fabs(static_cast<double>(written)) * 1e-6;
  return std::fabs(static_cast<double>(written) - read) <= tolerance;
}

void CheckRoundTrip(float value) {
  const std::string text = NumberText::Format(value);
  float back = -1.f;
  if (!std::isfinite(value)) {
    SV_FUZZ_CHECK(text.empty());
    return;
  }
  SV_FUZZ_CHECK(NumberText::TryParse(text, back));
  SV_FUZZ_CHECK(std::isfinite(back));
  SV_FUZZ_CHECK(Close(value, back));
  SV_FUZZ_CHECK(text.find(',') == std::string::npos);  // always written with a point
}

}  // namespace

SV_FUZZ_TARGET(number_text) {
  const std::string_view text = fuzz::AsText(data, size);

  float read = 12345.f;
  if (NumberText::TryParse(text, read)) {
    SV_FUZZ_CHECK(std::isfinite(read));
    CheckRoundTrip(read);
  } else {
    SV_FUZZ_CHECK(read == 12345.f);  // a refused text leaves the value alone
    SV_FUZZ_CHECK(NumberText::Parse(text) == 0.f);
  }

  // The input's bytes as floats: every bit pattern, NaNs and denormals included.
  for (size_t i = 0; i + sizeof(float) <= size && i < 64; i += sizeof(float)) {
    float value;
    std::memcpy(&value, data + i, sizeof value);
    CheckRoundTrip(value);
  }

  Json parsed;
  if (json::TryParse(text, parsed)) {
    const Vector3 v = VectorText::FromJson(parsed);
    SV_FUZZ_CHECK(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    const Vector3 back = VectorText::FromJson(VectorText::ToJson(v));
    for (int c = 0; c < 3; ++c) SV_FUZZ_CHECK(Close(v[c], back[c]));
    if (parsed.is_array()) {
      std::vector<std::string> parts;
      for (const Json& e : parsed) parts.push_back(e.is_string() ? e.get<std::string>() : json::Dump(e));
      const Vector3 fromStrings = VectorText::FromStrings(parts);
      SV_FUZZ_CHECK(std::isfinite(fromStrings.x) && std::isfinite(fromStrings.y) &&
                    std::isfinite(fromStrings.z));
    }
  }
  return 0;
}
