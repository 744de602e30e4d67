#include "scenes/models/MachineModels.h"

namespace sv {
namespace {

using M = BuildingModel;
constexpr Color32 kHot{255, 130, 40};
constexpr Color32 kSignalRed{205, 55, 45};

Quaternion Around(float degrees) {
  return Quat::AngleAxis(degrees, Vec3::up());
}

}  // namespace

void MachineModels::SolarPanel(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.03f;
  b.Box(Pose({0, 0.12f, 0}, {0, 0, 0}, {0.9f, 0.24f, 0.9f}), M::kDarkSteel);
  b.Box(Pose({0.3f, 0.34f, 0.3f}, {0, 0, 0}, {0.26f, 0.2f, 0.18f}), M::kSteel);  // junction box
  b.Cylinder(Pose({0, 0.24f, 0}, {0, 0, 0}, {0.11f, 1.1f, 0.11f}), 6, M::kSteel);
  b.Box(Pose({0, 1.38f, 0}, {0, 0, 0}, {0.34f, 0.16f, 0.22f}), M::kDarkSteel);  // hinge
  // The plate pivots on the hinge, tilted toward the front at rest; behaviour turns it.
  BuildingModelPart& panel = m.AddPart("Panel", {0, 1.46f, 0});
  panel.rotation = Quat::Euler(20, 0, 0);
  ModelBuilder& plate = panel.mesh;
  plate.Box(Pose({0, 0.04f, 0}, {0, 0, 0}, {2.5f, 0.08f, 1.7f}), M::kSteel);  // frame
  // Cells in a checker of two blues, raised a little, the frame's colour between them.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      const float x = -0.9f + 0.6f * i, z = -0.53f + 0.53f * j;
      plate.Box(Pose({x, 0.09f, z}, {0, 0, 0}, {0.55f, 0.03f, 0.48f}),
                (i + j) % 2 ? c.primary : Shade(c.primary, 1.15f));
    }
  plate.Box(Pose({0, -0.02f, 0}, {0, 0, 0}, {0.2f, 0.06f, 1.5f}), M::kDarkSteel);  // spine
}

void MachineModels::Generator(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.06f;
  M::Foundation(b, 2.0f, 2.0f, c.primary);
  b.Cylinder(Pose({0, 0.24f, 0}, {0, 0, 0}, {0.8f, 1.1f, 0.8f}), 8, c.primary, 0.85f);
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * i + 22.5f;
    b.Box(Pose(Around(a) * Vector3(0.8f, 0.78f, 0), Around(a), {0.34f, 0.9f, 0.07f}),
          Shade(c.primary, 0.65f));
  }
  // A glowing grille on top, seen from above.
  b.Cylinder(Pose({0, 1.34f, 0}, {0, 0, 0}, {0.62f, 0.1f, 0.62f}), 8, M::kDarkSteel);
  b.Cylinder(Pose({0, 1.44f, 0}, {0, 0, 0}, {0.46f, 0.02f, 0.46f}), 8, kHot, 1.0f, M::kGlow);
  for (float x : {-0.25f, 0.0f, 0.25f})
    b.Box(Pose({x, 1.48f, 0}, {0, 0, 0}, {0.06f, 0.06f, 0.85f}), M::kDarkSteel);
  // An exhaust stack at the back and a warning stripe at the front.
  b.Cylinder(Pose({0.6f, 1.2f, -0.6f}, {0, 0, 0}, {0.15f, 1.0f, 0.15f}), 6, M::kDarkSteel);
  b.Cylinder(Pose({0.6f, 2.2f, -0.6f}, {0, 0, 0}, {0.2f, 0.1f, 0.2f}), 6, M::kSteel);
  b.Box(Pose({0, 0.45f, 0.82f}, {0, 0, 0}, {0.7f, 0.16f, 0.06f}), Color32(240, 200, 40));
}

