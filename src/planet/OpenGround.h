#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace sv {

class NavGraph;

// Something solid standing on walkable ground: a prop whose hole in the walkable set is
// smaller than itself (a hole takes only triangles with a corner near the prop's point, and
// one standing mid-triangle takes none).
struct GroundObstacle {
  Vector3 centre{0};
  float radius = 0;
};

// How far `point` lies from the nearest edge of walkable ground (a cliff foot, a plateau
// wall, the hole a tree or rock cuts), counting only edges within `upTo`; `upTo` when none is.
float EdgeClearance(const NavGraph& graph, const Vector3& point, float upTo);

// Open ground of the graph's main component near `around`: of the triangle centres within
// `searchRadius` and clear of every obstacle, the one with the most room to the walkable
// edges, room beyond `enough` counting as `enough`; ties go to the nearest. A start there has
// no wall between the astronaut and a camera looking down at a slant. `around` itself when
// nothing of the main component lies that near.
Vector3 FindOpenGround(const NavGraph& graph, const Vector3& around, float searchRadius,
                       float enough, const std::vector<GroundObstacle>& obstacles = {});

}  // namespace sv
