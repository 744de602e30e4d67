#pragma once

#include <array>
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
  // Learns the edges of every member of `set`; later queries take any subset of it.
  explicit WalkableRegions(const TriangleHashSet& set);

  // The members of `current` (a subset of the set learnt) in its largest piece by area on
  // the positions `vertices`, in `current`'s order. Of pieces of equal area the one met first
  // in that order wins.
  TriangleHashSet Largest(const TriangleHashSet& current, const std::vector<Vector3>& vertices) const;

  // The member of `region` whose centre lies nearest `point`; null for an empty region.
  static const MeshTriangle* NearestMember(const TriangleHashSet& region, const Vector3& point,
                                           const std::vector<Vector3>& vertices);

 private:
  std::unordered_map<const MeshTriangle*, int> index_;
  std::vector<MeshTriangle*> triangles_;
  std::vector<std::array<int, 3>> neighbours_;  // -1: none in the set
};

}  // namespace sv
