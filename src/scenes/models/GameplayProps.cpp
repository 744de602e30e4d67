#include "scenes/models/GameplayProps.h"

#include <cmath>
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/render/Mesh.h"

namespace sv {

void PropMesh::Raw(const Vector3& a, const Vector3& b, const Vector3& c, Color32 colour) {
  positions_.insert(positions_.end(), {a, b, c});
  colours_.insert(colours_.end(), {colour, colour, colour});
}

void PropMesh::Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside, Color32 colour) {
  // Front faces look away from the part's inside.
  if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  Raw(a, b, c, colour);
}

PropMesh& PropMesh::Box(const Vector3& min, const Vector3& max, Color32 colour) {
  Vector3 p[8];
  for (int i = 0; i < 8; ++i)
    p[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
  const Vector3 centre = (min + max) * 0.5f;
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    Triangle(p[f[0]], p[f[1]], p[f[2]], centre, colour);
    Triangle(p[f[0]], p[f[2]], p[f[3]], centre, colour);
  }
  return *this;
}

PropMesh& PropMesh::Ball(const Vector3& centre, const Vector3& radii, int subdivisions,
                         Color32 colour) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                            {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                            {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vector3& p : v) p = glm::normalize(p);
  std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<int, int>, int> mid;
    auto middle = [&](int a, int b) {
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      return mid[key] = static_cast<int>(v.size()) - 1;
    };
    std::vector<std::array<int, 3>> next;
    for (auto& tri : f) {
      const int a = middle(tri[0], tri[1]), b = middle(tri[1], tri[2]), c = middle(tri[2], tri[0]);
      next.push_back({tri[0], a, c});
      next.push_back({tri[1], b, a});
      next.push_back({tri[2], c, b});
      next.push_back({a, b, c});
    }
    f = std::move(next);
  }
  for (auto& tri : f)
    Triangle(centre + v[tri[0]] * radii, centre + v[tri[1]] * radii, centre + v[tri[2]] * radii,
             centre, colour);
  return *this;
}

PropMesh& PropMesh::Cylinder(const Vector3& base, float height, float radius, float radiusTop,
                             int sides, Color32 colour) {
  const Vector3 inside = base + Vector3(0, height * 0.5f, 0);
  const Vector3 top = base + Vector3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * kPi * i / sides, a1 = 2.0f * kPi * (i + 1) / sides;
    const Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    const Vector3 b0 = base + d0 * radius, b1 = base + d1 * radius;
    const Vector3 t0 = top + d0 * radiusTop, t1 = top + d1 * radiusTop;
    Triangle(base, b0, b1, inside, colour);
    Triangle(b0, b1, t1, inside, colour);
    if (radiusTop > 0) {
      Triangle(b0, t1, t0, inside, colour);
      Triangle(top, t0, t1, inside, colour);
    }
  }
  return *this;
}

PropMesh& PropMesh::Ring(const Vector3& centre, float inner, float outer, int sides,
                         Color32 colour) {
  const Vector3 below = centre - Vector3(0, 1, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * kPi * i / sides, a1 = 2.0f * kPi * (i + 1) / sides;
    const Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    Triangle(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, below, colour);
    Triangle(centre + d0 * inner, centre + d1 * outer, centre + d1 * inner, below, colour);
  }
  return *this;
}

std::shared_ptr<Mesh> PropMesh::Finish(const char* name) {
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(std::move(positions_));
  mesh->SetColors(std::move(colours_));
  std::vector<uint32_t> triangles(mesh->vertexCount());
  for (uint32_t i = 0; i < triangles.size(); ++i) triangles[i] = i;
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  positions_.clear();
  colours_.clear();
  return mesh;
}

}  // namespace sv
