#include "scenes/models/BuildingModels.h"

#include <map>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace sv {
namespace {

constexpr int kGlow = 1;

const Color32 kSteel{150, 156, 166};
const Color32 kDarkSteel{70, 74, 84};
const Color32 kLamp{255, 214, 120};

BuildingModelPart& AddPart(BuildingModel& m, const std::string& name, const Vector3& at,
                           const std::string& parent = {}) {
  m.parts.push_back({});
  BuildingModelPart& p = m.parts.back();
  p.name = name;
  p.parent = parent;
  p.position = at;
  return p;
}

// A flat foundation slab: every building sits on one, so all of them read as placed things
// rather than terrain.
void Foundation(ModelBuilder& b, float width, float depth, Color32 c) {
  b.Box(Pose({0, 0.08f, 0}, {0, 0, 0}, {width, 0.16f, depth}), Shade(c, 0.55f));
  b.Box(Pose({0, 0.2f, 0}, {0, 0, 0}, {width - 0.16f, 0.08f, depth - 0.16f}), Shade(c, 0.7f));
}

// --- craft stations ---

// A wooden workbench with a vice, a tool rack and a desk lamp.
void Workbench(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.06f;
  const float top = 1.0f;
  b.Box(Pose({0, top, 0}, {0, 0, 0}, {2.2f, 0.14f, 1.1f}), c.primary);
  for (float x : {-0.95f, 0.95f})
    for (float z : {-0.4f, 0.4f})
      b.Box(Pose({x, top * 0.5f, z}, {0, 0, 0}, {0.14f, top, 0.14f}), Shade(c.primary, 0.7f));
  b.Box(Pose({0, 0.3f, 0}, {0, 0, 0}, {2.0f, 0.08f, 0.9f}), Shade(c.primary, 0.8f));  // shelf
  // A vice at one end, a back board with tools.
  b.Box(Pose({0.75f, top + 0.17f, 0.2f}, {0, 0, 0}, {0.3f, 0.2f, 0.3f}), kDarkSteel);
  b.Box(Pose({0.75f, top + 0.3f, 0.2f}, {0, 0, 0}, {0.12f, 0.08f, 0.5f}), kSteel);
  b.Box(Pose({0, top + 0.45f, -0.5f}, {0, 0, 0}, {2.1f, 0.8f, 0.08f}), Shade(c.primary, 0.85f));
  b.Box(Pose({-0.5f, top + 0.45f, -0.43f}, {0, 0, 30}, {0.07f, 0.55f, 0.05f}), kSteel);
  b.Box(Pose({-0.3f, top + 0.45f, -0.43f}, {0, 0, -20}, {0.07f, 0.5f, 0.05f}), c.accent);
  b.Box(Pose({0.1f, top + 0.5f, -0.43f}, {0, 0, 0}, {0.3f, 0.08f, 0.05f}), kSteel);
  // Lamp arm over the bench; its bulb is the station light.
  b.Cylinder(Pose({-0.85f, top + 0.07f, -0.2f}, {0, 0, 0}, {0.1f, 0.05f, 0.1f}), 6, kDarkSteel);
  b.Box(Pose({-0.85f, top + 0.4f, -0.2f}, {0, 0, 0}, {0.05f, 0.65f, 0.05f}), kDarkSteel);
  b.Cone(Pose({-0.85f, top + 0.9f, -0.05f}, {-120, 0, 0}, {0.16f, 0.2f, 0.16f}), 6, c.accent);
  AddPart(m, "Glow", {-0.85f, top + 0.82f, 0.08f})
      .mesh.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, Vector3(0.09f)), 0, kLamp, 0, 0, kGlow);
}

