#pragma once

#include <vector>

#include "planet/MeshTriangle.h"

namespace sv {

// One edge between a triangle inside a set and its neighbour outside.
class TriangleBoarder {
 public:
  TriangleBoarder(MeshTriangle* innerTriangle, MeshTriangle* outerTriangle);

  MeshTriangle* InnerTriangle;
  MeshTriangle* OuterTriangle;
  // The shared edge along the inner triangle's winding; after stitching, the clones that the
  // inside uses.
  std::vector<int> InnerVertices;
  // The shared edge as the outside keeps it.
  std::vector<int> OuterVertices;
  // The inner triangle's corner off the edge.
  int InwardDirectionVertex = 0;
};

}  // namespace sv
