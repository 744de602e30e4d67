/*
 * Builds the scene's health, death, blueprint and beacon interface and connects it to the systems
 * behind it. BuildDefence, registered under kName, makes an inactive "Defence" root, adds the
 * managers, has the builders hand their widgets to them, and activates the root last, so its
 * components go live with their references set. The Fill...Hooks functions then let saving, bolts,
 * beacons and blueprints reach the rest of the game without including it. Hooks look up singletons
 * when they are called, and button callbacks hold a Ref that they test first, so both cope with an
 * object that is gone.
 */
#include "scenes/DefencePart.h"

#include "buildings/BeaconBuilding.h"
#include "buildings/BeaconInput.h"
#include "buildings/BuildSystem.h"
#include "buildings/ElectricityBase.h"
#include "content/ContentDatabase.h"
#include "enemies/RedSphereMove.h"
#include "input/BaseInputMode.h"
#include "inventory/BlueprintManager.h"
#include "inventory/HealBehavior.h"
#include "menu/MenuStyle.h"
#include "persistence/SaveSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/HealthDisplay.h"
#include "player/HealthDisplayUnit.h"
#include "player/HealthManager.h"
#include "player/Player.h"
#include "scenes/GameplayScene.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/GameplayProps.h"

namespace sv {
namespace {

const Color kText{0.95f, 0.97f, 1.0f, 1.0f};

// Registers the floating bar once; a second scene build finds the name taken and returns. The two
// materials are made outside the factory and captured as shared pointers, so the bars built from
// it share them instead of making their own.
void RegisterHealthBarTemplate() {
  if (Templates::Has(DefencePart::kHealthBarTemplate)) return;
  auto back = Unlit({0.08f, 0.08f, 0.1f, 1});
  auto fill = Unlit(Color::white());
  Templates::Register(DefencePart::kHealthBarTemplate, [back, fill](GameObject& root) {
    auto* unit = root.AddComponent<HealthDisplayUnit>();
    // Captures root by reference, which is fine because the lambda runs only while the factory
    // itself is running.
    auto line = [&root](const char* name, const std::shared_ptr<Material>& material, float width) {
      GameObject* go = GameObject::Create(name, &root.transform());
      auto* l = go->AddComponent<LineRenderer>();
      l->startWidth = l->endWidth = width;
      l->SetSharedMaterial(material);
      return l;
    };
    // The back is 0.3 wide and the fill 0.2, so a dark rim of 0.05 stays visible on both long
    // sides even when the bar is full.
    unit->back.Reset(line("Back", back, 0.3f));
    unit->fill.Reset(line("Fill", fill, 0.2f));
  });
}

// The bar and percentage, top centre.
void BuildHealthBar(RectTransform& hud, HealthManager& health) {
  RectTransform* bar = MenuStyle::Element("HealthBar", &hud);
  bar->Place({0.5f, 1}, {260, 26}, {0, -16});
  // With its pivot on the top edge the bar hangs down: 26 high and 16 below the edge, it covers 16
  // to 42 units from the top of the HUD.
  bar->pivot = {0.5f, 1};
  MenuStyle::AddImage(bar, {0.1f, 0.05f, 0.06f, 0.85f}, 13)->raycastTarget = false;
  RectTransform* fill = MenuStyle::Element("Fill", bar);
  // No size of its own beyond its anchors, so the slider alone decides how far the fill reaches.
  fill->sizeDelta = {0, 0};
  MenuStyle::AddImage(fill, {0.88f, 0.22f, 0.25f, 1}, 13)->raycastTarget = false;
  auto* slider = bar->gameObject().AddComponent<Slider>();
  slider->fillRect.Reset(fill);
  // The slider is a display, not a control. Switching interaction off puts it in its disabled
  // state, whose tint is set to white below so that the red of the fill is not dimmed.
  slider->interactable = false;
  slider->colors.disabledColor = Color::white();
  RectTransform* label = MenuStyle::Element("Percent", bar);
  label->Stretch();
  Text* text = MenuStyle::AddText(label, "100%", 17, TextAnchor::MiddleCenter, kText);
  text->bold = true;
  health.healthSlider.Reset(slider);
  health.healthText.Reset(text);
}

// Full screen over everything else, so no tap reaches the world while the astronaut is dead.
void BuildDeathScreen(RectTransform& ui, HealthManager& health) {
  RectTransform* screen = MenuStyle::Element("DeathScreen", &ui);
  screen->Stretch();
  // Unlike the images of the health bar, this one is not told to ignore raycasts; that is what
  // makes it catch taps.
  MenuStyle::AddImage(screen, {0.22f, 0.02f, 0.04f, 0.78f});
  RectTransform* title = MenuStyle::Element("Title", screen);
  title->Place({0.5f, 0.5f}, {600, 60}, {0, 110});
  MenuStyle::AddLocalizedText(title, "gp_died", 40, TextAnchor::MiddleCenter, kText)->bold = true;
  // The buttons live under the interface and the manager under the "Defence" root, so either can
  // go first. The Ref lets a late click do nothing instead of reaching a destroyed manager.
  Ref<HealthManager> target(&health);
  HudButton(screen, "RespawnFreeButton", "gp_respawn_free", {0.5f, 0.5f}, {640, 56}, {0, 20},
            [target] {
              if (HealthManager* h = target.get()) h->RespawnFree();
            });
  Button* ad = HudButton(screen, "RespawnAdButton", "gp_respawn_ad", {0.5f, 0.5f}, {640, 56},
                         {0, -50}, [target] {
                           if (HealthManager* h = target.get()) h->RespawnForAd();
                         });
  // Starts hidden on its own, apart from the screen, so showing the death screen does not by
  // itself offer this button. The manager gets the object below and can switch it separately.
  ad->gameObject().SetActive(false);
  health.deathScreen.Reset(&screen->gameObject());
  health.adButton.Reset(&ad->gameObject());
  screen->gameObject().SetActive(false);
}

// Connects the save game's health slot to the current manager. With no manager alive, reading
// gives 100 and writing drops the value, so saving and loading don't depend on this part being
// built.
void FillHealthSaveHooks() {
  SaveHooks& h = SaveSystem::hooks();
  h.health.get = [] {
    return HealthManager::Instance ? HealthManager::Instance->health() : 100.0f;
  };
  h.health.set = [](float value) {
    if (HealthManager::Instance) HealthManager::Instance->SetHealth(value);
  };
}

// The red sphere's bolts fill batteries: placed ones, not a preview under the finger.
void FillBatteryHooks() {
  RedSphereMove::BatteryHooks& h = RedSphereMove::batteryHooks();
  // Searches up from the collider that was hit, since the collider may sit on a child of the
  // building. Other electrical buildings and batteries not yet initialized give nullptr, which
  // tells the caller there is nothing to fill.
  h.batteryOf = [](Collider& c) -> Component* {
    auto* b = c.GetComponentInParent<ElectricityBase>();
    return b && b->Type == ElectricityBase::ElectricityType::battery && b->IsInitialized()
               ? b
               : nullptr;
  };
  // The hook passes a plain Component, so the type has to be recovered here; anything that is not
  // an ElectricityBase is ignored.
  h.refill = [](Component& battery) {
    if (auto* b = dynamic_cast<ElectricityBase*>(&battery)) b->RefilEnergy();
  };
}

// The blueprint panel: what was unlocked, until the player closes it.
void BuildBlueprintPanel(RectTransform& ui, BlueprintManager& blueprints) {
  RectTransform* panel = MenuStyle::Element("BlueprintPanel", &ui);
  panel->Place({0.5f, 0.5f}, {340, 250}, {0, 20});
  MenuStyle::AddImage(panel, {0.06f, 0.08f, 0.14f, 0.94f}, 16);
  RectTransform* title = MenuStyle::Element("Title", panel);
  title->Place({0.5f, 1}, {320, 40}, {0, -28});
  MenuStyle::AddLocalizedText(title, "gp_blueprint_new", 24, TextAnchor::MiddleCenter, kText)
      ->bold = true;
  RectTransform* icon = MenuStyle::Element("Icon", panel);
  icon->Place({0.5f, 0.5f}, {96, 96}, {0, 18});
  Image* image = MenuStyle::AddImage(icon, Color::white(), 10);
  image->raycastTarget = false;
  RectTransform* name = MenuStyle::Element("Name", panel);
  name->Place({0.5f, 0.5f}, {320, 32}, {0, -50});
  // Text and picture start blank; the manager receives both below and fills them for the blueprint
  // being shown.
  Text* text = MenuStyle::AddText(name, "", 22, TextAnchor::MiddleCenter, kText);
  // Shared by the close button and the manager. Closing hides the panel and keeps its widgets, so
  // the same panel can be shown again.
  Ref<GameObject> group(&panel->gameObject());
  HudButton(panel, "CloseButton", "close", {0.5f, 0}, {160, 44}, {0, 14}, [group] {
    if (GameObject* g = group.get()) g->SetActive(false);
  });
  blueprints.blueprintGroup = group;
  blueprints.blueprintItemImage.Reset(image);
  blueprints.blueprintItemText.Reset(text);
  panel->gameObject().SetActive(false);
}

// The beacon mode: the name field and its three buttons.
void BuildBeaconMode(RectTransform& ui, GameObject& modesRoot) {
  RectTransform* panel = MenuStyle::Element("BeaconPanel", &ui);
  panel->Place({0.5f, 0.5f}, {560, 240}, {0, 30});
  MenuStyle::AddImage(panel, {0.06f, 0.08f, 0.14f, 0.94f}, 16);
  RectTransform* title = MenuStyle::Element("Title", panel);
  title->Place({0.5f, 1}, {520, 40}, {0, -26});
  MenuStyle::AddLocalizedText(title, "Beacon", 24, TextAnchor::MiddleCenter, kText)->bold = true;
  InputField* field = MenuStyle::MakeInput(panel, "NameField", false);
  auto* fieldRect = field->GetComponent<RectTransform>();
  fieldRect->Place({0.5f, 0.5f}, {500, 56}, {0, 18});
  // Created inactive and switched on at the end, after the name field and panel have been
  // attached.
  GameObject* modeObject = GameObject::Create("Beacon", &modesRoot.transform(), false);
  auto* mode = modeObject->AddComponent<BeaconInput>();
  mode->beaconName.Reset(field);
  mode->modeObjects.emplace_back(&panel->gameObject());
  Ref<BeaconInput> target(mode);
  // Turns a BeaconInput method into a button callback: call(&BeaconInput::Save) gives a function
  // that runs Save() if the mode still exists. The returned lambda copies target and op, because
  // it outlives this function.
  auto call = [target](void (BeaconInput::*op)()) {
    return [target, op] {
      if (BeaconInput* m = target.get()) (m->*op)();
    };
  };
  // Three buttons of 168 take 504 of the panel's 560 units; the remaining 56 make four gaps of 14.
  // A wider button or another margin means changing all three.
  HudButton(panel, "SaveButton", "gp_beacon_save", {0, 0}, {168, 46}, {14, 14},
            call(&BeaconInput::Save));
  HudButton(panel, "CheckpointButton", "gp_beacon_checkpoint", {0.5f, 0}, {168, 46}, {0, 14},
            call(&BeaconInput::SetSpawnpoint));
  HudButton(panel, "CancelButton", "cancel", {1, 0}, {168, 46}, {-14, 14},
            call(&BeaconInput::Cancel));
  panel->gameObject().SetActive(false);
  modeObject->SetActive(true);
}

void FillBuildingHooks() {
  BeaconBuilding::Hooks& beacon = BeaconBuilding::hooks();
  // The quest hook is read on each call, so it may be filled after this one. Until then the
  // current quest counts as 0.
  beacon.currentQuest = [] {
    const auto& current = SaveSystem::hooks().quests.current;
    return current ? current() : 0;
  };
  beacon.setSpawnpoint = [](const Vector3& at) {
    if (Player::Instance) Player::Instance->SetSpawnpoint(at);
  };
  beacon.open = [](BeaconBuilding& building) {
    if (!BeaconInput::Instance) return;
    // The building is handed over before the mode is selected, so the mode already knows which
    // beacon it edits when it opens.
    BeaconInput::Instance->OpenBeacon(&building);
    BaseInputMode::SelectMode(BeaconInput::Instance);
  };
  BlueprintManager::Hooks& blueprint = BlueprintManager::hooks();
  blueprint.find = [](const std::string& name) { return BuildSystem::GetBuildingByName(name); };
  blueprint.isAccessed = [](const Prefab& p) {
    return BuildSystem::Instance && BuildSystem::Instance->IsAccessedBuilding(p);
  };
  blueprint.addAccessed = [](const Prefab& p, bool notification) {
    if (BuildSystem::Instance) BuildSystem::Instance->AddAccessedBuildingObject(p, notification);
  };
  blueprint.icon = [](const Prefab& p) {
    // Icons are made on demand, so this has to run before Image is read. A prefab that is not a
    // building gives an empty picture.
    if (BuildSystem::Instance) BuildSystem::Instance->MakeMissingIcons();
    BuildingBase* b = BuildSystem::BuildingOf(p);
    return b ? b->Image : Picture{};
  };
  blueprint.localizedName = [](const Prefab& p) {
    BuildingBase* b = BuildSystem::BuildingOf(p);
    return b ? b->GetLocalizedName() : std::string();
  };
}

void BuildDefence(GameplaySceneContext& c) {
  // Must come before Templates::Get below, which looks the bar up by name.
  RegisterHealthBarTemplate();
  GameObject* root = GameObject::Create("Defence", nullptr, false);
  auto* display = root->AddComponent<HealthDisplay>();
  display->barTemplate = Templates::Get(DefencePart::kHealthBarTemplate);
  auto* health = root->AddComponent<HealthManager>();
  health->SetMaxHealth(ContentDatabase::Game().Player().maxHealth);

  // What worms bite and bolts find: the astronaut's body, the same solid capsule (on the
  // player's layer, in no tap mask) that keeps buildings off it.
  if (c.player && !c.player->transform().Find("Body")) {
    // The search for "Body" above keeps a player who already has one from getting a second
    // capsule.
    GameObject* body = GameObject::Create("Body", &c.player->transform());
    body->layer = ObjectLayers::kPlayer;
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->radius = 0.45f;
    capsule->height = 1.8f;
    // Half the height, so the capsule stands on the player's origin and reaches from 0 to 1.8.
    capsule->center = {0, 0.9f, 0};
  }
  if (c.ui) {
    // The bar belongs to the planet view and is left out if that panel is missing; the death
    // screen hangs on the interface root and is built either way.
    if (Transform* panel = c.ui->transform().Find("PlanetViewPanel"))
      if (auto* hud = panel->gameObject().GetComponent<RectTransform>())
        BuildHealthBar(*hud, *health);
    BuildDeathScreen(*c.ui, *health);
  }
  auto* blueprints = root->AddComponent<BlueprintManager>();
  if (c.ui) BuildBlueprintPanel(*c.ui, *blueprints);
  if (c.ui && c.modesRoot) BuildBeaconMode(*c.ui, *c.modesRoot);
  HealBehavior::Register();
  FillHealthSaveHooks();
  FillBatteryHooks();
  FillBuildingHooks();
  root->SetActive(true);
}

}  // namespace

void DefencePart::Register() {
  AddGameplayScenePart(kName, BuildDefence);
}

}  // namespace sv