void MachineModels::Battery(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.03f;
  b.Box(Pose({0, 0.1f, 0}, {0, 0, 0}, {1.4f, 0.2f, 1.4f}), M::kDarkSteel);
  b.Cylinder(Pose({0, 0.2f, 0}, {0, 0, 0}, {0.62f, 1.35f, 0.62f}), 10, c.primary);
  b.Cylinder(Pose({0, 0.2f, 0}, {0, 0, 0}, {0.64f, 0.16f, 0.64f}), 10, Shade(c.primary, 0.55f));
  b.Cylinder(Pose({0, 1.55f, 0}, {0, 0, 0}, {0.64f, 0.14f, 0.64f}), 10, M::kSteel);
  b.Cylinder(Pose({0, 1.69f, 0}, {0, 0, 0}, {0.24f, 0.18f, 0.24f}), 8, M::kSteel);
  // A plus on the cap, read from above.
  b.Box(Pose({0.38f, 1.71f, 0}, {0, 0, 0}, {0.26f, 0.03f, 0.08f}), Color32(240, 240, 240));
  b.Box(Pose({0.38f, 1.71f, 0}, {0, 0, 0}, {0.08f, 0.03f, 0.26f}), Color32(240, 240, 240));
  // A lightning bolt over three glowing charge bars on the front.
  const Color32 bolt(255, 230, 90);
  b.Box(Pose({0.05f, 1.3f, 0.6f}, {0, 0, -28}, {0.13f, 0.34f, 0.05f}), bolt, M::kGlow);
  b.Box(Pose({-0.03f, 1.06f, 0.6f}, {0, 0, -28}, {0.13f, 0.34f, 0.05f}), bolt, M::kGlow);
  for (int i = 0; i < 3; ++i)
    b.Box(Pose({0, 0.45f + 0.16f * i, 0.61f}, {0, 0, 0}, {0.44f, 0.1f, 0.05f}),
          Shade(c.primary, 1.5f), M::kGlow);
  m.AddPart("LabelAnchor", {0, 2.4f, 0});
}

void MachineModels::Drill(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  M::Foundation(b, 2.3f, 2.3f, M::kDarkSteel);
  // Four legs leaning in to a motor box on top, braced halfway.
  for (int i = 0; i < 4; ++i) {
    const float a = 45.0f + 90.0f * i;
    b.Box(Pose(Around(a) * Vector3(0.64f, 1.4f, 0), Around(a) * Quat::Euler(0, 0, 16),
               {0.14f, 2.5f, 0.14f}),
          c.primary);
  }
  for (float a : {45.0f, -45.0f})
    b.Box(Pose({0, 1.45f, 0}, {0, a, 0}, {1.15f, 0.1f, 0.1f}), Shade(c.primary, 0.8f));
  b.Box(Pose({0, 2.85f, 0}, {0, 0, 0}, {0.85f, 0.55f, 0.85f}), M::kDarkSteel);
  b.Box(Pose({0, 3.2f, 0}, {0, 0, 0}, {0.55f, 0.16f, 0.55f}), c.primary);
  b.Box(Pose({0, 2.85f, 0.44f}, {0, 0, 0}, {0.5f, 0.12f, 0.04f}), Color32(240, 200, 40), M::kGlow);
  // The output bin at the front, with ore in it.
  b.Box(Pose({0.75f, 0.45f, 0.85f}, {0, 0, 0}, {0.6f, 0.42f, 0.45f}), Shade(c.primary, 0.7f));
  for (int i = 0; i < 3; ++i)
    b.Icosphere(Pose({0.6f + 0.15f * i, 0.7f, 0.85f}, {0, 30.0f * i, 0}, Vector3(0.13f)), 0,
                Color32(125, 115, 110), 0.2f, 21 + i);
  // The head turns about its own up axis: shaft, a toothed collar that shows it turning, the
  // fluted bit into the ground.
  ModelBuilder& head = m.AddPart("Head", {0, 0.24f, 0}).mesh;
  head.Cylinder(Pose({0, 0.3f, 0}, {0, 0, 0}, {0.1f, 2.1f, 0.1f}), 6, M::kSteel);
  head.Cylinder(Pose({0, 0.35f, 0}, {0, 0, 0}, {0.42f, 0.14f, 0.42f}), 8, M::kDarkSteel);
  for (int i = 0; i < 8; ++i)
    head.Box(
        Pose(Around(45.0f * i) * Vector3(0.44f, 0.42f, 0), Around(45.0f * i), {0.12f, 0.12f, 0.1f}),
        c.primary);
  for (int i = 0; i < 3; ++i)
    head.Box(Pose({0, 1.0f + 0.38f * i, 0}, {0, 40.0f * i, 0}, {0.55f, 0.08f, 0.12f}), c.accent);
  head.Cylinder(Pose({0, 0.05f, 0}, {0, 0, 0}, {0.3f, 0.3f, 0.3f}), 6, M::kDarkSteel);
  head.Cone(Pose({0, 0.05f, 0}, {180, 0, 0}, {0.3f, 0.5f, 0.3f}), 6, M::kSteel);
}

