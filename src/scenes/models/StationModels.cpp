#include "scenes/models/StationModels.h"

namespace sv {
namespace {

using M = BuildingModel;
constexpr Color32 kSafety{235, 140, 40};  // robot arms and hazard paint

}  // namespace

void StationModels::Workbench(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.06f;
  const float top = 1.0f;
  // Three planks make the top, so it reads as wood from above.
  for (int i = 0; i < 3; ++i)
    b.Box(Pose({0, top, -0.37f + 0.37f * i}, {0, 0, 0}, {2.2f, 0.14f, 0.35f}),
          Shade(c.primary, 0.95f + 0.06f * i));
  b.Box(Pose({0, top - 0.13f, 0}, {0, 0, 0}, {2.0f, 0.12f, 0.95f}), Shade(c.primary, 0.7f));
  for (float x : {-0.95f, 0.95f})
    for (float z : {-0.42f, 0.42f})
      b.Box(Pose({x, top * 0.47f, z}, {0, 0, 0}, {0.14f, top * 0.94f, 0.14f}),
            Shade(c.primary, 0.65f));
  b.Box(Pose({0, 0.3f, 0}, {0, 0, 0}, {1.9f, 0.07f, 0.85f}), Shade(c.primary, 0.8f));
  // A crate of parts on the shelf.
  b.Box(Pose({0.45f, 0.5f, 0}, {0, 12, 0}, {0.5f, 0.32f, 0.45f}), Shade(c.primary, 1.15f));
  // A low back board with hanging tools.
  b.Box(Pose({0, top + 0.32f, -0.5f}, {0, 0, 0}, {2.1f, 0.5f, 0.07f}), Shade(c.primary, 0.85f));
  b.Box(Pose({-0.15f, top + 0.3f, -0.44f}, {0, 0, 25}, {0.06f, 0.38f, 0.04f}), M::kSteel);
  b.Box(Pose({0.15f, top + 0.3f, -0.44f}, {0, 0, -15}, {0.06f, 0.36f, 0.04f}), c.accent);
  b.Box(Pose({0.35f, top + 0.42f, -0.44f}, {0, 0, 0}, {0.22f, 0.08f, 0.04f}), M::kSteel);
  // On top: a vice at the front corner, a hammer, a sheet of plans and a stack of plates.
  b.Box(Pose({0.78f, top + 0.19f, 0.28f}, {0, 0, 0}, {0.3f, 0.24f, 0.3f}), M::kDarkSteel);
  b.Box(Pose({0.78f, top + 0.35f, 0.28f}, {0, 0, 0}, {0.36f, 0.08f, 0.14f}), M::kSteel);
  b.Box(Pose({0.78f, top + 0.2f, 0.47f}, {0, 0, 0}, {0.06f, 0.06f, 0.3f}), M::kSteel);  // handle
  b.Box(Pose({-0.1f, top + 0.1f, 0.2f}, {0, 30, 0}, {0.5f, 0.05f, 0.07f}), Shade(c.primary, 1.3f));
  b.Box(Pose({-0.3f, top + 0.12f, 0.08f}, {0, 30, 0}, {0.1f, 0.1f, 0.2f}), M::kDarkSteel);
  b.Box(Pose({0.2f, top + 0.08f, -0.18f}, {0, -8, 0}, {0.6f, 0.02f, 0.42f}),
        Color32(120, 170, 230));
  for (int i = 0; i < 3; ++i)
    b.Box(Pose({-0.55f, top + 0.1f + 0.05f * i, -0.2f}, {0, 6.0f * i, 0}, {0.36f, 0.04f, 0.28f}),
          Shade(M::kSteel, 1.0f - 0.08f * i));
  // A desk lamp at the back corner; its bulb is the station light.
  b.Cylinder(Pose({-0.88f, top + 0.07f, -0.25f}, {0, 0, 0}, {0.12f, 0.05f, 0.12f}), 6,
             M::kDarkSteel);
  b.Box(Pose({-0.88f, top + 0.38f, -0.25f}, {0, 0, 0}, {0.05f, 0.6f, 0.05f}), M::kDarkSteel);
  b.Box(Pose({-0.88f, top + 0.68f, -0.1f}, {60, 0, 0}, {0.05f, 0.36f, 0.05f}), M::kDarkSteel);
  b.Cone(Pose({-0.88f, top + 0.85f, 0.15f}, {-140, 0, 0}, {0.2f, 0.24f, 0.2f}), 6, kSafety);
  m.AddPart("Glow", {-0.88f, top + 0.72f, 0.26f})
      .mesh.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, Vector3(0.11f)), 0, M::kLamp, 0, 0, M::kGlow);
}

