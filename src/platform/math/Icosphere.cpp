/*
 * Starts from a regular icosahedron and splits every triangle into four per level, appending new
 * corners and never moving existing ones, so earlier indices stay valid.
 */
#include "platform/math/Icosphere.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace sv {

UnitIcosphere UnitIcosphere::Build(int subdivisions) {
  UnitIcosphere s;
  // The golden ratio: the corners (±1, ±t, 0) and their cyclic shifts form a regular icosahedron.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  s.vertices = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (Vector3& p : s.vertices) p = glm::normalize(p);
  s.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  std::vector<std::array<uint32_t, 3>> next;
  for (int level = 0; level < subdivisions; ++level) {
    std::unordered_map<uint64_t, uint32_t> midpoints;
    // Each edge belongs to two faces, so 20 faces have 30 edges.
    midpoints.reserve(s.faces.size() * 3 / 2);
    auto mid = [&](uint32_t a, uint32_t b) {
      const auto [lo, hi] = std::minmax(a, b);
      // Neighbouring faces walk their common edge in opposite directions; ordering the pair gives
      // both the same key.
      const uint64_t key = (static_cast<uint64_t>(lo) << 32) | hi;
      // The vertex count before the push is the new corner's index.
      const auto [it, added] = midpoints.emplace(key, static_cast<uint32_t>(s.vertices.size()));
      if (added) s.vertices.push_back(glm::normalize(s.vertices[a] + s.vertices[b]));
      return it->second;
    };
    next.clear();
    next.reserve(s.faces.size() * 4);
    for (const auto& f : s.faces) {
      const uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
      // All four triangles keep the parent's winding.
      next.push_back({f[0], ab, ca});
      next.push_back({f[1], bc, ab});
      next.push_back({f[2], ca, bc});
      next.push_back({ab, bc, ca});
    }
    std::swap(s.faces, next);
  }
  return s;
}

}  // namespace sv
