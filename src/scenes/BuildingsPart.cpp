/*
 * Adds building and demolishing to the gameplay scene. Register hands BuildBuildings to the scene,
 * which first registers the templates and fills the save hooks, then makes the demolition mode,
 * the placement mode and the HUD button that opens it. Each mode is a component under the modes
 * root with its own panel, which starts hidden and is listed in the mode's modeObjects. Buttons
 * reach the modes through Ref values checked on each press. The templates must be registered
 * before placement is built, since it fetches them by name.
 */
#include "scenes/BuildingsPart.h"

#include "buildings/BuildSystem.h"
#include "buildings/BuildingBase.h"
#include "buildings/BuildingUISlot.h"
#include "buildings/InputDestroy.h"
#include "content/ContentDatabase.h"
#include "input/BaseInputMode.h"
#include "input/InputTouch.h"
#include "inventory/InventorySlot.h"
#include "menu/MenuStyle.h"
#include "persistence/SaveSystem.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "scenes/BuildingTemplates.h"
#include "scenes/GameplayScene.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/GameplayProps.h"
#include "widgets/ScrollSnap.h"
#include "widgets/SnapCarousel.h"

namespace sv {
namespace {

constexpr float kSlotSize = 92.0f;
constexpr float kSlotSpacing = 18.0f;
const Color kStrip{0.05f, 0.07f, 0.12f, 0.78f};
const Color kCard{0.16f, 0.2f, 0.3f, 1.0f};
const Color kBadge{0.95f, 0.3f, 0.25f, 1.0f};
const Color kText{0.95f, 0.97f, 1.0f, 1.0f};

// Holds the HUD button for BuildButton. It is set only when BuildBuildings runs to its end, so it
// is null until then, and an early return there leaves it as it was.
Ref<Button>& LiveButton() {
  static Ref<Button> button;
  return button;
}

RectTransform* Badge(RectTransform* parent) {
  RectTransform* badge = MenuStyle::Element("New", parent);
  badge->Place({1, 1}, {44, 22}, {-8, -4});
  // The badge image takes no raycasts, so it does not catch taps meant for the slot or button
  // under it.
  MenuStyle::AddImage(badge, kBadge, 11)->raycastTarget = false;
  RectTransform* label = MenuStyle::Element("Label", badge);
  label->Stretch();
  MenuStyle::AddLocalizedText(label, "gp_new", 13, TextAnchor::MiddleCenter, kText)->bold = true;
  return badge;
}

void RegisterSlotTemplates() {
  Templates::Register(BuildingsPart::kSlotTemplate, [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {kSlotSize, kSlotSize};
    auto* element = root.AddComponent<LayoutElement>();
    element->preferredWidth = element->preferredHeight = kSlotSize;
    auto* slot = root.AddComponent<BuildingUISlot>();
    RectTransform* card = MenuStyle::Element("Card", rt);
    card->Stretch();
    MenuStyle::AddImage(card, kCard, 14);
    slot->parentTransform.Reset(card);
    RectTransform* icon = MenuStyle::Element("Icon", card);
    icon->Stretch({8, 8}, {8, 8});
    slot->slotImage.Reset(MenuStyle::AddImage(icon, Color::white(), 10));
    slot->slotImage->raycastTarget = false;
    RectTransform* badge = Badge(card);
    badge->gameObject().SetActive(false);
    slot->newBlueprint.Reset(&badge->gameObject());
  });
  Templates::Register(BuildingsPart::kCostSlotTemplate, [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {250, 32};
    // The width matches the 250 that BuildPlacement passes to CostList, so a row fills the list.
    auto* element = root.AddComponent<LayoutElement>();
    element->preferredWidth = 250;
    element->preferredHeight = 32;
    MenuStyle::AddImage(rt, kStrip, 8);
    auto* slot = root.AddComponent<InventorySlot>();
    RectTransform* icon = MenuStyle::Element("Icon", rt);
    icon->Place({0, 0.5f}, {26, 26}, {18, 0});
    slot->slotImage.Reset(MenuStyle::AddImage(icon, Color::white(), 6));
    slot->slotImage->raycastTarget = false;
    RectTransform* label = MenuStyle::Element("Label", rt);
    label->Stretch({38, 0}, {6, 0});
    slot->slotText.Reset(MenuStyle::AddText(label, "", 16, TextAnchor::MiddleLeft, kText));
  });
}

ScrollSnap* BuildCarousel(RectTransform* strip, float slotSize = kSlotSize) {
  SnapCarousel carousel = SnapCarousel::Row(slotSize, kSlotSpacing, 440, 8);
  carousel.position = {0, -6};
  // Unrestricted: an elastic pull at the ends reads as a fling and moves the selection off
  // the building just unlocked; the carousel itself brings the row back to the selection.
  carousel.movement = ScrollRect::MovementType::Unrestricted;
  return carousel.Build(strip);
}

ParticleSystem* Burst(const char* name, Color colour, int count) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetRotation(Quat::Euler(-90, 0, 0));
  auto* fx = go->AddComponent<ParticleSystem>();
  fx->main.loop = false;
  fx->main.playOnAwake = false;
  fx->main.duration = 0.5f;
  fx->main.startLifetime = 0.9f;
  fx->main.startSpeed = 4.0f;
  fx->main.startSize = 0.35f;
  fx->main.startColor = colour;
  fx->main.gravityModifier = 0.3f;
  fx->emission.rateOverTime = 0;
  // Everything comes out in one burst of count at time zero, with no steady emission and no loop;
  // the effect waits until something plays it.
  fx->emission.bursts = {{0, count}};
  fx->shape.angle = 60;
  fx->SetSharedMaterial(Unlit(Color::white(), BlendMode::Transparent));
  return fx;
}

Text* Hint(RectTransform* panel, const std::string& key) {
  RectTransform* hint = MenuStyle::Element("Hint", panel);
  hint->Place({0.5f, 1}, {420, 34}, {0, -18});
  MenuStyle::AddImage(hint, kStrip, 10)->raycastTarget = false;
  RectTransform* label = MenuStyle::Element("Label", hint);
  label->Stretch();
  return MenuStyle::AddLocalizedText(label, key, 17, TextAnchor::MiddleCenter, kText);
}

// c.ui and c.modesRoot must not be null; BuildBuildings checks both before calling.
BuildSystem* BuildPlacement(GameplaySceneContext& c, InputDestroy* demolition) {
  RectTransform* panel = MenuStyle::Element("BuildPanel", c.ui);
  panel->Stretch();
  panel->gameObject().SetActive(false);
  Hint(panel, "gp_buildhint");

  RectTransform* strip = HudStrip(panel, "Menu", 138, kStrip);
  ScrollSnap* snap = BuildCarousel(strip);

  RectTransform* name = MenuStyle::Element("Name", panel);
  name->Place({0.5f, 0}, {400, 30}, {0, 152});
  Text* nameText = MenuStyle::AddText(name, "", 22, TextAnchor::MiddleCenter, kText);
  nameText->bold = true;

  RectTransform* costs = BuildingsPart::CostList(panel, 250);
  // CostList puts this player on the list itself; it is handed on as receiptError, so that signal
  // is a pulse of the cost list.
  auto* pulse = costs->gameObject().GetComponent<FeedbackPlayer>();

  GameObject* go = GameObject::Create("BuildSystem", &c.modesRoot->transform());
  auto* build = go->AddComponent<BuildSystem>();
  build->touch.Reset(c.touchField);
  build->itemName.Reset(nameText);
  build->buildLayer = Layers::Mask(Layers::kPlanet);
  build->mainCamera.Reset(c.mainCamera);
  build->blueprintMaterial = Unlit({0.5f, 1.6f, 4.0f, 0.6f}, BlendMode::Transparent);
  build->cantBuildMaterial = Unlit({4.0f, 0.35f, 0.3f, 0.65f}, BlendMode::Transparent);
  build->buildParticle.Reset(Burst("BuildParticle", {0.85f, 0.8f, 0.7f, 0.9f}, 24));
  build->receiptError.Reset(pulse);
  build->scrollSnap.Reset(snap);
  build->receiptListContent.Reset(costs);
  build->slotTemplate = Templates::Get(BuildingsPart::kSlotTemplate);
  build->receiptSlotTemplate = Templates::Get(BuildingsPart::kCostSlotTemplate);
  // The list follows the order of the content. Get is called with the name
  // RegisterBuildingTemplates used, so that call has to come first.
  for (const BuildingDef& def : ContentDatabase::Game().Buildings())
    build->buildObjects.push_back(Templates::Get(BuildingTemplateName(def)));
  build->modeObjects.emplace_back(&panel->gameObject());

  // The buttons hold Ref values instead of raw pointers, and a press does nothing once the mode is
  // gone.
  Ref<BuildSystem> mode(build);
  Ref<InputDestroy> demolish(demolition);
  HudButton(strip, "BuildObjectButton", "gp_build", {1, 0}, {150, 56}, {-14, 40}, [mode] {
    if (BuildSystem* b = mode.get()) b->BuildObject();
  });
  HudButton(panel, "CloseButton", "close", {1, 1}, {130, 48}, {-14, -14}, [mode] {
    if (BuildSystem* b = mode.get()) BaseInputMode::DeselectMode(b);
  });
  HudButton(strip, "DemolishButton", "gp_demolish", {0, 0}, {150, 56}, {14, 40}, [demolish] {
    if (InputDestroy* d = demolish.get()) BaseInputMode::SelectMode(d);
  });
  return build;
}

InputDestroy* BuildDemolition(GameplaySceneContext& c) {
  RectTransform* panel = MenuStyle::Element("DemolishPanel", c.ui);
  panel->Stretch();
  panel->gameObject().SetActive(false);
  Hint(panel, "gp_demolishhint");

  GameObject* go = GameObject::Create("Demolition", &c.modesRoot->transform());
  auto* mode = go->AddComponent<InputDestroy>();
  mode->inputTouch.Reset(c.touchField);
  // Matches the layer that BuildTemplate gives the building roots, which also carry the box
  // collider.
  mode->targetLayerMask = Layers::Mask(ObjectLayers::kBuildings);
  mode->destroyMaterial = Unlit({4.0f, 0.3f, 0.25f, 0.8f}, BlendMode::Transparent);
  mode->destroyParticle.Reset(Burst("DestroyParticle", {1.0f, 0.45f, 0.2f, 0.95f}, 32));
  mode->mainCamera.Reset(c.mainCamera);
  mode->modeObjects.emplace_back(&panel->gameObject());
  Ref<InputDestroy> self(mode);
  Button* remove =
      HudButton(panel, "DestroyButton", "gp_destroy", {1, 0}, {150, 56}, {-14, 14}, [self] {
        if (InputDestroy* d = self.get()) d->DestroyBuilding();
      });
  // Off at first, as nothing is picked yet; the mode receives the button in destroyButton so that
  // it can switch it.
  remove->interactable = false;
  mode->destroyButton.Reset(remove);
  HudButton(panel, "CloseButton", "close", {1, 1}, {130, 48}, {-14, -14}, [self] {
    if (InputDestroy* d = self.get()) BaseInputMode::DeselectMode(d);
  });
  return mode;
}

void FillSaveHooks() {
  SaveHooks& h = SaveSystem::hooks();
  // The hooks look BuildSystem::Instance up on each call instead of capturing it, so they can be
  // filled before the mode exists and keep working with a later one. Without an instance, a saved
  // building comes back as null.
  h.buildings.instantiate = [](const BuildingSaveData& record) -> ISavableBuilding* {
    BuildSystem* build = BuildSystem::Instance;
    return build ? build->InstantiateSaved(record.id, record.GetPosition(), record.GetRotation())
                 : nullptr;
  };
  // Without a build system the list is empty; prefabs that have no building component are left
  // out.
  h.blueprints.names = [] {
    std::vector<std::string> names;
    if (BuildSystem* build = BuildSystem::Instance)
      for (const Prefab& p : build->GetAccessedBuildings())
        if (BuildingBase* b = BuildSystem::BuildingOf(p)) names.push_back(b->Name);
    return names;
  };
  h.blueprints.add = [](const std::string& id) {
    // Reports false when there is no build system, so a blueprint that could not be restored is
    // not taken for one that was.
    return BuildSystem::Instance && BuildSystem::Instance->RestoreBlueprint(id);
  };
  h.blueprints.updateList = [] {
    if (BuildSystem::Instance) BuildSystem::Instance->UpdateList();
  };
  // Tells by its result whether a position exists; without a player, out is left untouched.
  BuildingBase::playerPosition = [](Vector3& out) {
    if (!Player::Instance) return false;
    out = Player::Instance->GetPosition();
    return true;
  };
}

// The astronaut's body as an obstacle: solid, on a layer of its own outside every tap mask,
// so taps pass through the astronaut to what lies behind, and no building is placed on it.
void AddPlayerBody(Player& player) {
  if (player.transform().Find("Body")) return;  // another part gave it one already
  GameObject* volume = GameObject::Create("Body", &player.transform());
  volume->layer = ObjectLayers::kPlayer;
  auto* capsule = volume->AddComponent<CapsuleCollider>();
  // Height 1.8 around a centre at 0.9 covers 0 to 1.8, so the capsule stands on the player's
  // origin.
  capsule->radius = 0.45f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};
}

