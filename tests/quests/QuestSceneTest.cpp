// The quests in the real gameplay scene: a new world's opening hands over to the first
// quest, a saved index comes back with its hint round the restored player, the panel waits
// for the planet view, and no state of the shipped quests can get stuck.
#include "content/ContentDatabase.h"
#include "guidance/hints/HintManager.h"
#include "input/BaseInputMode.h"
#include "input/CutsceneInput.h"
#include "inventory/InventoryManager.h"
#include "inventory/OreResource.h"
#include "persistence/SaveSystem.h"
#include "planet/Spawnable.h"
#include "platform/scene/Find.h"
#include "platform/loc/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OffscreenMarker.h"
#include "platform/ui/Text.h"
#include "quests/QuestSceneFixture.h"

namespace sv {
namespace {

class NewWorldQuestTest : public QuestSceneTest {
 protected:
  void BeforeQuestScene() override {
    auto world = WorldSelector::CreateWorld("Arrival", 4242);
    ASSERT_TRUE(world);
    WorldSelector::SetSelectedWorld(world);
    throughLoading = true;
  }
};

TEST_F(NewWorldQuestTest, TheOpeningHandsOverToTheFirstQuest) {
  ASSERT_TRUE(CutsceneInput::Instance->IsPlaying());
  EXPECT_EQ(Manager()->Displayed(), nullptr);
  CutsceneInput::Instance->SkipCutscene(true);
  RunFrames(60);
  ASSERT_TRUE(Manager()->DialogShown());
  EXPECT_EQ(Main()->selectedID, 0);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Manager()->TapInvoke();
  EXPECT_EQ(Main()->selectedID, 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Manager()->PanelOpen());
  RunFrames(12 * 60);  // the planet's first ore comes up; the permanent hint finds it
  EXPECT_FALSE(HintManager::instance->hints.empty());
  EXPECT_EQ(SaveSystem::hooks().quests.current(), 1);
}

// A world left while a story dialog was up (the app closed under it) comes back to it.
class DialogWorldQuestTest : public QuestSceneTest {
 protected:
  void BeforeQuestScene() override {
    auto world = WorldSelector::CreateWorld("Beacon", 4242);
    ASSERT_TRUE(world);
    ASSERT_TRUE(WorldSelector::SaveWorld(
        world->FolderId,
        R"({"buildingsData":[],"inventoryData":[],"blueprintData":[],"currentQuest":6,"playerHealth":100})"));
    WorldSelector::SetSelectedWorld(world);
    throughLoading = true;
  }
};

TEST_F(DialogWorldQuestTest, TheLoadingEndsUnderTheDialogWithTheClockStopped) {
  EXPECT_EQ(Main()->selectedID, 6);
  EXPECT_TRUE(Manager()->DialogShown());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Manager()->TapInvoke();
  EXPECT_EQ(Main()->selectedID, 7);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

using QuestInSceneTest = QuestSceneTest;

TEST_F(QuestInSceneTest, ASavedQuestComesBackWithItsHintRoundTheRestoredPlayer) {
  RunFrames(12 * 60);  // the planet's ore comes up
  // Beside an iron vein away from the spawn point, where the save puts the astronaut back.
  Vector3 away(0);
  for (OreResource* ore : FindObjectsOfType<OreResource>())
    if (ore->itemToCollect.Data && ore->itemToCollect.Data->Name == "IronOre" &&
        glm::distance(ore->transform().position(), player->GetPosition()) > 30.0f) {
      away = NavGraphs::Find(planet->generator->planetID)
                 ->GetNearest(ore->transform().position())
                 .point;
      break;
    }
  ASSERT_GT(glm::distance(away, player->GetPosition()), 25.0f);
  auto world = WorldSelector::CreateWorld("Resumed", 4242);
  ASSERT_TRUE(world);
  WorldSelector::SetSelectedWorld(world);
  const std::string text =
      R"({"buildingsData":[],"inventoryData":[],"blueprintData":[],"currentQuest":7,)"
      R"("playerHealth":100,"playerPosition":[")" +
      std::to_string(away.x) + R"(",")" + std::to_string(away.y) + R"(",")" +
      std::to_string(away.z) + R"("]})";
  ASSERT_TRUE(WorldSelector::SaveWorld(world->FolderId, text));
  ASSERT_TRUE(SaveSystem::LoadGame());
  EXPECT_EQ(Main()->selectedID, 7);
  EXPECT_TRUE(Manager()->RecordOf(Side())) << "the side branch starts with main quest 7";
  ASSERT_LT(glm::distance(player->GetPosition(), away), 1.0f);
  ASSERT_FALSE(HintManager::instance->hints.empty());
  for (const Ref<GameObject>& hint : HintManager::instance->hints)
    EXPECT_LT(glm::distance(hint->transform().position(), away), HintManager::kSearchRadius + 1.5f);
  EXPECT_EQ(SaveSystem::hooks().quests.current(), 7);
}