// A boxy machine with a robot arm over its bed and a status screen.
void Assembler(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  Foundation(b, 2.2f, 1.8f, c.primary);
  b.Box(Pose({0, 0.75f, -0.35f}, {0, 0, 0}, {1.9f, 1.1f, 0.9f}), c.primary);
  b.Box(Pose({0, 0.5f, 0.45f}, {0, 0, 0}, {1.6f, 0.55f, 0.7f}), Shade(c.primary, 0.75f));
  b.Box(Pose({0, 0.8f, 0.45f}, {0, 0, 0}, {1.3f, 0.05f, 0.5f}), kDarkSteel);  // bed
  // The arm: a turret on the housing, an upper arm and a forearm reaching over the bed.
  b.Cylinder(Pose({0.5f, 1.3f, -0.35f}, {0, 0, 0}, {0.22f, 0.15f, 0.22f}), 8, kDarkSteel);
  b.Box(Pose({0.5f, 1.7f, -0.2f}, {30, 0, 0}, {0.14f, 0.8f, 0.14f}), c.accent);
  b.Box(Pose({0.5f, 1.75f, 0.35f}, {-60, 0, 0}, {0.12f, 0.7f, 0.12f}), c.accent);
  b.Cone(Pose({0.5f, 1.45f, 0.6f}, {180, 0, 0}, {0.1f, 0.22f, 0.1f}), 6, kSteel);
  // Vents on the side.
  for (int i = 0; i < 3; ++i)
    b.Box(Pose({-0.96f, 0.55f + 0.2f * i, -0.35f}, {0, 0, 0}, {0.04f, 0.06f, 0.6f}), kDarkSteel);
  AddPart(m, "Glow", {-0.45f, 1.0f, 0.1f})
      .mesh.Box(Pose({0, 0, 0}, {0, 0, 0}, {0.6f, 0.35f, 0.04f}), Color32(110, 230, 255), kGlow);
}

// A stone furnace with a chimney; its mouth glows.
void Smelter(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.1f;
  Foundation(b, 2.0f, 2.0f, c.primary);
  b.Cylinder(Pose({0, 0.24f, 0}, {0, 22.5f, 0}, {0.95f, 1.2f, 0.95f}), 8, c.primary, 0.8f);
  b.Cylinder(Pose({0, 1.44f, 0}, {0, 22.5f, 0}, {0.76f, 0.45f, 0.76f}), 8, Shade(c.primary, 0.85f),
             0.4f);
  b.Cylinder(Pose({0.2f, 1.8f, -0.15f}, {0, 0, 0}, {0.22f, 1.1f, 0.22f}), 6,
             Shade(c.primary, 0.6f));
  b.Cylinder(Pose({0.2f, 2.9f, -0.15f}, {0, 0, 0}, {0.27f, 0.12f, 0.27f}), 6, kDarkSteel);
  // A steel band, and the mouth's frame.
  b.Cylinder(Pose({0, 0.85f, 0}, {0, 22.5f, 0}, {0.92f, 0.12f, 0.92f}), 8, kDarkSteel, 0.98f);
  b.Box(Pose({0, 0.62f, 0.83f}, {0, 0, 0}, {0.8f, 0.6f, 0.14f}), kDarkSteel);
  AddPart(m, "Glow", {0, 0.6f, 0.9f})
      .mesh.Box(Pose({0, 0, 0}, {0, 0, 0}, {0.6f, 0.42f, 0.06f}), Color32(255, 140, 40), kGlow);
}

// Two tall tanks joined by pipes, with a glowing sight glass.
void Refinery(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  Foundation(b, 2.4f, 1.8f, c.primary);
  for (float x : {-0.55f, 0.55f}) {
    b.Cylinder(Pose({x, 0.24f, 0}, {0, 0, 0}, {0.5f, 1.8f, 0.5f}), 8, c.primary);
    b.Cone(Pose({x, 2.04f, 0}, {0, 0, 0}, {0.5f, 0.35f, 0.5f}), 8, Shade(c.primary, 0.85f));
    for (float y : {0.6f, 1.5f})
      b.Cylinder(Pose({x, y, 0}, {0, 0, 0}, {0.53f, 0.08f, 0.53f}), 8, kDarkSteel);
  }
  b.Cylinder(Pose({-0.55f, 1.9f, 0}, {0, 0, -90}, {0.08f, 1.1f, 0.08f}), 6, kSteel);
  b.Cylinder(Pose({0.55f, 0.9f, 0.5f}, {90, 0, 0}, {0.08f, 0.6f, 0.08f}), 6, kSteel);
  b.Box(Pose({0.55f, 0.9f, 1.0f}, {0, 0, 0}, {0.3f, 0.3f, 0.3f}), c.accent);
  AddPart(m, "Glow", {-0.55f, 1.05f, 0.48f})
      .mesh.Box(Pose({0, 0, 0}, {0, 0, 0}, {0.14f, 0.6f, 0.06f}), Color32(120, 255, 150), kGlow);
}

