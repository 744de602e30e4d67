/*
 * Checks how triangles and shared vertices are flattened into mesh arrays in which each triangle
 * has three corners of its own. Hand-made input pins down normals, colours and UVs, and a fully
 * generated planet then confirms the same layout at scale. BuildNavMesh takes its triangles from
 * navigation, while BuildRenderMesh takes them from MeshTriangles.
 */
#include <gtest/gtest.h>

#include "planet/PlanetFixtures.h"
#include "planet/PlanetSurface.h"

namespace sv {
namespace {

// One coloured triangle and one uncoloured wall over the corners (1,0,0), (0,1,0), (0,0,1).
PlanetSurface Corner(bool smooth) {
  PlanetSurface s;
  s.SmoothNormals = smooth;
  s.Vertices = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  MeshTriangle* face = s.NewTriangle(0, 1, 2, s.Vertices);
  face->Color = {1, 0.5f, 0, 1};
  // The wall has the same corners in reverse order and is built without the vertex list, so its
  // UVs stay zero.
  s.MeshTriangles = {face, s.NewTriangle(2, 1, 0)};
  // With just the face walkable, the nav mesh has 3 corners and the render mesh 6.
  s.navigation.Add(face);
  return s;
}

TEST(MeshOutput, FlatAndSmoothNormals) {
  // This is 1/sqrt(3): the face's edges (-1,1,0) and (-1,0,1) have the cross product (1,1,1),
  // which normalises to k on each axis.
  const float k = 0.57735026f;
  PlanetMeshData flat = Corner(false).BuildNavMesh();
  ASSERT_EQ(flat.vertices.size(), 3u);
  for (const Vector3& n : flat.normals) EXPECT_TRUE(Vec3::Approximately(n, {k, k, k}));
  EXPECT_TRUE(flat.colors.empty());
  EXPECT_TRUE(flat.uv.empty());

  PlanetMeshData smooth = Corner(true).BuildRenderMesh();
  // A smooth normal is the direction of the corner itself, so it differs across the one flat face.
  EXPECT_EQ(smooth.normals[0], Vector3(1, 0, 0));
  EXPECT_EQ(smooth.normals[1], Vector3(0, 1, 0));
  EXPECT_EQ(smooth.normals[2], Vector3(0, 0, 1));
}

TEST(MeshOutput, ColoursRoundHalfToEvenAndWallsStayClear) {
  PlanetMeshData mesh = Corner(false).BuildRenderMesh();
  ASSERT_EQ(mesh.colors.size(), 6u);
  // Green is 0.5 * 255 = 127.5, which lies halfway and goes to the even 128.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(mesh.colors[k], Color32(255, 128, 0, 255));
  for (int k = 3; k < 6; ++k) EXPECT_EQ(mesh.colors[k], Color32(0, 0, 0, 0));
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(mesh.uv[3], Vector2(0, 0));
}

TEST(MeshOutput, RenderMeshRepeatsEveryCornerInTriangleOrder) {
  PlanetSurface s(testing::RockyPlanet());
  testing::RecordingHost host(5);
  s.Generate(host);
  const PlanetMeshData& mesh = host.renderMesh;
  const size_t n = s.MeshTriangles.size();
  ASSERT_EQ(mesh.vertices.size(), 3 * n);
  ASSERT_EQ(mesh.indices.size(), 3 * n);
  for (size_t t = 0; t < n; ++t) {
    const MeshTriangle& tri = *s.MeshTriangles[t];
    for (int k = 0; k < 3; ++k) {
      // Indices simply count up, so corner k of triangle t is always found at 3 * t + k.
      ASSERT_EQ(mesh.indices[3 * t + k], 3 * t + k);
      ASSERT_EQ(mesh.vertices[3 * t + k], s.Vertices[tri.VertexIndices[k]]);
      ASSERT_EQ(mesh.uv[3 * t + k], tri.UVs[k]);
      ASSERT_EQ(mesh.colors[3 * t + k], Color32::From(tri.Color));
    }
  }
  // Surface triangles (the first 20 x 4^4) face outward: the winding survives subdivision,
  // and the renderer culls faces seen from behind.
  for (size_t t = 0; t < 5120; ++t)
    ASSERT_GT(Vec3::Dot(mesh.normals[3 * t], mesh.vertices[3 * t]), 0.0f) << t;
}

}  // namespace
}  // namespace sv
