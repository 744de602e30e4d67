/*
 * Works out how much cloud lies over each vertex of a mesh and keeps the triangles that have some.
 * Compute takes vertices to world space, At turns the noise there into a cover from 0 to 1, and
 * the triangles kept still use the mesh's own vertex numbers, which also index cover.
 */
#include "platform/render/CloudCover.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace sv {
namespace {

float Fract(float x) {
  return x - std::floor(x);
}

float Hash(Vector3 p) {
  p = Vector3(Fract(p.x * 0.3183099f + 0.1f), Fract(p.y * 0.3183099f + 0.2f),
              Fract(p.z * 0.3183099f + 0.3f));
  p *= 17.0f;
  return Fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Mix(float a, float b, float t) {
  return a * (1.0f - t) + b * t;
}

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float CloudCover::Noise(Vector3 x) {
  const Vector3 i(std::floor(x.x), std::floor(x.y), std::floor(x.z));
  Vector3 f = x - i;
  // This easing flattens the blend at cell borders, so no creases show between neighbouring cells.
  f = f * f * (Vector3(3.0f) - 2.0f * f);
  auto h = [&](float dx, float dy, float dz) { return Hash(i + Vector3(dx, dy, dz)); };
  return Mix(Mix(Mix(h(0, 0, 0), h(1, 0, 0), f.x), Mix(h(0, 1, 0), h(1, 1, 0), f.x), f.y),
             Mix(Mix(h(0, 0, 1), h(1, 0, 1), f.x), Mix(h(0, 1, 1), h(1, 1, 1), f.x), f.y), f.z);
}

float CloudCover::At(Vector3 world, float scale) {
  // "_Scale" is the size of the cloud cells: smaller cells are finer and, packed closer,
  // cover more of the sky.
  scale = std::max(scale, 0.0001f);
  // With scale 0.01 the edge is 0.35: noise up to 0.35 gives no cover, 0.6 or more gives full
  // cover, and cells are 2 units wide. From about 0.075 the edge reaches 1 and the sky is empty.
  const float edge = 0.25f + 10.0f * scale;
  return SmoothStep(edge, edge + 0.25f, Noise(world * (0.005f / scale)));
}

void CloudCover::Compute(const Mesh& mesh, int submesh, const Matrix4& model, float scale) {
  const std::vector<Vector3>& vertices = mesh.vertices();
  cover.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    cover[i] = At(Vector3(model * Vector4(vertices[i], 1.0f)), scale);
  triangles.clear();
  const std::vector<uint32_t>& all = mesh.GetTriangles(submesh);
  for (size_t t = 0; t + 2 < all.size(); t += 3) {
    const uint32_t a = all[t], b = all[t + 1], c = all[t + 2];
    // One index beyond the vertices drops the whole triangle.
    if (a >= cover.size() || b >= cover.size() || c >= cover.size()) continue;
    if (cover[a] > 0.0f || cover[b] > 0.0f || cover[c] > 0.0f)
      triangles.insert(triangles.end(), {a, b, c});
  }
}

}  // namespace sv
