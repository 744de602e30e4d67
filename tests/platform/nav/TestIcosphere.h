#pragma once

// A small icosphere for navigation and physics tests and benchmarks: the unit sphere
// subdivided `level` times, written as a flat triangle list with three corners of its own
// per triangle, as the planet generator hands its meshes over.

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace sv::test {

struct FlatMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

inline std::vector<std::array<Vector3, 3>> IcosphereTriangles(int level) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                            {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                            {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : v) p = glm::normalize(p);
  std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int l = 0; l < level; ++l) {
    std::map<std::pair<int, int>, int> mid;
    auto middle = [&](int a, int b) {
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      return mid[key] = static_cast<int>(v.size()) - 1;
    };
    std::vector<std::array<int, 3>> next;
    for (auto& tri : f) {
      int a = middle(tri[0], tri[1]), b = middle(tri[1], tri[2]), c = middle(tri[2], tri[0]);
      next.push_back({tri[0], a, c});
      next.push_back({tri[1], b, a});
      next.push_back({tri[2], c, b});
      next.push_back({a, b, c});
    }
    f = std::move(next);
  }
  std::vector<std::array<Vector3, 3>> out;
  out.reserve(f.size());
  for (auto& tri : f) out.push_back({v[tri[0]], v[tri[1]], v[tri[2]]});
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
