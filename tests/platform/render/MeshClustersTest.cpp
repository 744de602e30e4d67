#include "platform/render/MeshClusters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Icosphere.h"
#include "platform/render/Frustum.h"

namespace sv {
namespace {

struct TestMesh {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> triangles;
};

// A bumpy icosphere (hills and hollows of a fifth of its radius), clockwise as seen from
// outside, or only its upper half when `open`.
TestMesh BumpyPlanet(int subdivisions, bool open = false) {
  UnitIcosphere sphere = UnitIcosphere::Build(subdivisions);
  TestMesh m;
  m.vertices = sphere.vertices;
  for (auto& v : m.vertices)
    v *= 1 + 0.2f * std::sin(5 * v.x + 1) * std::cos(4 * v.y) * std::sin(3 * v.z + 2);
  for (auto [a, b, c] : sphere.faces) {
    if (open && m.vertices[a].y + m.vertices[b].y + m.vertices[c].y < 0) continue;
    m.triangles.insert(m.triangles.end(), {a, b, c});
  }
  return m;
}

bool RayHitsTriangle(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b,
                     const Vector3& c, float& t) {
  const Vector3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  if (std::fabs(det) < 1e-12f) return false;
  const Vector3 s = o - a;
  const float u = glm::dot(s, p) / det;
  if (u < 0 || u > 1) return false;
  const Vector3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) / det;
  if (v < 0 || u + v > 1) return false;
  t = glm::dot(e2, q) / det;
  return t > 0;
}

TEST(MeshClustersTest, ReordersTrianglesIntoPatchesKeepingEachTriangle) {
  TestMesh m = BumpyPlanet(3);
  MeshClusters c = MeshClusters::Build(m.vertices, m.triangles, 1, 32);
  ASSERT_FALSE(c.empty());
  EXPECT_GT(c.clusters().size(), 20u);
  auto sortedTriangles = [](const std::vector<uint32_t>& idx) {
    std::vector<std::array<uint32_t, 3>> tris;
    for (size_t i = 0; i < idx.size(); i += 3) tris.push_back({idx[i], idx[i + 1], idx[i + 2]});
    std::sort(tris.begin(), tris.end());
    return tris;
  };
  EXPECT_EQ(sortedTriangles(c.indices()), sortedTriangles(m.triangles));
  uint32_t next = 0;
  for (const auto& cl : c.clusters()) {
    EXPECT_EQ(cl.first, next);
    next += cl.count;
    for (uint32_t i = cl.first; i < cl.first + cl.count; ++i)
      EXPECT_LE(glm::length(m.vertices[c.indices()[i]] - cl.center), cl.radius * 1.0001f);
  }
  EXPECT_EQ(next, c.indices().size());
  // The ball inside a closed planet: it reaches nearly to the deepest hollow, no further.
  float deepest = 2;
  for (const Vector3& v : m.vertices)
    deepest = std::min(deepest, glm::length(v - c.occluderCenter()));
  EXPECT_GT(c.occluderRadius(), 0.9f * deepest);
  EXPECT_LT(c.occluderRadius(), deepest);
}

TEST(MeshClustersTest, SmallOrBrokenListsStayWholeAndOpenMeshesHideNothing) {
  TestMesh m = BumpyPlanet(2);  // 320 triangles
  EXPECT_TRUE(MeshClusters::Build(m.vertices, m.triangles).empty());
  std::vector<uint32_t> pastTheEnd = m.triangles;
  pastTheEnd.back() = static_cast<uint32_t>(m.vertices.size());
  EXPECT_TRUE(MeshClusters::Build(m.vertices, pastTheEnd, 1).empty());
  TestMesh dome = BumpyPlanet(3, true);
  MeshClusters c = MeshClusters::Build(dome.vertices, dome.triangles, 1, 32);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.occluderRadius(), 0.0f);
}

// Rays through a grid of pixels, against every triangle: the nearest surface a ray meets
// must belong to a patch that is drawn, from cameras near and far, looking at the planet,
// past its edge and along its ground, with back faces culled and without; and a good part
// of the planet is left out.
TEST(MeshClustersTest, EveryPatchThatShowsInTheViewIsDrawn) {
  TestMesh m = BumpyPlanet(3);
  MeshClusters c = MeshClusters::Build(m.vertices, m.triangles, 1, 32);
  const Matrix4 model =
      glm::scale(glm::translate(Matrix4(1.0f), Vector3(5, -2, 1)), Vector3(3.0f));
  std::vector<Vector3> world;
  for (const Vector3& v : m.vertices) world.push_back(Vector3(model * Vector4(v, 1)));
  const Vector3 centre(5, -2, 1);
  struct View {
    Vector3 eye, target;
    bool cullBack;
    float mostDrawn;  // share of the triangles drawn at most: what the culling must save
  } views[] = {
      {centre + Vector3(0, 0, -12), centre, true, 0.8f},
      {centre + Vector3(3, 9, -4), centre + Vector3(2, 0, 0), true, 0.8f},
      {centre + Vector3(0, 3.9f, -0.5f), centre + Vector3(0, 3.2f, 3), true, 0.35f},  // ground
      {centre + Vector3(0.5f, -4.2f, 0), centre, true, 0.75f},                       // close
      {centre + Vector3(-4, 1, -6), centre + Vector3(0, 0, 4), true, 0.8f},  // past the edge
      {centre + Vector3(0, 0, -12), centre, false, 1.0f},
      {centre + Vector3(0, 3.9f, -0.5f), centre + Vector3(0, 3.2f, 3), false, 0.35f},
  };
  for (const View& view : views) {
    const Matrix4 vp = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 100.0f) *
                       glm::lookAt(view.eye, view.target, Vector3(0, 1, 0));
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    c.Visible(model, Frustum(vp), view.eye, view.cullBack, ranges);
    auto drawn = [&](uint32_t at) {
      for (auto [first, n] : ranges)
        if (at >= first && at < first + n) return true;
      return false;
    };
    size_t total = 0;
    for (auto [first, n] : ranges) total += n;
    EXPECT_LE(total, view.mostDrawn * c.indices().size()) << "view " << (&view - views);
    const Matrix4 inv = glm::inverse(vp);
    const int grid = 40;
    for (int py = 0; py <= grid; ++py)
      for (int px = 0; px <= grid; ++px) {
        const float x = 2.0f * px / grid - 1, y = 2.0f * py / grid - 1;
        Vector4 n = inv * Vector4(x, y, -1, 1), f = inv * Vector4(x, y, 1, 1);
        const Vector3 o = Vector3(n) / n.w, d = glm::normalize(Vector3(f) / f.w - o);
        float best = 1e30f;
        int hit = -1;
        for (uint32_t i = 0; i < c.indices().size(); i += 3) {
          const Vector3 &a = world[c.indices()[i]], &b = world[c.indices()[i + 1]],
                        &cc = world[c.indices()[i + 2]];
          if (view.cullBack && glm::dot(glm::cross(b - a, cc - a), view.eye - a) <= 0) continue;
          float t;
          if (RayHitsTriangle(o, d, a, b, cc, t) && t < best) best = t, hit = static_cast<int>(i);
        }
        if (hit >= 0)
          ASSERT_TRUE(drawn(static_cast<uint32_t>(hit)))
              << "view " << (&view - views) << " pixel " << px << "," << py;
      }
  }
}

}  // namespace
}  // namespace sv
