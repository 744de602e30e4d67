/*
 * Tests the mesh builder's basic shapes and the colour helpers used with them. Parts are added to
 * a ModelBuilder under a pose, finished into a mesh, and the mesh's triangles are examined
 * directly. The first test checks winding and triangle counts, also for parts appended to a second
 * builder; the others cover slots, flat faces, bounds, colour parsing and shading.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Mesh.h"
#include "scenes/models/Primitives.h"

namespace sv {
namespace {

// Back faces are culled, so a primitive wound inside out would vanish from view: every face
// of a convex part must look away from the part's centre, in every pose.
int InwardFaces(const ModelBuilder& b, const Vector3& centre) {
  auto mesh = b.Finish("part");
  int inward = 0;
  const auto& v = mesh->vertices();
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    const auto& t = mesh->GetTriangles(s);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vector3 a = v[t[i]], b1 = v[t[i + 1]], c = v[t[i + 2]];
      // The cross product gives the face normal and the dot product tells whether it points away
      // from the centre. Around the origin, (0,0,1), (1,0,1), (0,1,1) has normal (0,0,1) and gives
      // 1, so it is not counted; with two corners swapped it gives -1 and is. A triangle without
      // area gives 0 and counts as inward too.
      inward += glm::dot(glm::cross(b1 - a, c - a), (a + b1 + c) / 3.0f - centre) <= 0;
    }
  }
  return inward;
}

TEST(Primitives, EveryPartLooksOutwardInAnyPoseAndHasItsTriangleCount) {
  struct Case {
    const char* name;
    std::function<void(ModelBuilder&, const Matrix4&)> add;
    Vector3 unitCentre;
    int triangles;
  };
  // The round parts come to two triangles a side for a cone and four for a cylinder or crystal: 7
  // sides make 28, 6 make 12 or 24. Each icosphere subdivision splits a face in four, so 20
  // becomes 80.
  const Case cases[] = {
      {"box", [](ModelBuilder& b, const Matrix4& m) { b.Box(m, {200, 0, 0}); }, {0, 0, 0}, 12},
      {"cylinder", [](ModelBuilder& b, const Matrix4& m) { b.Cylinder(m, 7, {0, 200, 0}); }, {0, 0.5f, 0}, 28},
      {"frustum", [](ModelBuilder& b, const Matrix4& m) { b.Cylinder(m, 5, {0, 200, 0}, 0.4f); }, {0, 0.5f, 0}, 20},
      {"cone", [](ModelBuilder& b, const Matrix4& m) { b.Cone(m, 6, {0, 0, 200}); }, {0, 0.5f, 0}, 12},
      {"crystal", [](ModelBuilder& b, const Matrix4& m) { b.Crystal(m, 6, 0.3f, {9, 9, 9}, {250, 250, 250}); }, {0, 0.5f, 0}, 24},
      {"icosphere 0", [](ModelBuilder& b, const Matrix4& m) { b.Icosphere(m, 0, {50, 50, 50}, 0.2f, 3); }, {0, 0, 0}, 20},
      {"icosphere 1", [](ModelBuilder& b, const Matrix4& m) { b.Icosphere(m, 1, {50, 50, 50}, 0.15f, 4); }, {0, 0, 0}, 80},
  };
  // Uneven scale bends the normals and a negative scale on one axis reverses the winding, so the
  // builder has to turn the corners round for the last pose.
  const Matrix4 poses[] = {
      Matrix4(1.0f),
      Pose({1, 2, 3}, {30, 45, 60}, {0.5f, 2.0f, 1.0f}),
      Pose({-2, 0, 1}, {0, 90, 0}, {-1.0f, 1.0f, 1.0f}),  // mirrored
  };
  for (const Case& c : cases)
    for (const Matrix4& pose : poses) {
      SCOPED_TRACE(c.name);
      ModelBuilder b;
      c.add(b, pose);
      EXPECT_EQ(b.triangleCount(), c.triangles);
      // The centre goes through the same pose as the part; the 1 in the fourth component makes the
      // translation apply to it.
      EXPECT_EQ(InwardFaces(b, Vector3(pose * Vector4(c.unitCentre, 1))), 0);
      // Copied into another model under a mirroring pose, it still looks outward.
      ModelBuilder outer;
      const Matrix4 mirror = Pose({0, 1, 0}, {0, 0, 0}, {1, -1, 1});
      outer.Append(b, mirror);
      EXPECT_EQ(InwardFaces(outer, Vector3(mirror * pose * Vector4(c.unitCentre, 1))), 0);
    }
}

TEST(Primitives, FacesAreFlatAndKeepTheirSlotAndColour) {
  ModelBuilder b(2);
  b.Box(Matrix4(1.0f), {10, 20, 30});
  b.Cone(Pose({0, 1, 0}), 4, {200, 100, 0}, 1);
  b.Box(Matrix4(1.0f), {1, 2, 3}, 7);  // past the last slot: the last slot
  auto mesh = b.Finish("m");
  ASSERT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->GetTriangles(0).size(), 36u);
  // A four-sided cone has 8 triangles, so 24 indices; the 36 after it are the box that asked for
  // slot 7.
  EXPECT_EQ(mesh->GetTriangles(1).size(), 24u + 36u);
  // Unshared corners: three vertices a face, all with the face's normal and colour.
  ASSERT_EQ(mesh->vertexCount(), 3 * b.triangleCount());
  for (int i = 0; i < mesh->vertexCount(); i += 3) {
    EXPECT_EQ(mesh->normals()[i], mesh->normals()[i + 2]);
    EXPECT_EQ(mesh->colors()[i], mesh->colors()[i + 1]);
  }
  EXPECT_EQ(mesh->colors()[0], Color32(10, 20, 30));
  // The point is near the tip of the cone, which its pose lifts by 1, so the bounds must take in
  // the second slot as well.
  EXPECT_TRUE(mesh->bounds().Contains({0, 1.9f, 0}));
}

TEST(Primitives, ColoursFromContentText) {
  EXPECT_EQ(ColorFromHex("#A4502F"), Color32(0xA4, 0x50, 0x2F));
  EXPECT_EQ(ColorFromHex("#a4502f"), Color32(0xA4, 0x50, 0x2F));
  // In turn: empty, no hash sign, a digit short, a letter that is not hexadecimal, a digit too
  // many. Each falls back to mid grey.
  for (const char* bad : {"", "A4502F", "#A4502", "#A4502G", "#A4502F0"})
    EXPECT_EQ(ColorFromHex(bad), Color32(128, 128, 128)) << bad;
  EXPECT_EQ(Shade(Color32(100, 200, 50), 0.5f), Color32(50, 100, 25));
  // Above 1 the shade moves toward white instead of multiplying, which would leave black at 0:
  // half of 255 is 127.5, rounded to 128.
  EXPECT_EQ(Shade(Color32(0, 0, 0), 1.5f), Color32(128, 128, 128));
}

}  // namespace
}  // namespace sv
