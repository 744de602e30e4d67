#pragma once

#include <string>
#include <string_view>

namespace sv {

// The short number text of saved vectors: at most two decimals, no trailing zeros, no zero
// before the point, and the empty string for zero ("12.5", "-7", ".5", "-.25", "").
//
// Files used to be written and read in the device's culture. A world saved under a comma
// culture and opened under a point culture (or the other way round) then read "12,5" as 125,
// because the reader also took group separators. So the text is now always written with a
// point, and either separator is read as the decimal one, with no group separators at all:
// every file written under any culture reads back as it was meant.
class NumberText {
 public:
  // Rounds like the "#.##" custom format of .NET for a float: the value is first taken to
  // 7 significant digits, then rounded to two decimals with a midpoint away from zero.
  // So 1.005f gives "1.01" and 0.125f ".13". NaN and infinities give "" (read back as 0).
  static std::string Format(float value);

  // Accepts surrounding white space, a leading sign, digits with at most one separator
  // ('.' or ','), and an exponent. The empty text is zero. Anything else (letters, a second
  // separator such as "1,234.5", a bare sign, a value beyond float range) returns false and
  // leaves `out` unchanged.
  static bool TryParse(std::string_view text, float& out);
  // The value of the text, or 0 when it cannot be read: what a saved component reads as.
  static float Parse(std::string_view text);
};

}  // namespace sv
