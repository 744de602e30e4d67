/*
 * Splits a set of triangles into pieces joined by shared edges and keeps track of the piece with
 * the largest area. The constructor numbers the triangles in set order, and the per-triangle
 * arrays share that numbering. Adjacency and areas are computed once; removals only clear a
 * presence flag, and Update floods the remaining triangles again. The queries read the result of
 * the last Update.
 */
#include "planet/WalkableRegions.h"

#include <limits>

#include "planet/MeshTriangle.h"

namespace sv {
namespace {

// Both directions of an edge give one key: (7, 3) and (3, 7) each put 3 in the high half and 7 in
// the low half.
uint64_t EdgeKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

// The vertex array is held by reference, so it must outlive this object. Areas are fixed here,
// while NearestInMain reads the positions at the time of the call.
WalkableRegions::WalkableRegions(const TriangleHashSet& set, const std::vector<Vector3>& vertices)
    : vertices_(vertices) {
  triangles_.reserve(set.Count());
  for (MeshTriangle* t : set) {
    index_.emplace(t, static_cast<int>(triangles_.size()));
    triangles_.push_back(t);
  }
  const int n = static_cast<int>(triangles_.size());
  neighbours_.assign(n, {-1, -1, -1});
  areas_.resize(n);
  std::unordered_map<uint64_t, int> open;  // edge -> i * 3 + k still waiting for a partner
  open.reserve(triangles_.size() * 2);
  for (int i = 0; i < n; ++i) {
    const auto& c = triangles_[i]->VertexIndices;
    const Vector3& a = vertices_[c[0]];
    areas_[i] = 0.5f * glm::length(glm::cross(vertices_[c[1]] - a, vertices_[c[2]] - a));
    for (int k = 0; k < 3; ++k) {
      // Triangle and side are packed into one number: side 2 of triangle 5 is stored as 17, and 17
      // / 3 and 17 % 3 give 5 and 2 back.
      auto [it, inserted] = open.try_emplace(EdgeKey(c[k], c[(k + 1) % 3]), i * 3 + k);
      if (inserted) continue;
      // An edge of more than two triangles joins the first two, as the graph does.
      if (it->second < 0) continue;
      const int j = it->second / 3, l = it->second % 3;
      neighbours_[i][k] = j;
      neighbours_[j][l] = i;
      // The key stays in the map as closed, so a third triangle on this edge finds -1 and gets no
      // link instead of opening the edge anew.
      it->second = -1;
    }
  }
  present_.assign(n, 1);
  Update();
}

// Only the flag changes, so InMain, NearestInMain and Main still answer for the old pieces until
// Update; several removals can share one Update. A triangle outside the set is ignored.
void WalkableRegions::Remove(const MeshTriangle* triangle) {
  if (auto it = index_.find(triangle); it != index_.end()) present_[it->second] = 0;
}

void WalkableRegions::Update() {
  const int n = static_cast<int>(triangles_.size());
  std::vector<int> piece(n, -1);
  std::vector<float> pieceArea;
  std::vector<int> stack;
  for (int s = 0; s < n; ++s) {
    if (!present_[s] || piece[s] >= 0) continue;
    const int id = static_cast<int>(pieceArea.size());
    pieceArea.push_back(0.0f);
    piece[s] = id;
    stack.push_back(s);
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      pieceArea[id] += areas_[i];
      for (int nb : neighbours_[i])
        if (nb >= 0 && present_[nb] && piece[nb] < 0) {
          // Marked when pushed rather than when popped, so a triangle reached from two neighbours
          // is stacked once and its area counted once.
          piece[nb] = id;
          stack.push_back(nb);
        }
    }
  }
  int best = -1;
  // Ids are handed out in set order, and the strict comparison keeps the earlier piece on a tie.
  for (int id = 0; id < static_cast<int>(pieceArea.size()); ++id)
    if (best < 0 || pieceArea[id] > pieceArea[best]) best = id;
  main_.assign(n, 0);
  // Removed triangles have piece -1. With no member left best is -1 too, and without the check on
  // best they would all match.
  for (int i = 0; i < n; ++i) main_[i] = best >= 0 && piece[i] == best;
}

bool WalkableRegions::InMain(const MeshTriangle* triangle) const {
  auto it = index_.find(triangle);
  return it != index_.end() && main_[it->second];
}

const MeshTriangle* WalkableRegions::NearestInMain(const Vector3& point) const {
  const MeshTriangle* best = nullptr;
  float bestSq = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < triangles_.size(); ++i) {
    if (!main_[i]) continue;
    const auto& c = triangles_[i]->VertexIndices;
    const Vector3 d = (vertices_[c[0]] + vertices_[c[1]] + vertices_[c[2]]) / 3.0f - point;
    // Squared distances order the same way as distances, so no root is needed.
    const float sq = glm::dot(d, d);
    if (sq < bestSq) {
      bestSq = sq;
      best = triangles_[i];
    }
  }
  return best;
}

TriangleHashSet WalkableRegions::Main() const {
  TriangleHashSet result;
  for (size_t i = 0; i < triangles_.size(); ++i)
    if (main_[i]) result.Add(triangles_[i]);
  return result;
}

}  // namespace sv
