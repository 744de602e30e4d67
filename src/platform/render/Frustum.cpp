/*
 * Turns a clip-space matrix into six inward-facing planes; the box and sphere tests then compare
 * signed distances and stop at the first plane that excludes the volume.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace sv {

Frustum::Frustum(const Matrix4& m) {
  // Gribb and Hartmann: each plane is the fourth row plus or minus one of the others.
  auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  for (auto& p : planes_) {
    float len = glm::length(Vector3(p));
    // Unit normals make a plane's value a true distance, which the sphere test compares with its
    // radius.
    if (len > 0) p /= len;
  }
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const auto& p : planes_) {
    Vector3 n(p);
    // The box's reach along the normal: n = (0.6, 0.8, 0) with extents (1, 2, 1) gives 0.6 + 1.6 =
    // 2.2.
    float r = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y +
              std::fabs(n.z) * b.extents.z;
    if (glm::dot(n, b.center) + p.w < -r) return false;
  }
  return true;
}

bool Frustum::IntersectsSphere(const Vector3& center, float radius) const {
  for (const auto& p : planes_)
    if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
  return true;
}

}  // namespace sv
