/*
 * Turns colours into the packed 32-bit form draw lists take, and works out a graphic's final
 * colour as authored colour times tint times group alpha.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sv {

uint32_t PackColor(const Color& c, float alpha) {
  // Clamping first keeps a value in its own byte: 1.2 gives 255.
  auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // ImGui's packing: A in the high byte, R in the low byte.
  return (b(c.a * alpha) << 24) | (b(c.b) << 16) | (b(c.g) << 8) | b(c.r);
}

RectTransform& Graphic::rectTransform() const { return *GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

}  // namespace sv
