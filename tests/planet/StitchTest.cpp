#include <gtest/gtest.h>

#include "planet/PlanetSurface.h"

namespace sv {
namespace {

class Stitch : public ::testing::Test {
 protected:
  void SetUp() override {
    s.IcosphereSubdivisions = 2;
    s.GenerateIcosphere();
    s.CalculateNeighbors();
  }
  float Length(int v) const { return Vec3::Magnitude(s.Vertices[v]); }
  PlanetSurface s;
};

TEST_F(Stitch, ExtrudingOneTriangleAddsAQuadPerEdgeAndRaisesOnlyIt) {
  MeshTriangle* t = s.MeshTriangles[17];
  const auto before = t->VertexIndices;
  const size_t vertices = s.Vertices.size(), triangles = s.MeshTriangles.size();
  TriangleHashSet one;
  one.Add(t);
  TriangleHashSet sides = s.Extrude(one, 0.1f);

  EXPECT_EQ(s.Vertices.size(), vertices + 3);
  EXPECT_EQ(s.MeshTriangles.size(), triangles + 6);
  EXPECT_EQ(sides.Count(), 6u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(t->VertexIndices[k], static_cast<int>(vertices));  // now on the clones
    EXPECT_NEAR(Length(t->VertexIndices[k]), 1.1f, 1e-6f);
    EXPECT_NEAR(Length(before[k]), 1.0f, 1e-6f);  // the surroundings keep the originals
  }
  for (size_t i = 0; i < triangles; ++i) {
    if (s.MeshTriangles[i] == t) continue;
    for (int v : s.MeshTriangles[i]->VertexIndices) ASSERT_NEAR(Length(v), 1.0f, 1e-6f);
  }
  // The walls join the two rims; the triangles on either side now list them.
  for (MeshTriangle* wall : sides) {
    EXPECT_TRUE(wall->Neighbours.empty());
    EXPECT_EQ(wall->UVs[0], Vector2(0, 0));
  }
  for (MeshTriangle* n : t->Neighbours) EXPECT_TRUE(sides.Contains(n));
}

TEST_F(Stitch, SetAndSurroundingsShareNoVertexAlongTheCut) {
  TriangleHashSet land = s.GetTriangles(s.Vertices[0], 0.5f, s.MeshTriangles);
  BoarderHashSet edges;
  s.StitchPolys(land, &edges);
  ASSERT_GT(edges.Count(), 0u);
  std::vector<bool> inside(s.Vertices.size(), false);
  for (MeshTriangle* t : land)
    for (int v : t->VertexIndices) inside[v] = true;
  for (const TriangleBoarder& e : edges) {
    for (int v : e.OuterTriangle->VertexIndices) EXPECT_FALSE(inside[v]);
    // Nothing has moved yet: clone and original sit at the same place.
    EXPECT_EQ(s.Vertices[e.InnerVertices[0]], s.Vertices[e.OuterVertices[0]]);
    EXPECT_EQ(s.Vertices[e.InnerVertices[1]], s.Vertices[e.OuterVertices[1]]);
  }
  // The walls have no neighbours: a set of walls alone has no border; the land next to them
  // does list them, so the land alone still has its border there.
  TriangleHashSet walls;
  for (size_t i = 1280 / 4; i < s.MeshTriangles.size(); ++i) walls.Add(s.MeshTriangles[i]);
  EXPECT_EQ(walls.CreateBoarderHashSet().Count(), 0u);
  EXPECT_EQ(land.CreateBoarderHashSet().Count(), edges.Count());
}

TEST_F(Stitch, SetsWithoutBordersCloneNothing) {
  const size_t vertices = s.Vertices.size(), triangles = s.MeshTriangles.size();
  TriangleHashSet empty;
  EXPECT_TRUE(s.StitchPolys(empty, nullptr).Empty());
  EXPECT_TRUE(s.Extrude(empty, 0.3f).Empty());

  // The whole sphere: no border anywhere, yet extrusion still moves every vertex.
  TriangleHashSet all;
  for (MeshTriangle* t : s.MeshTriangles) all.Add(t);
  EXPECT_TRUE(s.Extrude(all, 0.25f).Empty());
  for (size_t v = 0; v < vertices; ++v) ASSERT_NEAR(Length(static_cast<int>(v)), 1.25f, 1e-6f);
  const std::vector<Vector3> raised = s.Vertices;
  EXPECT_TRUE(s.Inset(all, 0.1f).Empty());
  EXPECT_EQ(s.Vertices, raised);
  EXPECT_EQ(s.Vertices.size(), vertices);
  EXPECT_EQ(s.MeshTriangles.size(), triangles);
}

TEST_F(Stitch, InsetByZeroStitchesAndMovesNothing) {
  TriangleHashSet land = s.GetTriangles(s.Vertices[5], 0.45f, s.MeshTriangles);
  const std::vector<Vector3> before = s.Vertices;
  TriangleHashSet sides = s.Inset(land, 0);
  EXPECT_GT(s.Vertices.size(), before.size());
  EXPECT_FALSE(sides.Empty());
  for (size_t v = 0; v < before.size(); ++v) ASSERT_EQ(s.Vertices[v], before[v]);
  for (size_t v = before.size(); v < s.Vertices.size(); ++v)
    ASSERT_NEAR(Length(static_cast<int>(v)), 1.0f, 1e-6f);
}

TEST_F(Stitch, InsetPullsTheRimInwardOverTheSurface) {
  TriangleHashSet land = s.GetTriangles(s.Vertices[5], 0.45f, s.MeshTriangles);
  const Vector3 middle = s.Vertices[5];
  const size_t vertices = s.Vertices.size();
  BoarderHashSet edges = land.CreateBoarderHashSet();
  ASSERT_FALSE(edges.Empty());
  s.Inset(land, 0.05f);
  // The clones are the new rim: same length as before, closer to the middle of the set than
  // the original rim that the outside keeps.
  const std::vector<int> former = edges.RemoveDublicates();
  for (size_t i = 0; i < former.size(); ++i) {
    const int clone = static_cast<int>(vertices + i);
    EXPECT_NEAR(Length(clone), 1.0f, 1e-6f);
    EXPECT_LT(Vec3::Distance(s.Vertices[clone], middle),
              Vec3::Distance(s.Vertices[former[i]], middle) - 0.01f);
  }
}

}  // namespace
}  // namespace sv
