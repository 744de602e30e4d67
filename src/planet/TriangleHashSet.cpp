/*
 * An insertion-ordered set of triangle pointers: `items_` keeps the order, and an open-addressing
 * table with linear probing maps each pointer to its place there. Removal leaves a null in
 * `items_` so that other places stay valid, until Compact closes the gaps and renumbers the table.
 * Addresses decide only table slots, never the order of `items_`.
 */
#include "planet/TriangleHashSet.h"

#include <cmath>

#include "planet/BoarderHashSet.h"
#include "platform/random/Random.h"

namespace sv {
namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

}  // namespace

TriangleHashSet::TriangleHashSet(const TriangleHashSet& source) {
  *this = source;
}

TriangleHashSet& TriangleHashSet::operator=(const TriangleHashSet& source) {
  if (this == &source) return *this;
  source.Compact();
  items_ = source.items_;
  table_ = source.table_;
  count_ = source.count_;
  shift_ = source.shift_;
  return *this;
}

TriangleHashSet::TriangleHashSet(TriangleHashSet&& source) noexcept {
  *this = std::move(source);
}

TriangleHashSet& TriangleHashSet::operator=(TriangleHashSet&& source) noexcept {
  if (this == &source) return *this;
  items_ = std::move(source.items_);
  table_ = std::move(source.table_);
  count_ = source.count_;
  shift_ = source.shift_;
  source.Clear();
  return *this;
}

// Returns the key's slot, or the free slot where it would go. The table must not be empty and
// needs a free slot, or the probe would not end.
size_t TriangleHashSet::Find(const MeshTriangle* key) const {
  const size_t mask = table_.size() - 1;
  size_t i = static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * kGolden) >> shift_);
  while (table_[i].key != nullptr && table_[i].key != key) i = (i + 1) & mask;
  return i;
}

void TriangleHashSet::Reserve(size_t n) {
  items_.reserve(n);
  size_t want = 16;
  while (want < n * 2) want *= 2;
  if (want <= table_.size()) return;
  int bits = 0;
  while ((size_t{1} << bits) < want) ++bits;
  // Slots are refilled from `items_` under unchanged indices, gaps included. `shift_` must be set
  // first because Find uses it.
  table_.assign(want, Slot{nullptr, 0});
  shift_ = 64 - bits;
  for (uint32_t k = 0; k < items_.size(); ++k) {
    if (items_[k] != nullptr) table_[Find(items_[k])] = Slot{items_[k], k};
  }
}

void TriangleHashSet::Grow() {
  // Reserve allots two slots per member, so passing the current table size doubles it; an empty
  // table gets 16.
  Reserve(table_.empty() ? 8 : table_.size());
}

bool TriangleHashSet::Add(MeshTriangle* triangle) {
  // Keeps the table at most half full: with 16 slots, the ninth member makes 18 > 16 and grows it.
  if ((count_ + 1) * 2 > table_.size()) Grow();
  const size_t slot = Find(triangle);
  if (table_[slot].key != nullptr) return false;
  table_[slot] = Slot{triangle, static_cast<uint32_t>(items_.size())};
  items_.push_back(triangle);
  ++count_;
  return true;
}

bool TriangleHashSet::Contains(const MeshTriangle* triangle) const {
  if (count_ == 0) return false;
  return table_[Find(triangle)].key != nullptr;
}

bool TriangleHashSet::Remove(const MeshTriangle* triangle) {
  if (count_ == 0) return false;
  size_t hole = Find(triangle);
  if (table_[hole].key == nullptr) return false;
  items_[table_[hole].index] = nullptr;
  --count_;
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  const size_t mask = table_.size() - 1;
  size_t j = hole;
  for (;;) {
    j = (j + 1) & mask;
    if (table_[j].key == nullptr) break;
    const size_t home =
        static_cast<size_t>((reinterpret_cast<uintptr_t>(table_[j].key) * kGolden) >> shift_);
    // An entry may fill the hole only if its home is not between the hole and itself, counted
    // cyclically. With the hole at 3 and the entry at 5, home 2 moves but home 4 stays, since a
    // probe from 4 would never look at 3.
    const bool movable = (j > hole) ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      table_[hole] = table_[j];
      hole = j;
    }
  }
  table_[hole] = Slot{nullptr, 0};
  // Compacts once more than half the places are gaps: 100 places shrink when 49 members remain.
  if (items_.size() > 64 && items_.size() > 2 * count_) Compact();
  return true;
}

