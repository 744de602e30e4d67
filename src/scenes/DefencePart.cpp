#include "scenes/DefencePart.h"

#include "buildings/ElectricityBase.h"
#include "content/ContentDatabase.h"
#include "enemies/RedSphereMove.h"
#include "menu/MenuStyle.h"
#include "persistence/SaveSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

void RegisterHealthBarTemplate() {
  if (Templates::Has(DefencePart::kHealthBarTemplate)) return;
  auto back = Unlit({0.08f, 0.08f, 0.1f, 1});
  auto fill = Unlit(Color::white());
  Templates::Register(DefencePart::kHealthBarTemplate, [back, fill](GameObject& root) {
    auto* unit = root.AddComponent<HealthDisplayUnit>();
    auto line = [&root](const char* name, const std::shared_ptr<Material>& material, float width) {
      GameObject* go = GameObject::Create(name, &root.transform());
      auto* l = go->AddComponent<LineRenderer>();
      l->startWidth = l->endWidth = width;
      l->SetSharedMaterial(material);
      return l;
    };
    unit->back.Reset(line("Back", back, 0.3f));
    unit->fill.Reset(line("Fill", fill, 0.2f));
  });
}

// The bar and percentage, top centre.
void BuildHealthBar(RectTransform& hud, HealthManager& health) {
  RectTransform* bar = MenuStyle::Element("HealthBar", &hud);
  bar->Place({0.5f, 1}, {260, 26}, {0, -16});
  bar->pivot = {0.5f, 1};
  MenuStyle::AddImage(bar, {0.1f, 0.05f, 0.06f, 0.85f}, 13)->raycastTarget = false;
  RectTransform* fill = MenuStyle::Element("Fill", bar);
  fill->sizeDelta = {0, 0};
  MenuStyle::AddImage(fill, {0.88f, 0.22f, 0.25f, 1}, 13)->raycastTarget = false;
  auto* slider = bar->gameObject().AddComponent<Slider>();
  slider->fillRect.Reset(fill);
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
  MenuStyle::AddImage(screen, {0.22f, 0.02f, 0.04f, 0.78f});
  RectTransform* title = MenuStyle::Element("Title", screen);
  title->Place({0.5f, 0.5f}, {600, 60}, {0, 110});
  MenuStyle::AddLocalizedText(title, "gp_died", 40, TextAnchor::MiddleCenter, kText)->bold = true;
  Ref<HealthManager> target(&health);
  HudButton(screen, "RespawnFreeButton", "gp_respawn_free", {0.5f, 0.5f}, {640, 56}, {0, 20},
            [target] {
              if (HealthManager* h = target.get()) h->RespawnFree();
            });
  Button* ad = HudButton(screen, "RespawnAdButton", "gp_respawn_ad", {0.5f, 0.5f}, {640, 56},
                         {0, -50}, [target] {
                           if (HealthManager* h = target.get()) h->RespawnForAd();
                         });
  ad->gameObject().SetActive(false);
  health.deathScreen.Reset(&screen->gameObject());
  health.adButton.Reset(&ad->gameObject());
  screen->gameObject().SetActive(false);
}

void FillHealthSaveHooks() {
  SaveHooks& h = SaveSystem::hooks();
  h.health.get = [] { return HealthManager::Instance ? HealthManager::Instance->health() : 100.0f; };
  h.health.set = [](float value) {
    if (HealthManager::Instance) HealthManager::Instance->SetHealth(value);
  };
}

// The red sphere's bolts fill batteries: placed ones, not a preview under the finger.
void FillBatteryHooks() {
  RedSphereMove::BatteryHooks& h = RedSphereMove::batteryHooks();
  h.batteryOf = [](Collider& c) -> Component* {
    auto* b = c.GetComponentInParent<ElectricityBase>();
    return b && b->Type == ElectricityBase::ElectricityType::battery && b->IsInitialized() ? b : nullptr;
  };
  h.refill = [](Component& battery) {
    if (auto* b = dynamic_cast<ElectricityBase*>(&battery)) b->RefilEnergy();
  };
}

void BuildDefence(GameplaySceneContext& c) {
  RegisterHealthBarTemplate();
  GameObject* root = GameObject::Create("Defence", nullptr, false);
  auto* display = root->AddComponent<HealthDisplay>();
  display->barTemplate = Templates::Get(DefencePart::kHealthBarTemplate);
  auto* health = root->AddComponent<HealthManager>();
  health->SetMaxHealth(ContentDatabase::Game().Player().maxHealth);

  if (c.player) {
    // What worms bite and bolts find: the astronaut's body.
    GameObject& body = c.player->gameObject();
    auto* capsule = body.AddComponent<CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    // A trigger: a volume to be found and bitten, never an obstacle to placing buildings.
    capsule->isTrigger = true;
  }
  if (c.ui) {
    if (Transform* panel = c.ui->transform().Find("PlanetViewPanel"))
      if (auto* hud = panel->gameObject().GetComponent<RectTransform>()) BuildHealthBar(*hud, *health);
    BuildDeathScreen(*c.ui, *health);
  }
  FillHealthSaveHooks();
  FillBatteryHooks();
  root->SetActive(true);
}

}  // namespace

void DefencePart::Register() { AddGameplayScenePart(kName, BuildDefence); }

}  // namespace sv
