#pragma once

#include "player/GameplayFixture.h"
#include "quests/QuestBranch.h"
#include "quests/QuestManager.h"
#include "scenes/MiningPart.h"
#include "scenes/QuestsPart.h"

namespace sv {

// The real gameplay scene with the inventory and the quests in it, as the game builds it.
class QuestSceneTest : public GameplayTest {
 protected:
  void BeforeScene() override {
    MiningPart::Register();
    QuestsPart::Register();
    BeforeQuestScene();
  }
  void TearDown() override {
    AddGameplayScenePart(QuestsPart::kName, nullptr);
    AddGameplayScenePart(MiningPart::kName, nullptr);
    GameplayTest::TearDown();
  }
  virtual void BeforeQuestScene() {}

  static QuestBranch* Main() { return QuestBranch::Find(0); }
  static QuestBranch* Side() { return QuestBranch::Find(1); }
  static QuestManager* Manager() { return QuestManager::instance; }
  // Completes the current quest of `branch` the way the player would: a tap on a dialog,
  // the reports of its action for a task.
  static void MoveOn(QuestBranch* branch) {
    QuestManager::QuestTempData* r = Manager()->RecordOf(branch);
    if (!r) return;
    if (r->Data.IsDialog()) {
      Manager()->selectedBranch = 0;
      for (size_t i = 0; i < Manager()->currentQuests.size(); ++i)
        if (Manager()->currentQuests[i].get() == r) Manager()->selectedBranch = static_cast<int>(i);
      Manager()->TapInvoke();
    } else {
      QuestManager::AddActions(std::max(1, r->Data.NeedActions - r->Actions), r->Data.actionName);
    }
  }
};

}  // namespace sv
