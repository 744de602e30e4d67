#include <gtest/gtest.h>

#include <cmath>

#include "planet/PairwiseNeighbours.h"
#include "planet/PlanetSurface.h"
#include "platform/log/Log.h"

namespace sv {
namespace {

PlanetSurface Sphere(int levels) {
  PlanetSurface s;
  s.IcosphereSubdivisions = levels;
  s.GenerateIcosphere();
  return s;
}

// Neighbour lists as positions in MeshTriangles, for readable comparisons.
std::vector<std::vector<int>> NeighbourPositions(const std::vector<MeshTriangle*>& triangles) {
  std::unordered_map<const MeshTriangle*, int> at;
  for (size_t i = 0; i < triangles.size(); ++i) at[triangles[i]] = static_cast<int>(i);
  std::vector<std::vector<int>> lists;
  for (const MeshTriangle* t : triangles) {
    lists.emplace_back();
    for (const MeshTriangle* n : t->Neighbours) lists.back().push_back(at.count(n) ? at[n] : -1);
  }
  return lists;
}

void ClearNeighbours(const std::vector<MeshTriangle*>& triangles) {
  for (MeshTriangle* t : triangles) t->Neighbours.clear();
}

TEST(Icosphere, CountsPerLevelAndUnitLength) {
  struct Case {
    int levels;
    size_t triangles, vertices;
  };
  for (const Case& c : {Case{0, 20, 12}, Case{1, 80, 42}, Case{2, 320, 162}, Case{3, 1280, 642},
                        Case{5, 20480, 10242}}) {
    PlanetSurface s = Sphere(c.levels);
    EXPECT_EQ(s.MeshTriangles.size(), c.triangles) << c.levels;
    EXPECT_EQ(s.Vertices.size(), c.vertices) << c.levels;
    for (const Vector3& v : s.Vertices) ASSERT_NEAR(Vec3::Magnitude(v), 1.0f, 1e-6f);
  }
}

TEST(Icosphere, FirstSubdivisionAppendsMidpointsInOrderAndReusesThem) {
  PlanetSurface s = Sphere(1);
  const PlanetSurface base = Sphere(0);
  auto mid = [&](int a, int b) {
    return Vec3::Normalize(base.Vertices[a] + (base.Vertices[b] - base.Vertices[a]) * 0.5f);
  };
  EXPECT_EQ(s.Vertices[12], mid(0, 11));
  EXPECT_EQ(s.Vertices[13], mid(11, 5));
  EXPECT_EQ(s.Vertices[14], mid(5, 0));
  // Face (0, 11, 5) becomes (a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca).
  EXPECT_EQ(s.MeshTriangles[0]->VertexIndices, (std::array<int, 3>{0, 12, 14}));
  EXPECT_EQ(s.MeshTriangles[1]->VertexIndices, (std::array<int, 3>{11, 13, 12}));
  EXPECT_EQ(s.MeshTriangles[2]->VertexIndices, (std::array<int, 3>{5, 14, 13}));
  EXPECT_EQ(s.MeshTriangles[3]->VertexIndices, (std::array<int, 3>{12, 13, 14}));
  // Face (0, 5, 1) shares edge 0-5 and takes vertex 14 again; only 5-1 and 1-0 are new.
  EXPECT_EQ(s.MeshTriangles[4]->VertexIndices, (std::array<int, 3>{0, 14, 16}));
  EXPECT_EQ(s.MeshTriangles[5]->VertexIndices, (std::array<int, 3>{5, 15, 14}));
  // Every vertex appears once: no two share a position.
  for (size_t i = 0; i < s.Vertices.size(); ++i)
    for (size_t j = i + 1; j < s.Vertices.size(); ++j) ASSERT_NE(s.Vertices[i], s.Vertices[j]);
}

TEST(Icosphere, UVsAndTheSeam) {
  PlanetSurface s = Sphere(0);
  const Vector2 uv1 = MeshTriangle::CalculateUV(s.Vertices[1]);
  EXPECT_FLOAT_EQ(uv1.x, 0.5f);
  EXPECT_NEAR(uv1.y, 0.8237918f, 1e-6f);
  // atan2 = pi on the negative x side with z = 0: the seam, u = 0.
  EXPECT_FLOAT_EQ(MeshTriangle::CalculateUV({-1, 0, 0}).x, 0.0f);
  // u falls as the angle rises.
  EXPECT_GT(MeshTriangle::CalculateUV({1, 0, -0.1f}).x, MeshTriangle::CalculateUV({1, 0, 0.1f}).x);
  // Surface triangles carry the UVs of their corners; wall triangles carry zeros.
  const MeshTriangle& face = *s.MeshTriangles[1];  // (0, 5, 1)
  EXPECT_EQ(face.UVs[2], uv1);
  EXPECT_EQ(MeshTriangle(0, 5, 1).UVs[2], Vector2(0, 0));
}

TEST(Icosphere, SubdivisionsAboveSixAreRefused) {
  LogCapture log;
  PlanetSurface s;
  s.planetID = 3;
  s.IcosphereSubdivisions = 7;
  s.GenerateIcosphere();
  EXPECT_TRUE(log.Contains("planet 3: IcosphereSubdivisions 7 is above the supported 6"));
  EXPECT_EQ(s.Vertices.size(), 40962u);
  EXPECT_EQ(s.MeshTriangles.size(), 81920u);
}

TEST(Neighbours, MatchThePairwiseComparisonOnEveryLevel) {
  for (int levels : {0, 1, 2, 3, 4}) {
    PlanetSurface s = Sphere(levels);
    s.CalculateNeighbors();
    const auto fast = NeighbourPositions(s.MeshTriangles);
    ClearNeighbours(s.MeshTriangles);
    testing::CalculateNeighborsPairwise(s.MeshTriangles);
    ASSERT_EQ(fast, NeighbourPositions(s.MeshTriangles)) << levels;
    for (size_t i = 0; i < fast.size(); ++i) {
      ASSERT_EQ(fast[i].size(), 3u);
      for (int j : fast[i]) {
        const auto& back = fast[j];
        ASSERT_NE(std::find(back.begin(), back.end(), static_cast<int>(i)), back.end());
      }
    }
  }
}

TEST(Neighbours, MatchThePairwiseComparisonAfterStitching) {
  // Walls share corners with the raised land and the lowland around it; the comparison has to
  // find every triangle that shares two indices, walls included, in list order.
  PlanetSurface s = Sphere(3);
  s.CalculateNeighbors();
  TriangleHashSet land = s.GetTriangles(s.Vertices[0], 0.6f, s.MeshTriangles);
  s.Extrude(land, 0.1f);
  TriangleHashSet hill = s.GetTriangles(s.Vertices[0], 0.25f, land);
  s.Inset(hill, 0.02f);
  ASSERT_GT(s.MeshTriangles.size(), 1280u);

  ClearNeighbours(s.MeshTriangles);
  s.CalculateNeighbors();
  const auto fast = NeighbourPositions(s.MeshTriangles);
  ClearNeighbours(s.MeshTriangles);
  testing::CalculateNeighborsPairwise(s.MeshTriangles);
  EXPECT_EQ(fast, NeighbourPositions(s.MeshTriangles));
}

TEST(Neighbours, DegenerateTrianglesFollowTheIndexCount) {
  // (0, 0, 1) counts two of its indices in (0, 2, 3) although they share one corner; the
  // comparison is by count, and so is ours.
  PlanetSurface s;
  s.Vertices.assign(5, Vector3(0));
  s.MeshTriangles = {s.NewTriangle(0, 0, 1), s.NewTriangle(0, 2, 3), s.NewTriangle(1, 4, 0)};
  s.CalculateNeighbors();
  const auto fast = NeighbourPositions(s.MeshTriangles);
  ClearNeighbours(s.MeshTriangles);
  testing::CalculateNeighborsPairwise(s.MeshTriangles);
  EXPECT_EQ(fast, NeighbourPositions(s.MeshTriangles));
  EXPECT_EQ(fast[0], (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace sv