void MachineModels::Turret(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  b.Cylinder(Pose({0, 0, 0}, {0, 22.5f, 0}, {0.95f, 0.28f, 0.95f}), 8, M::kDarkSteel, 0.85f);
  b.Cylinder(Pose({0, 0.28f, 0}, {0, 22.5f, 0}, {0.45f, 0.62f, 0.45f}), 8, Shade(c.primary, 0.7f));
  // The housing turns about y ("Yaw"); the barrels pitch about x ("Barrel").
  // At rest it looks off to one side, so its barrels read in profile.
  BuildingModelPart& yawPart = m.AddPart("Yaw", {0, 0.9f, 0});
  yawPart.rotation = Around(-50.0f);
  ModelBuilder& yaw = yawPart.mesh;
  yaw.Cylinder(Pose({0, 0, 0}, {0, 22.5f, 0}, {0.6f, 0.14f, 0.6f}), 8, M::kDarkSteel);
  yaw.Box(Pose({0, 0.42f, -0.1f}, {0, 0, 0}, {1.0f, 0.56f, 1.0f}), c.primary);
  yaw.Box(Pose({0, 0.62f, 0.35f}, {-35, 0, 0}, {0.98f, 0.3f, 0.45f}),
          Shade(c.primary, 0.85f));  // sloped brow
  yaw.Box(Pose({0, 0.74f, -0.25f}, {0, 0, 0}, {0.7f, 0.12f, 0.55f}), Shade(c.primary, 0.75f));
  yaw.Box(Pose({0.56f, 0.4f, -0.2f}, {0, 0, 0}, {0.12f, 0.36f, 0.5f}), M::kDarkSteel);  // ammo box
  yaw.Icosphere(Pose({-0.32f, 0.46f, 0.42f}, {0, 0, 0}, Vector3(0.09f)), 0, Color32(255, 60, 50), 0,
                0,
                M::kGlow);  // sensor eye
  ModelBuilder& barrel = m.AddPart("Barrel", {0, 0.4f, 0.35f}, "Yaw").mesh;
  barrel.Box(Pose({0, 0, 0.12f}, {0, 0, 0}, {0.56f, 0.26f, 0.3f}), Shade(c.primary, 0.6f));
  for (float x : {-0.17f, 0.17f}) {
    barrel.Cylinder(Pose({x, 0, 0.1f}, {90, 0, 0}, {0.08f, 1.05f, 0.08f}), 6, M::kDarkSteel);
    barrel.Cylinder(Pose({x, 0, 1.0f}, {90, 0, 0}, {0.11f, 0.2f, 0.11f}), 6, M::kSteel);
  }
}

void MachineModels::Beacon(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  b.Cylinder(Pose({0, 0, 0}, {0, 0, 0}, {0.75f, 0.22f, 0.75f}), 6, M::kDarkSteel, 0.8f);
  b.Cylinder(Pose({0, 0.22f, 0}, {0, 30, 0}, {0.26f, 3.0f, 0.26f}), 3, c.primary, 0.4f);
  for (int i = 0; i < 3; ++i) {
    const float a = 120.0f * i;
    b.Box(Pose(Around(a) * Vector3(0.38f, 0.62f, 0), Around(a) * Quat::Euler(0, 0, 35),
               {0.08f, 1.1f, 0.08f}),
          Shade(c.primary, 0.8f));
  }
  // Red bands so the white mast reads against pale ground.
  for (float y : {1.0f, 1.9f, 2.7f})
    b.Cylinder(Pose({0, y, 0}, {0, 30, 0}, {0.24f - 0.03f * y, 0.16f, 0.24f - 0.03f * y}), 3,
               kSignalRed);
  b.Cylinder(Pose({0, 3.2f, 0}, {0, 0, 0}, {0.36f, 0.12f, 0.36f}), 8, M::kDarkSteel);
  // A caged lamp on top.
  for (int i = 0; i < 4; ++i)
    b.Box(Pose(Around(45.0f + 90.0f * i) * Vector3(0.3f, 3.62f, 0), Around(45.0f + 90.0f * i),
               {0.05f, 0.72f, 0.05f}),
          M::kDarkSteel);
  b.Cone(Pose({0, 3.96f, 0}, {0, 45, 0}, {0.42f, 0.22f, 0.42f}), 4, M::kDarkSteel);
  m.AddPart("Glow", {0, 3.6f, 0})
      .mesh.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, Vector3(0.27f)), 1, Color32(255, 80, 50), 0, 0,
                      M::kGlow);
  m.AddPart("LabelAnchor", {0, 4.6f, 0});
}

