#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/PointerEvents.h"

namespace sv {

// The gameplay screen behind the panels: one full-screen interface element that turns the
// pointer into a per-frame drag, a pinch (or wheel) zoom and a touch-up that the input modes
// read as a tap when the finger did not move. Being an interface element, it only hears
// pointers that no panel above it took, so taps on panels never reach the world.
class InputTouch : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr float kMinZoom = -10.0f;
  static constexpr float kMaxZoom = 20.0f;

  // Configured.
  float sensitivity = 1.0f;
  // Weight of 15 in the drag divisor; it must keep zoomValue + 15 * zoomFactor positive over
  // the whole zoom range (above 2/3).
  float zoomFactor = 1.0f;
  float zoomModifierSpeed = 0.1f;

  Event<> OnTouchDown;
  // At pointer up unless a pinch is in progress.
  Event<> OnTouchUp;

  Vector2 deltaDrag{0, 0};
  bool isDrag = false;
  Vector2 previousDragPosition{0, 0};
  float dragDistance = 0.0f;
  int touchID = 0;
  float touchesPrevPosDifference = 0.0f;
  float touchesCurPosDifference = 0.0f;
  float zoomModifier = 0.0f;
  float zoomValue = 0.0f;
  Vector2 firstTouchPrevPos{0, 0}, secondTouchPrevPos{0, 0};
  bool isZooming = false;

  // The drag scaled for the camera: a closer camera turns more per pixel.
  Vector2 GetDeltaDrag() const;
  float GetDragDistance() const { return dragDistance; }
  float GetZoomValue() const { return zoomValue; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  // The release without an event (a pinch starting ends the drag this way).
  void PointerUp(const PointerEventData* e);

  void Update() override;

 private:
  void DragStep();
  void ZoomStep();
};

}  // namespace sv