// --- power ---

void SolarPanel(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.03f;
  b.Box(Pose({0, 0.12f, 0}, {0, 0, 0}, {0.9f, 0.24f, 0.9f}), kDarkSteel);
  b.Cylinder(Pose({0, 0.24f, 0}, {0, 0, 0}, {0.1f, 1.05f, 0.1f}), 6, kSteel);
  b.Box(Pose({0, 1.3f, 0}, {0, 0, 0}, {0.3f, 0.14f, 0.2f}), kDarkSteel);  // hinge
  // The plate pivots on the hinge; behaviour tilts it toward the sun.
  ModelBuilder& plate = AddPart(m, "Panel", {0, 1.38f, 0}).mesh;
  plate.Box(Pose({0, 0.05f, 0}, {0, 0, 0}, {2.4f, 0.08f, 1.6f}), kSteel);  // frame
  // A grid of cells, slightly raised and separated by the frame's colour.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      const float x = -0.87f + 0.58f * i, z = -0.5f + 0.5f * j;
      plate.Box(Pose({x, 0.1f, z}, {0, 0, 0}, {0.52f, 0.03f, 0.44f}),
                (i + j) % 2 ? c.primary : Shade(c.primary, 1.12f));
    }
}

// A squat housing with cooling fins round it and a glowing vent on top.
void Generator(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.06f;
  Foundation(b, 2.0f, 2.0f, c.primary);
  b.Cylinder(Pose({0, 0.24f, 0}, {0, 0, 0}, {0.8f, 1.1f, 0.8f}), 8, c.primary, 0.85f);
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * i;
    const Vector3 at = Quat::AngleAxis(a, Vec3::up()) * Vector3(0.82f, 0.75f, 0);
    b.Box(Pose(at, {0, a, 0}, {0.3f, 0.9f, 0.06f}), Shade(c.primary, 0.7f));
  }
  b.Cylinder(Pose({0, 1.34f, 0}, {0, 0, 0}, {0.55f, 0.1f, 0.55f}), 8, kDarkSteel);
  b.Cylinder(Pose({0, 1.44f, 0}, {0, 0, 0}, {0.35f, 0.06f, 0.35f}), 8, Color32(255, 120, 40), 1.0f,
             kGlow);
  // Exhaust stack.
  b.Cylinder(Pose({0.55f, 1.2f, -0.55f}, {0, 0, 0}, {0.14f, 0.9f, 0.14f}), 6, kDarkSteel);
}

// An upright cell like a torch battery, with charge bars and a terminal; the label floats
// above it.
void Battery(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.03f;
  b.Box(Pose({0, 0.1f, 0}, {0, 0, 0}, {1.3f, 0.2f, 1.3f}), kDarkSteel);
  b.Cylinder(Pose({0, 0.2f, 0}, {0, 0, 0}, {0.55f, 1.3f, 0.55f}), 10, c.primary);
  b.Cylinder(Pose({0, 1.5f, 0}, {0, 0, 0}, {0.57f, 0.12f, 0.57f}), 10, kSteel);
  b.Cylinder(Pose({0, 1.62f, 0}, {0, 0, 0}, {0.2f, 0.16f, 0.2f}), 8, kSteel);
  b.Cylinder(Pose({0, 0.2f, 0}, {0, 0, 0}, {0.57f, 0.15f, 0.57f}), 10, Shade(c.primary, 0.6f));
  // Charge bars on the front, and a plus sign over them.
  for (int i = 0; i < 3; ++i)
    b.Box(Pose({0, 0.55f + 0.22f * i, 0.54f}, {0, 0, 0}, {0.4f, 0.12f, 0.06f}),
          Shade(c.primary, 1.45f), kGlow);
  b.Box(Pose({0, 1.3f, 0.55f}, {0, 0, 0}, {0.24f, 0.06f, 0.04f}), Color32(240, 240, 240));
  b.Box(Pose({0, 1.3f, 0.55f}, {0, 0, 0}, {0.06f, 0.24f, 0.04f}), Color32(240, 240, 240));
  AddPart(m, "LabelAnchor", {0, 2.3f, 0});
}

