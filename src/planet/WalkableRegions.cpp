#include "planet/WalkableRegions.h"

#include <cstdint>
#include <limits>

#include "planet/MeshTriangle.h"

namespace sv {
namespace {

uint64_t EdgeKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

float Area(const MeshTriangle& t, const std::vector<Vector3>& v) {
  const Vector3& a = v[t.VertexIndices[0]];
  return 0.5f * glm::length(glm::cross(v[t.VertexIndices[1]] - a, v[t.VertexIndices[2]] - a));
}

}  // namespace

WalkableRegions::WalkableRegions(const TriangleHashSet& set) {
  triangles_.reserve(set.Count());
  for (MeshTriangle* t : set) {
    index_.emplace(t, static_cast<int>(triangles_.size()));
    triangles_.push_back(t);
  }
  neighbours_.assign(triangles_.size(), {-1, -1, -1});
  std::unordered_map<uint64_t, int> open;  // edge -> i * 3 + k still waiting for a partner
  open.reserve(triangles_.size() * 2);
  for (int i = 0; i < static_cast<int>(triangles_.size()); ++i)
    for (int k = 0; k < 3; ++k) {
      const auto& c = triangles_[i]->VertexIndices;
      auto [it, inserted] = open.try_emplace(EdgeKey(c[k], c[(k + 1) % 3]), i * 3 + k);
      if (inserted) continue;
      // An edge of more than two triangles joins the first two, as the graph does.
      if (it->second < 0) continue;
      const int j = it->second / 3, l = it->second % 3;
      neighbours_[i][k] = j;
      neighbours_[j][l] = i;
      it->second = -1;
    }
}

TriangleHashSet WalkableRegions::Largest(const TriangleHashSet& current,
                                         const std::vector<Vector3>& vertices) const {
  std::vector<int> piece(triangles_.size(), -2);  // -2: not in `current`, -1: not yet reached
  for (MeshTriangle* t : current)
    if (auto it = index_.find(t); it != index_.end()) piece[it->second] = -1;
  std::vector<float> areas;
  std::vector<int> stack;
  for (MeshTriangle* t : current) {
    auto it = index_.find(t);
    if (it == index_.end() || piece[it->second] != -1) continue;
    const int id = static_cast<int>(areas.size());
    areas.push_back(0.0f);
    piece[it->second] = id;
    stack.push_back(it->second);
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      areas[id] += Area(*triangles_[i], vertices);
      for (int nb : neighbours_[i])
        if (nb >= 0 && piece[nb] == -1) {
          piece[nb] = id;
          stack.push_back(nb);
        }
    }
  }
  int best = -1;
  for (int id = 0; id < static_cast<int>(areas.size()); ++id)
    if (best < 0 || areas[id] > areas[best]) best = id;
  TriangleHashSet result;
  if (best < 0) return result;
  for (MeshTriangle* t : current)
    if (auto it = index_.find(t); it != index_.end() && piece[it->second] == best) result.Add(t);
  return result;
}

const MeshTriangle* WalkableRegions::NearestMember(const TriangleHashSet& region,
                                                   const Vector3& point,
                                                   const std::vector<Vector3>& vertices) {
  const MeshTriangle* best = nullptr;
  float bestSq = std::numeric_limits<float>::infinity();
  for (const MeshTriangle* t : region) {
    const auto& c = t->VertexIndices;
    const Vector3 d = (vertices[c[0]] + vertices[c[1]] + vertices[c[2]]) / 3.0f - point;
    const float sq = glm::dot(d, d);
    if (sq < bestSq) {
      bestSq = sq;
      best = t;
    }
  }
  return best;
}

}  // namespace sv
