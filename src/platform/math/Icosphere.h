#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

// The unit icosahedron with each face split in four `subdivisions` times, the new corners
// pushed out onto the sphere. Corners are shared: an edge's midpoint is made once, so
// whoever moves a corner (hills, lumps) keeps the surface closed. Level n has 20 * 4^n faces
// and 10 * 4^n + 2 corners; every face is wound so that (b - a) x (c - a) points out of the
// sphere, the game's front faces.
struct UnitIcosphere {
  std::vector<Vector3> vertices;
  std::vector<std::array<uint32_t, 3>> faces;

  // Negative levels give the plain icosahedron.
  static UnitIcosphere Build(int subdivisions);
};

}  // namespace sv
