#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "planet/TriangleHashSet.h"
#include "platform/math/Math.h"

namespace sv {

class MeshTriangle;

// The pieces of a set of walkable triangles that paths join. Triangles that share an edge
// (two vertex indices) are joined, as the navigation graph joins the mesh made from them, so
// the largest piece here is the graph's main component: the ground the player walks on. A
// small pocket at a cliff foot or an enclosed basin is a piece of its own.
class WalkableRegions {
 public:
  // Learns the members of `set` and their edges, and finds the largest piece.
  WalkableRegions(const TriangleHashSet& set, const std::vector<Vector3>& vertices);

  // A member leaves (a hole is cut); Update finds the pieces again.
  void Remove(const MeshTriangle* triangle);
  // The largest piece by area of the members left; of pieces of equal area the one met
  // first in the set's order wins.
  void Update();

  bool InMain(const MeshTriangle* triangle) const;
  // The triangle of the largest piece whose centre lies nearest `point`; null when no
  // member is left.
  const MeshTriangle* NearestInMain(const Vector3& point) const;
  // The largest piece, in the set's order.
  TriangleHashSet Main() const;

 private:
  const std::vector<Vector3>& vertices_;
  std::unordered_map<const MeshTriangle*, int> index_;
  std::vector<MeshTriangle*> triangles_;
  std::vector<std::array<int, 3>> neighbours_;  // -1: none in the set
  std::vector<float> areas_;
  std::vector<uint8_t> present_;
  std::vector<uint8_t> main_;
};

}  // namespace sv
