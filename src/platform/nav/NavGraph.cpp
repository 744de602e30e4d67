#include "platform/nav/NavGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/math/Triangle.h"
#include "platform/nav/NavPathSearch.h"

namespace sv {

namespace {

inline uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
  // 21 bits per axis is plenty for welding cells; wrap-around only merges buckets, which the
  // distance check then sorts out.
  return (static_cast<uint64_t>(x & 0x1FFFFF) << 42) | (static_cast<uint64_t>(y & 0x1FFFFF) << 21) |
         static_cast<uint64_t>(z & 0x1FFFFF);
}

constexpr double kCellEdges = 1.5;

inline uint64_t EdgeKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

inline uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

// Open addressing over a power-of-two table sized for `expected` entries at most: a planet's
// graph is scanned while the world loads, and a node-based map spends most of that time in
// the allocator.
size_t TableSize(size_t expected) {
  size_t n = 16;
  while (n < expected * 2) n <<= 1;
  return n;
}

// Welded corners by their exact coordinates. Nearly every corner of a flat-shaded mesh is an
// exact copy of one met before; it is found here with one probe instead of 27 cell lookups.
// The answer is the one the cell search gives: welded corners lie further apart than the weld
// distance (a later one within it would have been welded to the earlier), so a corner equal
// to a welded one has no other within that distance.
class ExactCorners {
 public:
  explicit ExactCorners(size_t expected) : slots_(TableSize(expected), -1), mask_(slots_.size() - 1) {}
  int Find(const Vector3& p, const std::vector<Vector3>& welded) const {
    for (size_t i = Home(p);; i = (i + 1) & mask_) {
      const int w = slots_[i];
      if (w < 0) return -1;
      if (Same(welded[w], p)) return w;
    }
  }
  void Insert(const Vector3& p, int index) {
    size_t i = Home(p);
    while (slots_[i] >= 0) i = (i + 1) & mask_;
    slots_[i] = index;
  }

 private:
  static uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }
  static bool Same(const Vector3& a, const Vector3& b) {
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
  }
  size_t Home(const Vector3& p) const {
    return Mix((Bits(p.x) << 32 | Bits(p.y)) ^ Mix(Bits(p.z) + 0x9e3779b97f4a7c15ULL)) & mask_;
  }
  std::vector<int> slots_;
  size_t mask_;
};

// Edge key to a value, for the adjacency pass: each key is inserted once and then updated.
class EdgeTable {
 public:
  explicit EdgeTable(size_t expected)
      : keys_(TableSize(expected), kEmpty), values_(keys_.size(), 0), mask_(keys_.size() - 1) {}
  // The value slot of `key`, inserted with `value` when absent; `inserted` tells which.
  int& TryEmplace(uint64_t key, int value, bool& inserted) {
    size_t i = Mix(key) & mask_;
    while (keys_[i] != kEmpty && keys_[i] != key) i = (i + 1) & mask_;
    inserted = keys_[i] == kEmpty;
    if (inserted) {
      keys_[i] = key;
      values_[i] = value;
    }
    return values_[i];
  }

 private:
  static constexpr uint64_t kEmpty = ~0ULL;  // corner -1 to corner -1: no kept edge
  std::vector<uint64_t> keys_;
  std::vector<int> values_;
  size_t mask_;
};

}  // namespace

NavGraph::NavGraph() = default;
NavGraph::~NavGraph() = default;

void NavGraph::SetSourceMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  srcVerts_ = std::move(vertices);
  srcTris_ = std::move(triangles);
}

Vector3 NavGraph::Center(int t) const {
  return (Corner(t, 0) + Corner(t, 1) + Corner(t, 2)) * (1.0f / 3.0f);
}

Vector3 NavGraph::Up(int t) const {
  const Vector3& n = normals_[t];
  if (shellRadius_ > 0 && glm::dot(n, Center(t) - offset) < 0) return -n;
  return n;
}

