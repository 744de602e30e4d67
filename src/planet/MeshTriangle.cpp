#include "planet/MeshTriangle.h"

#include <algorithm>
#include <cmath>

namespace sv {

MeshTriangle::MeshTriangle(int a, int b, int c) : VertexIndices{a, b, c} {}

MeshTriangle::MeshTriangle(int a, int b, int c, const std::vector<Vector3>& vertices)
    : VertexIndices{a, b, c},
      UVs{CalculateUV(vertices[a]), CalculateUV(vertices[b]), CalculateUV(vertices[c])} {}

Vector2 MeshTriangle::CalculateUV(const Vector3& vertex) {
  // The trigonometry runs in double and is rounded once to float, so the texture coordinates
  // (and with them every planet hash) do not depend on the C library's float variants.
  const float angle = static_cast<float>(std::atan2(double{vertex.z}, double{vertex.x}));
  // Clamped: a position a rounding step past the pole must not give a NaN coordinate.
  const float lat = static_cast<float>(std::asin(std::clamp(double{vertex.y}, -1.0, 1.0)));
  const float u = (angle + 3.1415927f) / -6.2831855f + 1.0f;
  const float v = (lat + 1.5707964f) / 3.1415927f;
  return {u, v};
}

bool MeshTriangle::IsNeighbouring(const MeshTriangle& other) const {
  int shared = 0;
  for (int mine : VertexIndices) {
    const auto& theirs = other.VertexIndices;
    if (mine == theirs[0] || mine == theirs[1] || mine == theirs[2]) ++shared;
  }
  return shared > 1;
}

void MeshTriangle::UpdateNeighbour(const MeshTriangle* initialNeighbour,
                                   MeshTriangle* newNeighbour) {
  for (auto& n : Neighbours) {
    if (n == initialNeighbour) {
      n = newNeighbour;
      return;
    }
  }
}

}  // namespace sv