// --- mechanisms ---

// A yellow derrick over a drill head that turns into the ground.
void Drill(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  Foundation(b, 2.2f, 2.2f, c.primary);
  // Four legs leaning in to a motor box on top.
  for (int i = 0; i < 4; ++i) {
    const float a = 45.0f + 90.0f * i;
    const Vector3 at = Quat::AngleAxis(a, Vec3::up()) * Vector3(0.62f, 1.35f, 0);
    b.Box(Pose(at, Quat::AngleAxis(a, Vec3::up()) * Quat::Euler(0, 0, 17), {0.12f, 2.4f, 0.12f}),
          c.primary);
  }
  b.Box(Pose({0, 1.4f, 0}, {0, 45, 0}, {1.1f, 0.1f, 0.1f}), Shade(c.primary, 0.8f));
  b.Box(Pose({0, 1.4f, 0}, {0, -45, 0}, {1.1f, 0.1f, 0.1f}), Shade(c.primary, 0.8f));
  b.Box(Pose({0, 2.75f, 0}, {0, 0, 0}, {0.8f, 0.5f, 0.8f}), kDarkSteel);
  b.Box(Pose({0, 3.08f, 0}, {0, 0, 0}, {0.5f, 0.16f, 0.5f}), c.accent);
  // The head turns about its own up axis: a shaft and a fluted bit down into the ground.
  ModelBuilder& head = AddPart(m, "Head", {0, 0.24f, 0}).mesh;
  head.Cylinder(Pose({0, 0.5f, 0}, {0, 0, 0}, {0.09f, 2.0f, 0.09f}), 6, kSteel);
  head.Cylinder(Pose({0, 0.2f, 0}, {0, 0, 0}, {0.32f, 0.3f, 0.32f}), 6, kDarkSteel);
  for (int i = 0; i < 3; ++i)
    head.Box(Pose({0, 0.9f + 0.35f * i, 0}, {0, 40.0f * i, 0}, {0.5f, 0.08f, 0.12f}), c.accent);
  head.Cone(Pose({0, 0.2f, 0}, {180, 0, 0}, {0.32f, 0.5f, 0.32f}), 6, kSteel);
}

// A pedestal; the housing turns about y ("Yaw"), the twin barrels pitch about x ("Barrel").
void Turret(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  b.Cylinder(Pose({0, 0, 0}, {0, 22.5f, 0}, {0.8f, 0.25f, 0.8f}), 8, kDarkSteel, 0.85f);
  b.Cylinder(Pose({0, 0.25f, 0}, {0, 22.5f, 0}, {0.4f, 0.65f, 0.4f}), 8, Shade(c.primary, 0.7f));
  ModelBuilder& yaw = AddPart(m, "Yaw", {0, 0.9f, 0}).mesh;
  yaw.Cylinder(Pose({0, 0, 0}, {0, 0, 0}, {0.55f, 0.15f, 0.55f}), 8, kDarkSteel);
  yaw.Box(Pose({0, 0.4f, -0.05f}, {0, 0, 0}, {0.85f, 0.5f, 0.9f}), c.primary);
  yaw.Box(Pose({0, 0.7f, -0.15f}, {0, 0, 0}, {0.6f, 0.12f, 0.6f}), Shade(c.primary, 0.8f));
  yaw.Box(Pose({0.46f, 0.45f, 0.1f}, {0, 0, 0}, {0.1f, 0.22f, 0.22f}), Color32(255, 70, 50), kGlow);
  ModelBuilder& barrel = AddPart(m, "Barrel", {0, 0.4f, 0.35f}, "Yaw").mesh;
  for (float x : {-0.17f, 0.17f}) {
    barrel.Cylinder(Pose({x, 0, 0}, {90, 0, 0}, {0.08f, 0.95f, 0.08f}), 6, kDarkSteel);
    barrel.Cylinder(Pose({x, 0, 0.85f}, {90, 0, 0}, {0.11f, 0.15f, 0.11f}), 6, kSteel);
  }
  barrel.Box(Pose({0, 0, 0.1f}, {0, 0, 0}, {0.5f, 0.22f, 0.25f}), Shade(c.primary, 0.6f));
}