void NavGraph::Scan() {
  // Unique over all graphs, so that a graph made anew at the address of a cleared one is
  // never taken for it.
  static uint32_t scans = 0;
  version_ = ++scans;
  verts_.clear();
  tris_.clear();

  // Weld corners through a hash of epsilon-sized cells; a corner looks in the 27 cells
  // around its own so that two corners straddling a cell border still meet.
  const float eps = std::max(weldEpsilon, 1e-12f);
  const float inv = 1.0f / eps;
  std::unordered_map<uint64_t, std::vector<int>> cells;
  cells.reserve(srcVerts_.size());
  std::vector<Vector3> welded;  // in source units, for the distance test
  std::vector<int> remap(srcVerts_.size(), -1);
  ExactCorners exact(srcVerts_.size());
  for (size_t i = 0; i < srcVerts_.size(); ++i) {
    const Vector3& p = srcVerts_[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    if (const int same = exact.Find(p, welded); same >= 0) {
      remap[i] = same;
      continue;
    }
    const int64_t cx = static_cast<int64_t>(std::floor(p.x * inv));
    const int64_t cy = static_cast<int64_t>(std::floor(p.y * inv));
    const int64_t cz = static_cast<int64_t>(std::floor(p.z * inv));
    int found = -1;
    for (int dx = -1; dx <= 1 && found < 0; ++dx)
      for (int dy = -1; dy <= 1 && found < 0; ++dy)
        for (int dz = -1; dz <= 1 && found < 0; ++dz) {
          auto it = cells.find(CellKey(cx + dx, cy + dy, cz + dz));
          if (it == cells.end()) continue;
          for (int w : it->second)
            if (glm::dot(welded[w] - p, welded[w] - p) <= eps * eps) {
              found = w;
              break;
            }
        }
    if (found < 0) {
      found = static_cast<int>(welded.size());
      welded.push_back(p);
      cells[CellKey(cx, cy, cz)].push_back(found);
      exact.Insert(p, found);
    }
    remap[i] = found;
  }

  verts_.resize(welded.size());
  for (size_t i = 0; i < welded.size(); ++i) verts_[i] = offset + welded[i] * scale;

  const size_t n = srcTris_.size() / 3;
  tris_.reserve(n);
  for (size_t t = 0; t < n; ++t) {
    std::array<int, 3> v{};
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const int s = srcTris_[t * 3 + k];
      if (s < 0 || static_cast<size_t>(s) >= remap.size() || remap[s] < 0) {
        ok = false;
        break;
      }
      v[k] = remap[s];
    }
    if (!ok || v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;
    const Vector3 c = glm::cross(verts_[v[1]] - verts_[v[0]], verts_[v[2]] - verts_[v[0]]);
    if (glm::dot(c, c) <= 1e-20f) continue;  // a sliver with no area has no inside to walk
    tris_.push_back(v);
  }

  // Keep only corners that some kept triangle uses.
  {
    std::vector<int> used(verts_.size(), -1);
    std::vector<Vector3> kept;
    kept.reserve(verts_.size());
    for (auto& tri : tris_)
      for (int& v : tri) {
        if (used[v] < 0) {
          used[v] = static_cast<int>(kept.size());
          kept.push_back(verts_[v]);
        }
        v = used[v];
      }
    verts_ = std::move(kept);
  }

  const int tc = TriangleCount();
  normals_.resize(tc);
  edgeMid_.resize(static_cast<size_t>(tc) * 3);
  for (int t = 0; t < tc; ++t) {
    normals_[t] = glm::normalize(glm::cross(Corner(t, 1) - Corner(t, 0), Corner(t, 2) - Corner(t, 0)));
    for (int k = 0; k < 3; ++k)
      edgeMid_[t * 3 + k] = (Corner(t, k) + Corner(t, (k + 1) % 3)) * 0.5f;
  }
  BuildAdjacency();
  BuildBorders();
  BuildComponents();
  BuildGrid();
  BuildShell();
}

void NavGraph::BuildAdjacency() {
  const int tc = TriangleCount();
  adj_.assign(static_cast<size_t>(tc) * 3, -1);
  // An edge used by more than two triangles (a non-manifold seam) joins the first two only.
  EdgeTable open(static_cast<size_t>(tc) * 3);  // edge -> t*3+k still waiting for a partner
  for (int t = 0; t < tc; ++t)
    for (int k = 0; k < 3; ++k) {
      const uint64_t key = EdgeKey(tris_[t][k], tris_[t][(k + 1) % 3]);
      bool inserted = false;
      int& waiting = open.TryEmplace(key, t * 3 + k, inserted);
      if (inserted) continue;
      const int other = waiting;
      if (other < 0) continue;  // already paired
      adj_[t * 3 + k] = other / 3;
      adj_[other] = t;
      waiting = -1;
    }
}

void NavGraph::BuildBorders() {
  border_.assign(verts_.size(), 0);
  for (int t = 0; t < TriangleCount(); ++t)
    for (int k = 0; k < 3; ++k)
      if (adj_[t * 3 + k] < 0) {
        border_[tris_[t][k]] = 1;
        border_[tris_[t][(k + 1) % 3]] = 1;
      }
}

void NavGraph::BuildComponents() {
  const int tc = TriangleCount();
  component_.assign(tc, -1);
  componentCount_ = 0;
  std::vector<int> stack;
  for (int s = 0; s < tc; ++s) {
    if (component_[s] >= 0) continue;
    const int id = componentCount_++;
    component_[s] = id;
    stack.push_back(s);
    while (!stack.empty()) {
      const int t = stack.back();
      stack.pop_back();
      for (int k = 0; k < 3; ++k) {
        const int nb = adj_[t * 3 + k];
        if (nb >= 0 && component_[nb] < 0) {
          component_[nb] = id;
          stack.push_back(nb);
        }
      }
    }
  }
  componentArea_.assign(componentCount_, 0.0f);
  for (int t = 0; t < tc; ++t)
    componentArea_[component_[t]] +=
        0.5f * glm::length(glm::cross(Corner(t, 1) - Corner(t, 0), Corner(t, 2) - Corner(t, 0)));
  mainComponent_ = -1;
  for (int c = 0; c < componentCount_; ++c)
    if (mainComponent_ < 0 || componentArea_[c] > componentArea_[mainComponent_]) mainComponent_ = c;
}

void NavGraph::BuildGrid() {
  const int tc = TriangleCount();
  cellStart_.clear();
  cellTris_.clear();
  visitStamp_.assign(tc, 0);
  visitGen_ = 0;
  if (tc == 0) {
    dims_[0] = dims_[1] = dims_[2] = 0;
    return;
  }
  Vector3 lo = verts_[0], hi = verts_[0];
  double edgeSum = 0;
  for (const Vector3& v : verts_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  for (int t = 0; t < tc; ++t) edgeSum += glm::length(Corner(t, 1) - Corner(t, 0));
  // Cells about an edge wide hold a handful of triangles each on an even mesh.
  const Vector3 ext = hi - lo;
  float cs = static_cast<float>(kCellEdges * edgeSum / tc);
  const float maxExt = std::max({ext.x, ext.y, ext.z, 1e-6f});
  cs = std::max(cs, maxExt / 256.0f);  // at most 256 cells a side
  cs = std::max(cs, 1e-6f);
  cellSize_ = cs;
  gridMin_ = lo;
  for (int a = 0; a < 3; ++a) dims_[a] = std::max(1, static_cast<int>(std::floor(ext[a] / cs)) + 1);
  const size_t cellCount = static_cast<size_t>(dims_[0]) * dims_[1] * dims_[2];

  auto cellRange = [&](int t, int (&c0)[3], int (&c1)[3]) {
    Vector3 a = glm::min(glm::min(Corner(t, 0), Corner(t, 1)), Corner(t, 2));
    Vector3 b = glm::max(glm::max(Corner(t, 0), Corner(t, 1)), Corner(t, 2));
    for (int k = 0; k < 3; ++k) {
      c0[k] = std::clamp(static_cast<int>((a[k] - lo[k]) / cs), 0, dims_[k] - 1);
      c1[k] = std::clamp(static_cast<int>((b[k] - lo[k]) / cs), 0, dims_[k] - 1);
    }
  };
  std::vector<int> counts(cellCount + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    for (int t = 0; t < tc; ++t) {
      int c0[3], c1[3];
      cellRange(t, c0, c1);
      for (int z = c0[2]; z <= c1[2]; ++z)
        for (int y = c0[1]; y <= c1[1]; ++y)
          for (int x = c0[0]; x <= c1[0]; ++x) {
            const size_t cell = (static_cast<size_t>(z) * dims_[1] + y) * dims_[0] + x;
            if (pass == 0)
              ++counts[cell];
            else
              cellTris_[counts[cell]++] = t;
          }
    }
    if (pass == 0) {
      cellStart_.assign(cellCount + 1, 0);
      int sum = 0;
      for (size_t c = 0; c < cellCount; ++c) {
        cellStart_[c] = sum;
        sum += counts[c];
        counts[c] = cellStart_[c];
      }
      cellStart_[cellCount] = sum;
      cellTris_.resize(sum);
    }
  }
}

void NavGraph::BuildShell() {
  shellRadius_ = 0;
  const int tc = TriangleCount();
  if (tc == 0) return;
  float inner = std::numeric_limits<float>::infinity(), outer = 0;
  for (int t = 0; t < tc; ++t) inner = std::min(inner, glm::length(ClosestPointOnTriangle(t, offset) - offset));
  for (const Vector3& v : verts_) outer = std::max(outer, glm::length(v - offset));
  // Only worth it when the surface really wraps around the offset; on a flat floor the arc
  // bound degenerates and the straight distance is the better one.
  if (inner > 0.5f * outer) shellRadius_ = inner * 0.9999f;
}

Vector3 NavGraph::ClosestPointOnTriangle(int t, const Vector3& point) const {
  return sv::ClosestPointOnTriangle(point, Corner(t, 0), Corner(t, 1), Corner(t, 2));
}

NavNearest NavGraph::GetNearest(const Vector3& point, float maxDistance, int component) const {
  NavNearest best;
  if (tris_.empty() || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
    return best;
  if (++visitGen_ == 0) {
    std::fill(visitStamp_.begin(), visitStamp_.end(), 0);
    visitGen_ = 1;
  }
  const Vector3 gridMax = gridMin_ + Vector3(dims_[0], dims_[1], dims_[2]) * cellSize_;
  const Vector3 q = glm::clamp(point, gridMin_, gridMax);
  const float outside2 = glm::dot(point - q, point - q);
  int c[3];
  for (int k = 0; k < 3; ++k)
    c[k] = std::clamp(static_cast<int>((q[k] - gridMin_[k]) / cellSize_), 0, dims_[k] - 1);
  const int maxRing = std::max({dims_[0], dims_[1], dims_[2]});
  float best2 = maxDistance < std::numeric_limits<float>::infinity() ? maxDistance * maxDistance
                                                                       : std::numeric_limits<float>::infinity();
  for (int r = 0; r <= maxRing; ++r) {
    // Every cell of ring r or beyond lies at least (r - 1) cells away from q, and q is the
    // projection of the point onto the grid box.
    const float gap = std::max(0, r - 1) * cellSize_;
    if (gap * gap + outside2 > best2) break;
    for (int z = c[2] - r; z <= c[2] + r; ++z) {
      if (z < 0 || z >= dims_[2]) continue;
      for (int y = c[1] - r; y <= c[1] + r; ++y) {
        if (y < 0 || y >= dims_[1]) continue;
        const bool faceZY = (z == c[2] - r || z == c[2] + r || y == c[1] - r || y == c[1] + r);
        for (int x = c[0] - r; x <= c[0] + r; x += (faceZY ? 1 : 2 * std::max(r, 1))) {
          if (x < 0 || x >= dims_[0]) continue;
          const size_t cell = (static_cast<size_t>(z) * dims_[1] + y) * dims_[0] + x;
          if (cellStart_[cell] == cellStart_[cell + 1]) continue;
          {
            // Skip a cell that cannot hold anything nearer than the best so far.
            const Vector3 lo = gridMin_ + Vector3(x, y, z) * cellSize_;
            const Vector3 d = glm::max(glm::max(lo - point, point - (lo + Vector3(cellSize_))), Vector3(0));
            if (glm::dot(d, d) > best2) continue;
          }
          for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
            const int t = cellTris_[i];
            if (visitStamp_[t] == visitGen_) continue;
            visitStamp_[t] = visitGen_;
            if (component >= 0 && component_[t] != component) continue;
            const Vector3 p = ClosestPointOnTriangle(t, point);
            const float d2 = glm::dot(p - point, p - point);
            if (d2 < best2 || (best.triangle < 0 && d2 <= best2)) {
              best2 = d2;
              best.point = p;
              best.triangle = t;
            }
          }
          if (r == 0) break;
        }
      }
    }
  }
  if (best.triangle >= 0) best.distance = std::sqrt(best2);
  return best;
}

float NavGraph::DistanceLowerBound(const Vector3& a, const Vector3& b) const {
  const Vector3 d = b - a;
  const float straight = std::sqrt(glm::dot(d, d));
  if (shellRadius_ <= 0) return straight;
  const Vector3 ua = a - offset, ub = b - offset;
  const float arc = shellRadius_ * std::atan2(glm::length(glm::cross(ua, ub)), glm::dot(ua, ub));
  return std::max(straight, arc);
}

bool NavGraph::IsPathPossible(int triangleA, int triangleB) const {
  if (triangleA < 0 || triangleB < 0 || triangleA >= TriangleCount() || triangleB >= TriangleCount())
    return false;
  return component_[triangleA] == component_[triangleB];
}

bool NavGraph::IsPathPossible(const Vector3& a, const Vector3& b) const {
  return IsPathPossible(GetNearest(a).triangle, GetNearest(b).triangle);
}

bool NavGraph::FindPath(const Vector3& start, const Vector3& end, std::vector<Vector3>& path) const {
  const NavNearest a = GetNearest(start), b = GetNearest(end);
  if (!a.valid() || !b.valid()) {
    path.clear();
    return false;
  }
  return FindPath(a.triangle, a.point, b.triangle, b.point, path);
}

bool NavGraph::FindPath(int startTriangle, const Vector3& start, int endTriangle, const Vector3& end,
                        std::vector<Vector3>& path) const {
  path.clear();
  if (!scratch_) scratch_ = std::make_unique<NavPathSearch>();
  NavPathSearch& search = *scratch_;
  search.Start(*this, startTriangle, start, endTriangle, end);
  while (search.Step(1 << 30) == NavPathSearch::Status::InProgress) {
  }
  if (search.status() != NavPathSearch::Status::Succeeded) return false;
  path = search.path();
  return true;
}

}  // namespace sv
