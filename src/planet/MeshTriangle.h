#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "planet/NeighbourList.h"
#include "platform/math/Math.h"

namespace sv {

// One triangle of a planet's surface. Triangles hold vertex indices, never positions, so that
// moving a shared vertex moves every triangle that uses it. Identity matters: sets and
// neighbour lists hold pointers, and two triangles with the same corners are still different.
class MeshTriangle {
 public:
  MeshTriangle() = default;
  // Side walls made by stitching: no texture coordinates.
  MeshTriangle(int a, int b, int c);
  // Surface triangles: texture coordinates taken once from the corner positions.
  MeshTriangle(int a, int b, int c, const std::vector<Vector3>& vertices);

  std::array<int, 3> VertexIndices{0, 0, 0};
  std::array<Vector2, 3> UVs{};
  NeighbourList Neighbours;
  // Uncoloured triangles are fully transparent black, alpha included.
  sv::Color Color{0, 0, 0, 0};
  // Scratch for whole-surface membership scans (TriangleHashSet::MarkMembers); not part of
  // the triangle's state.
  mutable uint32_t mark = 0;

  // Spherical mapping; the texture seam lies where atan2(z, x) = pi (negative x, z = 0).
  static Vector2 CalculateUV(const Vector3& vertex);
  // True when more than one of this triangle's indices occur in `other` (a shared edge).
  // A triangle compared with itself also answers true.
  bool IsNeighbouring(const MeshTriangle& other) const;
  void UpdateNeighbour(const MeshTriangle* initialNeighbour, MeshTriangle* newNeighbour);
};

}  // namespace sv
