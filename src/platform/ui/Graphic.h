#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/ui/UIGeometry.h"

struct ImDrawList;

namespace sv {

class RectTransform;

// What a graphic needs while the draw lists are built.
struct UIDrawContext {
  ImDrawList* list = nullptr;
  float alpha = 1.0f;  // product of the canvas groups above
  Rect clip;           // draw-list pixels (y down)
  float scaleFactor = 1.0f;
};

uint32_t PackColor(const Color& c, float alpha = 1.0f);

// Something drawn on a canvas. `color` is the authored colour; `tint` is the state colour a
// control (button, slider) multiplies over it. Only graphics with `raycastTarget` take
// pointer hits.
class Graphic : public Component {
 public:
  Color color = Color::white();
  Color tint = Color::white();
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  // color * tint, with the canvas groups' alpha.
  Color DrawColor(float groupAlpha) const;
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  virtual void Draw(UIDrawContext& ctx) = 0;
  // A graphic always has a rectangle: one is added if the object has none.
  void Awake() override;
};

}  // namespace sv