TEST_F(QuestInSceneTest, ASideBranchKeepsItsPlaceThroughASave) {
  RunFrames(60);
  auto world = WorldSelector::CreateWorld("Side", 4242);
  ASSERT_TRUE(world);
  WorldSelector::SetSelectedWorld(world);
  // A file from before side branches were kept: the branch starts at 0 with main quest 7.
  const std::string old =
      R"({"buildingsData":[],"inventoryData":[],"blueprintData":[],"currentQuest":7,)"
      R"("playerHealth":100})";
  ASSERT_TRUE(WorldSelector::SaveWorld(world->FolderId, old));
  ASSERT_TRUE(SaveSystem::LoadGame());
  ASSERT_EQ(Side()->selectedID, 0);
  MoveOn(Side());  // a med kit found
  MoveOn(Side());  // two crafted
  ASSERT_EQ(Side()->selectedID, 2);
  ASSERT_TRUE(SaveSystem::SaveGame());
  EXPECT_NE(WorldSelector::LoadWorld(world->FolderId).find(R"("questBranches":[{"id":1,"index":2}])"),
            std::string::npos);

  Side()->TakeQuest(0);
  ASSERT_TRUE(SaveSystem::LoadGame());
  EXPECT_EQ(Main()->selectedID, 7);
  EXPECT_EQ(Side()->selectedID, 2);
  ASSERT_TRUE(Manager()->RecordOf(Side()));
  EXPECT_EQ(Manager()->RecordOf(Side())->Data.actionName, Side()->questData[2].actionName);
}

TEST_F(QuestInSceneTest, ThePanelWaitsWhileAnotherModeIsSelected) {
  Main()->TakeQuest(1);
  Manager()->ShowQuestUI(false);
  InventoryManager::Instance->TriggerMode();  // the inventory screen is open
  ASSERT_FALSE(view->ModeEnabled());
  QuestManager::AddActions(1, "mine Stone");
  EXPECT_FALSE(Manager()->PanelOpen());
  InventoryManager::Instance->TriggerMode();
  ASSERT_TRUE(view->ModeEnabled());
  EXPECT_TRUE(Manager()->PanelOpen());
  RunFrames(11 * 60);
  EXPECT_FALSE(Manager()->PanelOpen());
}

// Every quest of both shipped branches can be passed by what its action names, and each
// navigation target stands where the player can walk within reach of it.
TEST_F(QuestInSceneTest, EveryStateOfTheShippedBranchesCanMoveOn) {
  const ContentDatabase& content = ContentDatabase::Game();
  for (QuestBranch* branch : {Main(), Side()}) {
    ASSERT_TRUE(branch);
    for (int i = 0; i < branch->GetQuestCount(); ++i) {
      SCOPED_TRACE("branch " + std::to_string(branch->ID) + " quest " + std::to_string(i));
      const QuestData& q = branch->questData[i];
      if (!q.IsDialog()) EXPECT_TRUE(content.ResolveAction(q.actionName)) << q.actionName;
      branch->TakeQuest(i);
      if (branch->selectedID == i) MoveOn(branch);  // held items may have passed it already
      EXPECT_GT(branch->selectedID, i);
      EXPECT_EQ(Time::timeScale(), Manager()->DialogShown() ? 0.0f : 1.0f);
    }
    EXPECT_TRUE(branch->IsFinished());
  }
  EXPECT_FALSE(Manager()->DialogShown());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(QuestInSceneTest, EveryNavigationTargetIsPlacedMarkedAndWithinReach) {
  int targets = 0;
  for (const QuestBranchDef& branch : ContentDatabase::Game().Branches())
    for (const QuestDef& q : branch.questData)
      for (const QuestEventDef& e : q.OnTaskLoaded) {
        if (e.Action != QuestEventAction::AddNavigationTo) continue;
        SCOPED_TRACE(e.Target);
        ++targets;
        GameObject* placed = PlanetManager::Instance->FindSpawnedObjectByContains(e.Target);
        ASSERT_TRUE(placed);
        EXPECT_TRUE(placed->GetComponentInChildren<OffscreenMarker>(true));
        const Vector3 at = placed->transform().position();
        Planet* on = PlanetManager::GetNearPlanet(at);
        const NavNearest ground = NavGraphs::Find(on->generator->planetID)->GetNearest(at);
        ASSERT_TRUE(ground.valid());
        EXPECT_LT(glm::distance(ground.point, at), HintManager::kArrivalDistance);
      }
  EXPECT_EQ(targets, 3);
}

// Story dialogs are three or four sentences; in every language and orientation they must fit
// their card, typed out in full.
TEST_F(QuestInSceneTest, EveryDialogTextFitsItsCardInEveryLanguage) {
  Text* label = Manager()->fullSreenDesc.get();
  ASSERT_TRUE(label);
  Manager()->fullScreen->SetActive(true);
  for (Vector2 screen : {Vector2(1280, 720), Vector2(720, 1280)}) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    RunFrames(2);
    for (const std::string& language : {"en", "de", "es", "ru"}) {
      Localization::SetLanguage(language);
      for (QuestBranch* branch : {Main(), Side()})
        for (int i = 0; i < branch->GetQuestCount(); ++i) {
          if (!branch->questData[i].IsDialog()) continue;
          const std::string key = "q" + std::to_string(branch->ID) + "u" + std::to_string(i);
          SCOPED_TRACE(language + " " + key + " at " + std::to_string(static_cast<int>(screen.x)));
          label->text = Localization::Get(key);
          Canvas::ForceUpdateCanvases();
          const float height = label->rectTransform().rect().height;
          ASSERT_GE(label->Lines().size(), 2u) << "the card wraps its text";
          EXPECT_LE(label->Lines().size() * label->fontSize * label->lineSpacing, height);
        }
    }
  }
  Localization::SetLanguage("en");
}

}  // namespace
}  // namespace sv
