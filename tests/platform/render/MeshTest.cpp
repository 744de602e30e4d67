/*
 * Checks that Mesh guards its triangle lists against its vertices, moves its version on when data
 * changes, and derives normals and bounds from what it holds. Vertices are set before triangles
 * throughout, because indices are checked against the vertex count when a list is set. The last
 * test covers the box arithmetic of Bounds alone.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Bounds.h"

namespace sv {
namespace {

// A unit square at z 0: lower left, upper left, lower right, upper right. Triangles 0 1 2 and 2 1
// 3 share the diagonal and wind the same way.
std::vector<Vector3> Quad() { return {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}; }

TEST(MeshTest, BadTriangleListsAreRefusedAndTheOldOnesKept) {
  Mesh m("quad");
  m.SetVertices(Quad());
  ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
  struct Case {
    std::vector<uint32_t> tris;
    const char* line;
  } cases[] = {
      {{0, 1, 4}, "Mesh quad: triangle index 4 is past the 4 vertices"},
      {{0, 1}, "Mesh quad: 2 indices is not a whole number of triangles"},
  };
  for (auto& c : cases) {
    LogCapture log;
    uint64_t version = m.version();
    EXPECT_FALSE(m.SetTriangles(c.tris));
    EXPECT_TRUE(log.Has(c.line)) << c.line;
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.version(), version);  // nothing to upload
  }
}

TEST(MeshTest, ClockwiseFrontFaceNormalPointsAtTheViewer) {
  // Seen from -z (looking along +z), 0 -> 1 -> 2 runs clockwise.
  Mesh m;
  m.SetVertices(Quad());
  m.SetTriangles({0, 1, 2, 2, 1, 3});
  // For 0 1 2 the edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0, -1); 2 1 3
  // gives the same direction.
  m.RecalculateNormals();
  for (const Vector3& n : m.normals()) EXPECT_TRUE(Vec3::Approximately(n, {0, 0, -1}));
}

TEST(MeshTest, EveryChangeMovesTheVersionAndBoundsFollowVertices) {
  Mesh m;
  uint64_t v0 = m.version();
  m.SetVertices({{-1, 2, 0}, {3, -4, 5}});
  EXPECT_GT(m.version(), v0);
  // Each axis is taken by itself, so neither corner of the box is one of the two vertices.
  EXPECT_TRUE(Vec3::Approximately(m.bounds().min(), {-1, -4, 0}));
  EXPECT_TRUE(Vec3::Approximately(m.bounds().max(), {3, 2, 5}));
  uint64_t v1 = m.version();
  m.SetColors({Color32(1, 2, 3), Color32(4, 5, 6)});
  EXPECT_GT(m.version(), v1);
}

TEST(MeshTest, SubmeshesHoldTheirOwnTriangles) {
  Mesh m;
  m.SetVertices(Quad());
  m.SetSubMeshCount(2);
  m.SetTriangles({0, 1, 2}, 0);
  m.SetTriangles({2, 1, 3}, 1);
  EXPECT_EQ(m.subMeshCount(), 2);
  EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{2, 1, 3}));
  EXPECT_EQ(m.triangleCount(), 2u);
  // A submesh number past the count gives an empty list.
  EXPECT_TRUE(m.GetTriangles(5).empty());
}

TEST(BoundsTest, RotatedBoxGrowsToHoldTheCorners) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  Matrix4 m = glm::mat4_cast(Quat::Euler(0, 45, 0));
  m[3] = Vector4(10, 0, 0, 1);
  Bounds t = b.Transformed(m);
  EXPECT_TRUE(Vec3::Approximately(t.center, {10, 0, 0}));
  // The box has half sizes of 1. Turned by 45 degrees about y, its half width becomes cos 45 + sin
  // 45, about 1.414, while the height stays.
  EXPECT_NEAR(t.extents.x, std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(t.extents.y, 1.0f, 1e-5);
}

}  // namespace
}  // namespace sv
