#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

// A flat triangle list as the generator hands it out: every triangle has three vertices of its
// own (vertex k of triangle t is entry 3t + k) and the indices are simply 0 .. 3n - 1. The
// navigation mesh leaves colours and texture coordinates empty.
//
// Indices are 32-bit: a five-level planet already needs 61,440 vertices before its walls, more
// than 16-bit indices can address.
struct PlanetMeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color32> colors;
  std::vector<Vector2> uv;
  std::vector<uint32_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace sv
