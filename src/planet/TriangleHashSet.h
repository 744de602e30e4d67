#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "planet/MeshTriangle.h"

namespace sv {

class BoarderHashSet;

// A set of triangles by identity that iterates in insertion order. Generation draws random
// numbers and appends vertices while walking these sets, so the order is part of every
// planet's shape and must not depend on addresses.
class TriangleHashSet {
 public:
  TriangleHashSet() = default;
  TriangleHashSet(const TriangleHashSet& source);
  TriangleHashSet& operator=(const TriangleHashSet& source);
  // A moved-from set is empty.
  TriangleHashSet(TriangleHashSet&& source) noexcept;
  TriangleHashSet& operator=(TriangleHashSet&& source) noexcept;

  // False when the triangle was already a member (its place in the order is kept).
  bool Add(MeshTriangle* triangle);
  // False when it was not a member. The others keep their order.
  bool Remove(const MeshTriangle* triangle);
  bool Contains(const MeshTriangle* triangle) const;
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  void Clear();
  void Reserve(size_t n);

  // Stamps every member with a fresh number and returns it. Until the next call anywhere, a
  // triangle is a member exactly when its `mark` equals that number: a scan over thousands of
  // triangles then needs no lookups. Main thread only, like all of generation.
  uint32_t MarkMembers() const;

  // Members in order, as a plain array.
  const std::vector<MeshTriangle*>& Members() const;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = MeshTriangle*;
    using difference_type = std::ptrdiff_t;
    using pointer = MeshTriangle* const*;
    using reference = MeshTriangle* const&;

    Iterator(MeshTriangle* const* at, MeshTriangle* const* end) : at_(at), end_(end) { Skip(); }
    reference operator*() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_ != o.at_; }
    bool operator==(const Iterator& o) const { return at_ == o.at_; }

   private:
    void Skip() {
      while (at_ != end_ && *at_ == nullptr) ++at_;
    }
    MeshTriangle* const* at_;
    MeshTriangle* const* end_;
  };
  Iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
  Iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }

  void ApplyColor(const Color& color);
  BoarderHashSet CreateBoarderHashSet() const;
  // Every vertex index of the members once, in order of first use.
  std::vector<int> RemoveDublicates() const;
  // A uniform point on a uniformly picked member (three draws); zero with no draws when there
  // are no positions or no members.
  // `picked`, when given, receives the member drawn (null when none was).
  Vector3 GetRandomPoint(const std::vector<Vector3>* vertexPositions,
                         const MeshTriangle** picked = nullptr) const;

 private:
  struct Slot {
    const MeshTriangle* key;
    uint32_t index;
  };
  size_t Find(const MeshTriangle* key) const;
  void Grow();
  void Compact() const;

  // Removed members leave a null in `items_` until the next compaction.
  mutable std::vector<MeshTriangle*> items_;
  mutable std::vector<Slot> table_;  // open addressing, linear probing, null key = free
  size_t count_ = 0;
  int shift_ = 64;
};

}  // namespace sv
