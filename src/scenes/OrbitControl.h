#pragma once

#include "platform/input/Gestures.h"
#include "platform/scene/Component.h"

namespace sv {

class VirtualCamera;

// Hands on an orbit camera for the showcase and lab scenes: drags turn it, pinches and the
// wheel move it in and out, Esc quits. (Gameplay has its own planet view.)
class OrbitControl : public Component {
 public:
  VirtualCamera* rig = nullptr;
  float distance = 85.0f;
  float minDistance = 30.0f;
  float maxDistance = 120.0f;
  float dragSpeed = 0.25f;  // degrees per pixel

  void Update() override;

 private:
  TapDragTracker tracker_;
};

}  // namespace sv
