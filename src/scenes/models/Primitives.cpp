/*
 * Turns posed unit shapes into flat-shaded, vertex-coloured triangle lists. The shape methods of
 * ModelBuilder work out corners in unit space, push them through the pose and hand each face, with
 * the shape's posed centre, to Triangle, which settles the winding, tints the face and appends to
 * the shared position and colour lists and to one slot's indices. Append bypasses Triangle, so
 * copied faces keep the tints they already have. Finish hands the lists to a new Mesh.
 */
#include "scenes/models/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Icosphere.h"
#include "platform/render/Mesh.h"

namespace sv {
namespace {

Vector3 Apply(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }

// Clamps before the cast, so a tint pushed above 255 stays at 255 instead of wrapping round to a
// dark value.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp(std::round(v), 0.0f, 255.0f)); }

}  // namespace

Matrix4 Pose(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
  return Pose(position, Quat::Euler(eulerDegrees), scale);
}

Matrix4 Pose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(m, scale);
}

Color32 ColorFromHex(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // The length test comes first because the loop below reads hex[1] to hex[6] unchecked.
  if (hex.size() != 7 || hex[0] != '#') return Color32(128, 128, 128);
  uint8_t v[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = digit(hex[1 + 2 * i]), lo = digit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return Color32(128, 128, 128);
    // For example, "1A" gives 1 * 16 + 10 = 26.
    v[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color32(v[0], v[1], v[2]);
}

Color32 Shade(Color32 c, float k) {
  if (k <= 1.0f) return Color32(ToByte(c.r * k), ToByte(c.g * k), ToByte(c.b * k), c.a);
  // At k = 1.2 a channel of 100 becomes 100 + 155 * 0.2 = 131; from k = 2 on the result is white.
  // The white carries c's alpha, so mixing leaves alpha alone.
  const float t = Mathf::Clamp01(k - 1.0f);
  return Mix(c, Color32(255, 255, 255, c.a), t);
}

Color32 Mix(Color32 a, Color32 b, float t) {
  t = Mathf::Clamp01(t);
  // The subtraction is done in int, so a darker target gives a negative step.
  auto lerp = [t](uint8_t x, uint8_t y) { return ToByte(x + (y - x) * t); };
  return Color32(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a));
}

Vector3 SpreadDirection(int i, int n) {
  n = std::max(1, n);
  const float golden = kPi * (3.0f - std::sqrt(5.0f));
  // The half step keeps directions off the poles: for n = 4 the heights are 0.75, 0.25, -0.25 and
  // -0.75. Expects 0 <= i < n.
  const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
  const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  const float a = golden * static_cast<float>(i);
  return {std::cos(a) * r, y, std::sin(a) * r};
}

Quaternion AlongDirection(const Vector3& direction, float spinDegrees) {
  // The right-hand factor acts first: the part spins about its own +y while upright and is then
  // tilted, so the spin cannot change where +y ends up.
  return Quat::FromToRotation(Vec3::up(), Vec3::Normalize(direction)) *
         Quat::AngleAxis(spinDegrees, Vec3::up());
}

float ModelHash(uint32_t seed, uint32_t index) {
  uint32_t x = seed * 0x9E3779B9u + index * 0x85EBCA6Bu + 0x632BE5ABu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215 / 16777216,
  // so rounding can't reach 1.
  return static_cast<float>(x >> 8) / 16777216.0f;
}

ModelBuilder::ModelBuilder(int submeshes) : triangles_(submeshes < 1 ? 1 : submeshes) {}

Color32 ModelBuilder::FaceColour(Color32 c) {
  // Counts even when variation is off, so a face's tint depends on how many faces came before it.
  // Inserting a part therefore changes the tints of the parts after it.
  const uint32_t face = faces_++;
  if (faceVariation <= 0.0f) return c;
  const float k = 1.0f + faceVariation * (ModelHash(0xFACE, face) * 2.0f - 1.0f);
  return Color32(ToByte(c.r * k), ToByte(c.g * k), ToByte(c.b * k), c.a);
}

// Callers may list the corners in either order, provided the part is convex and `centre` lies
// inside it. If the centre were in the face's own plane the test would give zero and the given
// order would stand.
void ModelBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c,
                            const Vector3& centre, Color32 colour, int slot) {
  slot = Mathf::Clamp(slot, 0, submeshCount() - 1);
  Vector3 p1 = b, p2 = c;
  // Front faces wind so that (b - a) x (c - a) points out of the part.
  if (glm::dot(glm::cross(p1 - a, p2 - a), (a + p1 + p2) / 3.0f - centre) < 0) std::swap(p1, p2);
  // Read before the insert, so it is the first new corner: with 6 positions stored, the triangle
  // is 6, 7, 8.
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  positions_.insert(positions_.end(), {a, p1, p2});
  const Color32 face = FaceColour(colour);
  colours_.insert(colours_.end(), {face, face, face});
  triangles_[slot].insert(triangles_[slot].end(), {base, base + 1, base + 2});
}

