/*
 * Assembles low-poly bodies from a few primitives, each method filling a fresh builder and
 * returning it by value, so calls share no state. The full worm is composed from the same head and
 * segment methods that can be called alone, so a change to either part also changes the assembled
 * one.
 */
#include "scenes/models/EnemyModels.h"

namespace sv {
namespace {
constexpr int kGlow = 1;
}  // namespace

ModelBuilder EnemyModels::WormHead(const ModelColours& c) {
  ModelBuilder b(2);
  b.faceVariation = 0.08f;
  b.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, {0.55f, 0.5f, 0.62f}), 1, c.primary, 0.06f, 9);
  // The round mouth opens forward (+z), its rim lined with teeth.
  b.Cylinder(Pose({0, 0, 0.42f}, {90, 0, 0}, {0.34f, 0.22f, 0.34f}), 8, Shade(c.primary, 0.6f),
             1.15f);
  // Spans z 0.6 to 0.65, just past the rim's end at 0.64, so this dark disc is what shows in the
  // mouth.
  b.Cylinder(Pose({0, 0, 0.6f}, {90, 0, 0}, {0.3f, 0.05f, 0.3f}), 6, Shade(c.accent, 0.35f));
  for (int i = 0; i < 4; ++i) {
    const float a = 90.0f * i + 45.0f;
    const Vector3 at = Quat::AngleAxis(a, Vec3::forward()) * Vector3(0, 0.33f, 0.62f);
    // The tip of 150 degrees applies first and aims the tooth inward and forward; the roll then
    // carries it round to its place.
    b.Cone(Pose(at, Quat::AngleAxis(a, Vec3::forward()) * Quat::AngleAxis(150, Vec3::right()),
                {0.06f, 0.18f, 0.06f}),
           3, c.accent);
  }
  return b;
}

ModelBuilder EnemyModels::WormSegment(const ModelColours& c, float scale) {
  ModelBuilder b(2);
  b.faceVariation = 0.08f;
  b.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, Vector3(0.45f, 0.42f, 0.5f) * scale), 0, c.primary, 0.05f,
              11);
  b.Cylinder(Pose({0, 0, -0.08f * scale}, {90, 0, 0}, Vector3(0.44f, 0.16f, 0.44f) * scale), 6,
             Shade(c.primary, 0.8f));
  return b;
}

ModelBuilder EnemyModels::Worm(const ModelColours& c) {
  ModelBuilder b(2);
  b.Append(WormHead(c));
  const float scales[3] = {0.95f, 0.85f, 0.72f};
  Vector3 at{0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // The offset accumulates, so z runs -0.665, -1.26, -1.764 and the gaps shrink with the
    // segments.
    at += Vector3(0.12f, -0.08f, -0.7f * scales[i]);
    b.Append(WormSegment(c, scales[i]), Pose(at, {0, -10.0f * (i + 1), 0}, {1, 1, 1}));
  }
  return b;
}

ModelBuilder EnemyModels::Sphere(const ModelColours& c) {
  ModelBuilder b(2);
  b.faceVariation = 0.07f;
  b.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, Vector3(0.6f)), 1, c.primary, 0.03f, 13);
  b.Cylinder(Pose({0, -0.05f, 0}, {0, 0, 0}, {0.62f, 0.1f, 0.62f}), 12, c.accent, 1.0f, kGlow);
  for (int i = 0; i < 6; ++i) {
    const Vector3 dir = SpreadDirection(i, 6);
    b.Cone(Pose(dir * 0.5f, AlongDirection(dir), {0.08f, 0.3f, 0.08f}), 4, Shade(c.primary, 0.6f));
  }
  return b;
}

}  // namespace sv
