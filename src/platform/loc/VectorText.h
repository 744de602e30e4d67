#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/math/Math.h"
#include "platform/storage/Json.h"

namespace sv {

// A vector as saved in world files: three NumberText strings, x, y, z.
class VectorText {
 public:
  static std::array<std::string, 3> ToStrings(const Vector3& v);
  // A missing or unreadable component is 0.
  static Vector3 FromStrings(std::span<const std::string> parts);

  // The same as a JSON array of three strings.
  static Json ToJson(const Vector3& v);
  // Anything that is not an array reads as the zero vector; a component that is a number
  // rather than a string is taken as it is.
  static Vector3 FromJson(const Json& value);
};

}  // namespace sv
