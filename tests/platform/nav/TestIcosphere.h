#pragma once

// A small icosphere for navigation and physics tests and benchmarks: the unit sphere
// subdivided `level` times, written as a flat triangle list with three corners of its own
// per triangle, as the planet generator hands its meshes over.

#include <array>
#include <functional>
#include <vector>

#include "platform/math/Icosphere.h"
#include "platform/math/Math.h"

namespace sv::test {

struct FlatMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

inline std::vector<std::array<Vector3, 3>> IcosphereTriangles(int level) {
  const UnitIcosphere sphere = UnitIcosphere::Build(level);
  std::vector<std::array<Vector3, 3>> out;
  out.reserve(sphere.faces.size());
  for (const auto& f : sphere.faces)
    out.push_back({sphere.vertices[f[0]], sphere.vertices[f[1]], sphere.vertices[f[2]]});
  return out;
}

// Keeps the triangles for which keep(centroid direction) is true.
inline FlatMesh Icosphere(int level, const std::function<bool(const Vector3&)>& keep = {}) {
  FlatMesh m;
  for (auto& tri : IcosphereTriangles(level)) {
    if (keep && !keep(glm::normalize(tri[0] + tri[1] + tri[2]))) continue;
    for (auto& p : tri) {
      m.triangles.push_back(static_cast<int>(m.vertices.size()));
      m.vertices.push_back(p);
    }
  }
  return m;
}

// A flat grid of nx by nz squares of the given size in the x-z plane, two triangles each.
inline FlatMesh FlatGrid(int nx, int nz, float size) {
  FlatMesh m;
  auto add = [&](Vector3 p) {
    m.triangles.push_back(static_cast<int>(m.vertices.size()));
    m.vertices.push_back(p);
  };
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      Vector3 a(x * size, 0, z * size), b((x + 1) * size, 0, z * size);
      Vector3 c((x + 1) * size, 0, (z + 1) * size), d(x * size, 0, (z + 1) * size);
      add(a), add(d), add(c);
      add(a), add(c), add(b);
    }
  return m;
}

}  // namespace sv::test
