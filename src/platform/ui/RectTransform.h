#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UIGeometry.h"

namespace sv {

class Canvas;

// The layout rectangle of an interface element, placed relative to its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), the pivot's offset from
// the anchor point, and the size beyond the anchored span. Scale comes from the object's
// Transform (localScale x and y), so code that enlarges a slot scales its transform.
//
// The canvas recomputes every rectangle top-down in its layout pass; the computed values
// below are those of the last pass.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Edges relative to the anchors: lower-left and upper-right corner offsets.
  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1) - pivot); }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Fill the parent with the given margins (left, bottom) and (right, top).
  void Stretch(Vector2 marginMin = {0, 0}, Vector2 marginMax = {0, 0});
  // Fixed-size box at one anchor point of the parent.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Computed: the rectangle in its own space, relative to the pivot (x, y = -pivot * size).
  const Rect& rect() const { return rect_; }
  // Computed: the mapping from own space to canvas space (canvas = origin + scale * local).
  Vector2 canvasOrigin() const { return origin_; }
  Vector2 canvasScale() const { return scale_; }
  Rect canvasRect() const;
  // In screen pixels, origin bottom-left, y up (as Input and Camera report points).
  Rect screenRect() const;
  // In draw-list pixels: origin top-left, y down (as ImGui draws).
  Rect drawRect() const;
  // Screen pixel to own space; false if the element has no canvas.
  bool ScreenToLocal(Vector2 screen, Vector2& local) const;
  Vector2 LocalToScreen(Vector2 local) const;
  Vector2 LocalToDraw(Vector2 local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  RectTransform* parentRect() const;
  Canvas* canvas() const;

  // Layout pass: recompute from the parent's computed rectangle (or none for a root).
  void ComputeLayout(const RectTransform* parent);
  // Root of a canvas: the whole canvas area.
  void ComputeAsRoot(Vector2 canvasSize);

 private:
  Rect rect_{-50, -50, 100, 100};
  Vector2 origin_{0, 0};
  Vector2 scale_{1, 1};
};

// A new interface element: a scene object with a RectTransform under `parent`.
RectTransform* CreateUIElement(const std::string& name, Transform* parent, bool active = true);
inline RectTransform* CreateUIElement(const std::string& name, RectTransform* parent,
                                      bool active = true) {
  return CreateUIElement(name, parent ? &parent->transform() : nullptr, active);
}

}  // namespace sv
