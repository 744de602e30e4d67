#pragma once

#include "platform/math/Math.h"

namespace sv {

class GameObject;

// How far from `centre` the solid (enabled, not trigger) colliders under `object` reach across
// ground whose normal is `up`: the farthest corner of each box in its own axes, or of another
// shape's world bounds. 0 when it has none. Where a walk to a building ends, what a start
// point keeps clear of.
float SolidFootprintRadius(const GameObject& object, const Vector3& centre, const Vector3& up);

}  // namespace sv
