// The quest engine on a plain manager: what an action matches, how held items change the
// need, how branches move, finish and show ads, and the analytics and sound of a new quest.
#include "core/QuestActions.h"
#include "platform/log/Log.h"
#include "quests/QuestFixture.h"

namespace sv {
namespace {

using QuestEngineTest = QuestTest;

// Three actions are reported against a need of ten, so 3 means the name matched and 0 that it did
// not. "mine iro" and "mine ironore" show that the whole name has to match, not just its
// beginning.
TEST_F(QuestEngineTest, ActionNamesMatchWithoutSpacesOrCase) {
  struct Case {
    const char* reported;
    int expected;
  };
  const Case cases[] = {{"Mine Iron", 3},    {"mineiron", 3}, {"MINE IRON", 3},
                        {" mine\tiron ", 3}, {"mine iro", 0}, {"mine ironore", 0},
                        {"craft iron", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    QuestBranch* b = Branch(0, {Task("mineiron", 10)});
    b->TakeQuest(0);
    // With the panel closed beforehand, finding it open later can only come from the report, so it
    // doubles as a check of the match.
    manager->ShowQuestUI(false);
    RunFrames(30);  // the close effect ends
    ASSERT_FALSE(PanelShown());
    QuestActions::AddActions(3, c.reported);  // through the hook, as subsystems report
    EXPECT_EQ(Actions(b), c.expected);
    EXPECT_EQ(PanelShown(), c.expected > 0);
    Destroy(&b->gameObject());
    RunFrames(1);
    // The manager's record outlives the destroyed branch, so it is dropped by hand before the next
    // case builds another branch with ID 0.
    manager->currentQuests.clear();
  }
}

// The need taken is NeedActions minus the held count: 10 with 4 held leaves 6, and 9 held leaves
// 1. No case holds the full 10, since that would complete the quest at once.
TEST_F(QuestEngineTest, HeldItemsLowerTheNeedWhenTaken) {
  struct Case {
    int held;
    int expectedNeed;
  };
  for (const Case c : {Case{0, 10}, Case{4, 6}, Case{9, 1}}) {
    SCOPED_TRACE(c.held);
    inventory->InventoryData.clear();
    if (c.held) Give("Stone", c.held);
    QuestBranch* b = Branch(0, {Task("mine Stone", 10, "Stone", 10), Task("mine Stone", 10)});
    b->TakeQuest(0);
    EXPECT_EQ(Need(b), c.expectedNeed);
    EXPECT_EQ(b->questData[0].NeedActions, 10) << "the branch's own list is never changed";
    Destroy(&b->gameObject());
    RunFrames(1);
    manager->currentQuests.clear();
  }
}

// Twelve reported against a need of ten completes the first quest and drops the surplus two. The
// second quest has the same action on purpose: a carry-over would show up as 2 instead of 0.
TEST_F(QuestEngineTest, ReportsBeyondTheNeedCompleteOnceAndAreNotCarriedOver) {
  QuestBranch* b =
      Branch(0, {Task("mine Stone", 10), Task("mine Stone", 10), Task("build Drill", 1)});
  b->TakeQuest(0);
  QuestActions::AddActions(12, "mine Stone");
  EXPECT_EQ(b->selectedID, 1);
  EXPECT_EQ(Actions(b), 0);
  QuestActions::AddActions(4, "mine Stone");
  EXPECT_EQ(Actions(b), 4);
  RunFrames(1);
  EXPECT_EQ(manager->taskDesc->text, "Mine stone: 4/10");
  EXPECT_EQ(manager->taskHeader->text, "The way home");
}

// The skip count (8) is higher than the need (5), so 6 held stones use up the need without
// completing the quest. From then on only the held count can finish it.
TEST_F(QuestEngineTest, ANeedMetByHeldItemsIgnoresActionsAndCompletesWhenTheItemsAreHeld) {
  Give("Stone", 6);
  QuestBranch* b = Branch(0, {Task("mine Stone", 5, "Stone", 8), Task("build Drill", 1)});
  b->TakeQuest(0);
  // This is 5 - 6. Need() also gives -1 when there is no record, but Actions() returning 0 below
  // proves that the record exists.
  EXPECT_EQ(Need(b), -1);
  QuestActions::AddActions(3, "mine Stone");
  EXPECT_EQ(Actions(b), 0);
  EXPECT_EQ(b->selectedID, 0);
  Give("Stone", 2);  // 8 held now
  RunFrames(1);
  EXPECT_EQ(b->selectedID, 1);
}

// The action is a craft, so a report of mining cannot match it; only the six held pieces can
// complete the quest.
TEST_F(QuestEngineTest, MinedItemsCompleteAQuestOnceTheyAreInTheInventory) {
  // The inventory reports "mine" before it adds the stack; the held count still counts.
  QuestBranch* b =
      Branch(0, {Task("craft CopperWire", 6, "CopperWire", 6), Task("build Drill", 1)});
  b->TakeQuest(0);
  inventory->AddItem(InventoryItemData(Item("CopperWire"), 6), true);
  RunFrames(1);
  EXPECT_EQ(b->selectedID, 1);
}

// An interstitial is due when the number of completed quests is a multiple of AdPerQuest: 3 gives
// 3, 6 and 9. Zero and negative values turn the ads off. With 1, the tenth quest, which ends the
// branch, shows one too.
TEST_F(QuestEngineTest, InterstitialsComeEveryAdPerQuestQuests) {
  struct Case {
    int adPerQuest;
    std::vector<int> expected;
  };
  for (const Case& c :
       {Case{3, {3, 6, 9}}, Case{-1, {}}, Case{0, {}}, Case{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
    SCOPED_TRACE(c.adPerQuest);
    std::vector<QuestRow> rows(10, Task("build Drill", 1));
    QuestBranch* b = Branch(0, rows, c.adPerQuest);
    b->TakeQuest(0);
    std::vector<int> shown;
    for (int i = 1; i <= 10; ++i) {
      // Hiding the wait group and zeroing the timer before each report keeps the previous ad from
      // being counted again or holding back the next one.
      ads->waitAdsGroup->SetActive(false);
      ads->interstitialTimer = 0;
      QuestActions::AddActions(1, "build Drill");
      ASSERT_EQ(b->selectedID, i);
      if (ads->waitAdsGroup->activeSelf()) shown.push_back(i);
    }
    EXPECT_EQ(shown, c.expected);
    Destroy(&b->gameObject());
    RunFrames(1);
    manager->currentQuests.clear();
  }
}

// A selectedID equal to the number of quests means finished, here 2. Neither a late report nor a
// direct NextQuest() may push it past that.
TEST_F(QuestEngineTest, AFinishedBranchStaysFinishedAndHidesItsDisplay) {
  QuestBranch* b = Branch(0, {Task("build Drill", 1), Task("build Beacon", 1)});
  b->TakeQuest(0);
  EXPECT_TRUE(button->activeSelf());
  QuestActions::AddActions(1, "build Drill");
  QuestActions::AddActions(1, "build Beacon");
  EXPECT_EQ(b->selectedID, 2);
  EXPECT_FALSE(button->activeSelf());
  RunFrames(30);
  EXPECT_FALSE(PanelShown());
  QuestActions::AddActions(1, "build Beacon");
  b->NextQuest();
  EXPECT_EQ(b->selectedID, 2);
}

// The valid range is 0 to the quest count, inclusive. With two quests -4 becomes 0 and 57 becomes
// 2, each with a log line, while a saved 2 is simply a finished branch: it logs nothing and gets
// no record.
TEST_F(QuestEngineTest, SavedIndicesOutOfRangeAreReadAsTheNearestValidOne) {
  struct Case {
    int saved;
    int expected;
    bool taken;
  };
  for (const Case c :
       {Case{-4, 0, true}, Case{1, 1, true}, Case{2, 2, false}, Case{57, 2, false}}) {
    SCOPED_TRACE(c.saved);
    LogCapture log;
    QuestBranch* b = Branch(0, {Task("build Drill", 1), Task("build Beacon", 1)});
    b->TakeQuest(c.saved);
    EXPECT_EQ(b->selectedID, c.expected);
    EXPECT_EQ(Record(b) != nullptr, c.taken);
    EXPECT_EQ(log.Contains("out of range"), c.saved != c.expected);
    Destroy(&b->gameObject());
    RunFrames(1);
    manager->currentQuests.clear();
  }
}

TEST_F(QuestEngineTest, ANewQuestSendsTheGameplayEventAfterActivationAndPlaysItsCue) {
  QuestBranch* b =
      Branch(0, {Task("build Drill", 1), Task("build Beacon", 1), Task("build Ship", 1)});
  b->TakeQuest(0);
  EXPECT_TRUE(Playing(Sounds::newQuest));
  // The capture starts after the first quest is taken, so it covers only the moves that follow.
  LogCapture log;
  QuestActions::AddActions(1, "build Drill");
  EXPECT_FALSE(log.Contains("SEND EVENT")) << "no event before activation";
  AnalyticsActivator::Activate();
  QuestActions::AddActions(1, "build Beacon");
  EXPECT_TRUE(log.Has("SEND EVENT Gameplay Quest 2"));
  ASSERT_FALSE(AnalyticsSink::GetInstance().lines().empty());
  const std::string& line = AnalyticsSink::GetInstance().lines().back();
  EXPECT_NE(line.find("Gameplay"), std::string::npos);
  // The parameters are a JSON string inside a JSON line, so their quotes are stored with
  // backslashes: the text looked for is {\"Quest\": \"2\"}, with the index itself as a string.
  EXPECT_NE(line.find("{\\\"Quest\\\": \\\"2\\\"}"), std::string::npos) << line;
}

TEST_F(QuestEngineTest, EventsOfQuestsTakenWhileLoadingWaitForThePlayer) {
  int loaded = 0;
  QuestBranch* b = Branch(0, {Task("build Drill", 1), Task("build Beacon", 1, "Stone", 3)});
  // Both quests share one counter, so an event from either of them would show in the totals below.
  for (QuestData& q : b->questData) q.OnTaskLoaded.AddListener([&loaded] { ++loaded; });
  manager->SetDeferTaskEvents(true);
  b->TakeQuest(0);
  EXPECT_EQ(loaded, 0);
  // Ending the deferral runs the waiting event of the quest that is still open, exactly once.
  manager->SetDeferTaskEvents(false);
  EXPECT_EQ(loaded, 1);
  // A quest that completed before the player stood anywhere has nothing to point at.
  manager->SetDeferTaskEvents(true);
  b->TakeQuest(1);
  Give("Stone", 3);
  RunFrames(1);
  ASSERT_EQ(b->selectedID, 2);
  manager->SetDeferTaskEvents(false);
  EXPECT_EQ(loaded, 1);
}

// Ten held stones satisfy the skip count during TakeQuest itself, so the branch is on quest 1
// before any frame runs, and the listener of quest 0 must not fire.
TEST_F(QuestEngineTest, AQuestCompletedByHeldItemsAsItIsTakenRunsNoStaleEvents) {
  Give("Stone", 10);
  int hints = 0;
  QuestBranch* b = Branch(0, {Task("mine Stone", 10, "Stone", 10), Task("build Drill", 1)});
  b->questData[0].OnTaskLoaded.AddListener([&hints] { ++hints; });
  b->TakeQuest(0);
  EXPECT_EQ(b->selectedID, 1);
  EXPECT_EQ(hints, 0);
}

}  // namespace
}  // namespace sv
