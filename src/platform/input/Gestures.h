#pragma once

#include "platform/math/Math.h"

namespace sv {

// Tells a tap from a drag for one pointer: the path length since the pointer went down.
// Any movement above `threshold` (default: any movement at all) makes it a drag.
class TapDragTracker {
 public:
  float threshold = 0.0f;

  void Down(Vector2 position);
  void Move(Vector2 position);
  // Returns true when the release is a tap.
  bool Up(Vector2 position);

  bool isDown() const { return down_; }
  bool isDrag() const { return distance_ > threshold; }
  float distance() const { return distance_; }
  Vector2 frameDelta() const { return frameDelta_; }
  // Starts a new frame's delta.
  void NextFrame() { frameDelta_ = {0, 0}; }

  // Reads the first touch of this frame from Input; returns true on the frame a tap ends.
  bool UpdateFromInput();

 private:
  bool down_ = false;
  Vector2 last_{0, 0};
  Vector2 frameDelta_{0, 0};
  float distance_ = 0.0f;
};

// Two-finger pinch: the distance between the fingers now and one frame ago.
struct PinchSample {
  bool active = false;
  float previousDistance = 0.0f;
  float currentDistance = 0.0f;
  // Positive when the fingers spread apart.
  float change() const { return currentDistance - previousDistance; }
};

// Reads exactly-two-touch frames from Input.
PinchSample ReadPinch();

}  // namespace sv