void BuildBuildings(GameplaySceneContext& c) {
  const ContentDatabase& content = ContentDatabase::Game();
  // Templates come first because BuildPlacement fetches them, and the hooks and the body come
  // before the UI check so that a scene without UI still has them.
  RegisterBuildingTemplates(content);
  RegisterSlotTemplates();
  FillSaveHooks();
  if (c.player) AddPlayerBody(*c.player);
  if (!c.ui || !c.modesRoot) return;

  // Demolition is built first because the placement strip's button needs it.
  InputDestroy* demolition = BuildDemolition(c);
  BuildSystem* build = BuildPlacement(c, demolition);

  // The panel must already be in the UI, so whatever makes it has to run before this part. If it
  // is missing, both modes exist but the HUD gets no button to open them.
  Transform* hud = c.ui->transform().Find("PlanetViewPanel");
  RectTransform* hudRect = hud ? hud->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!hudRect) {
    Log::Warning("No planet-view panel: the building menu has no button");
    return;
  }
  Ref<BuildSystem> mode(build);
  Button* open = HudButton(hudRect, BuildingsPart::kBuildButton, "gp_buildings", {0, 0}, {150, 56},
                           {176, 14}, [mode] {
                             if (BuildSystem* b = mode.get()) BaseInputMode::SelectMode(b);
                           });
  RectTransform* badge = Badge(open->gameObject().GetComponent<RectTransform>());
  // Hidden like the button; both are handed to the build system below so that it can show them.
  badge->gameObject().SetActive(false);
  open->gameObject().SetActive(false);  // until something is unlocked
  build->openBuildMenuButton.Reset(&open->gameObject());
  build->newReceiptNotification.Reset(&badge->gameObject());
  LiveButton().Reset(open);
}

}  // namespace

