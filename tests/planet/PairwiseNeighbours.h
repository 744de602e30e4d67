#pragma once

#include <vector>

#include "planet/MeshTriangle.h"

namespace sv::testing {

// The plain definition of neighbours: compare every triangle with every other, in list order.
// Quadratic; the reference the generator's own computation must match exactly.
inline void CalculateNeighborsPairwise(const std::vector<MeshTriangle*>& triangles) {
  for (MeshTriangle* t : triangles)
    for (MeshTriangle* u : triangles)
      if (u != t && t->IsNeighbouring(*u)) t->Neighbours.push_back(u);
}

}  // namespace sv::testing
