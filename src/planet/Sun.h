#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

// Marks where sunlight comes from: the forward axis of its object is the direction the light
// travels. Solar panels compare it with their own up axis.
class Sun : public Component {
 public:
  // The newest sun wins: a scene rebuilt over an old one must not keep reading a dead sun.
  inline static Sun* Instance = nullptr;

  // Unit direction the light travels.
  Vector3 Forward() const { return transform().forward(); }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sv
