#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIGeometry.h"

namespace sv {

class RectTransform;

// A scroll view: dragging moves `content` (its anchoredPosition) inside `viewport`; on
// release the content keeps its velocity and slows down by `decelerationRate` per second
// (inertia); past an edge it is pulled back with a spring of `elasticity` seconds (Elastic)
// or stopped at the edge (Clamped). Runs on real time, so menus scroll while the game clock
// is stopped.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this element when not set
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 20.0f;
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = {0, 0}; }

  // 0 = left/bottom edge of the content at the view's edge, 1 = right/top.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  // How far the content must move to sit inside the view (zero when it does).
  Vector2 CalculateOffset(Vector2 delta) const;

  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  // Content and view bounds in the view's own space.
  bool Bounds(Rect& view, Rect& contentBounds) const;
  void SetContentPosition(Vector2 p);
  void SetNormalized(int axis, float value);

  Vector2 velocity_{0, 0};
  bool dragging_ = false;
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
  Vector2 prevPosition_{0, 0};
  Rect prevContentBounds_;
  Rect prevViewBounds_;
  bool hasPrev_ = false;
};

}  // namespace sv