// A lattice mast with a lamp on top; the beacon's name floats over the lamp.
void Beacon(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.04f;
  b.Cylinder(Pose({0, 0, 0}, {0, 0, 0}, {0.7f, 0.2f, 0.7f}), 6, kDarkSteel, 0.8f);
  b.Cylinder(Pose({0, 0.2f, 0}, {0, 30, 0}, {0.22f, 3.0f, 0.22f}), 3, c.primary, 0.35f);
  for (int i = 0; i < 3; ++i) {
    const float a = 120.0f * i;
    const Vector3 at = Quat::AngleAxis(a, Vec3::up()) * Vector3(0.35f, 0.6f, 0);
    b.Box(Pose(at, Quat::AngleAxis(a, Vec3::up()) * Quat::Euler(0, 0, 35), {0.07f, 1.1f, 0.07f}),
          Shade(c.primary, 0.8f));
  }
  for (float y : {1.0f, 1.9f})
    b.Cylinder(Pose({0, y, 0}, {0, 30, 0}, {0.25f, 0.08f, 0.25f}), 3, c.accent);
  b.Cylinder(Pose({0, 3.2f, 0}, {0, 0, 0}, {0.3f, 0.12f, 0.3f}), 8, kDarkSteel);
  AddPart(m, "Glow", {0, 3.55f, 0})
      .mesh.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, Vector3(0.28f)), 0, Color32(255, 90, 60), 0, 0,
                      kGlow);
  AddPart(m, "LabelAnchor", {0, 4.3f, 0});
}

// A rocket standing on three fins, nose up; its engine bell opens at the bottom.
void Ship(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.03f;
  const float base = 0.9f;
  b.Cylinder(Pose({0, base, 0}, {0, 0, 0}, {0.8f, 2.6f, 0.8f}), 10, c.primary, 0.9f);
  b.Cylinder(Pose({0, base + 2.6f, 0}, {0, 0, 0}, {0.72f, 1.3f, 0.72f}), 10, c.primary, 0.45f);
  b.Cone(Pose({0, base + 3.9f, 0}, {0, 0, 0}, {0.33f, 0.9f, 0.33f}), 10, c.accent);
  // Bands, a porthole that glows, and three fins that are also the legs.
  b.Cylinder(Pose({0, base + 0.5f, 0}, {0, 0, 0}, {0.82f, 0.2f, 0.82f}), 10, c.accent, 0.99f);
  b.Cylinder(Pose({0, base + 3.55f, 0.55f}, {90, 0, 0}, {0.22f, 0.1f, 0.22f}), 8,
             Color32(140, 220, 255), 1.0f, kGlow);
  for (int i = 0; i < 3; ++i) {
    const float a = 120.0f * i + 60.0f;
    const Quaternion turn = Quat::AngleAxis(a, Vec3::up());
    b.Box(Pose(turn * Vector3(0.95f, 0.9f, 0), turn, {0.7f, 1.7f, 0.1f}), c.accent);
    b.Box(Pose(turn * Vector3(1.25f, 0.08f, 0), turn, {0.3f, 0.16f, 0.3f}), kDarkSteel);
  }
  // The engine: a bell under the hull and a glowing throat.
  b.Cylinder(Pose({0, base - 0.6f, 0}, {0, 0, 0}, {0.55f, 0.6f, 0.55f}), 10, kDarkSteel, 0.8f);
  b.Cylinder(Pose({0, base - 0.62f, 0}, {0, 0, 0}, {0.42f, 0.05f, 0.42f}), 10,
             Color32(255, 150, 60), 1.0f, kGlow);
  // Where the engine flame comes out; its +y points out of the bell (down).
  AddPart(m, "Flame", {0, base - 0.65f, 0}).rotation = Quat::Euler(180, 0, 0);
}

