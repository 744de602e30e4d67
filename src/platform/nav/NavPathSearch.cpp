#include "platform/nav/NavPathSearch.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavGraph.h"
#include "platform/time/FrameProfile.h"

namespace sv {

namespace {

// Smaller f first; on equal f the deeper node, which keeps the search from fanning out over
// the many equally good routes between far-apart points on a sphere.
inline bool Before(float fa, float ga, float fb, float gb) { return fa < fb || (fa == fb && ga > gb); }

// Where a triangle is entered: the point of the shared edge a-b nearest to the straight line
// from the point we come from to the goal. Entering at edge midpoints instead makes the
// search prefer corridors that zigzag around corners, which the funnel cannot undo.
inline Vector3 EntryPoint(const Vector3& a, const Vector3& b, const Vector3& from, const Vector3& goal) {
  const Vector3 d1 = b - a, d2 = goal - from, r = a - from;
  const float aa = glm::dot(d1, d1), ee = glm::dot(d2, d2), bb = glm::dot(d1, d2);
  const float cc = glm::dot(d1, r), ff = glm::dot(d2, r);
  const float den = aa * ee - bb * bb;
  float s = den > 1e-12f * aa * ee ? (bb * ff - cc * ee) / den : 0.5f;
  s = std::clamp(s, 0.0f, 1.0f);
  return a + d1 * s;
}

float PathLength(const std::vector<Vector3>& path) {
  float s = 0;
  for (size_t i = 1; i < path.size(); ++i) s += glm::length(path[i] - path[i - 1]);
  return s;
}

constexpr int kRerouteRounds = 32;

}  // namespace

void NavPathSearch::Start(const NavGraph& graph, const Vector3& start, const Vector3& end) {
  FrameProfile::Scope profile(FramePhase::Navigation);
  const NavNearest a = graph.GetNearest(start), b = graph.GetNearest(end);
  Start(graph, a.triangle, a.valid() ? a.point : start, b.triangle, b.valid() ? b.point : end);
}

void NavPathSearch::Start(const NavGraph& graph, int startTriangle, const Vector3& start,
                          int endTriangle, const Vector3& end) {
  graph_ = &graph;
  graphVersion_ = graph.version();
  start_ = start;
  end_ = end;
  startTri_ = startTriangle;
  endTri_ = endTriangle;
  expansions_ = 0;
  corridor_.clear();
  path_.clear();
  heap_.clear();
  if (!graph.IsPathPossible(startTriangle, endTriangle)) {
    // Different pieces of the surface: known from the component labels without a search.
    status_ = Status::Failed;
    return;
  }
  const size_t n = static_cast<size_t>(graph.TriangleCount());
  if (seen_.size() != n) {
    seen_.assign(n, 0);
    closed_.assign(n, 0);
    g_.resize(n);
    parent_.resize(n);
    pos_.resize(n);
    gen_ = 0;
  }
  if (++gen_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    gen_ = 1;
  }
  seen_[startTri_] = gen_;
  g_[startTri_] = 0;
  parent_[startTri_] = -1;
  pos_[startTri_] = start_;
  status_ = Status::InProgress;
  if (startTri_ == endTri_) {
    Finish();
    return;
  }
  Push({graph.DistanceLowerBound(start_, end_), 0.0f, startTri_});
}

void NavPathSearch::Push(const Open& e) {
  heap_.push_back(e);
  size_t i = heap_.size() - 1;
  while (i > 0) {
    const size_t p = (i - 1) / 2;
    if (!Before(e.f, e.g, heap_[p].f, heap_[p].g)) break;
    heap_[i] = heap_[p];
    i = p;
  }
  heap_[i] = e;
}

NavPathSearch::Open NavPathSearch::Pop() {
  const Open top = heap_[0];
  const Open last = heap_.back();
  heap_.pop_back();
  const size_t n = heap_.size();
  if (n == 0) return top;
  size_t i = 0;
  for (;;) {
    size_t c = 2 * i + 1;
    if (c >= n) break;
    if (c + 1 < n && Before(heap_[c + 1].f, heap_[c + 1].g, heap_[c].f, heap_[c].g)) ++c;
    if (!Before(heap_[c].f, heap_[c].g, last.f, last.g)) break;
    heap_[i] = heap_[c];
    i = c;
  }
  heap_[i] = last;
  return top;
}

NavPathSearch::Status NavPathSearch::Step(int maxExpansions) {
  FrameProfile::Scope profile(FramePhase::Navigation);
  if (status_ != Status::InProgress) return status_;
  const NavGraph& graph = *graph_;
  if (graph.version() != graphVersion_ || seen_.size() != static_cast<size_t>(graph.TriangleCount())) {
    // The graph was rebuilt under the search; its triangle numbers mean something else now.
    status_ = Status::Failed;
    return status_;
  }
  int budget = std::max(1, maxExpansions);
  while (!heap_.empty()) {
    if (budget-- <= 0) return status_;
    const Open cur = Pop();
    const int t = cur.tri;
    if (closed_[t] == gen_ || cur.g != g_[t]) continue;  // stale duplicate
    if (t == endTri_) {
      Finish();
      return status_;
    }
    closed_[t] = gen_;
    ++expansions_;
    const Vector3 p = pos_[t];
    // Aim along the surface: the goal's direction laid into this triangle's plane. On a
    // planet the straight line to a far goal dives through the ground and says little
    // about which edge leads there.
    const Vector3 n = graph.Normal(t);
    const Vector3 toGoal = end_ - p;
    const Vector3 along = toGoal - n * glm::dot(toGoal, n);
    const Vector3 aim = glm::dot(along, along) > 1e-12f ? p + along : end_;
    for (int k = 0; k < 3; ++k) {
      const int nb = graph.Neighbor(t, k);
      if (nb < 0 || closed_[nb] == gen_) continue;
      const bool fresh = seen_[nb] != gen_;
      // A triangle keeps the entry point of the edge it was first reached through.
      const Vector3 q =
          fresh ? EntryPoint(graph.Corner(t, k), graph.Corner(t, (k + 1) % 3), p, aim) : pos_[nb];
      float cost = cur.g + glm::length(q - p);
      float h;
      if (nb == endTri_) {
        cost += glm::length(end_ - q);
        h = 0;
      } else {
        h = graph.DistanceLowerBound(q, end_);
      }
      if (!fresh && cost >= g_[nb]) continue;
      seen_[nb] = gen_;
      g_[nb] = cost;
      parent_[nb] = t;
      pos_[nb] = q;
      Push({cost + h, cost, nb});
    }
  }
  status_ = Status::Failed;
  return status_;
}

void NavPathSearch::Finish() {
  corridor_.clear();
  for (int t = endTri_; t >= 0; t = parent_[t]) corridor_.push_back(t);
  std::reverse(corridor_.begin(), corridor_.end());
  funnel_.Straighten(*graph_, corridor_, start_, end_, path_);
  // The search's corridor can pass on the wrong side of an open-floor corner; on a flat or
  // convex surface the shortest path never turns there. Try the other side of each such
  // corner and keep the change when the path gets shorter.
  float length = PathLength(path_);
  std::vector<Vector3> tried;
  for (int round = 0; round < kRerouteRounds; ++round) {
    bool better = false;
    const std::vector<NavFunnel::Turn> turns = funnel_.turns();
    for (const NavFunnel::Turn& turn : turns) {
      if (graph_->IsBorderVertex(turn.vertex) || !Reroute(turn)) continue;
      funnel_.Straighten(*graph_, rerouted_, start_, end_, tried);
      const float l = PathLength(tried);
      if (l < length - 1e-5f * std::max(1.0f, length)) {
        corridor_.swap(rerouted_);
        path_.swap(tried);
        length = l;
        better = true;
        break;
      }
    }
    if (!better) break;
  }
  status_ = Status::Succeeded;
}

bool NavPathSearch::Reroute(const NavFunnel::Turn& turn) {
  const NavGraph& g = *graph_;
  const int v = turn.vertex;
  const int n = static_cast<int>(corridor_.size());
  auto has = [&](int t) {
    const auto& tv = g.TriangleVertices(t);
    return tv[0] == v || tv[1] == v || tv[2] == v;
  };
  // The run of corridor triangles around v that holds the turn's portal.
  int i0 = turn.portal - 1, i1 = turn.portal;
  if (i0 < 0 || i1 >= n || !has(corridor_[i0]) || !has(corridor_[i1])) return false;
  while (i0 > 0 && has(corridor_[i0 - 1])) --i0;
  while (i1 + 1 < n && has(corridor_[i1 + 1])) ++i1;
  const int a = corridor_[i0], b = corridor_[i1];
  // v's two edges in a triangle: edge s (v to the next corner) and edge s + 2 (into v).
  auto vEdges = [&](int t, int& e0, int& e1) {
    const auto& tv = g.TriangleVertices(t);
    const int s = tv[0] == v ? 0 : tv[1] == v ? 1 : 2;
    e0 = s;
    e1 = (s + 2) % 3;
  };
  int e0, e1;
  vEdges(a, e0, e1);
  const int runNext = corridor_[i0 + 1];
  int edge = g.Neighbor(a, e0) == runNext ? e1 : e0;
  rerouted_.assign(corridor_.begin(), corridor_.begin() + i0 + 1);
  int cur = a;
  for (int steps = 0; steps < 64; ++steps) {
    const int nb = g.Neighbor(cur, edge);
    if (nb < 0) return false;
    rerouted_.push_back(nb);
    if (nb == b) {
      rerouted_.insert(rerouted_.end(), corridor_.begin() + i1 + 1, corridor_.end());
      return true;
    }
    int f0, f1;
    vEdges(nb, f0, f1);
    edge = g.Neighbor(nb, f0) == cur ? f1 : f0;
    cur = nb;
  }
  return false;
}

}  // namespace sv
