/*
 * Turns building definitions into object templates. For each definition a builder picks the
 * building component by kind, adds power parts where needed, then hangs the drawn model under the
 * root and measures it for the collider. The order matters: the component must exist before the
 * model and effect parts are attached to it, and the collider and baked bounds need the finished
 * model. Materials are shared between templates, and the definitions are copied into the builders.
 */
#include "scenes/BuildingTemplates.h"

#include "buildings/BeaconBuilding.h"
#include "buildings/BuildingBase.h"
#include "buildings/DrillBuilding.h"
#include "buildings/ElectricityBase.h"
#include "buildings/ElectricityCraftBuilding.h"
#include "buildings/SolarPanel.h"
#include "buildings/SunPanel.h"
#include "buildings/TurretBuilding.h"
#include "content/ContentDatabase.h"
#include "flight/ShipBuilding.h"
#include "inventory/InventoryItem.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/WorldLabel.h"
#include "scenes/CraftingTemplates.h"
#include "scenes/DefenceBuildings.h"
#include "scenes/FlightPart.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/BuildingModels.h"
#include "scenes/models/GameplayProps.h"

namespace sv {
namespace {

struct Shared {
  std::shared_ptr<Material> body = Material::Create(ShaderKind::Lit);
  std::shared_ptr<Material> wire = Unlit({0.35f, 0.85f, 1.0f, 0.9f}, BlendMode::Transparent);
  std::shared_ptr<Material> spark = Unlit({1.0f, 0.9f, 0.35f, 1.0f}, BlendMode::Transparent);
};
// Created on the first call and kept for the rest of the run, so the templates share one wire and
// one spark material instead of making their own.
const Shared& Materials() {
  static Shared s;
  return s;
}

// The model's world box (the template stands at the origin): what the volume must cover.
Bounds ModelBounds(GameObject& model) {
  Bounds box(Vector3(0), Vector3(0));
  bool any = false;
  // The first renderer replaces the starting box instead of growing it, so the origin is not
  // forced in: a single part from y 1 to y 3 gives 1 to 3, not 0 to 3. A model without renderers
  // leaves a box of size zero at the origin.
  for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) {
    if (!any)
      box = r->bounds();
    else
      box.Encapsulate(r->bounds());
    any = true;
  }
  return box;
}

// A named point of the model in the building's frame, or `fallback` when it has none.
Vector3 PartPosition(GameObject& root, const char* path, Vector3 fallback) {
  Transform* t = root.transform().Find(path);
  return t ? root.transform().InverseTransformPoint(t->position()) : fallback;
}

ElectricityBase::ElectricityType TypeOf(ElectricityKind kind) {
  // Converts by number, so both enums must give the same value to the same kind; reordering one
  // alone would silently change building types.
  return static_cast<ElectricityBase::ElectricityType>(static_cast<int>(kind));
}

ParticleSystem* Sparks(GameObject& root, const char* name, Color colour) {
  GameObject* go = GameObject::Create(name, &root.transform());
  go->transform().SetLocalPosition({0, 1.4f, 0});
  go->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
  auto* fx = go->AddComponent<ParticleSystem>();
  fx->main.loop = false;
  fx->main.playOnAwake = false;
  fx->main.duration = 0.4f;
  fx->main.startLifetime = 0.6f;
  fx->main.startSpeed = 2.0f;
  fx->main.startSize = 0.18f;
  fx->main.startColor = colour;
  // No steady emission: one burst of six particles at time zero, and only when something plays the
  // effect, since playOnAwake is off.
  fx->emission.rateOverTime = 0;
  fx->emission.bursts = {{0, 6}};
  fx->SetSharedMaterial(Materials().spark);
  return fx;
}

void AddPower(GameObject& root, ElectricityBase& e, const BuildingDef& def) {
  e.Type = TypeOf(def.Type);
  e.wireRadius = def.wireRadius;
  e.energyTime = def.energyTime;
  e.rainEnergyTimeMultiplier = def.rainEnergyTimeMultiplier;
  e.energyUnitsMax = def.energyUnitsMax;
  e.wireAnchor = {0, 1.1f, 0};

  GameObject* wire = GameObject::Create("WireTemplate", &root.transform());
  auto* line = wire->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.16f;
  line->startColor = {0.5f, 0.9f, 1.0f, 1};
  line->endColor = {0.3f, 0.6f, 1.0f, 1};
  line->SetSharedMaterial(Materials().wire);
  // The line is only a pattern for wires, so it stays hidden; the building reaches it through
  // wireTemplate.
  wire->SetActive(false);
  e.wireTemplate.Reset(line);

  if (e.Type == ElectricityBase::ElectricityType::source) {
    e.energyParticle.Reset(Sparks(root, "EnergyParticle", {1.0f, 0.9f, 0.35f, 1}));
    e.rainEnergyMultiplierParticle.Reset(Sparks(root, "RainParticle", {0.5f, 0.7f, 1.0f, 1}));
  }
  if (e.Type == ElectricityBase::ElectricityType::battery) {
    GameObject* canvas = GameObject::Create("EnergyCanvas", &root.transform(), false);
    auto* label = canvas->AddComponent<WorldLabel>();
    label->fontSize = 22;
    label->bold = true;
    label->color = {0.55f, 1.0f, 0.6f, 1};
    label->text = "0";
    e.energyCanvas.Reset(canvas);
    e.energyText.Reset(label);
  }
}

void BuildTemplate(GameObject& root, const BuildingDef& def) {
  root.layer = ObjectLayers::kBuildings;
  BuildingBase* b = nullptr;
  // Kinds with their own powered component are tested before def.electric, or they would end up as
  // a plain ElectricityBase. Solar panels have no branch here: they go through def.electric, and
  // the SolarPanel step further down relies on that when it casts b.
  if (def.Kind == BuildingKind::Turret) {
    auto* turret = root.AddComponent<TurretBuilding>();
    turret->searchRadius = def.searchRadius;
    turret->findTargetDelay = def.findTargetDelay;
    turret->damage = def.damage;
    turret->shotEnergyCost = def.shotEnergyCost;
    // Despite its name, resourceLayer holds the enemy layer here.
    turret->resourceLayer = Layers::Mask(ObjectLayers::kEnemies);
    turret->lookOffset = {0, 1.2f, 0};
    AddPower(root, *turret, def);
    b = turret;
  } else if (def.Kind == BuildingKind::CraftStation) {
    auto* station = AddCraftStation(root, def);
    AddPower(root, *station, def);
    b = station;
  } else if (def.Kind == BuildingKind::Drill) {
    auto* drill = AddDrill(root, def);
    AddPower(root, *drill, def);
    b = drill;
  } else if (def.electric) {
    auto* e = root.AddComponent<ElectricityBase>();
    AddPower(root, *e, def);
    b = e;
  } else if (def.Kind == BuildingKind::Beacon) {
    auto* beacon = root.AddComponent<BeaconBuilding>();
    beacon->BeaconName = def.BeaconName;
    GameObject* label = GameObject::Create("BeaconName", &root.transform());
    auto* text = label->AddComponent<WorldLabel>();
    text->fontSize = 20;
    text->text = def.BeaconName;
    beacon->beaconName.Reset(text);
    b = beacon;
  } else if (def.Kind == BuildingKind::Ship) {
    b = root.AddComponent<ShipBuilding>();
  } else {
    b = root.AddComponent<BuildingBase>();
  }
  b->Name = def.Name;
  for (const ItemStackDef& stack : def.Receipt) {
    // An unknown item is logged but its entry stays, with a null item, so Receipt keeps the order
    // and length of the definition.
    InventoryItem* item = ItemCatalogue::GetItemByName(stack.Data);
    if (!item) Log::Warning("Building " + def.Name + " costs an unknown item: " + stack.Data);
    b->Receipt.emplace_back(item, stack.Count);
  }
  b->positionOffset = def.positionOffset;
  b->rotationOffset = def.rotationOffset;

  GameObject* model = BuildBuildingModel(def, root.transform());
  b->model.Reset(model);
  // Collects the renderers under the model as it stands now, before the turret and beacon parts
  // are added.
  for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true))
    b->renderers.emplace_back(r);
  // The gun, muzzle, shot and strike effects; the beacon's sparkle (scenes/DefenceBuildings).
  if (auto* turret = dynamic_cast<TurretBuilding*>(b)) AddTurretParts(root, *turret, def);
  if (auto* beacon = dynamic_cast<BeaconBuilding*>(b)) AddBeaconParts(root, *beacon, def);
  // Labels at the model's label point, so they follow the building's up on the sphere.
  if (auto* e = dynamic_cast<ElectricityBase*>(b); e && e->energyCanvas)
    e->energyCanvas->transform().SetLocalPosition(
        PartPosition(root, "Model/LabelAnchor", {0, 2.4f, 0}) + Vector3(0, 0.3f, 0));
  if (auto* beacon = dynamic_cast<BeaconBuilding*>(b); beacon && beacon->beaconName)
    beacon->beaconName->transform().SetLocalPosition(
        PartPosition(root, "Model/LabelAnchor", {0, 4.6f, 0}) + Vector3(0, 0.3f, 0));

  // Measured after the turret and beacon parts, so whatever they add under the model counts. The
  // root stands at the origin, so this world box can serve directly as the collider's local centre
  // and size.
  const Bounds bounds = ModelBounds(*model);
  AttachCraftingParts(root, *b, bounds.max().y);
  auto* box = root.AddComponent<BoxCollider>();
  box->center = bounds.center;
  box->size = bounds.size();
  b->BakeBounds();
  if (auto* s = dynamic_cast<ShipBuilding*>(b)) FinishShipTemplate(root, *s, def);

  if (def.Kind == BuildingKind::SolarPanel) {
    auto* panel = root.AddComponent<SolarPanel>();
    panel->sunVisibilityThreshold = def.sunVisibilityThreshold;
    panel->electricityBase.Reset(static_cast<ElectricityBase*>(b));
    // A model without this child still gets its SolarPanel, but no SunPanel and no opening or
    // closing animation.
    if (Transform* leaves = root.transform().Find("Model/Panel")) {
      leaves->gameObject().AddComponent<SunPanel>();
      // The plate tilts up to the light when the sun comes and folds flat when it goes.
      auto turn = [&root, leaves](const char* name, Vector3 to) {
        // Both players sit on the root and turn the same plate, so playerName is what tells them
        // apart.
        auto* player = root.AddComponent<FeedbackPlayer>();
        player->playerName = name;
        auto* rotate = player->Add<RotateFeedback>();
        rotate->target = FeedbackTargets::LocalRotation(*leaves);
        rotate->to = to;
        rotate->duration = 0.8f;
        return player;
      };
      panel->openAnim.Reset(turn("open", {20, 0, 0}));
      panel->closeAnim.Reset(turn("close", {0, 0, 0}));
    }
    // The listener holds a Ref and checks it, so a panel that is gone by then is skipped instead
    // of being called.
    Ref<SolarPanel> self(panel);
    b->OnInitialized.AddListener([self] {
      if (SolarPanel* p = self.get()) p->Check(true);
    });
  }
}

}  // namespace

// Registration and lookup must both use this function, as the building menu does: a Name of Drill
// gives BuildingDrill.
std::string BuildingTemplateName(const BuildingDef& def) {
  return "Building" + def.Name;
}

void RegisterBuildingTemplates(const ContentDatabase& content) {
  // The lambda copies def, so a template keeps no reference into content.
  for (const BuildingDef& def : content.Buildings())
    Templates::Register(BuildingTemplateName(def),
                        [def](GameObject& root) { BuildTemplate(root, def); });
}

}  // namespace sv