void MachineModels::Ship(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.03f;
  const float base = 1.0f;
  b.Cylinder(Pose({0, base, 0}, {0, 0, 0}, {0.85f, 2.7f, 0.85f}), 10, c.primary, 0.92f);
  b.Cylinder(Pose({0, base + 2.7f, 0}, {0, 0, 0}, {0.78f, 1.2f, 0.78f}), 10, c.primary, 0.45f);
  b.Cone(Pose({0, base + 3.9f, 0}, {0, 0, 0}, {0.35f, 0.85f, 0.35f}), 10, kSignalRed);
  // A red band, two glowing portholes and a hatch on the front.
  b.Cylinder(Pose({0, base + 0.45f, 0}, {0, 0, 0}, {0.87f, 0.25f, 0.87f}), 10, kSignalRed, 0.99f);
  for (float y : {base + 3.3f, base + 2.6f})
    b.Cylinder(Pose({0, y, 0.7f}, {90, 0, 0}, {0.2f, 0.16f, 0.2f}), 8, Color32(140, 220, 255), 1.0f,
               M::kGlow);
  b.Box(Pose({0, base + 1.35f, 0.8f}, {0, 0, 0}, {0.6f, 0.9f, 0.1f}), Shade(c.primary, 0.8f));
  // Three fins that are also the legs, red-tipped, with feet.
  for (int i = 0; i < 3; ++i) {
    const float a = 120.0f * i + 90.0f;
    const Quaternion turn = Around(a);
    b.Box(Pose(turn * Vector3(1.0f, 1.05f, 0), turn * Quat::Euler(0, 0, -12), {0.8f, 1.8f, 0.12f}),
          c.primary);
    b.Box(Pose(turn * Vector3(1.3f, 0.45f, 0), turn, {0.3f, 0.5f, 0.14f}), kSignalRed);
    b.Box(Pose(turn * Vector3(1.38f, 0.07f, 0), turn, {0.4f, 0.14f, 0.34f}), M::kDarkSteel);
  }
  // The engine: a flared bell under the hull and a glowing throat.
  b.Cylinder(Pose({0, base - 0.65f, 0}, {0, 0, 0}, {0.62f, 0.65f, 0.62f}), 10, M::kDarkSteel, 0.7f);
  b.Cylinder(Pose({0, base - 0.68f, 0}, {0, 0, 0}, {0.5f, 0.06f, 0.5f}), 10, kHot, 1.0f, M::kGlow);
  // Where the engine flame comes out; its +y points out of the bell (down).
  m.AddPart("Flame", {0, base - 0.7f, 0}).rotation = Quat::Euler(180, 0, 0);
}

void MachineModels::Monument(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.05f;
  b.Box(Pose({0, 0.15f, 0}, {0, 0, 0}, {2.3f, 0.3f, 2.3f}), Shade(c.primary, 0.45f));
  b.Box(Pose({0, 0.45f, 0}, {0, 45, 0}, {1.5f, 0.3f, 1.5f}), Shade(c.primary, 0.6f));
  b.Cylinder(Pose({0, 0.6f, 0}, {0, 0, 0}, {0.32f, 3.6f, 0.32f}), 6, Shade(c.primary, 0.75f), 0.5f);
  for (int i = 0; i < 3; ++i) {
    const float y = 1.5f + 0.9f * i, r = 0.72f - 0.15f * i;
    b.Cylinder(Pose({0, y, 0}, {0, 0, 0}, {r, 0.08f, r}), 8, c.primary, 1.0f, M::kGlow);
  }
  // A dish on the side facing out, and the crystal it sends from.
  b.Cylinder(Pose({0.35f, 2.2f, 0.2f}, {-60, 0, 0}, {0.55f, 0.16f, 0.55f}), 8, M::kSteel, 0.3f);
  b.Crystal(Pose({0, 4.2f, 0}, {0, 0, 0}, {0.38f, 1.0f, 0.38f}), 6, 0.4f, c.primary,
            Shade(c.primary, 1.5f), M::kGlow, M::kGlow);
  for (int i = 0; i < 3; ++i) {
    const float a = 120.0f * i + 20.0f;
    b.Crystal(Pose(Around(a) * Vector3(0.75f, 3.9f + 0.2f * i, 0),
                   Around(a) * Quat::Euler(0, 0, 15), {0.12f, 0.4f, 0.12f}),
              5, 0.4f, c.primary, Shade(c.primary, 1.5f), M::kGlow, M::kGlow);
  }
}

}  // namespace sv
