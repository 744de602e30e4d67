#pragma once

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace sv {

// The six planes of a view volume, taken from a clip-space matrix, for culling boxes.
class Frustum {
 public:
  explicit Frustum(const Matrix4& viewProjection);
  // False only when the box lies wholly outside one plane (boxes near a corner may pass).
  bool Intersects(const Bounds& b) const;
  // False only when the sphere lies wholly outside one plane.
  bool IntersectsSphere(const Vector3& center, float radius) const;

 private:
  Vector4 planes_[6];
};

}  // namespace sv
