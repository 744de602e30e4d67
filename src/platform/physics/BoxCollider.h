#pragma once

#include "platform/physics/Collider.h"

namespace sv {

// A box of full size `size` in the object's local axes.
class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  Shape shape() const override { return {Kind::Box, size, 0, 0, 1, nullptr}; }
};

}  // namespace sv
