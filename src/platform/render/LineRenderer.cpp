/*
 * Draws a polyline as a flat ribbon turned toward the camera. Collect rebuilds the vertices for
 * each camera that has the line in view, because the ribbon's sides depend on the view position.
 * It shares WorldPoint with bounds, so culling and drawing agree on the space the points are in.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace sv {
namespace {
std::shared_ptr<Material> DefaultLineMaterial() {
  static auto m = [] {
    auto mat = Material::Create(ShaderKind::Unlit, BlendMode::Transparent);
    mat->name = "Default-Line";
    mat->cullBackFaces = false;
    return mat;
  }();
  return m;
}
}  // namespace

LineRenderer::LineRenderer() {
  SetSharedMaterial(DefaultLineMaterial());
  SetFrameCalls(false);
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions_[index] = p;
}
Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[index] : Vector3(0);
}

Vector3 LineRenderer::WorldPoint(int i) const {
  return useWorldSpace ? positions_[i] : transform().TransformPoint(positions_[i]);
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return Bounds(transform().position(), Vector3(0));
  Bounds b(WorldPoint(0), Vector3(0));
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPoint(i));
  // Padded by half the widest end: widths 2 and 4 with multiplier 1 add 2 to the extents on each
  // axis.
  float w = std::max(startWidth, endWidth) * widthMultiplier;
  b.extents += Vector3(w * 0.5f);
  return b;
}

void LineRenderer::Collect(const CameraView& view, CameraPass& pass) {
  const int n = positionCount();
  if (n < 2 || !sharedMaterial()) return;
  std::vector<Vector3> pts;
  pts.reserve(n + 1);
  for (int i = 0; i < n; ++i) pts.push_back(WorldPoint(i));
  // Repeating the first point closes the line: 3 points become 4, giving 8 vertices and 3
  // segments.
  if (loop) pts.push_back(pts.front());
  const int m = static_cast<int>(pts.size());

  // Lengths along the line, so width and colour follow distance rather than point index.
  std::vector<float> along(m, 0.0f);
  for (int i = 1; i < m; ++i) along[i] = along[i - 1] + Vec3::Distance(pts[i - 1], pts[i]);
  // When all points coincide the length is 0; dividing by 1 instead keeps t at 0.
  const float total = along.back() > 0 ? along.back() : 1.0f;

  DynamicBatch batch;
  batch.material = sharedMaterial().get();
  batch.texture = batch.material->mainTexture.get();
  batch.vertices.reserve(m * 2);
  Vector3 centre(0);
  for (int i = 0; i < m; ++i) {
    // Taken between both neighbours, so a corner gets an averaged direction; the clamped indices
    // make it one-sided at the ends.
    Vector3 tangent = pts[std::min(i + 1, m - 1)] - pts[std::max(i - 1, 0)];
    Vector3 toCamera = view.position - pts[i];
    Vector3 side = Vec3::Normalize(glm::cross(tangent, toCamera));
    // A line pointing straight at the camera, or coinciding neighbours, gives no cross product to
    // work with, so the camera's up keeps the ribbon's width.
    if (side == Vector3(0)) side = view.up;
    float t = along[i] / total;
    float half = Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier * 0.5f;
    Color32 c = Color32::From(Color::Lerp(startColor, endColor, t));
    batch.vertices.push_back({pts[i] - side * half, c, {t, 0.0f}});
    batch.vertices.push_back({pts[i] + side * half, c, {t, 1.0f}});
    centre += pts[i];
  }
  for (int i = 0; i + 1 < m; ++i) {
    uint32_t a = i * 2;
    // Two triangles join the vertex pairs of neighbouring points: segment 1 uses 2, 3, 4 and 4, 3,
    // 5.
    batch.indices.insert(batch.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  batch.distance = Vec3::Distance(view.position, centre / static_cast<float>(m));
  pass.dynamic.push_back(std::move(batch));
}

}  // namespace sv
