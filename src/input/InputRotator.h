#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class InputTouch;

// Lets a drag on the touch surface spin one scene object (turn about up, tilt within
// [-90, 90]); the player's sensitivity setting does not apply here.
class InputRotator : public Component {
 public:
  InputTouch* inputTouch = nullptr;
  Ref<GameObject> rotationObject;
  Vector2 axisRotation{0, 0};  // x: turn about y, y: tilt about x, degrees

  void SetRotationObject(GameObject* object) { rotationObject.Reset(object); }

  void Start() override;
  void Update() override;
};

}  // namespace sv