// A stepped plinth and a tall mast with glowing rings and a crystal at the top.
void Monument(BuildingModel& m, ModelColours c) {
  ModelBuilder& b = m.body;
  b.faceVariation = 0.05f;
  b.Box(Pose({0, 0.15f, 0}, {0, 0, 0}, {2.2f, 0.3f, 2.2f}), Shade(c.primary, 0.45f));
  b.Box(Pose({0, 0.45f, 0}, {0, 45, 0}, {1.4f, 0.3f, 1.4f}), Shade(c.primary, 0.6f));
  b.Cylinder(Pose({0, 0.6f, 0}, {0, 0, 0}, {0.3f, 3.6f, 0.3f}), 6, Shade(c.primary, 0.75f), 0.5f);
  for (int i = 0; i < 3; ++i) {
    const float y = 1.5f + 0.9f * i, r = 0.7f - 0.15f * i;
    b.Cylinder(Pose({0, y, 0}, {0, 0, 0}, {r, 0.08f, r}), 8, c.primary, 1.0f, kGlow);
  }
  b.Crystal(Pose({0, 4.2f, 0}, {0, 0, 0}, {0.35f, 1.0f, 0.35f}), 6, 0.4f, c.primary,
            Shade(c.primary, 1.5f), kGlow, kGlow);
}

ModelColours ColoursOf(const BuildingDef& def) {
  ModelColours c;
  c.primary = ColorFromHex(def.Color);
  c.accent = Shade(c.primary, 1.35f);
  return c;
}

struct SharedPart {
  std::string name, parent;
  Vector3 position;
  Quaternion rotation;
  std::shared_ptr<Mesh> mesh;  // null for an empty point
};

struct SharedModel {
  std::shared_ptr<Mesh> body;
  std::vector<SharedPart> parts;
};

const SharedModel& Shared(const BuildingDef& def) {
  static std::map<std::string, SharedModel> cache;
  const std::string key = std::string(ToString(def.Kind)) + "|" + def.Name + "|" + def.Color;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  BuildingModel model = DescribeBuildingModel(def);
  SharedModel shared;
  shared.body = model.body.Finish(def.Name);
  for (const BuildingModelPart& p : model.parts)
    shared.parts.push_back(
        {p.name, p.parent, p.position, p.rotation,
         p.mesh.triangleCount() ? p.mesh.Finish(def.Name + "." + p.name) : nullptr});
  return cache.emplace(key, std::move(shared)).first->second;
}

void AddRenderer(GameObject& go, std::shared_ptr<Mesh> mesh) {
  static const auto body = Material::Create(ShaderKind::Lit);
  static const auto glow = Material::Create(ShaderKind::Unlit);
  go.AddComponent<MeshFilter>(std::move(mesh));
  go.AddComponent<MeshRenderer>()->SetSharedMaterials({body, glow});
}

}  // namespace

BuildingModel DescribeBuildingModel(const BuildingDef& def) {
  BuildingModel m;
  const ModelColours c = ColoursOf(def);
  switch (def.Kind) {
    case BuildingKind::CraftStation:
      if (def.Name == "Assembler")
        Assembler(m, c);
      else if (def.Name == "Smelter")
        Smelter(m, c);
      else if (def.Name == "Refinery")
        Refinery(m, c);
      else
        Workbench(m, c);
      break;
    case BuildingKind::SolarPanel:
      SolarPanel(m, c);
      break;
    case BuildingKind::Generator:
      Generator(m, c);
      break;
    case BuildingKind::Battery:
      Battery(m, c);
      break;
    case BuildingKind::Drill:
      Drill(m, c);
      break;
    case BuildingKind::Turret:
      Turret(m, c);
      break;
    case BuildingKind::Beacon:
      Beacon(m, c);
      break;
    case BuildingKind::Ship:
      Ship(m, c);
      break;
    case BuildingKind::Monument:
      Monument(m, c);
      break;
  }
  return m;
}

GameObject* BuildBuildingModel(const BuildingDef& def, Transform& parent) {
  const SharedModel& shared = Shared(def);
  GameObject* model = GameObject::Create("Model", &parent);
  model->layer = parent.gameObject().layer;
  AddRenderer(*model, shared.body);
  std::map<std::string, GameObject*> made{{"", model}};
  for (const SharedPart& p : shared.parts) {
    GameObject* under = made.count(p.parent) ? made[p.parent] : model;
    GameObject* go = GameObject::Create(p.name, &under->transform());
    go->layer = model->layer;
    go->transform().SetLocalPosition(p.position);
    go->transform().SetLocalRotation(p.rotation);
    if (p.mesh) AddRenderer(*go, p.mesh);
    made[p.name] = go;
  }
  return model;
}

}  // namespace sv
