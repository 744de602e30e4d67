#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class Camera;

// Keeps its object's forward axis pointing at the camera (labels, sprites over the world).
class Billboard : public Component {
 public:
  Ref<Camera> camera;

  void Start() override;
  // LateUpdate, after the camera rig has moved the camera this frame.
  void LateUpdate() override;
};

}  // namespace sv
