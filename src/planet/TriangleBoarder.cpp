/*
 * Finds the edge two neighbouring triangles share by comparing vertex indices, so both must still
 * use the same vertices when the border is built.
 */
#include "planet/TriangleBoarder.h"

#include <utility>

namespace sv {

TriangleBoarder::TriangleBoarder(MeshTriangle* innerTriangle, MeshTriangle* outerTriangle)
    : InnerTriangle(innerTriangle), OuterTriangle(outerTriangle) {
  const auto& inner = innerTriangle->VertexIndices;
  const auto& outer = outerTriangle->VertexIndices;
  InnerVertices.reserve(3);
  // Inner 5, 6, 7 against an outer holding 7 and 5 collects 5, 7, which the swap turns into 7, 5.
  bool sharesCorner1 = false;
  for (int corner = 0; corner < 3; ++corner) {
    const int v = inner[corner];
    if (v == outer[0] || v == outer[1] || v == outer[2]) {
      InnerVertices.push_back(v);
      if (corner == 1) sharesCorner1 = true;
    } else {
      InwardDirectionVertex = v;
    }
  }
  // An edge over corners 0 and 2 runs from corner 2 to corner 0 in the winding.
  if (InnerVertices.size() == 2 && !sharesCorner1) std::swap(InnerVertices[0], InnerVertices[1]);
  OuterVertices = InnerVertices;
}

}  // namespace sv
