/*
 * Scrolls the content by changing its anchoredPosition, from drags, the wheel, inertia or
 * normalized values, with every move going through SetContentPosition. CalculateOffset tells how
 * far a move would leave the view uncovered, and the movement type decides what is done about it.
 * Pointer events move the content at once; LateUpdate then springs it back or lets it glide,
 * samples the drag's velocity and reports changes.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace sv {
namespace {

// How far an over-stretched drag really moves: ever less as it goes further.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result nears viewSize but stays below it: 100 past the edge of a view of 100 gives about
  // 35.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// On false the outputs must not be used: there is no view or content, or the view has a zero
// scale.
bool ScrollRect::Bounds(Rect& view, Rect& bounds) const {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  view = v->rect();
  // The content's corners in the view's space.
  Rect cr = c->canvasRect();
  Vector2 vs = v->canvasScale();
  if (vs.x == 0 || vs.y == 0) return false;
  Vector2 mn = (cr.min() - v->canvasOrigin()) / vs;
  Vector2 mx = (cr.max() - v->canvasOrigin()) / vs;
  bounds = Rect::MinMax(mn, mx);
  // Content smaller than the view behaves as if it filled it, kept around its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    float excess = view.size()[axis] - bounds.size()[axis];
    if (excess > 0) {
      float pivot = c->pivot[axis];
      if (axis == 0) {
        // With a view of 200, content of 120 and pivot 1, the minimum drops by 80 and the size
        // becomes 200, so the upper edge stays put.
        bounds.x -= excess * pivot;
        bounds.width = view.width;
      } else {
        bounds.y -= excess * pivot;
        bounds.height = view.height;
      }
    }
  }
  return true;
}

// The correction to add after moving by `delta` so that the content covers the view again. For a
// view from 0 to 100 and content from -50 to 150, a delta of 70 leaves a gap of 20 and returns
// -20. Bounds makes the content at least as large as the view, so only one side of an axis can
// have a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view, b;
  if (!Bounds(view, b)) return offset;
  Vector2 mn = b.min() + delta, mx = b.max() + delta;
  if (horizontal) {
    if (mn.x > view.xMin())
      offset.x = view.xMin() - mn.x;
    else if (mx.x < view.xMax())
      offset.x = view.xMax() - mx.x;
  }
  if (vertical) {
    if (mx.y < view.yMax())
      offset.y = view.yMax() - mx.y;
    else if (mn.y > view.yMin())
      offset.y = view.yMin() - mn.y;
  }
  return offset;
}

// An axis that does not scroll keeps its present value, whatever the caller passes.
void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition;
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  c->anchoredPosition = p;
  // Keep the computed rectangle in step so later reads in this frame see the move.
  if (RectTransform* parent = c->parentRect()) c->ComputeLayout(parent);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  // The drag velocity below divides by dt.
  if (dt <= 0) return;
  Vector2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
    Vector2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      // The spring comes before inertia, so overshoot is pulled back even with inertia off.
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = Mathf::SmoothDamp(c->anchoredPosition[axis],
                                           c->anchoredPosition[axis] + offset[axis], speed,
                                           elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, at any frame rate: 0.5 turns 100
        // into 50. Speeds below 1 are cut to zero so the glide ends.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Checks the proposed position, not the present one, so the content never shows a gap first.
      offset = CalculateOffset(position - c->anchoredPosition);
      position += offset;
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    // Blends in the movement since the last LateUpdate, so it must run before prevPosition_ is
    // updated below. At dt 0.02 a fifth of the fresh value is taken; holding still before release
    // lets the speed fade.
    Vector2 fresh = (c->anchoredPosition - prevPosition_) / dt;
    velocity_ = glm::mix(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  Rect view, b;
  bool have = Bounds(view, b);
  if (!hasPrev_ || c->anchoredPosition != prevPosition_ ||
      (have && (!(b == prevContentBounds_) || !(view == prevViewBounds_)))) {
    // The first pass only records a baseline. Later a resized view or content counts as a change
    // too.
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = c->anchoredPosition;
    if (have) prevContentBounds_ = b, prevViewBounds_ = view;
    hasPrev_ = true;
  }
}

void ScrollRect::OnDisable() {
  // A drag cut off here stays ignored until the next OnBeginDrag.
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!v || !content) return;
  Vector2 local;
  if (!v->ScreenToLocal(e.position, local)) return;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!dragging_ || !v || !content) return;
  Vector2 local;
  if (!v->ScreenToLocal(e.position, local)) return;
  // Measured from the drag's start rather than the previous event, so clamping does not build up
  // an error.
  Vector2 position = contentStart_ + (local - pointerStart_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = v->rect();
    // Adding the offset put the content at its limit; this gives back a damped part of the
    // overshoot. Dragged 100 past in a view of 100, the offset is -100 and the content ends about
    // 35 past the limit.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  Vector2 delta = e.scrollDelta;
  // Wheels scroll the one axis a one-axis view has.
  if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
  if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
  delta.x = -delta.x;  // wheel right moves the content left
  Vector2 position = content ? content->anchoredPosition : Vector2(0);
  position += delta * scrollSensitivity;
  // Elastic content may overshoot here, and LateUpdate springs it back.
  if (movementType == MovementType::Clamped && content)
    position += CalculateOffset(position - content->anchoredPosition);
  SetContentPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view, b;
  Vector2 out{0, 0};
  if (!Bounds(view, b)) return out;
  for (int axis = 0; axis < 2; ++axis) {
    float span = b.size()[axis] - view.size()[axis];
    if (span <= 0) {
      out[axis] = b.min()[axis] > view.min()[axis] ? 1.0f : 0.0f;
      continue;
    }
    // 0 where the lower or left edges meet, 1 where the upper or right ones do. Content from -50
    // to 150 in a view from 0 to 100 gives 50 / 100 = 0.5.
    out[axis] = (view.min()[axis] - b.min()[axis]) / span;
  }
  return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
  Rect view, b;
  RectTransform* c = content.get();
  if (!c || !Bounds(view, b)) return;
  float span = b.size()[axis] - view.size()[axis];
  // Inverts normalizedPosition: 0 puts the content's minimum on the view's, 1 puts it a whole span
  // lower. The value is not clamped.
  float wantedMin = view.min()[axis] - value * span;
  float delta = wantedMin - b.min()[axis];
  Vector2 p = c->anchoredPosition;
  p[axis] += delta;
  bool wasH = horizontal, wasV = vertical;
  horizontal = vertical = true;  // setting a position by code works on either axis
  SetContentPosition(p);
  // Must follow the move, or a locked axis would stay open to drags.
  horizontal = wasH, vertical = wasV;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalized(0, p.x);
  // Reads Bounds afresh, after the first call's move.
  SetNormalized(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

}  // namespace sv
