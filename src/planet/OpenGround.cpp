#include "planet/OpenGround.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/nav/NavGraph.h"

namespace sv {
namespace {

// How far beyond an obstacle's reach a start keeps: the astronaut's own half width and a bit.
constexpr float kObstacleMargin = 0.8f;

struct Segment {
  Vector3 a, b;
};

float DistanceToSegment(const Vector3& p, const Segment& s) {
  const Vector3 ab = s.b - s.a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - s.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (s.a + ab * t));
}

// The walkable edges (sides no other walkable triangle shares) of triangles whose centre lies
// within `reach` of `around`. A triangle is smaller than a unit or two, so an edge within
// `reach` of a point belongs to a triangle whose centre is within `reach` plus that.
std::vector<Segment> EdgesNear(const NavGraph& graph, const Vector3& around, float reach) {
  std::vector<Segment> edges;
  const float r2 = reach * reach;
  for (int t = 0; t < graph.TriangleCount(); ++t) {
    const Vector3 c = graph.Center(t);
    if (glm::dot(c - around, c - around) > r2) continue;
    for (int k = 0; k < 3; ++k)
      if (graph.Neighbor(t, k) < 0)
        edges.push_back({graph.Corner(t, k), graph.Corner(t, (k + 1) % 3)});
  }
  return edges;
}

float Clearance(const std::vector<Segment>& edges, const Vector3& p, float upTo) {
  float best = upTo;
  for (const Segment& s : edges) best = std::min(best, DistanceToSegment(p, s));
  return best;
}

bool Covered(const std::vector<GroundObstacle>& obstacles, const Vector3& p) {
  for (const GroundObstacle& o : obstacles)
    if (glm::length(p - o.centre) < o.radius + kObstacleMargin) return true;
  return false;
}

constexpr float kTriangleSlack = 3.0f;

}  // namespace

float EdgeClearance(const NavGraph& graph, const Vector3& point, float upTo) {
  return Clearance(EdgesNear(graph, point, upTo + kTriangleSlack), point, upTo);
}

Vector3 FindOpenGround(const NavGraph& graph, const Vector3& around, float searchRadius,
                       float enough, const std::vector<GroundObstacle>& obstacles) {
  const int main = graph.MainComponent();
  if (main < 0) return around;
  const std::vector<Segment> edges =
      EdgesNear(graph, around, searchRadius + enough + kTriangleSlack);
  Vector3 best = around;
  float bestRoom = -1, bestDistance = std::numeric_limits<float>::infinity();
  for (int t = 0; t < graph.TriangleCount(); ++t) {
    if (graph.Component(t) != main) continue;
    const Vector3 c = graph.Center(t);
    const float d = glm::length(c - around);
    if (d > searchRadius || Covered(obstacles, c)) continue;
    // Room is compared in steps of a tenth of a unit, so that "as open" goes to the nearer.
    const float room = std::floor(Clearance(edges, c, enough) * 10.0f) / 10.0f;
    if (room > bestRoom || (room == bestRoom && d < bestDistance)) {
      best = c;
      bestRoom = room;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace sv
