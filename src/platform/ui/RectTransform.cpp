/*
 * Turns anchors, pivot, offset and size into a computed rectangle, origin and scale, and uses
 * these to map points between own, canvas, screen and draw space. The conversions read the
 * computed values, so a changed field has no effect on them until ComputeLayout or ComputeAsRoot
 * runs again. A parent must be computed before its children, whose layout starts from its results.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UI.h"

namespace sv {

// Moves the lower-left corner and leaves the upper-right where it is. With size 100, pivot 0.5 and
// position 0, moving the edge from -50 to -30 gives size 80 and position 10, so the far edge stays
// at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vector2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::Stretch(Vector2 marginMin, Vector2 marginMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin(marginMin);
  // Negated because a margin counts inward, while offsetMax grows outward from the upper anchor.
  SetOffsetMax(-marginMax);
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* p = parentRect();
  float parentSize = p ? p->rect().size()[axis] : 0.0f;
  // Under a parent 300 wide with anchors 0 and 1, a wanted 200 stores -100. The parent's size is
  // the last computed one.
  sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

Rect RectTransform::canvasRect() const {
  // A negative scale swaps the corners, so they are sorted again below.
  Vector2 a = origin_ + scale_ * rect_.min();
  Vector2 b = origin_ + scale_ * rect_.max();
  return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

Rect RectTransform::screenRect() const {
  Canvas* c = canvas();
  Rect r = canvasRect();
  if (!c) return r;
  float s = c->scaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Rect RectTransform::drawRect() const {
  Rect r = screenRect();
  // The top edge, yMax with y up, becomes the rectangle's y with y down.
  return {r.x, UI::ScreenSize().y - r.yMax(), r.width, r.height};
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
  Canvas* c = canvas();
  if (!c || scale_.x == 0.0f || scale_.y == 0.0f) return false;
  Vector2 canvasPoint = c->ScreenToCanvas(screen);
  local = (canvasPoint - origin_) / scale_;
  return true;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  Canvas* c = canvas();
  Vector2 canvasPoint = origin_ + scale_ * local;
  return c ? c->CanvasToScreen(canvasPoint) : canvasPoint;
}

Vector2 RectTransform::LocalToDraw(Vector2 local) const {
  return UI::ScreenToDraw(LocalToScreen(local));
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  return screenRect().Contains(screen);
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

void RectTransform::ComputeLayout(const RectTransform* parent) {
  const Rect pr = parent ? parent->rect_ : Rect{};
  const Vector2 lo = pr.min() + anchorMin * pr.size();
  const Vector2 hi = pr.min() + anchorMax * pr.size();
  const Vector2 size = hi - lo + sizeDelta;
  // The pivot's place between the anchors, then the offset. In a centred parent 200 wide, anchors
  // 0 and 1 with pivot 0.5 give 0, and a sizeDelta of -20 makes rect_ run from -90 to 90.
  const Vector2 pivotInParent = lo + (hi - lo) * pivot + anchoredPosition;
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  const Vector3& ls = transform().localScale();
  const Vector2 parentOrigin = parent ? parent->origin_ : Vector2(0);
  const Vector2 parentScale = parent ? parent->scale_ : Vector2(1);
  origin_ = parentOrigin + parentScale * pivotInParent;
  scale_ = parentScale * Vector2(ls.x, ls.y);
}

void RectTransform::ComputeAsRoot(Vector2 canvasSize) {
  rect_ = {-pivot.x * canvasSize.x, -pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
  origin_ = pivot * canvasSize;
  scale_ = {1, 1};
}

RectTransform* CreateUIElement(const std::string& name, Transform* parent, bool active) {
  GameObject* go = GameObject::Create(name, parent, false);
  RectTransform* rt = go->AddComponent<RectTransform>();
  go->SetActive(active);
  return rt;
}

}  // namespace sv
