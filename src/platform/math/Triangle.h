#pragma once

#include "platform/math/Math.h"

namespace sv {

// The point of triangle abc nearest to p.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                               const Vector3& c);

}  // namespace sv
