#pragma once

#include "platform/physics/Collider.h"

namespace sv {

// A capsule along local axis `direction` (0 x, 1 y, 2 z); `height` runs end to end, caps
// included. The radius scales with the larger of the two other scale components.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Shape shape() const override { return {Kind::Capsule, {0, 0, 0}, radius, height, direction, nullptr}; }
};

}  // namespace sv