void StationModels::Assembler(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  M::Foundation(b, 2.3f, 2.0f, c.primary);
  // The housing at the back, a conveyor in front of it.
  b.Box(Pose({0, 0.9f, -0.45f}, {0, 0, 0}, {1.9f, 1.3f, 0.85f}), c.primary);
  b.Box(Pose({0, 1.57f, -0.45f}, {0, 0, 0}, {1.7f, 0.06f, 0.7f}), Shade(c.primary, 0.75f));
  b.Box(Pose({0, 0.5f, 0.5f}, {0, 0, 0}, {2.0f, 0.5f, 0.75f}), Shade(c.primary, 0.75f));
  b.Box(Pose({0, 0.77f, 0.5f}, {0, 0, 0}, {2.04f, 0.05f, 0.55f}), Color32(45, 48, 56));  // belt
  for (float x : {-1.0f, 1.0f})
    b.Cylinder(Pose({x, 0.77f, 0.5f}, {0, 0, 90}, {0.1f, 0.05f, 0.1f}), 6, M::kSteel);
  b.Box(Pose({-0.55f, 0.92f, 0.5f}, {0, 15, 0}, {0.28f, 0.26f, 0.28f}), Color32(200, 170, 110));
  b.Box(Pose({0.7f, 0.9f, 0.45f}, {0, -20, 0}, {0.24f, 0.22f, 0.24f}), Color32(200, 170, 110));
  // The arm: a turntable on the housing, an upper arm up and a forearm down to the belt.
  b.Cylinder(Pose({0.15f, 1.6f, -0.4f}, {0, 0, 0}, {0.28f, 0.16f, 0.28f}), 8, M::kDarkSteel);
  b.Box(Pose({0.15f, 2.0f, -0.25f}, {22, 0, 0}, {0.2f, 0.8f, 0.2f}), kSafety);
  b.Icosphere(Pose({0.15f, 2.35f, -0.1f}, {0, 0, 0}, Vector3(0.15f)), 0, M::kDarkSteel);
  b.Box(Pose({0.15f, 1.85f, 0.25f}, {-40, 0, 0}, {0.17f, 0.8f, 0.17f}), kSafety);
  b.Cone(Pose({0.15f, 1.55f, 0.5f}, {180, 0, 0}, {0.13f, 0.22f, 0.13f}), 6, M::kSteel);
  for (int i = 0; i < 3; ++i)
    b.Box(Pose({-0.96f, 0.6f + 0.22f * i, -0.45f}, {0, 0, 0}, {0.04f, 0.07f, 0.6f}), M::kDarkSteel);
  // Hazard stripes along the conveyor's front edge.
  for (int i = 0; i < 5; ++i)
    b.Box(Pose({-0.8f + 0.4f * i, 0.45f, 0.88f}, {0, 0, 30}, {0.12f, 0.4f, 0.02f}), kSafety);
  m.AddPart("Glow", {-0.45f, 1.15f, -0.01f})
      .mesh.Box(Pose({0, 0, 0}, {0, 0, 0}, {0.65f, 0.38f, 0.04f}), Color32(110, 230, 255),
                M::kGlow);
}