void BuildingsPart::Register() {
  AddGameplayScenePart(kName, BuildBuildings);
}

ScrollSnap* BuildingsPart::Carousel(RectTransform* strip, float slotSize) {
  return BuildCarousel(strip, slotSize);
}

RectTransform* BuildingsPart::CostList(RectTransform* panel, float width) {
  RectTransform* costs = MenuStyle::Element("Costs", panel);
  // At 32 per row and 4 between, four rows take 140 of the 150 height; a fifth would reach 176.
  costs->Place({0, 1}, {width, 150}, {14, -14});
  // The top-left pivot keeps that corner fixed while the pulse scales the list: at the peak of
  // 1.12 a width of 250 becomes 280, growing to the right and down.
  costs->pivot = {0, 1};
  auto* column = costs->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = 4;
  column->childAlignment = TextAnchor::UpperLeft;
  // Without forced expansion the rows keep their preferred size instead of being spread over the
  // spare height.
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  auto* pulse = costs->gameObject().AddComponent<FeedbackPlayer>();
  auto* grow = pulse->Add<ScaleFeedback>();
  grow->target = FeedbackTargets::LocalScale(costs->transform());
  grow->peak = 1.12f;
  grow->duration = 0.3f;
  return costs;
}

// Callers must expect null: the HUD button can be missing when the scene had no UI or no
// planet-view panel.
Button* BuildingsPart::BuildButton() {
  return LiveButton().get();
}

}  // namespace sv
