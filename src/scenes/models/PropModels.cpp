#include "scenes/models/PropModels.h"

namespace sv {
namespace {
constexpr int kGlow = 1;
}  // namespace

ModelBuilder PropModels::Crate(const ModelColours& c) {
  ModelBuilder upright(2);
  upright.faceVariation = 0.05f;
  upright.Box(Pose({0, 0, 0}, {0, 0, 0}, {0.85f, 0.85f, 0.85f}), c.primary);
  // Two straps round it and a band of the fittings' colour across the lid.
  for (float x : {-0.24f, 0.24f})
    upright.Box(Pose({x, 0, 0}, {0, 0, 0}, {0.12f, 0.89f, 0.89f}), c.accent);
  upright.Box(Pose({0, 0, 0}, {0, 0, 0}, {0.89f, 0.89f, 0.1f}), Shade(c.accent, 0.8f));
  // Tumbled: it rests on an edge, so whichever way up it stands it looks dropped there.
  ModelBuilder b(2);
  b.Append(upright, Pose({0, 0.05f, 0}, {20, 35, 14}, {1, 1, 1}));
  return b;
}

ModelBuilder PropModels::Spire(const ModelColours& c) {
  ModelBuilder b(2);
  b.faceVariation = 0.05f;
  b.Crystal(Pose({0, -0.05f, 0}, {0, 10, 0}, {0.36f, 2.4f, 0.36f}), 5, 0.45f, c.primary, c.accent);
  b.Crystal(Pose({0.35f, -0.05f, 0.1f}, {0, 40, -18}, {0.2f, 1.2f, 0.2f}), 5, 0.45f, c.primary,
            c.accent);
  b.Crystal(Pose({-0.25f, -0.05f, -0.28f}, {14, 70, 12}, {0.17f, 0.9f, 0.17f}), 5, 0.45f,
            Shade(c.primary, 0.92f), c.accent);
  return b;
}

ModelBuilder PropModels::Vent(const ModelColours& c) {
  ModelBuilder b(2);
  b.faceVariation = 0.12f;
  b.Cylinder(Pose({0, -0.05f, 0}, {0, 0, 0}, {0.9f, 0.8f, 0.9f}), 8, c.primary, 0.45f);
  b.Cylinder(Pose({0, 0.7f, 0}, {0, 0, 0}, {0.36f, 0.07f, 0.36f}), 8, c.accent, 1.0f, kGlow);
  for (int i = 0; i < 4; ++i) {
    const float a = 90.0f * i + 25.0f;
    const Vector3 at = Quat::AngleAxis(a, Vec3::up()) * Vector3(1.05f, 0.02f, 0);
    const float s = 0.22f + 0.06f * ModelHash(77, i);
    b.Icosphere(Pose(at, {0, a, 0}, {s, s * 0.7f, s}), 0, Shade(c.primary, 1.2f), 0.15f, 80 + i);
  }
  return b;
}

ModelBuilder PropModels::Wreck(const ModelColours& c) {
  ModelBuilder b(2);
  b.faceVariation = 0.06f;
  // The hull runs along x, nose down into the ground at +x.
  const Quaternion along = Quat::AngleAxis(-100.0f, Vec3::forward());
  const Vector3 tail{-0.95f, 0.32f, 0};
  const Vector3 axis = along * Vec3::up();
  b.Cylinder(Pose(tail, along, {0.45f, 1.8f, 0.45f}), 8, c.primary);
  b.Cone(Pose(tail + axis * 1.8f, along, {0.45f, 0.5f, 0.45f}), 8, Shade(c.primary, 0.85f));
  b.Cylinder(Pose(tail + axis * 0.7f, along, {0.47f, 0.22f, 0.47f}), 8, c.accent);
  // Engine bell at the tail.
  const Quaternion back = Quat::AngleAxis(80.0f, Vec3::forward());
  b.Cylinder(Pose(tail, back, {0.22f, 0.35f, 0.22f}), 8, Shade(c.primary, 0.45f), 1.6f);
  // A bent solar panel on a strut, sticking up out of the far side.
  b.Box(Pose({-0.2f, 0.55f, 0.75f}, {-20, 0, 0}, {0.06f, 0.05f, 0.5f}), Shade(c.primary, 0.7f));
  b.Box(Pose({-0.15f, 0.75f, 1.15f}, {-35, 15, 8}, {0.5f, 0.04f, 0.7f}), Color32(40, 60, 120));
  // Debris.
  const Vector3 debris[3] = {{0.4f, 0.02f, -0.8f}, {0.9f, 0.0f, 0.6f}, {-1.3f, 0.0f, -0.5f}};
  for (int i = 0; i < 3; ++i)
    b.Box(Pose(debris[i], {30.0f * i, 50.0f * i, 20.0f}, Vector3(0.25f - 0.04f * i)),
          i == 1 ? c.accent : Shade(c.primary, 0.8f));
  return b;
}

ModelBuilder PropModels::Relay(const ModelColours& c) {
  ModelBuilder b(2);
  b.faceVariation = 0.05f;
  b.Box(Pose({0, 0.08f, 0}, {0, 0, 0}, {1.1f, 0.3f, 1.1f}), Shade(c.primary, 0.7f));
  b.Cylinder(Pose({0, 0.2f, 0}, {0, 45, 0}, {0.3f, 2.6f, 0.3f}), 4, c.primary, 0.45f);
  for (int i = 0; i < 3; ++i) {
    const float a = 120.0f * i;
    const Vector3 foot = Quat::AngleAxis(a, Vec3::up()) * Vector3(0.5f, 0.2f, 0);
    b.Box(Pose(foot * 0.55f + Vector3(0, 0.55f, 0), {0, a, 62}, {0.05f, 0.9f, 0.05f}),
          Shade(c.primary, 0.8f));
  }
  // The dish looks up and out, toward the sky it listens to.
  b.Cylinder(Pose({0, 2.2f, -0.1f}, {-35, 0, 0}, {0.12f, 0.3f, 0.12f}), 8, Shade(c.primary, 1.1f),
             6.0f);
  b.Prism(Pose({0, 2.45f, -0.25f}, {-35, 0, 0}, {0.03f, 0.55f, 0.03f}), 4, c.accent);
  b.Box(Pose({0, 2.85f, 0}, {0, 0, 0}, Vector3(0.12f)), c.accent, kGlow);
  b.Box(Pose({0.16f, 1.4f, 0}, {0, 0, 0}, Vector3(0.09f)), c.accent, kGlow);
  return b;
}

ModelBuilder PropModels::Obelisk(const ModelColours& c) {
  ModelBuilder b(2);
  b.faceVariation = 0.04f;
  const float r0 = 0.45f, height = 3.0f, taper = 0.55f;
  b.Box(Pose({0, 0.05f, 0}, {0, 0, 0}, {1.2f, 0.25f, 1.2f}), Shade(c.primary, 1.25f));
  b.Cylinder(Pose({0, 0.17f, 0}, {0, 45, 0}, {r0, height, r0}), 4, c.primary, taper);
  b.Cone(Pose({0, 0.17f + height, 0}, {0, 45, 0}, {r0 * taper, 0.45f, r0 * taper}), 4, c.primary);
  // Glowing bands hug the shaft where it has tapered to radius r.
  for (float h : {0.9f, 1.8f, 2.6f}) {
    const float r = r0 * (1.0f - (1.0f - taper) * (h / height)) + 0.015f;
    b.Cylinder(Pose({0, 0.17f + h, 0}, {0, 45, 0}, {r, 0.07f, r}), 4, c.accent, 1.0f, kGlow);
  }
  return b;
}

}  // namespace sv
