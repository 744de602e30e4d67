#include "input/InputRotator.h"

#include "input/InputTouch.h"
#include "platform/scene/GameObject.h"

namespace sv {

void InputRotator::Start() {
  // Listening makes the surface report presses even when nothing else listens to them.
  if (inputTouch) inputTouch->OnTouchDown.Subscribe([] {});
}

void InputRotator::Update() {
  if (!inputTouch) return;
  const Vector2 drag = inputTouch->GetDeltaDrag();
  axisRotation.x += drag.x;
  axisRotation.y = Mathf::Clamp(axisRotation.y - drag.y, -90.0f, 90.0f);
  if (GameObject* object = rotationObject.get())
    object->transform().SetLocalEulerAngles({axisRotation.y, axisRotation.x, 0.0f});
}

}  // namespace sv
