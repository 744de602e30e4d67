/*
 * Turns pointer positions into a value and the value into anchors of the fill and handle. A press
 * or drag becomes a fraction of the spanned area, goes through SetNormalizedValue and ends in Set,
 * which limits it, moves the rectangles and then tells the listeners.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sv {

float Slider::normalizedValue() const {
  // An empty range has no fraction to compute, so the slider shows 0.
  if (maxValue == minValue) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float v, bool notify) {
  // The range may run backwards, as from 10 to 0, so the bounds are sorted before clamping.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float nv = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) nv = Mathf::Round(nv);
  bool changed = nv != value_;
  value_ = nv;
  // Runs even when the value stayed the same, since a new range moves the fraction, and before the
  // event, so listeners find the anchors up to date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (RectTransform* fill = fillRect.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // With n = 0.25 a reversed fill spans 0.75 to 1, a plain one 0 to 0.25.
    if (reverse)
      mn[axis] = 1 - n;
    else
      mx[axis] = n;
    fill->anchorMin = mn;
    fill->anchorMax = mx;
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    mn[axis] = mx[axis] = reverse ? 1 - n : n;
    handle->anchorMin = mn;
    handle->anchorMax = mx;
  }
}

void Slider::Awake() {
  Selectable::Awake();
  // Brings the initial value into range and places the rectangles without notifying listeners.
  Set(value_, false);
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
  // The area the value spans: the handle's or the fill's container, else the slider itself.
  RectTransform* area = nullptr;
  if (handleRect) area = handleRect->parentRect();
  if (!area && fillRect) area = fillRect->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  if (!area->ScreenToLocal(e.position, local)) return;
  const Rect& r = area->rect();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  // Local x 30 in an area from -50 with width 200 gives 80 / 200 = 0.4, which RightToLeft turns
  // into 0.6. An area without extent gives 0 instead of a division by zero.
  float n = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                       : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  n = Mathf::Clamp01(n);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateFromPointer(e);
}

}  // namespace sv
