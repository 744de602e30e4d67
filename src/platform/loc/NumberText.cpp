#include "platform/loc/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sv {

namespace {

constexpr int kSignificantDigits = 7;  // what .NET keeps of a float in custom formats
constexpr int kDecimals = 2;

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string NumberText::Format(float value) {
  if (!std::isfinite(value)) return {};

  // Exact decimal expansion to 7 significant digits: "-d.dddddde+XX".
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                     kSignificantDigits - 1);
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  int digits[kSignificantDigits] = {};
  int count = 0;
  for (; p < written.ptr && *p != 'e'; ++p)
    if (IsDigit(*p) && count < kSignificantDigits) digits[count++] = *p - '0';
  int exponent = 0;  // weight of digits[0] is 10^exponent
  std::from_chars(p + 1 + (p[1] == '+'), written.ptr, exponent);

  // Keep the digits down to the hundredths; the first dropped digit decides, 5 rounds up.
  const int keep = exponent + 1 + kDecimals;
  if (keep < 0) return {};
  if (keep < count) {
    const bool up = digits[keep] >= 5;
    count = keep;
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == 9) digits[i--] = 0;
      if (i >= 0) {
        ++digits[i];
      } else {
        // All kept digits rolled over to 0: the value is the next power of ten.
        digits[0] = 1;
        count = 1;
        ++exponent;
      }
    }
  }

  auto digitAt = [&](int weight) {
    const int i = exponent - weight;
    return (i >= 0 && i < count) ? static_cast<char>('0' + digits[i]) : '0';
  };
  std::string whole;
  for (int w = exponent; w >= 0; --w) {
    const char c = digitAt(w);
    if (whole.empty() && c == '0') continue;  // "#" shows no leading zeros
    whole.push_back(c);
  }
  std::string fraction;
  for (int w = -1; w >= -kDecimals; --w) fraction.push_back(digitAt(w));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

  if (whole.empty() && fraction.empty()) return {};
  std::string text = negative ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

bool NumberText::TryParse(std::string_view text, float& out) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) {
    out = 0.f;
    return true;
  }

  // Check the whole shape first, then hand a point-separated copy to from_chars, which
  // never looks at the locale.
  std::string plain;
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') {
    if (text[i] == '-') plain.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  bool separator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      ++mantissaDigits;
      plain.push_back(c);
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      plain.push_back('.');
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  bool negativeExponent = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      plain.push_back(text[i]);
      ++i;
    }
    int exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) plain.push_back(text[i]);
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;

  const char* first = plain.data();
  const char* last = plain.data() + plain.size();
  float value = 0.f;
  const auto r = std::from_chars(first, last, value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small for a float is zero; too large is not a position anyone saved.
    double wide = 0.0;
    const auto rw = std::from_chars(first, last, wide);
    if (rw.ec == std::errc() && std::fabs(wide) <= std::numeric_limits<float>::max())
      value = static_cast<float>(wide);
    else if (negativeExponent)
      value = plain[0] == '-' ? -0.f : 0.f;
    else
      return false;
  } else if (r.ec != std::errc() || r.ptr != last) {
    return false;
  }
  out = value;
  return true;
}

float NumberText::Parse(std::string_view text) {
  float value = 0.f;
  return TryParse(text, value) ? value : 0.f;
}

}  // namespace sv