void TriangleHashSet::Clear() {
  items_.clear();
  table_.clear();
  count_ = 0;
  shift_ = 64;
}

void TriangleHashSet::Compact() const {
  if (items_.size() == count_) return;
  // New place of every old place, then one pass over the table: no lookups.
  std::vector<uint32_t> moved(items_.size());
  uint32_t w = 0;
  for (size_t r = 0; r < items_.size(); ++r) {
    // For a, null, b this records 0, 1, 1, so b's slot changes from 2 to 1.
    moved[r] = w;
    if (items_[r] != nullptr) items_[w++] = items_[r];
  }
  items_.resize(w);
  for (Slot& slot : table_)
    if (slot.key != nullptr) slot.index = moved[slot.index];
}

const std::vector<MeshTriangle*>& TriangleHashSet::Members() const {
  Compact();
  return items_;
}

// A fresh stamp outdates earlier marks without clearing them. Triangles carry one mark for all
// sets, so a result holds only until the next call.
uint32_t TriangleHashSet::MarkMembers() const {
  // 0 is the mark of a triangle never stamped. Wrapping around takes four billion scans.
  static uint32_t last = 0;
  if (++last == 0) ++last;
  for (MeshTriangle* t : *this) t->mark = last;
  return last;
}

void TriangleHashSet::ApplyColor(const Color& color) {
  for (MeshTriangle* t : *this) t->Color = color;
}

BoarderHashSet TriangleHashSet::CreateBoarderHashSet() const {
  BoarderHashSet borders;
  const uint32_t member = MarkMembers();
  for (MeshTriangle* t : *this) {
    for (MeshTriangle* n : t->Neighbours) {
      if (n->mark != member) borders.Add(TriangleBoarder(t, n));
    }
  }
  return borders;
}

// Lists each vertex once, in order of first use.
std::vector<int> TriangleHashSet::RemoveDublicates() const {
  int highest = -1;
  for (const MeshTriangle* t : *this)
    for (int v : t->VertexIndices) highest = v > highest ? v : highest;
  std::vector<int> result;
  if (highest < 0) return result;
  std::vector<uint8_t> seen(static_cast<size_t>(highest) + 1, 0);
  result.reserve(count_ * 3 / 2 + 3);
  for (const MeshTriangle* t : *this) {
    for (int v : t->VertexIndices) {
      if (v < 0 || seen[v]) continue;
      seen[v] = 1;
      result.push_back(v);
    }
  }
  return result;
}

// Picks a triangle with equal chance whatever its area, then a point spread evenly over it by the
// square root. With r1 = 0.25 and r2 = 0.5 the corner weights are 0.5, 0.25 and 0.25. The early
// return makes no draws.
Vector3 TriangleHashSet::GetRandomPoint(const std::vector<Vector3>* vertexPositions,
                                        const MeshTriangle** picked) const {
  if (picked) *picked = nullptr;
  if (vertexPositions == nullptr || vertexPositions->empty() || count_ == 0) return Vec3::zero();
  const auto& members = Members();
  const MeshTriangle* t = members[Random::Range(0, static_cast<int>(members.size()))];
  if (picked) *picked = t;
  const float r1 = Random::Range(0.0f, 1.0f);
  const float r2 = Random::Range(0.0f, 1.0f);
  const float s = std::sqrt(r1);
  const auto& p = *vertexPositions;
  return p[t->VertexIndices[0]] * (1.0f - s) + p[t->VertexIndices[1]] * (s * (1.0f - r2)) +
         p[t->VertexIndices[2]] * (s * r2);
}

}  // namespace sv
