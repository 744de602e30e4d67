#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sv::Utf8 {

// Code points of a UTF-8 text; malformed bytes become U+FFFD, so editing never splits one.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codepoints);
std::string Encode(char32_t codepoint);
// Number of code points.
size_t Length(std::string_view text);

}  // namespace sv::Utf8
