/*
 * Holds triangle pointers in a small growable array and frees only that array, not the triangles.
 * The entries sit in local_ while heap_ is null and in the heap block otherwise, and data() makes
 * that choice for the accessors. Copies go through Assign, moves through Steal, and Grow does the
 * allocating for both push_back and Assign.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace sv {

class MeshTriangle;

// A triangle's neighbour list. Surface triangles have exactly three neighbours and walls none,
// so three entries live inline; a longer list (odd hand-made meshes) moves to the heap. A
// planet has tens of thousands of triangles, and one allocation each was a measurable part of
// generation.
class NeighbourList {
 public:
  NeighbourList() = default;
  NeighbourList(std::initializer_list<MeshTriangle*> items) { Assign(items.begin(), items.size()); }
  NeighbourList(const NeighbourList& o) { Assign(o.data(), o.size_); }
  NeighbourList(NeighbourList&& o) noexcept { Steal(o); }
  NeighbourList& operator=(const NeighbourList& o) {
    if (this != &o) Assign(o.data(), o.size_);
    return *this;
  }
  NeighbourList& operator=(NeighbourList&& o) noexcept {
    if (this != &o) {
      // Steal overwrites heap_ without freeing it, so the old block has to go first.
      Release();
      Steal(o);
    }
    return *this;
  }
  NeighbourList& operator=(std::initializer_list<MeshTriangle*> items) {
    Assign(items.begin(), items.size());
    return *this;
  }
  ~NeighbourList() { Release(); }

  void push_back(MeshTriangle* t) {
    // Capacity goes 3, 6, 12; growing moves the entries, so earlier iterators and references into
    // the list no longer hold.
    if (size_ == capacity_) Grow(capacity_ * 2);
    data()[size_++] = t;
  }
  // Keeps a heap block and its capacity for reuse.
  void clear() { size_ = 0; }
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  MeshTriangle** data() { return heap_ ? heap_ : local_; }
  MeshTriangle* const* data() const { return heap_ ? heap_ : local_; }
  MeshTriangle*& operator[](size_t i) { return data()[i]; }
  MeshTriangle* operator[](size_t i) const { return data()[i]; }
  MeshTriangle** begin() { return data(); }
  MeshTriangle** end() { return data() + size_; }
  MeshTriangle* const* begin() const { return data(); }
  MeshTriangle* const* end() const { return data() + size_; }
  // Compares pointers in order, so the same triangles in another order are not equal.
  bool operator==(const NeighbourList& o) const {
    return size_ == o.size_ && std::equal(begin(), end(), o.begin());
  }

 private:
  static constexpr uint32_t kInline = 3;
  void Grow(uint32_t capacity) {
    MeshTriangle** bigger = new MeshTriangle*[capacity];
    // Copy before heap_ changes: data() must still lead to the old entries here.
    std::memcpy(bigger, data(), size_ * sizeof(MeshTriangle*));
    delete[] heap_;
    heap_ = bigger;
    capacity_ = capacity;
  }
  void Assign(MeshTriangle* const* items, size_t n) {
    // At size zero, Grow carries over none of the old entries, which are being replaced anyway.
    size_ = 0;
    if (n > capacity_) Grow(static_cast<uint32_t>(n));
    std::memcpy(data(), items, n * sizeof(MeshTriangle*));
    size_ = static_cast<uint32_t>(n);
  }
  void Steal(NeighbourList& o) {
    size_ = o.size_;
    capacity_ = o.capacity_;
    heap_ = o.heap_;
    // Inline entries are part of the object and must be copied; a heap block just changes hands.
    if (!heap_) std::memcpy(local_, o.local_, sizeof local_);
    // Leaves `o` a usable empty list whose destructor won't free the block now held here.
    o.heap_ = nullptr;
    o.size_ = 0;
    o.capacity_ = kInline;
  }
  void Release() {
    delete[] heap_;
    heap_ = nullptr;
    capacity_ = kInline;
    size_ = 0;
  }

  MeshTriangle* local_[kInline] = {nullptr, nullptr, nullptr};
  MeshTriangle** heap_ = nullptr;
  uint32_t size_ = 0;
  // Never below kInline, so doubling always makes room.
  uint32_t capacity_ = kInline;
};

}  // namespace sv