void StationModels::Smelter(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.1f;
  M::Foundation(b, 2.1f, 2.1f, c.primary);
  b.Cylinder(Pose({0, 0.24f, 0}, {0, 22.5f, 0}, {0.95f, 1.2f, 0.95f}), 8, c.primary, 0.8f);
  b.Cylinder(Pose({0, 1.44f, 0}, {0, 22.5f, 0}, {0.76f, 0.4f, 0.76f}), 8, Shade(c.primary, 0.85f),
             0.5f);
  b.Cylinder(Pose({0, 1.84f, 0}, {0, 22.5f, 0}, {0.42f, 0.1f, 0.42f}), 8, M::kDarkSteel);
  // A chimney at the back with a cap.
  b.Cylinder(Pose({0.35f, 1.3f, -0.55f}, {0, 0, 0}, {0.2f, 1.6f, 0.2f}), 6, Shade(c.primary, 0.6f));
  b.Cylinder(Pose({0.35f, 2.9f, -0.55f}, {0, 0, 0}, {0.26f, 0.12f, 0.26f}), 6, M::kDarkSteel);
  // Iron bands and the mouth's frame.
  for (float y : {0.55f, 1.15f})
    b.Cylinder(Pose({0, y, 0}, {0, 22.5f, 0},
                    {0.96f - 0.13f * (y - 0.5f), 0.1f, 0.96f - 0.13f * (y - 0.5f)}),
               8, M::kDarkSteel, 0.98f);
  b.Box(Pose({0, 0.62f, 0.85f}, {0, 0, 0}, {0.8f, 0.62f, 0.14f}), M::kDarkSteel);
  // Ore waiting by the mouth.
  for (int i = 0; i < 3; ++i)
    b.Icosphere(
        Pose({-0.75f + 0.22f * i, 0.3f, 0.85f + 0.1f * (i % 2)}, {0, 40.0f * i, 0}, Vector3(0.14f)),
        0, Color32(120, 110, 105), 0.2f, 7 + i);
  // The mouth and the crucible at the top glow together: the station's light.
  BuildingModelPart& glow = m.AddPart("Glow", {0, 0, 0});
  glow.mesh.Box(Pose({0, 0.6f, 0.91f}, {0, 0, 0}, {0.6f, 0.44f, 0.06f}), Color32(255, 140, 40),
                M::kGlow);
  glow.mesh.Cylinder(Pose({0, 1.94f, 0}, {0, 22.5f, 0}, {0.3f, 0.03f, 0.3f}), 8,
                     Color32(255, 170, 60), 1.0f, M::kGlow);
}

void StationModels::Refinery(BuildingModel& m, const ModelColours& c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  M::Foundation(b, 2.4f, 1.9f, c.primary);
  for (float x : {-0.55f, 0.55f}) {
    b.Cylinder(Pose({x, 0.24f, -0.1f}, {0, 0, 0}, {0.5f, 1.8f, 0.5f}), 8, c.primary);
    b.Cylinder(Pose({x, 2.04f, -0.1f}, {0, 0, 0}, {0.5f, 0.3f, 0.5f}), 8, Shade(c.primary, 0.85f),
               0.45f);
    for (float y : {0.6f, 1.5f})
      b.Cylinder(Pose({x, y, -0.1f}, {0, 0, 0}, {0.53f, 0.08f, 0.53f}), 8, M::kDarkSteel);
  }
  // A pipe bridge over the tops, a pump at the front and its valve wheel.
  b.Cylinder(Pose({-0.55f, 2.2f, -0.1f}, {0, 0, -90}, {0.08f, 1.1f, 0.08f}), 6, M::kSteel);
  b.Cylinder(Pose({0, 2.0f, -0.1f}, {0, 0, 0}, {0.08f, 0.22f, 0.08f}), 6, M::kSteel);
  b.Cylinder(Pose({0.55f, 0.9f, 0.35f}, {90, 0, 0}, {0.08f, 0.45f, 0.08f}), 6, M::kSteel);
  b.Box(Pose({0.55f, 0.7f, 0.7f}, {0, 0, 0}, {0.42f, 0.5f, 0.36f}), M::kDarkSteel);
  b.Cylinder(Pose({0.55f, 1.05f, 0.7f}, {0, 0, 0}, {0.2f, 0.05f, 0.2f}), 8, Color32(200, 40, 40));
  // A ladder up the left tank.
  for (float x : {-0.72f, -0.38f})
    b.Box(Pose({x, 1.15f, 0.43f}, {0, 0, 0}, {0.04f, 1.8f, 0.04f}), M::kSteel);
  for (int i = 0; i < 6; ++i)
    b.Box(Pose({-0.55f, 0.45f + 0.28f * i, 0.43f}, {0, 0, 0}, {0.34f, 0.03f, 0.03f}), M::kSteel);
  m.AddPart("Glow", {0.55f, 1.2f, 0.38f})
      .mesh.Box(Pose({0, 0, 0}, {0, 0, 0}, {0.14f, 0.6f, 0.06f}), Color32(120, 255, 150), M::kGlow);
}

}  // namespace sv
