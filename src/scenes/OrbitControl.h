#pragma once

#include "platform/input/Gestures.h"
#include "platform/scene/Component.h"

namespace sv {

class Camera;
class Transform;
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

  // An "Orbit Camera" object: a rig that follows and looks at `target` from `distance`,
  // seen from behind (yaw 180) `pitch` degrees up with a 40 degree lens, driving `camera`,
  // and this control on it.
  static OrbitControl* Create(Transform& target, Camera* camera, float distance, float pitch);

  void Update() override;

 private:
  TapDragTracker tracker_;
};

}  // namespace sv
