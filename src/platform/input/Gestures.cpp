/*
 * Classifies one pointer's press as tap or drag by summing the path it travels, and measures
 * two-finger pinches. Down resets the sum, Move adds to it and Up judges it; UpdateFromInput feeds
 * them from the first touch and is meant to run once a frame.
 */
#include "platform/input/Gestures.h"

#include "platform/input/Input.h"

namespace sv {

void TapDragTracker::Down(Vector2 p) {
  down_ = true;
  last_ = p;
  distance_ = 0.0f;
  frameDelta_ = {0, 0};
}

void TapDragTracker::Move(Vector2 p) {
  if (!down_) return;
  Vector2 d = p - last_;
  frameDelta_ += d;
  distance_ += glm::length(d);
  last_ = p;
}

bool TapDragTracker::Up(Vector2 p) {
  if (!down_) return false;
  // The last stretch counts too, and must be added while down_ is still true, or Move would ignore
  // it.
  Move(p);
  down_ = false;
  return !isDrag();
}

bool TapDragTracker::UpdateFromInput() {
  NextFrame();
  if (Input::touchCount() == 0) return false;
  const Touch& t = Input::GetTouch(0);
  switch (t.phase) {
    case TouchPhase::Began:
      Down(t.position);
      return false;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      Move(t.position);
      return false;
    case TouchPhase::Ended:
      return Up(t.position);
    case TouchPhase::Canceled:
      down_ = false;
      return false;
  }
  return false;
}

PinchSample ReadPinch() {
  PinchSample s;
  if (Input::touchCount() != 2) return s;
  const Touch& a = Input::GetTouch(0);
  const Touch& b = Input::GetTouch(1);
  s.active = true;
  s.currentDistance = glm::length(a.position - b.position);
  // Last frame's positions are rebuilt from the deltas: fingers at x 10 and 30 that moved by -5
  // and +5 were at 15 and 25, so the distance went from 10 to 20.
  s.previousDistance =
      glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  return s;
}

}  // namespace sv
