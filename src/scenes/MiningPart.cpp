#include "scenes/MiningPart.h"

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryScreen.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetSpawner.h"
#include "player/Player.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameplayScene.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/ServicesObjects.h"
#include "services/AudioTrigger.h"

namespace sv {
namespace {

// The planet view's own buttons look like this.
const Color kAccent{0.22f, 0.55f, 0.95f, 1.0f};
const Color kText{0.95f, 0.97f, 1.0f, 1.0f};

Ref<Button>& LiveButton() {
  static Ref<Button> button;
  return button;
}

// Buttons click the way every other button of the game does.
void ClickSound(Button& button) {
  auto* trigger = button.gameObject().AddComponent<AudioTrigger>();
  trigger->sound = Sounds::clickButton;
  button.onClick.AddListener([trigger] { trigger->Play(); });
}

Button* BuildInventoryButton(RectTransform& panel, InventoryManager& inventory) {
  RectTransform* rt = CreateUIElement(MiningPart::kInventoryButton, &panel);
  rt->Place({0, 0}, {150, 56}, {14, 14});
  rt->pivot = {0, 0};
  Image* back = rt->gameObject().AddComponent<Image>();
  back->color = kAccent;
  back->cornerRadius = 10;
  Button* button = rt->gameObject().AddComponent<Button>();
  RectTransform* labelRect = CreateUIElement("Label", rt);
  labelRect->Stretch({6, 0}, {6, 0});
  Text* label = labelRect->gameObject().AddComponent<Text>();
  label->fontSize = 18;
  label->bold = true;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = kText;
  label->gameObject().AddComponent<LocalizedText>()->key = "gp_inventory";
  Ref<InventoryManager> target(&inventory);
  button->onClick.AddListener([target] {
    if (InventoryManager* m = target.get()) m->TriggerMode();
  });
  ClickSound(*button);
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
  InventoryManager* inventory = InventoryScreen::Build(c.ui->transform(), &c.modesRoot->transform());
  if (c.player) inventory->player.Reset(&c.player->gameObject());
  if (Transform* close = c.ui->transform().Find("InventoryPanel/CloseButton"))
    if (auto* button = close->gameObject().GetComponent<Button>()) ClickSound(*button);

  Transform* panel = c.ui->transform().Find("PlanetViewPanel");
  RectTransform* panelRect = panel ? panel->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!panelRect) {
    Log::Warning("No planet-view panel: the inventory has no button");
    return;
  }
  LiveButton().Reset(BuildInventoryButton(*panelRect, *inventory));
}

}  // namespace

void MiningPart::Register() { AddGameplayScenePart(kName, BuildMining); }

Button* MiningPart::InventoryButton() { return LiveButton().get(); }

}  // namespace sv
