// Floating-point std::to_chars and std::from_chars for the browser build: the libc++ of
// LLVM 14 that Debian's emscripten ships has only the integer ones. Forced into every C++
// file of that build (cmake/WebDependencies.cmake). The browser's C library always runs in
// the "C" locale, so strtod reads exactly what from_chars would.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace std {

namespace sv_detail {
template <class T>
to_chars_result WriteFloat(char* first, char* last, T value, const char* format, int precision) {
  const auto n = static_cast<size_t>(last - first);
  const auto r = precision < 0 ? fmt::format_to_n(first, n, "{}", value)
                               : fmt::format_to_n(first, n, fmt::runtime(format), value, precision);
  if (r.size > n) return {last, errc::value_too_large};
  return {first + r.size, errc()};
}

// The same grammar as from_chars: no leading spaces, no '+', no hexadecimal prefix.
template <class T, class Parse>
from_chars_result ReadFloat(const char* first, const char* last, T& value, Parse parse) {
  if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  const char* digits = first + (*first == '-');
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    return {first, errc::invalid_argument};
  std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  const T parsed = parse(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, errc::invalid_argument};
  const char* ptr = first + (end - copy.c_str());
  if (errno == ERANGE) return {ptr, errc::result_out_of_range};
  value = parsed;
  return {ptr, errc()};
}
}  // namespace sv_detail

inline to_chars_result to_chars(char* first, char* last, float value) {
  return sv_detail::WriteFloat(first, last, value, "", -1);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return sv_detail::WriteFloat(first, last, value, "", -1);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
  return sv_detail::WriteFloat(first, last, value,
                               format == chars_format::scientific ? "{:.{}e}"
                               : format == chars_format::fixed    ? "{:.{}f}"
                                                                  : "{:.{}g}",
                               precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return sv_detail::ReadFloat(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return sv_detail::ReadFloat(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace std
