/*
 * Passes each component through NumberText, so the rules for decimal separators and rounding live
 * there alone; both readers start from the zero vector and ignore parts past the third.
 */
#include "platform/loc/VectorText.h"

#include "platform/loc/NumberText.h"

namespace sv {

std::array<std::string, 3> VectorText::ToStrings(const Vector3& v) {
  return {NumberText::Format(v.x), NumberText::Format(v.y), NumberText::Format(v.z)};
}

Vector3 VectorText::FromStrings(std::span<const std::string> parts) {
  Vector3 v(0.f);
  for (size_t i = 0; i < 3 && i < parts.size(); ++i)
    v[static_cast<int>(i)] = NumberText::Parse(parts[i]);
  return v;
}

Json VectorText::ToJson(const Vector3& v) {
  return json::ToValue(ToStrings(v));
}

Vector3 VectorText::FromJson(const Json& value) {
  Vector3 v(0.f);
  if (!value.is_array()) return v;
  // A short array leaves the rest at zero: ["5"] reads as (5, 0, 0).
  for (size_t i = 0; i < 3 && i < value.size(); ++i) {
    const Json& part = value[i];
    float component = 0.f;
    if (part.is_string())
      component = NumberText::Parse(part.get_ref<const std::string&>());
    else
      json::Read(part, component);
    v[static_cast<int>(i)] = component;
  }
  return v;
}

}  // namespace sv
