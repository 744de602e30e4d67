#pragma once

#include <utility>
#include <vector>

#include "planet/TriangleBoarder.h"

namespace sv {

// The border edges of a triangle set, in the order they were found. Each border is made once
// by the set that finds it, so the list is the set.
class BoarderHashSet {
 public:
  void Add(TriangleBoarder boarder) { boarders_.push_back(std::move(boarder)); }
  size_t Count() const { return boarders_.size(); }
  bool Empty() const { return boarders_.empty(); }
  auto begin() { return boarders_.begin(); }
  auto end() { return boarders_.end(); }
  auto begin() const { return boarders_.begin(); }
  auto end() const { return boarders_.end(); }
  const TriangleBoarder& operator[](size_t i) const { return boarders_[i]; }

  // The outer edge indices of all borders once each, in order of first occurrence.
  std::vector<int> RemoveDublicates() const;
  // Points every border's inner edge at the clones of its outer edge.
  void Seperate(const std::vector<int>& formerIndices, const std::vector<int>& clones);
  // Per rim vertex, the averaged direction from its edges toward the inside of the set, in
  // order of first sight.
  std::vector<std::pair<int, Vector3>> GetInwardDirections(
      const std::vector<Vector3>& vertexPositions) const;

 private:
  std::vector<TriangleBoarder> boarders_;
};

}  // namespace sv
