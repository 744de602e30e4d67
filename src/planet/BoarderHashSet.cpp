/*
 * Works on the border edges a triangle set has collected: lists their outer vertices, repoints
 * their inner edges at cloned vertices, and averages directions into the set per inner vertex.
 * Lookups go through flat arrays indexed by vertex number, and results follow border order.
 * GetInwardDirections reads the inner edges, so it reports clones only once Seperate has run.
 */
#include "planet/BoarderHashSet.h"

#include <algorithm>

namespace sv {
namespace {

// Gives callers the size for their lookup arrays; -1 means there is no usable index.
int HighestOuterIndex(const std::vector<TriangleBoarder>& boarders) {
  int highest = -1;
  for (const auto& b : boarders)
    for (size_t i = 0; i < 2 && i < b.OuterVertices.size(); ++i)
      highest = std::max(highest, b.OuterVertices[i]);
  return highest;
}

}  // namespace

std::vector<int> BoarderHashSet::RemoveDublicates() const {
  std::vector<int> result;
  const int highest = HighestOuterIndex(boarders_);
  if (highest < 0) return result;
  std::vector<uint8_t> seen(static_cast<size_t>(highest) + 1, 0);
  result.reserve(boarders_.size() + 2);
  for (const auto& b : boarders_) {
    for (size_t i = 0; i < 2 && i < b.OuterVertices.size(); ++i) {
      const int v = b.OuterVertices[i];
      // Edges (4, 7) and (7, 9) give 4, 7, 9: the second 7 is already marked.
      if (v < 0 || seen[v]) continue;
      seen[v] = 1;
      result.push_back(v);
    }
  }
  return result;
}

void BoarderHashSet::Seperate(const std::vector<int>& formerIndices,
                              const std::vector<int>& clones) {
  // The table must cover both lists, since former indices are written to it and outer vertices are
  // looked up in it.
  const int highest = std::max(
      HighestOuterIndex(boarders_),
      formerIndices.empty() ? -1 : *std::max_element(formerIndices.begin(), formerIndices.end()));
  if (highest < 0) return;
  // Position of each former index in the list; the first occurrence wins, as a search would.
  std::vector<int> position(static_cast<size_t>(highest) + 1, -1);
  // Runs backwards so the earliest position is written last: for {5, 8, 5}, position[5] ends as 0.
  for (size_t p = formerIndices.size(); p-- > 0;) {
    if (formerIndices[p] >= 0) position[formerIndices[p]] = static_cast<int>(p);
  }
  for (auto& b : boarders_) {
    for (size_t i = 0; i < 2 && i < b.OuterVertices.size() && i < b.InnerVertices.size(); ++i) {
      const int v = b.OuterVertices[i];
      const int p = v >= 0 ? position[v] : -1;
      // A vertex that is not in formerIndices, or has no clone at its position, leaves the inner
      // index as it was.
      if (p >= 0 && static_cast<size_t>(p) < clones.size()) b.InnerVertices[i] = clones[p];
    }
  }
}

std::vector<std::pair<int, Vector3>> BoarderHashSet::GetInwardDirections(
    const std::vector<Vector3>& vertexPositions) const {
  struct Sum {
    int index;
    Vector3 sum;
    int count;
  };
  std::vector<Sum> sums;
  std::vector<int> slot;  // vertex index -> entry in sums, -1 before first sight
  auto add = [&](int v, const Vector3& d) {
    if (static_cast<size_t>(v) >= slot.size()) slot.resize(static_cast<size_t>(v) + 1, -1);
    if (slot[v] < 0) {
      slot[v] = static_cast<int>(sums.size());
      sums.push_back({v, d, 1});
    } else {
      sums[slot[v]].sum += d;
      sums[slot[v]].count += 1;
    }
  };
  for (const auto& b : boarders_) {
    if (b.InnerVertices.size() < 2) continue;
    const Vector3& a = vertexPositions[b.InnerVertices[0]];
    const Vector3& c = vertexPositions[b.InnerVertices[1]];
    const Vector3 mid = a + (c - a) * 0.5f;
    // Unit length per edge, so a tall triangle pulls the average no harder than a flat one.
    const Vector3 d = Vec3::Normalize(vertexPositions[b.InwardDirectionVertex] - mid);
    add(b.InnerVertices[0], d);
    add(b.InnerVertices[1], d);
  }
  std::vector<std::pair<int, Vector3>> result;
  result.reserve(sums.size());
  for (const auto& s : sums)
    result.emplace_back(s.index, Vec3::Normalize(s.sum / static_cast<float>(s.count)));
  return result;
}

}  // namespace sv
