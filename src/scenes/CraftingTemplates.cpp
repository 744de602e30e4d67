/*
 * Adds the crafting station and drill components to building templates and gives them their
 * labels, particles, ring and line. The work has two stages: AddCraftStation or AddDrill creates
 * the component and its helpers from the content values, and AttachCraftingParts runs once the
 * model exists, since it looks up model children by path and needs the model's height. Materials
 * held in function statics are created on first use and shared by the templates built afterwards.
 */
#include "scenes/CraftingTemplates.h"

#include <memory>

#include "buildings/DrillBuilding.h"
#include "buildings/ElectricityCraftBuilding.h"
#include "content/BuildingDef.h"
#include "inventory/CraftInput.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WorldLabel.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/GameplayProps.h"

namespace sv {
namespace {

WorldLabel* FloatingLabel(GameObject& root, const char* name, Color colour, bool active) {
  GameObject* go = GameObject::Create(name, &root.transform(), active);
  auto* label = go->AddComponent<WorldLabel>();
  label->fontSize = 16;
  label->bold = true;
  label->color = colour;
  return label;
}

ParticleSystem* WorkingSparks(GameObject& root) {
  GameObject* go = GameObject::Create("WorkingParticle", &root.transform());
  go->transform().SetLocalPosition({0, 1.6f, 0});
  // A cone emits along its local forward axis; the pitch of -90 degrees turns that axis up, so the
  // sparks rise from the station.
  go->transform().SetLocalEulerAngles({-90, 0, 0});
  auto* fx = go->AddComponent<ParticleSystem>();
  fx->main.loop = true;
  // The effect loops but does not start by itself. While it runs, 14 particles a second living 0.8
  // seconds keep about 11 in the air.
  fx->main.playOnAwake = false;
  fx->main.startLifetime = 0.8f;
  fx->main.startSpeed = 1.6f;
  fx->main.startSize = 0.14f;
  fx->main.startColor = {1.0f, 0.78f, 0.35f, 1};
  fx->main.gravityModifier = 0.4f;
  fx->emission.rateOverTime = 14;
  fx->shape.shape = ParticleShape::Cone;
  fx->shape.angle = 35;
  static const std::shared_ptr<Material> spark = Unlit({1, 0.9f, 0.5f, 1}, BlendMode::Transparent);
  fx->SetSharedMaterial(spark);
  return fx;
}

// The reach on the ground: a thin ring of the drill's radius, seen from the planet camera.
GameObject* ReachRing(GameObject& root, float radius) {
  // The rim and the fill meet at radius - 0.22 without overlapping: for a radius of 5 the fill
  // covers 0 to 4.78 and the rim 4.78 to 5. The radius must therefore be larger than 0.22. The rim
  // also lies 0.02 higher than the fill.
  PropMesh rim, fill;
  rim.Ring({0, 0.08f, 0}, radius - 0.22f, radius, 48, {255, 214, 90});
  fill.Ring({0, 0.06f, 0}, 0, radius - 0.22f, 48, {255, 214, 90});
  static const std::shared_ptr<Material> edge = Unlit({1.0f, 0.85f, 0.35f, 0.8f}, BlendMode::Transparent);
  static const std::shared_ptr<Material> inside = Unlit({1.0f, 0.85f, 0.35f, 0.1f}, BlendMode::Transparent);
  GameObject* go = MeshObject("PreviewSphere", &root.transform(), rim.Finish("DrillReach"), edge);
  // Children do not take over their parent's layer, so it is copied to both meshes. The root's
  // layer has to be set before this call.
  go->layer = root.layer;
  MeshObject("Inside", &go->transform(), fill.Finish("DrillReachInside"), inside)->layer = root.layer;
  return go;
}

}  // namespace

ElectricityCraftBuilding* AddCraftStation(GameObject& root, const BuildingDef& def) {
  auto* station = root.AddComponent<ElectricityCraftBuilding>();
  for (const RecipeDef& r : def.itemsToCraft)
    station->itemsToCraft.push_back(std::make_shared<InventoryItemCraftData>(InventoryItemCraftData::FromDef(r)));
  // Taken from the menu's constant so that the station and CraftInput agree on how long a craft
  // lasts.
  station->maxCraftTime = CraftInput::kCraftSeconds;
  WorldLabel* label = FloatingLabel(root, "Canvas", {1.0f, 0.92f, 0.7f, 1}, false);
  // Both references lead to the same label: Canvas holds its game object, which starts inactive,
  // and CraftingSlot holds the component with the text.
  station->Canvas.Reset(&label->gameObject());
  station->CraftingSlot.Reset(label);
  station->workingParticle.Reset(WorkingSparks(root));
  return station;
}

DrillBuilding* AddDrill(GameObject& root, const BuildingDef& def) {
  auto* drill = root.AddComponent<DrillBuilding>();
  drill->drillRadius = def.drillRadius;
  drill->miningTime = def.miningTime;
  drill->storage = def.storage;
  drill->energyPerMinedItem = def.energyPerMinedItem;
  // The drill's mask contains the resources layer alone, so other layers are left out of whatever
  // is looked up with it.
  drill->drillLayerMask = Layers::Mask(ObjectLayers::kResources);
  GameObject* ring = ReachRing(root, def.drillRadius);
  ring->SetActive(false);
  drill->previewSphere.Reset(ring);
  // The object stays inactive, so this line is not drawn itself; it carries the widths, colours
  // and material for the drill's lines.
  GameObject* line = GameObject::Create("LineTemplate", &root.transform(), false);
  auto* look = line->AddComponent<LineRenderer>();
  look->startWidth = 0.22f;
  look->endWidth = 0.12f;
  look->startColor = {1.0f, 0.85f, 0.3f, 0.9f};
  look->endColor = {1.0f, 0.6f, 0.2f, 0.6f};
  static const std::shared_ptr<Material> glow = Unlit(Color::white(), BlendMode::Transparent);
  look->SetSharedMaterial(glow);
  drill->lineTemplate.Reset(look);
  drill->resourcesLabel.Reset(FloatingLabel(root, "ResourcesCanvas", {1.0f, 0.95f, 0.75f, 1}, true));
  drill->lootParticle.Reset(AddLootParticle(root));
  return drill;
}

// The casts pick the kind of building, and one that is neither a station nor a drill passes
// through unchanged. A model without "Glow" or "Head" leaves that reference unset.
void AttachCraftingParts(GameObject& root, BuildingBase& building, float top) {
  if (auto* station = dynamic_cast<ElectricityCraftBuilding*>(&building)) {
    if (Transform* glow = root.transform().Find("Model/Glow")) station->glow.Reset(&glow->gameObject());
    // The label height follows the model: with `top` at 2, a station's label floats at 2.6 and a
    // drill's at 2.8.
    if (GameObject* canvas = station->Canvas.get()) canvas->transform().SetLocalPosition({0, top + 0.6f, 0});
  }
  if (auto* drill = dynamic_cast<DrillBuilding*>(&building)) {
    if (Transform* head = root.transform().Find("Model/Head")) drill->head.Reset(&head->gameObject());
    if (WorldLabel* label = drill->resourcesLabel.get())
      label->transform().SetLocalPosition({0, top + 0.8f, 0});
  }
}

}  // namespace sv