void ModelBuilder::Box(const Matrix4& pose, Color32 colour, int slot) {
  // The bits of a corner's index pick its side: bit 0 is x, bit 1 y, bit 2 z, so corner 5 is (+x,
  // -y, +z).
  Vector3 p[8];
  for (int i = 0; i < 8; ++i)
    p[i] = Apply(pose, {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  const Vector3 centre = Apply(pose, {0, 0, 0});
  // Corners go round each face's edge, hence 0, 1, 3, 2. In numeric order the two triangles would
  // overlap and leave a gap.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    Triangle(p[f[0]], p[f[1]], p[f[2]], centre, colour, slot);
    Triangle(p[f[0]], p[f[2]], p[f[3]], centre, colour, slot);
  }
}

void ModelBuilder::Cylinder(const Matrix4& pose, int sides, Color32 colour, float topRadius,
                            int slot) {
  sides = std::max(3, sides);
  const Vector3 centre = Apply(pose, {0, 0.5f, 0});
  const Vector3 bottom = Apply(pose, {0, 0, 0}), top = Apply(pose, {0, 1, 0});
  auto ring = [&](int i, float y, float r) {
    // The modulo makes the last wedge end on exactly the corner the first began with, so no
    // rounding crack opens.
    const float a = 2.0f * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    return Apply(pose, {std::cos(a) * r, y, std::sin(a) * r});
  };
  for (int i = 0; i < sides; ++i) {
    const Vector3 b0 = ring(i, 0, 1), b1 = ring(i + 1, 0, 1);
    Triangle(bottom, b0, b1, centre, colour, slot);
    // At a point the top cap and half of each wall would have no area, so a cone takes 2 triangles
    // a side where a frustum takes 4.
    if (topRadius <= 0.0f) {
      Triangle(b0, b1, top, centre, colour, slot);
      continue;
    }
    const Vector3 t0 = ring(i, 1, topRadius), t1 = ring(i + 1, 1, topRadius);
    Triangle(top, t0, t1, centre, colour, slot);
    Triangle(b0, b1, t1, centre, colour, slot);
    Triangle(b0, t1, t0, centre, colour, slot);
  }
}

void ModelBuilder::Crystal(const Matrix4& pose, int sides, float tip, Color32 body,
                           Color32 tipColour, int bodySlot, int tipSlot) {
  sides = std::max(3, sides);
  // The limits keep both shaft and point from collapsing. A tip of 0.45 puts the shoulder at 0.55
  // of the height.
  tip = Mathf::Clamp(tip, 0.05f, 0.95f);
  const float shoulder = 1.0f - tip;
  const Vector3 centre = Apply(pose, {0, 0.5f, 0});
  const Vector3 bottom = Apply(pose, {0, 0, 0}), apex = Apply(pose, {0, 1, 0});
  auto ring = [&](int i, float y) {
    const float a = 2.0f * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    return Apply(pose, {std::cos(a), y, std::sin(a)});
  };
  for (int i = 0; i < sides; ++i) {
    const Vector3 b0 = ring(i, 0), b1 = ring(i + 1, 0), s0 = ring(i, shoulder),
                  s1 = ring(i + 1, shoulder);
    Triangle(bottom, b0, b1, centre, body, bodySlot);
    Triangle(b0, b1, s1, centre, body, bodySlot);
    Triangle(b0, s1, s0, centre, body, bodySlot);
    Triangle(s0, s1, apex, centre, tipColour, tipSlot);
  }
}

void ModelBuilder::Icosphere(const Matrix4& pose, int subdivisions, Color32 colour, float jitter,
                             uint32_t seed, int slot) {
  UnitIcosphere sphere = UnitIcosphere::Build(Mathf::Clamp(subdivisions, 0, 2));
  std::vector<Vector3>& v = sphere.vertices;
  // Moves the shared corners before they are copied per face. A jitter of 0.2 scales radii by 0.8
  // to 1.2.
  for (size_t i = 0; i < v.size(); ++i)
    v[i] *= 1.0f + jitter * (ModelHash(seed, static_cast<uint32_t>(i)) * 2.0f - 1.0f);
  const Vector3 centre = Apply(pose, {0, 0, 0});
  for (const auto& f : sphere.faces)
    Triangle(Apply(pose, v[f[0]]), Apply(pose, v[f[1]]), Apply(pose, v[f[2]]), centre, colour,
             slot);
}

void ModelBuilder::Append(const ModelBuilder& other, const Matrix4& pose) {
  // A mirroring pose turns every triangle inside out; swap two corners back.
  const bool mirrored = glm::determinant(glm::mat3(pose)) < 0;
  for (int s = 0; s < other.submeshCount(); ++s) {
    // Slots this builder lacks fold into its last one.
    const int slot = Mathf::Clamp(s, 0, submeshCount() - 1);
    const auto& tris = other.triangles_[s];
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const uint32_t base = static_cast<uint32_t>(positions_.size());
      for (int k = 0; k < 3; ++k) {
        // When mirrored, k = 0, 1, 2 reads corners 0, 2, 1.
        const uint32_t src = tris[i + (mirrored && k > 0 ? 3 - k : k)];
        positions_.push_back(Apply(pose, other.positions_[src]));
        colours_.push_back(other.colours_[src]);
      }
      triangles_[slot].insert(triangles_[slot].end(), {base, base + 1, base + 2});
    }
  }
}

int ModelBuilder::triangleCount() const {
  size_t n = 0;
  for (const auto& t : triangles_) n += t.size() / 3;
  return static_cast<int>(n);
}

std::shared_ptr<Mesh> ModelBuilder::Finish(const std::string& name) const {
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(positions_);
  mesh->SetColors(colours_);
  // Set before the triangles so that each slot has its submesh; an empty slot still gets one,
  // which keeps slot numbers and submesh numbers equal.
  mesh->SetSubMeshCount(submeshCount());
  for (int s = 0; s < submeshCount(); ++s) mesh->SetTriangles(triangles_[s], s);
  // Must follow the vertices and triangles it is computed from.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace sv
