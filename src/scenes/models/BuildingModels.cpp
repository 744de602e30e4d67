/*
 * Turns a building definition into a tree of game objects with meshes. The kind, and for craft
 * stations the name, picks a shape routine; the result is turned to face the icon camera, finished
 * into meshes and cached. Each building then gets its own objects, while meshes and materials are
 * shared between them.
 */
#include "scenes/models/BuildingModels.h"

#include <map>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "scenes/models/MachineModels.h"
#include "scenes/models/StationModels.h"
#include "widgets/IconView.h"

namespace sv {
namespace {

ModelColours ColoursOf(const BuildingDef& def) {
  ModelColours c;
  c.primary = ColorFromHex(def.Color);
  c.accent = Shade(c.primary, 1.35f);
  return c;
}

// The shapes are written facing +z, like the other models.
BuildingModel FacingPlusZ(const BuildingDef& def) {
  BuildingModel m;
  const ModelColours c = ColoursOf(def);
  switch (def.Kind) {
    case BuildingKind::CraftStation:
      // Stations are told apart by name; any name not listed gets the workbench.
      if (def.Name == "Assembler")
        StationModels::Assembler(m, c);
      else if (def.Name == "Smelter")
        StationModels::Smelter(m, c);
      else if (def.Name == "Refinery")
        StationModels::Refinery(m, c);
      else
        StationModels::Workbench(m, c);
      break;
    case BuildingKind::SolarPanel:
      MachineModels::SolarPanel(m, c);
      break;
    case BuildingKind::Generator:
      MachineModels::Generator(m, c);
      break;
    case BuildingKind::Battery:
      MachineModels::Battery(m, c);
      break;
    case BuildingKind::Drill:
      MachineModels::Drill(m, c);
      break;
    case BuildingKind::Turret:
      MachineModels::Turret(m, c);
      break;
    case BuildingKind::Beacon:
      MachineModels::Beacon(m, c);
      break;
    case BuildingKind::Ship:
      MachineModels::Ship(m, c);
      break;
    case BuildingKind::Monument:
      MachineModels::Monument(m, c);
      break;
  }
  return m;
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

// Definitions with the same kind, name and colour share one entry, so anything else that changes
// the shape must join the key. Entries are never removed and a map does not move its elements, so
// the returned reference stays valid.
const SharedModel& Shared(const BuildingDef& def) {
  static std::map<std::string, SharedModel> cache;
  const std::string key = std::string(ToString(def.Kind)) + "|" + def.Name + "|" + def.Color;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  BuildingModel model = DescribeBuildingModel(def);
  SharedModel shared;
  shared.body = model.body.Finish(def.Name);
  // A part without triangles is kept with a null mesh, because its position still matters as an
  // attachment point or a parent.
  for (const BuildingModelPart& p : model.parts)
    shared.parts.push_back(
        {p.name, p.parent, p.position, p.rotation,
         p.mesh.triangleCount() ? p.mesh.Finish(def.Name + "." + p.name) : nullptr});
  return cache.emplace(key, std::move(shared)).first->second;
}

// The order matters: the first submesh is lit, the second unlit. Both materials are shared by
// every building, so changing one here would change them all.
void AddRenderer(GameObject& go, std::shared_ptr<Mesh> mesh) {
  static const auto body = Material::Create(ShaderKind::Lit);
  static const auto glow = Material::Create(ShaderKind::Unlit);
  go.AddComponent<MeshFilter>(std::move(mesh));
  go.AddComponent<MeshRenderer>()->SetSharedMaterials({body, glow});
}

}  // namespace

// Rotation and mesh keep their defaults until the caller sets them through the returned reference.
BuildingModelPart& BuildingModel::AddPart(const std::string& name, const Vector3& at,
                                          const std::string& parent) {
  parts.push_back({});
  BuildingModelPart& p = parts.back();
  p.name = name;
  p.parent = parent;
  p.position = at;
  return p;
}

// Two stacked slabs, from 0 to 0.16 and from 0.16 to 0.24, the upper set in by 0.08 on each side.
// A width of 2 gives an upper slab 1.84 wide.
void BuildingModel::Foundation(ModelBuilder& b, float width, float depth, Color32 c) {
  b.Box(Pose({0, 0.08f, 0}, {0, 0, 0}, {width, 0.16f, depth}), Shade(c, 0.55f));
  b.Box(Pose({0, 0.2f, 0}, {0, 0, 0}, {width - 0.16f, 0.08f, depth - 0.16f}), Shade(c, 0.7f));
}

Quaternion BuildingIconTilt() {
  // The right-hand factor applies first: the turn about the vertical, then the tilt.
  return Quat::AngleAxis(-24.0f, Vec3::right()) * Quat::AngleAxis(-30.0f, Vec3::up());
}

BuildingModel DescribeBuildingModel(const BuildingDef& def) {
  BuildingModel front = FacingPlusZ(def);
  // Turned to face -z, the side the icon camera sees.
  const Quaternion turn = Quat::AngleAxis(180.0f, Vec3::up());
  BuildingModel m;
  m.body.Append(front.body, Pose({0, 0, 0}, turn, {1, 1, 1}));
  for (BuildingModelPart& p : front.parts) {
    // Only top-level parts are turned, so one at z 0.5 moves to z -0.5. A child's pose is relative
    // to its parent, which already carries the turn; turning it too would undo it.
    if (p.parent.empty()) {
      p.position = turn * p.position;
      p.rotation = turn * p.rotation;
    }
    m.parts.push_back(std::move(p));
  }
  return m;
}

GameObject* BuildBuildingModel(const BuildingDef& def, Transform& parent) {
  const SharedModel& shared = Shared(def);
  GameObject* model = GameObject::Create("Model", &parent);
  model->layer = parent.gameObject().layer;
  AddRenderer(*model, shared.body);
  // Icons show the building from above its front corner, roof and front at once.
  model->AddComponent<IconView>()->rotation = BuildingIconTilt();
  // The empty name stands for the model itself, so parts without a parent hang directly from it.
  std::map<std::string, GameObject*> made{{"", model}};
  for (const SharedPart& p : shared.parts) {
    // A parent must come earlier in the list than its children; a name not made yet falls back to
    // the model's root.
    GameObject* under = made.count(p.parent) ? made[p.parent] : model;
    GameObject* go = GameObject::Create(p.name, &under->transform());
    go->layer = model->layer;
    go->transform().SetLocalPosition(p.position);
    go->transform().SetLocalRotation(p.rotation);
    // Empty points get a transform and no renderer.
    if (p.mesh) AddRenderer(*go, p.mesh);
    made[p.name] = go;
  }
  return model;
}

}  // namespace sv
