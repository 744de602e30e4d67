#include "scenes/MiningPart.h"

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryScreen.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetSpawner.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "scenes/GameplayScene.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/ServicesObjects.h"

namespace sv {
namespace {

Ref<Button>& LiveButton() {
  static Ref<Button> button;
  return button;
}

Button* BuildInventoryButton(RectTransform& panel, InventoryManager& inventory) {
  Ref<InventoryManager> target(&inventory);
  Button* button = HudButton(&panel, MiningPart::kInventoryButton, "gp_inventory", {0, 0},
                             {150, 56}, {14, 14}, [target] {
                               if (InventoryManager* m = target.get()) m->TriggerMode();
                             });
  return button;
}

bool TemplatesRegistered(const ContentDatabase& content) {
  for (const SpawnableDef& def : content.Spawnables())
    if (!Templates::Has(def.ID)) return false;
  for (const ItemDef& item : content.Items())
    if (!item.Image.empty() && !Templates::Has(item.Image)) return false;
  return true;
}

const PlanetDef* DefOf(const Planet& planet, const ContentDatabase& content) {
  for (const PlanetDef& def : content.Planets())
    if (def.planetName == planet.planetName) return &def;
  return nullptr;
}

void BuildMining(GameplaySceneContext& c) {
  const ContentDatabase& content = ContentDatabase::Game();
  // Entries are held by pointer (stacks, ore yields), so one catalogue serves the whole run.
  if (ItemCatalogue::Items().empty()) ItemCatalogue::Load(content.Items());
  // Before any planet generates: generation places templates and the spawner copies them.
  // Once per run: every entry would otherwise rebuild every model.
  if (!TemplatesRegistered(content)) RegisterObjectTemplates(content);
  RegisterItemIcons(content);
  if (PlanetManager::Instance)
    for (Planet* planet : PlanetManager::Instance->planets) {
      if (!planet) continue;
      if (const PlanetDef* def = DefOf(*planet, content))
        AddPlanetSpawner(planet->gameObject(), *def);
      else
        Log::Warning("No content for planet " + planet->planetName + ": it is not stocked");
    }
  // Entered from the menu the service objects have the sound; a scene started on its own
  // makes it here.
  BuildAudioManager();

  if (!c.ui || !c.modesRoot) return;
  InventoryManager* inventory =
      InventoryScreen::Build(c.ui->transform(), &c.modesRoot->transform());
  if (c.player) inventory->player.Reset(&c.player->gameObject());
  // Right over the touch field, under everything else: the pause screen dims and covers the
  // notices, and the mining ring and the HUD stay readable over them.
  if (Transform* notes = c.ui->transform().Find("ItemNotifications")) notes->SetSiblingIndex(1);

  Transform* panel = c.ui->transform().Find("PlanetViewPanel");
  RectTransform* panelRect = panel ? panel->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!panelRect) {
    Log::Warning("No planet-view panel: the inventory has no button");
    return;
  }
  LiveButton().Reset(BuildInventoryButton(*panelRect, *inventory));
}

}  // namespace

void MiningPart::Register() {
  AddGameplayScenePart(kName, BuildMining);
}

Button* MiningPart::InventoryButton() {
  return LiveButton().get();
}

}  // namespace sv
