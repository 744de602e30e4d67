/*
 * Follows a navigation graph from mesh scan to finished path: corner welding, nearest points,
 * routes around holes and walls, stepwise search and the indexed list of graphs. Load hands a flat
 * mesh to a graph and scans it, and the queries then work on what that scan built. Expected
 * results come from separate geometry, such as great circles, a brute-force pass over the
 * triangles or the corners of a wall. A stepwise search stays tied to the scan it started on.
 */
#include "platform/nav/NavGraph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/nav/NavGraphs.h"
#include "platform/nav/NavPathSearch.h"
#include "platform/random/Random.h"
#include "platform/nav/TestIcosphere.h"

namespace sv {
namespace {

using test::FlatMesh;

// Scan must come last, since changed settings take effect only when the graph is built again.
void Load(NavGraph& g, const FlatMesh& m, Vector3 offset = {0, 0, 0}, float scale = 1) {
  g.SetSourceMesh(m.vertices, m.triangles);
  g.offset = offset;
  g.scale = scale;
  g.Scan();
}

// Counting starts at the second point, so an empty path or a single point has length zero.
float Length(const std::vector<Vector3>& path) {
  float s = 0;
  for (size_t i = 1; i < path.size(); ++i) s += glm::length(path[i] - path[i - 1]);
  return s;
}

// Unlike an arc cosine, this form stays accurate near 0 and 180 degrees and needs no unit vectors.
float AngleBetween(Vector3 a, Vector3 b) {
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

// Every piece of the path must run over the surface, not through the planet.
void ExpectOnSurface(const NavGraph& g, const std::vector<Vector3>& path, float tol) {
  for (size_t i = 0; i < path.size(); ++i) {
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_LT(g.GetNearest(path[i]).distance, tol) << "point " << i;
    // The midpoint matters because a piece cutting through the planet could still have both ends
    // on the surface.
    if (i > 0) ASSERT_LT(g.GetNearest((path[i] + path[i - 1]) * 0.5f).distance, tol) << "piece " << i;
  }
}

TEST(NavGraph, ScanWeldsCornersJoinsEdgesAndDropsDegenerateTriangles) {
  FlatMesh m = test::Icosphere(2);
  // A zero-area sliver and a triangle with a repeated corner, as a careless mesh may hold.
  for (Vector3 p : {Vector3(1, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(2, 0, 0),
                    Vector3(3, 0, 0), Vector3(4, 0, 0)}) {
    m.triangles.push_back(static_cast<int>(m.vertices.size()));
    m.vertices.push_back(p);
  }
  NavGraph g;
  Load(g, m, {10, 20, 30}, 5);
  // A level 2 sphere has 20 * 16 = 320 faces and 10 * 16 + 2 = 162 corners, so neither the two
  // added triangles nor their stray corners may be counted.
  EXPECT_EQ(g.TriangleCount(), 320);
  EXPECT_EQ(g.VertexCount(), 162);
  EXPECT_EQ(g.ComponentCount(), 1);
  for (int t = 0; t < g.TriangleCount(); ++t)
    for (int k = 0; k < 3; ++k) {
      const int nb = g.Neighbor(t, k);
      // The sphere is closed, so each edge must have a neighbour.
      ASSERT_GE(nb, 0);
      // The join is mutual.
      EXPECT_TRUE(g.Neighbor(nb, 0) == t || g.Neighbor(nb, 1) == t || g.Neighbor(nb, 2) == t);
    }
  for (int v = 0; v < g.VertexCount(); ++v)
    EXPECT_NEAR(glm::length(g.Vertex(v) - Vector3(10, 20, 30)), 5.0f, 1e-4f);
}

TEST(NavGraph, CornersJustApartWithinEpsilonAreWelded) {
  // Two triangles sharing an edge whose corners differ by less than the weld distance.
  FlatMesh m;
  m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1.00002f, 0, 0}, {0, 0, 1.00002f}, {1, 0, 1}};
  m.triangles = {0, 1, 2, 3, 4, 5};
  NavGraph g;
  Load(g, m);
  EXPECT_EQ(g.VertexCount(), 4);
  EXPECT_EQ(g.ComponentCount(), 1);
  // The 0.00002 gap is now wider than the weld distance, so the triangles keep three corners each
  // and fall into two components. The new value counts only after the next Scan.
  g.weldEpsilon = 1e-6f;
  g.Scan();
  EXPECT_EQ(g.VertexCount(), 6);
  EXPECT_EQ(g.ComponentCount(), 2);
}

TEST(NavGraph, NearestMatchesBruteForceInsideOnAndOffTheSurface) {
  NavGraph g;
  Load(g, test::Icosphere(3), {1, 2, 3}, 10);
  RandomGenerator rng(7);
  for (int i = 0; i < 300; ++i) {
    // The samples take turns: inside the sphere, at its radius and well outside it.
    const float r = (i % 3 == 0) ? rng.Range(0.0f, 9.0f) : (i % 3 == 1) ? 10 : rng.Range(11.0f, 60.0f);
    const Vector3 p = Vector3(1, 2, 3) + rng.OnUnitSphere() * r;
    float best = 1e30f;
    for (int t = 0; t < g.TriangleCount(); ++t)
      best = std::min(best, glm::length(g.ClosestPointOnTriangle(t, p) - p));
    const NavNearest n = g.GetNearest(p);
    ASSERT_TRUE(n.valid());
    EXPECT_NEAR(n.distance, best, 1e-4f) << "radius " << r;
    // The reported triangle and point must belong together, not just give the right distance.
    EXPECT_NEAR(glm::length(n.point - g.ClosestPointOnTriangle(n.triangle, p)), 0, 1e-4f);
  }
  // This point is 47 units from the centre and so about 37 from the surface, far beyond the limit
  // of 5.
  EXPECT_FALSE(g.GetNearest({1, 2, 50}, 5.0f).valid());
  NavGraph empty;
  empty.Scan();
  EXPECT_FALSE(empty.GetNearest({0, 0, 0}).valid());
  // The path starts with a leftover point to show that a failed search empties it.
  std::vector<Vector3> path{{1, 1, 1}};
  EXPECT_FALSE(empty.FindPath({0, 0, 0}, {1, 0, 0}, path));
  EXPECT_TRUE(path.empty());
}

TEST(NavGraph, PathsOnASphereFollowTheGreatCircle) {
  const Vector3 centre(5, -3, 2);
  const float radius = 10;
  NavGraph g;
  Load(g, test::Icosphere(4), centre, radius);
  RandomGenerator rng(42);
  std::vector<Vector3> path;
  for (int i = 0; i < 60; ++i) {
    const Vector3 a = centre + rng.OnUnitSphere() * radius, b = centre + rng.OnUnitSphere() * radius;
    ASSERT_TRUE(g.FindPath(a, b, path)) << i;
    const Vector3 na = g.GetNearest(a).point, nb = g.GetNearest(b).point;
    EXPECT_EQ(path.front(), na);
    EXPECT_EQ(path.back(), nb);
    // The arc is radius times angle. The two percent slack is there because the path runs over
    // flat triangles rather than the round sphere.
    const float arc = radius * AngleBetween(na - centre, nb - centre);
    EXPECT_NEAR(Length(path), arc, 0.02f * arc + 1e-3f) << i;
    ExpectOnSurface(g, path, 1e-3f);
  }
  // Antipodes: half the circumference.
  ASSERT_TRUE(g.FindPath(centre + Vector3(0, radius, 0), centre - Vector3(0, radius, 0), path));
  EXPECT_NEAR(Length(path), kPi * radius, 0.02f * kPi * radius);
}

TEST(NavGraph, PathsWalkAroundHolesCutIntoTheSurface) {
  // A round hole of 30 degrees around +x; points on either side of it along the equator.
  const Vector3 hole(1, 0, 0);
  const float holeAngle = 30 * kDeg2Rad;
  NavGraph g;
  // Triangles are kept by the direction of their centroid, so the rim is jagged and corners can
  // reach slightly into the hole. The factor 0.97 below allows for that.
  Load(g, test::Icosphere(4, [&](const Vector3& d) { return AngleBetween(d, hole) > holeAngle; }),
       {0, 0, 0}, 10);
  // The two points lie 100 degrees apart, each 20 degrees outside the rim.
  const Vector3 a = Quat::AngleAxis(-50, {0, 1, 0}) * Vector3(10, 0, 0);
  const Vector3 b = Quat::AngleAxis(50, {0, 1, 0}) * Vector3(10, 0, 0);
  std::vector<Vector3> path;
  ASSERT_TRUE(g.FindPath(a, b, path));
  ExpectOnSurface(g, path, 1e-3f);
  for (const Vector3& p : path) EXPECT_GT(AngleBetween(p, hole), holeAngle * 0.97f);
  // Straight over the hole would be 100 degrees of arc; around it is longer.
  EXPECT_GT(Length(path), 10 * 100 * kDeg2Rad * 1.02f);
}

TEST(NavGraph, FunnelTurnsAtTheCornersOfAWall) {
  // 10 by 10 unit squares with a wall x in [4, 5], z in [0, 8].
  test::FlatMesh grid = test::FlatGrid(10, 10, 1);
  FlatMesh m;
  for (int t = 0; t < grid.TriangleCount(); ++t) {
    const Vector3 c = (grid.vertices[3 * t] + grid.vertices[3 * t + 1] + grid.vertices[3 * t + 2]) / 3.0f;
    // The centroid decides, so the whole squares of the wall go and the way round is through the
    // two rows with z from 8 to 10.
    if (c.x > 4 && c.x < 5 && c.z < 8) continue;
    for (int k = 0; k < 3; ++k) {
      m.triangles.push_back(static_cast<int>(m.vertices.size()));
      m.vertices.push_back(grid.vertices[3 * t + k]);
    }
  }
  NavGraph g;
  Load(g, m);
  std::vector<Vector3> path;
  ASSERT_TRUE(g.FindPath({0.5f, 0, 0.5f}, {9.5f, 0, 0.5f}, path));
  auto has = [&](Vector3 p) {
    for (const Vector3& q : path)
      if (Vec3::Approximately(p, q, 1e-4f)) return true;
    return false;
  };
  EXPECT_TRUE(has({4, 0, 8}));
  EXPECT_TRUE(has({5, 0, 8}));
  for (size_t i = 1; i < path.size(); ++i) {
    // No piece passes through the wall.
    const Vector3 mid = (path[i] + path[i - 1]) * 0.5f;
    // The bounds are drawn in a little because a correct path runs along the wall's edge.
    EXPECT_FALSE(mid.x > 4.001f && mid.x < 4.999f && mid.z < 7.999f) << i;
  }
  ExpectOnSurface(g, path, 1e-4f);
  // Over the wall's top corners and nowhere else: the shortest way.
  EXPECT_EQ(path.size(), 4u);
  // From (0.5, 0.5) to the corner (4, 8) is about 8.28, along the wall's end 1, and down to (9.5,
  // 0.5) about 8.75, so roughly 18.02 in all.
  const float shortest = glm::length(Vector2(3.5f, 7.5f)) + 1 + glm::length(Vector2(4.5f, 7.5f));
  EXPECT_NEAR(Length(path), shortest, 1e-3f);
  // On a plane, pieces across triangles of that plane are merged: two points in open floor.
  ASSERT_TRUE(g.FindPath({0.2f, 0, 0.1f}, {3.9f, 0, 3.15f}, path));
  EXPECT_EQ(path.size(), 2u);
}

TEST(NavGraph, ARemovedRingSplitsTheSurfaceAndNoPathCrossesIt) {
  NavGraph g;
  // The band around the equator is removed, which leaves an upper and a lower cap with no shared
  // edge.
  Load(g, test::Icosphere(3, [](const Vector3& d) { return std::fabs(d.y) > 0.15f; }), {0, 0, 0}, 5);
  EXPECT_EQ(g.ComponentCount(), 2);
  std::vector<Vector3> path{{9, 9, 9}};
  EXPECT_FALSE(g.IsPathPossible({0, 5, 0}, {0, -5, 0}));
  EXPECT_FALSE(g.FindPath({0, 5, 0}, {0, -5, 0}, path));
  EXPECT_TRUE(path.empty());
  // This goal lies on the upper cap like the start, so the split does not matter.
  EXPECT_TRUE(g.IsPathPossible({0, 5, 0}, {3, 4, 0}));
  EXPECT_TRUE(g.FindPath({0, 5, 0}, {3, 4, 0}, path));
}

TEST(NavGraph, SearchSpreadOverStepsGivesTheSamePathAndARescanAbandonsIt) {
  NavGraph g;
  Load(g, test::Icosphere(4), {0, 0, 0}, 10);
  const Vector3 a(0, 10, 0), b = Vector3(0.3f, -1, 0.2f) * 10.0f;
  std::vector<Vector3> direct;
  ASSERT_TRUE(g.FindPath(a, b, direct));

  NavPathSearch search;
  search.Start(g, a, b);
  int steps = 0;
  while (search.Step(16) == NavPathSearch::Status::InProgress) ++steps;
  EXPECT_GT(steps, 5);
  ASSERT_EQ(search.status(), NavPathSearch::Status::Succeeded);
  // The points must match exactly: cutting the search into steps may not change its result.
  EXPECT_EQ(search.path(), direct);

  search.Start(g, a, b);
  search.Step(4);
  ASSERT_EQ(search.status(), NavPathSearch::Status::InProgress);
  // The mesh is the same, yet the rescan alone ends the running search, and even a huge step
  // budget then reports failure.
  g.Scan();
  EXPECT_EQ(search.Step(1000000), NavPathSearch::Status::Failed);
}

TEST(NavGraphs, GraphsAreKeptByIndex) {
  NavGraphs::Clear();
  EXPECT_EQ(NavGraphs::Find(2), nullptr);
  NavGraph& g2 = NavGraphs::Get(2);
  // Asking for index 2 makes the list three long, but index 0 stays empty until Get is called for
  // it, so Find returns null there.
  EXPECT_EQ(NavGraphs::Count(), 3);
  EXPECT_EQ(NavGraphs::Find(2), &g2);
  EXPECT_EQ(&NavGraphs::Get(2), &g2);
  EXPECT_EQ(NavGraphs::Find(0), nullptr);
  EXPECT_EQ(NavGraphs::Find(-1), nullptr);
  {
    // A bad planet number is logged and kept out of the list.
    LogCapture log;
    // Get returns a reference and so must supply some graph even for a bad index; it is neither
    // the one at index 2 nor counted.
    NavGraph& stray = NavGraphs::Get(-1);
    EXPECT_TRUE(log.Has("Navigation graph index out of range: -1"));
    EXPECT_NE(&stray, &g2);
    EXPECT_EQ(NavGraphs::Count(), 3);
  }
  NavGraphs::Clear();
  EXPECT_EQ(NavGraphs::Count(), 0);
}

}  // namespace
}  // namespace sv
