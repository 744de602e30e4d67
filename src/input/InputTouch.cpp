/*
 * Turns pointer and touch input into drag, zoom and release state. Pointer events open and close a
 * drag, and each Update measures the drag before the zoom, whose value in turn scales the drag
 * handed out.
 */
#include "input/InputTouch.h"

#include "platform/input/Input.h"

namespace sv {

Vector2 InputTouch::GetDeltaDrag() const {
  // With both factors at 1, a pixel counts 35 / 5 = 7 at zoom -10 and 35 / 35 = 1 at zoom 20.
  return deltaDrag * sensitivity * 35.0f / (zoomValue + 15.0f * zoomFactor);
}

void InputTouch::OnPointerDown(PointerEventData& e) {
  dragDistance = 0.0f;
  previousDragPosition = Input::mousePosition();
  if (!OnTouchDown.Empty()) OnTouchDown.Invoke();
  isDrag = true;
  touchID = e.pointerId;
}

void InputTouch::OnPointerUp(PointerEventData& e) { PointerUp(&e); }

void InputTouch::PointerUp(const PointerEventData* e) {
  if (!isZooming) OnTouchUp.Invoke();
  if (!e || e->pointerId == touchID) isDrag = false;
}

void InputTouch::Update() {
  DragStep();
  ZoomStep();
}

void InputTouch::DragStep() {
  if (!isDrag) {
    deltaDrag = {0, 0};
    return;
  }
  const Vector2 position = Input::mousePosition();
  deltaDrag = position - previousDragPosition;
  previousDragPosition = position;
  // Adds up the path, not the displacement: 5 pixels out and 5 back count as 10.
  dragDistance += glm::length(deltaDrag);
}

void InputTouch::ZoomStep() {
  if (Input::touchCount() == 2) {
    // Set before PointerUp, which then ends the drag without invoking OnTouchUp.
    isZooming = true;
    if (isDrag) PointerUp(nullptr);
    const Touch& a = Input::GetTouch(0);
    const Touch& b = Input::GetTouch(1);
    firstTouchPrevPos = a.position - a.deltaPosition;
    secondTouchPrevPos = b.position - b.deltaPosition;
    touchesPrevPosDifference = glm::length(firstTouchPrevPos - secondTouchPrevPos);
    touchesCurPosDifference = glm::length(a.position - b.position);
    zoomModifier = glm::length(a.deltaPosition - b.deltaPosition) * zoomModifierSpeed;
    // Fingers closing in by 10 pixels each give 20 * 0.1 * 0.5 = 1 unit of zoom.
    if (touchesPrevPosDifference > touchesCurPosDifference) zoomValue += 0.5f * zoomModifier;
    else if (touchesPrevPosDifference < touchesCurPosDifference) zoomValue -= 0.5f * zoomModifier;
  } else if (Input::touchCount() == 0) {
    // Waits for the last finger, so lifting one after a pinch is not reported as a touch-up.
    isZooming = false;
  }
  zoomValue = Mathf::Clamp(zoomValue - Input::mouseScrollDelta().y, kMinZoom, kMaxZoom);
}

}  // namespace sv
