/*
 * Builds the quest side of the gameplay scene from the content and ties it to the save game. Quest
 * definitions become QuestData held by branches, and their content events become listeners that
 * reach the hint manager or the build system when they fire. The quest manager is created switched
 * off, given its dialog, panel and button, and switched on before the branches are built. The save
 * hooks come last and look up the manager and branches at each call, so they cope with either
 * being gone.
 */
#include "scenes/QuestsPart.h"

#include "buildings/BuildSystem.h"
#include "content/ContentDatabase.h"
#include "guidance/hints/Hint.h"
#include "guidance/hints/HintManager.h"
#include "input/CutsceneInput.h"
#include "inventory/BlueprintManager.h"
#include "inventory/InventoryItem.h"
#include "menu/MenuStyle.h"
#include "persistence/SaveSystem.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/OffscreenIndicator.h"
#include "platform/ui/OffscreenMarker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFeedbacks.h"
#include "player/Player.h"
#include "quests/QuestBranch.h"
#include "quests/QuestManager.h"
#include "scenes/GameplayScene.h"

namespace sv {
namespace {

using namespace MenuStyle;

constexpr int kDialogOrder = 50;  // over the gameplay interface, under the message dialog
const Color kPanelColor{0.05f, 0.07f, 0.13f, 0.88f};
const Color kHeaderColor{1.0f, 0.78f, 0.32f, 1.0f};
const Color kHintColor{1.0f, 0.86f, 0.25f, 1.0f};

// Scene events ------------------------------------------------------------------------------

// A quest that asks for a building unlocks its blueprint, so the building menu offers it at
// once. Taken again on loading, it finds the blueprint unlocked and changes nothing.
void UnlockBlueprint(const std::string& name) {
  if (!BuildSystem::Instance) {
    Log::Info("No building system: the blueprint of " + name + " waits");
    return;
  }
  const Prefab building = BuildSystem::GetBuildingByName(name);
  if (!building) {
    Log::Warning("A quest unlocks an unknown building: " + name);
    return;
  }
  // The blueprint panel shows what was unlocked, with its chime (it unlocks it too).
  if (BlueprintManager::Instance) {
    BlueprintManager::Instance->UnlockItem(building);
    return;
  }
  // The check keeps a quest that is taken again on loading from adding the same building twice.
  if (!BuildSystem::Instance->IsAccessedBuilding(building))
    BuildSystem::Instance->AddAccessedBuildingObject(building, true);
}

// Turns content entries into listeners. Each listener keeps its own copy of the target name and
// looks up the managers and the item only when the event fires, so binding does not depend on what
// exists yet, and a hint without a hint manager is dropped quietly.
void BindEvents(Event<>& event, const std::vector<QuestEventDef>& defs) {
  for (const QuestEventDef& e : defs) {
    const std::string target = e.Target;
    switch (e.Action) {
      case QuestEventAction::UnlockItem:
        event.AddListener([target] { UnlockBlueprint(target); });
        break;
      case QuestEventAction::AddNavigationTo:
        event.AddListener([target] {
          if (HintManager::instance) HintManager::instance->AddNavigationTo(target);
        });
        break;
      case QuestEventAction::ShowHitPermanent:
        event.AddListener([target] {
          if (HintManager::instance)
            HintManager::instance->ShowHitPermanent(ItemCatalogue::GetItemByName(target));
        });
        break;
    }
  }
}

// Resolves item names to catalogue entries, so the catalogue must be loaded first. A skip item
// with an unknown name is logged and leaves Data null, while its Count is still set; the quest
// itself is kept.
QuestData ToQuestData(const QuestDef& def) {
  QuestData q;
  q.actionName = def.actionName;
  q.Description = def.Description;
  q.questType = def.questType;
  q.NeedActions = def.NeedActions;
  if (def.SkipOnHaveItems) {
    q.SkipOnHaveItems.Data = ItemCatalogue::GetItemByName(def.SkipOnHaveItems->Data);
    q.SkipOnHaveItems.Count = def.SkipOnHaveItems->Count;
    if (!q.SkipOnHaveItems.Data)
      Log::Warning("Quest skip item not in the catalogue: " + def.SkipOnHaveItems->Data);
  }
  BindEvents(q.OnTaskLoaded, def.OnTaskLoaded);
  BindEvents(q.OnCompleted, def.OnCompleted);
  return q;
}

void BuildBranches(const ContentDatabase& content) {
  // The root stays off until every branch has its ID, settings and full quest list, so no branch
  // goes live half filled.
  GameObject* root = GameObject::Create("QuestBranches", nullptr, false);
  for (const QuestBranchDef& def : content.Branches()) {
    GameObject* go =
        GameObject::Create("QuestBranch " + std::to_string(def.ID), &root->transform());
    auto* branch = go->AddComponent<QuestBranch>();
    branch->ID = def.ID;
    branch->Header = def.Header;
    branch->AdPerQuest = def.AdPerQuest;
    branch->StartWithMainQuest = def.StartWithMainQuest;
    for (const QuestDef& q : def.questData) branch->questData.push_back(ToQuestData(q));
  }
  root->SetActive(true);
}

// Hints and pointers ------------------------------------------------------------------------

void RegisterHintTemplate() {
  Templates::Register(QuestsPart::kHintTemplate, [](GameObject& root) {
    auto* marker = root.AddComponent<OffscreenMarker>();
    marker->color = kHintColor;
    root.AddComponent<Hint>()->marker.Reset(marker);
  });
}

// The template is registered before the manager asks for it by name. A recipe whose product is not
// in the catalogue is left out, but its station is still listed, if need be with no products.
void BuildHints(const ContentDatabase& content) {
  RegisterHintTemplate();
  GameObject* go = GameObject::Create("HintManager", nullptr, false);
  auto* hints = go->AddComponent<HintManager>();
  hints->hintTemplate = Templates::Get(QuestsPart::kHintTemplate);
  for (const StationRecipesDef& station : content.Stations()) {
    HintManager::CraftBuilding b;
    b.Name = station.Building;
    for (const RecipeDef& r : station.itemsToCraft)
      if (const InventoryItem* item = ItemCatalogue::GetItemByName(r.Data))
        b.products.push_back(item);
    hints->craftBuildings.push_back(std::move(b));
  }
  go->SetActive(true);
}

// Without a player the pointers are still built; only the object they measure distance from stays
// unset.
void BuildPointers(RectTransform& hud, Player* player) {
  RectTransform* layer = CreateUIElement("OffscreenIndicator", &hud);
  layer->Stretch();
  // Under the buttons: a pointer at the edge never hides a control.
  layer->transform().SetAsFirstSibling();
  auto* indicator = layer->gameObject().AddComponent<OffscreenIndicator>();
  if (player) indicator->distanceFrom.Reset(&player->gameObject());
}

// Quest display -----------------------------------------------------------------------------

FeedbackPlayer* Fade(GameObject& panel, CanvasGroup* group, float from, float to, bool hideAtEnd,
                     const std::string& name) {
  auto* effect = panel.AddComponent<FeedbackPlayer>();
  effect->playerName = name;
  effect->unscaledTime = true;  // also under a story dialog, which stops the clock
  auto* fade = effect->Add<FadeFeedback>();
  fade->target = UIFeedbacks::Alpha(*group);
  fade->from = from;
  fade->to = to;
  fade->duration = 0.3f;
  if (hideAtEnd) {
    auto* hide = effect->Add<SetActiveFeedback>();
    hide->target.Reset(&panel);
    hide->active = false;
    // Equal to the fade's duration, so the panel goes off only once it has faded out. Change both
    // together, or the fade is cut short or an invisible panel lingers.
    hide->delay = 0.3f;
  }
  return effect;
}

void BuildPanel(RectTransform& hud, QuestManager& manager) {
  RectTransform* panel = CreateUIElement("QuestPanel", &hud, false);
  panel->anchorMin = panel->anchorMax = panel->pivot = {0, 1};
  panel->sizeDelta = {330, 92};
  // The quest button starts at 14 and is 56 wide, so it ends at 70 and leaves a gap of 14 before
  // the panel.
  panel->anchoredPosition = {84, -84};  // beside the quest button, under the toasts
  AddImage(panel, kPanelColor, 12)->raycastTarget = false;
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  // With the image's raycastTarget off as well, the panel is display only and taps on it reach
  // what lies beneath.
  group->blocksRaycasts = false;
  RectTransform* header = Element("Header", panel);
  header->anchorMin = {0, 1};
  header->anchorMax = {1, 1};
  header->pivot = {0.5f, 1};
  // The anchors span the panel's width, so -24 makes the header 330 - 24 = 306 wide, 12 in from
  // each side like the text below.
  header->sizeDelta = {-24, 26};
  header->anchoredPosition = {0, -8};
  Text* title = AddText(header, "", 17, TextAnchor::MiddleLeft, kHeaderColor);
  title->bold = true;
  RectTransform* desc = Element("Text", panel);
  // The header takes 8 + 26 = 34 from the top, so an inset of 36 starts the text just under it.
  desc->Stretch({12, 8}, {12, 36});
  Text* text = AddText(desc, "", 17, TextAnchor::UpperLeft, kTextLight);
  text->wrap = true;
  manager.taskObject.Reset(&panel->gameObject());
  manager.taskHeader.Reset(title);
  manager.taskDesc.Reset(text);
  // Both effects sit on the panel object and drive the same CanvasGroup; their names tell them
  // apart.
  manager.taskObjectCloseAnim.Reset(Fade(panel->gameObject(), group, 1, 0, true, "close"));
  manager.taskObjectOpenAnim.Reset(Fade(panel->gameObject(), group, 0, 1, false, "open"));
}

void BuildQuestButton(RectTransform& hud, QuestManager& manager) {
  // The callback holds a Ref and checks it on each tap, so a tap after the manager is gone does
  // nothing.
  Ref<QuestManager> target(&manager);
  Button* button = HudButton(
      &hud, "QuestButton", "", {0, 1}, {56, 56}, {14, -84},
      [target] {
        if (QuestManager* m = target.get()) m->OnQuestButton();
      },
      "!");
  // Starts hidden; the manager gets the object below and can show it.
  button->gameObject().SetActive(false);
  manager.questButton.Reset(&button->gameObject());
}

// Lives on its own canvas, so it is built even when the scene has no planet-view panel to hold the
// other quest displays.
void BuildFullscreen(QuestManager& manager) {
  Canvas* canvas = CreateCanvas("QuestDialog", kDialogOrder);
  RectTransform* screen = Element("FullScreen", &canvas->rectTransform());
  screen->Stretch();
  AddImage(screen, {0.02f, 0.03f, 0.07f, 0.94f});
  Ref<QuestManager> target(&manager);
  // The whole screen is the control: a tap anywhere goes on.
  screen->gameObject().AddComponent<Button>()->onClick.AddListener([target] {
    if (QuestManager* m = target.get()) m->TapInvoke();
  });
  RectTransform* card = Element("Card", screen);
  card->anchorMin = {0.12f, 0.2f};
  card->anchorMax = {0.88f, 0.8f};
  // The anchors alone size the card: 76% of the screen's width and 60% of its height. Its bottom
  // edge at 20% leaves room for the tap hint between 8% and 16%.
  card->sizeDelta = {0, 0};
  // The card and its accent let taps through to the full-screen button behind them.
  AddImage(card, kCard, 24)->raycastTarget = false;
  RectTransform* accent = Element("Accent", card);
  accent->anchorMin = {0, 0};
  accent->anchorMax = {0, 1};
  accent->pivot = {0, 0.5f};
  accent->sizeDelta = {8, -48};
  accent->anchoredPosition = {20, 0};
  AddImage(accent, kPrimary, 4)->raycastTarget = false;
  RectTransform* body = Element("Text", card);
  // The accent bar runs from 20 to 28, so a left inset of 56 keeps the text 28 clear of it.
  body->Stretch({56, 32}, {48, 40});
  // Top-aligned at a fixed size: lines that are still being typed never move the ones above.
  Text* text = AddText(body, "", 30, TextAnchor::UpperLeft, kTextLight);
  text->wrap = true;
  RectTransform* tap = Element("TapHint", screen);
  tap->anchorMin = {0, 0.08f};
  tap->anchorMax = {1, 0.16f};
  tap->sizeDelta = {0, 0};
  AddLocalizedText(tap, "qtap", 26, TextAnchor::MiddleCenter, kTextDim);
  screen->gameObject().SetActive(false);
  manager.fullScreen.Reset(&screen->gameObject());
  manager.fullSreenDesc.Reset(text);
}

// The save game keeps the main branch's index and those of the side branches under way; the
// quests taken while it loads wait with their events until the player has been placed.
void BindSaveHooks() {
  SaveHooks::Quests& hooks = SaveSystem::hooks().quests;
  // The last index seen stands in once the branches are gone (the scene being torn down):
  // 0 would send the world back to its opening.
  static int32_t lastKnown = 0;
  // The static outlives the scene, so it is cleared on each build; otherwise the index of the
  // world played before could be reported for the next one.
  lastKnown = 0;
  hooks.current = [] {
    if (QuestBranch* main = QuestBranch::Find(0)) lastKnown = main->selectedID;
    return lastKnown;
  };
  // The order matters: deferral goes on before TakeQuest, so the quest's loaded events are held
  // until placed turns it off. The index is noted first, so loading index 5 makes current return 5
  // even when no main branch exists.
  hooks.take = [](int32_t id) {
    lastKnown = id;
    if (QuestManager::instance) QuestManager::instance->SetDeferTaskEvents(true);
    if (QuestBranch* main = QuestBranch::Find(0)) main->TakeQuest(id);
  };
  hooks.placed = [] {
    if (QuestManager::instance) QuestManager::instance->SetDeferTaskEvents(false);
  };
  // Branch 0 is the main one and goes through current and take, so it is left out here. Side
  // branches that have not started are not saved.
  hooks.sideBranches = [] {
    std::vector<QuestBranchData> side;
    for (const auto& [id, branch] : QuestBranch::Branches())
      if (id != 0 && branch->IsStarted()) side.push_back({id, branch->selectedID});
    return side;
  };
  // Entries for branch 0 or for a branch the content no longer has are skipped. This hook does not
  // turn deferral on itself; events wait only if it runs between take and placed.
  hooks.takeSideBranches = [](const std::vector<QuestBranchData>& side) {
    for (const QuestBranchData& saved : side)
      if (QuestBranch* branch = saved.id != 0 ? QuestBranch::Find(saved.id) : nullptr)
        branch->TakeQuest(saved.index);
  };
}

void BuildQuests(GameplaySceneContext& c) {
  const ContentDatabase& content = ContentDatabase::Game();
  // Hints and quests both look items up by name, so the catalogue comes first. It is loaded only
  // when empty, so it does not matter whether another part got there before.
  if (ItemCatalogue::Items().empty()) ItemCatalogue::Load(content.Items());
  BuildHints(content);

  GameObject* go = GameObject::Create("QuestManager", nullptr, false);
  auto* manager = go->AddComponent<QuestManager>();
  BuildFullscreen(*manager);
  Transform* hudObject = c.ui ? c.ui->transform().Find("PlanetViewPanel") : nullptr;
  // Without this panel the pointers, quest panel and quest button are missing, but the dialog, the
  // branches and the save hooks still work.
  RectTransform* hud = hudObject ? hudObject->gameObject().GetComponent<RectTransform>() : nullptr;
  if (hud) {
    BuildPointers(*hud, c.player);
    BuildPanel(*hud, *manager);
    BuildQuestButton(*hud, *manager);
  } else {
    Log::Warning("No planet-view panel: quests have no panel");
  }
  go->SetActive(true);
  BuildBranches(content);
  BindSaveHooks();

  // A new world's opening ends with the first quest.
  auto* cutscene = c.modesRoot ? c.modesRoot->GetComponentInChildren<CutsceneInput>(true) : nullptr;
  if (cutscene)
    cutscene->onCutsceneEnded.AddListener([] {
      QuestBranch* main = QuestBranch::Find(0);
      // Takes the first quest only when the main branch has no record and still stands at 0. A
      // save at index 3 fails the index test, and a quest 0 already taken has a record, so neither
      // is started over.
      if (main && QuestManager::instance && !QuestManager::instance->RecordOf(main) &&
          main->selectedID == 0)
        main->TakeQuest(0);
    });
}

}  // namespace

// Only files the builder under the part's name; the quest objects are made when the gameplay scene
// builds its parts.
void QuestsPart::Register() {
  AddGameplayScenePart(kName, BuildQuests);
}

}  // namespace sv
