#include "platform/render/MeshClusters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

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
  const float t = (1 + std::sqrt(5.0f)) / 2;
  TestMesh m;
  m.vertices = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<uint32_t, 3>> faces = {
      {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (auto& v : m.vertices) v = glm::normalize(v);
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
    auto middle = [&](uint32_t a, uint32_t b) {
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      m.vertices.push_back(glm::normalize(m.vertices[a] + m.vertices[b]));
      return mid[key] = static_cast<uint32_t>(m.vertices.size() - 1);
    };
    std::vector<std::array<uint32_t, 3>> next;
    for (auto [a, b, c] : faces) {
      uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      next.push_back({a, ab, ca});
      next.push_back({b, bc, ab});
      next.push_back({c, ca, bc});
      next.push_back({ab, bc, ca});
    }
    faces = next;
  }
  for (auto& v : m.vertices)
    v *= 1 + 0.2f * std::sin(5 * v.x + 1) * std::cos(4 * v.y) * std::sin(3 * v.z + 2);
  for (auto [a, b, c] : faces) {
    if (open && m.vertices[a].y + m.vertices[b].y + m.vertices[c].y < 0) continue;
    // Front faces: (b - a) x (c - a) points out.
    const Vector3 &pa = m.vertices[a], &pb = m.vertices[b], &pc = m.vertices[c];
    if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) > 0)
      m.triangles.insert(m.triangles.end(), {a, b, c});
    else
      m.triangles.insert(m.triangles.end(), {a, c, b});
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
