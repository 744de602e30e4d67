#pragma once

#include "platform/physics/Collider.h"

namespace sv {

// A ball; scaled by the largest of the object's scale components.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Shape shape() const override { return {Kind::Sphere, {0, 0, 0}, radius, 0, 1, nullptr}; }
};

}  // namespace sv
