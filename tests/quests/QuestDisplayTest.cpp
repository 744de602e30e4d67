// What the player sees of the quests: the panel and its timer, the button, the story dialog
// that stops the clock, and which branch is on display when several are open.
#include <algorithm>

#include "core/QuestActions.h"
#include "input/BaseInputMode.h"
#include "input/InputPaused.h"
#include "quests/QuestFixture.h"
#include "quests/QuestTyping.h"

namespace sv {
namespace {

using QuestDisplayTest = QuestTest;

TEST_F(QuestDisplayTest, ADialogStopsTheClockTypesOnRealTimeAndATapMovesOn) {
  QuestBranch* b = Branch(0, {Dialog(), Task("mine Stone", 10)});
  b->TakeQuest(0);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  const std::string full = Localization::Get("q0u0");
  RunFrames(30);  // half a second of real time
  const size_t typed = manager->fullSreenDesc->text.size();
  EXPECT_GT(typed, full.size() / 3);
  EXPECT_LT(typed, full.size());
  RunFrames(35);
  EXPECT_EQ(manager->fullSreenDesc->text, full);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  manager->TapInvoke();
  EXPECT_EQ(b->selectedID, 1);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(PanelShown());
  manager->TapInvoke();  // a tap during a task does nothing
  EXPECT_EQ(b->selectedID, 1);
}

TEST_F(QuestDisplayTest, ALongDialogAtALowFrameRateStillTypesInAboutASecond) {
  QuestBranch* b = Branch(0, {Dialog(), Task("mine Stone", 10)});
  b->TakeQuest(0);
  RunFrames(5, 0.1);  // half a second at 10 frames a second
  const size_t total = Localization::Get("q0u0").size();
  EXPECT_NEAR(static_cast<double>(manager->fullSreenDesc->text.size()), total / 2.0, total * 0.05);
}

TEST_F(QuestDisplayTest, ThePanelClosesAfterTenSecondsOfGameTime) {
  QuestBranch* b = Branch(0, {Task("mine Stone", 10)});
  b->TakeQuest(0);
  RunFrames(9 * 60);
  EXPECT_TRUE(PanelShown());
  Time::SetTimeScale(0.0f);  // a pause holds it open
  RunFrames(5 * 60);
  EXPECT_TRUE(PanelShown());
  Time::SetTimeScale(1.0f);
  QuestActions::AddActions(1, "mine Stone");  // an advance opens it for ten seconds again
  RunFrames(9 * 60);
  EXPECT_TRUE(PanelShown());
  RunFrames(2 * 60);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(button->activeSelf());
  manager->OnQuestButton();
  EXPECT_TRUE(PanelShown());
}

TEST_F(QuestDisplayTest, TakingADialogChangesTheDisplayTakingATaskDoesNot) {
  QuestBranch* main = Branch(0, {Task("mine Stone", 10), Dialog(), Task("build Drill", 1)});
  QuestBranch* side = Branch(1, {Task("mine Ice", 2), Dialog(), Task("mine Carbon", 1)});
  main->TakeQuest(0);
  side->TakeQuest(0);
  EXPECT_EQ(manager->Displayed(), Record(main));
  side->TakeQuest(1);
  EXPECT_EQ(manager->Displayed(), Record(side));
  EXPECT_TRUE(dialog->activeSelf());
  main->TakeQuest(2);  // a task elsewhere leaves the dialog on screen, still typing
  EXPECT_EQ(manager->Displayed(), Record(side));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  manager->TapInvoke();
  EXPECT_EQ(side->selectedID, 2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(QuestDisplayTest, AnAdvancedTaskIsTheOneThePanelShows) {
  QuestBranch* main = Branch(0, {Task("mine Stone", 10)});
  QuestBranch* side = Branch(1, {Task("mine Ice", 2)});
  main->TakeQuest(0);
  side->TakeQuest(0);
  QuestActions::AddActions(1, "mine Ice");
  RunFrames(1);
  EXPECT_EQ(manager->Displayed(), Record(side));
  EXPECT_EQ(manager->taskDesc->text, Localization::Format(Localization::Get("q1u0"), 1, 2));
  manager->OnQuestButton();  // open: the button steps to the other branch
  EXPECT_EQ(manager->Displayed(), Record(main));
}

TEST_F(QuestDisplayTest, ABranchEndingOnADialogHidesItAndStartsTheClock) {
  QuestBranch* b = Branch(0, {Task("build Drill", 1), Dialog()});
  b->TakeQuest(0);
  QuestActions::AddActions(1, "build Drill");
  ASSERT_TRUE(dialog->activeSelf());
  ASSERT_EQ(Time::timeScale(), 0.0f);
  manager->TapInvoke();
  EXPECT_TRUE(b->IsFinished());
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  RunFrames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(QuestDisplayTest, AFinishedBranchLeavesTheOthersOnDisplay) {
  QuestBranch* main = Branch(0, {Task("mine Stone", 10, "Stone", 10), Task("build Drill", 1)});
  QuestBranch* side = Branch(1, {Task("mine Ice", 1)});
  main->TakeQuest(0);
  side->TakeQuest(0);
  QuestActions::AddActions(1, "mine Ice");
  ASSERT_TRUE(side->IsFinished());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(manager->Displayed(), Record(main));
  Give("Stone", 10);  // held items still complete the main branch's quest
  RunFrames(1);
  EXPECT_EQ(main->selectedID, 1);
}

TEST_F(QuestDisplayTest, HeldItemsCompleteAQuestThatIsNotOnDisplay) {
  QuestBranch* main = Branch(0, {Task("build Drill", 1)});
  QuestBranch* side = Branch(1, {Task("mine MedKit", 1, "MedKit", 1), Task("craft MedKit", 2)});
  main->TakeQuest(0);
  side->TakeQuest(0);
  ASSERT_EQ(manager->Displayed(), Record(main));
  Give("MedKit", 1);
  RunFrames(1);
  EXPECT_EQ(side->selectedID, 1);
}

TEST_F(QuestDisplayTest, ATaskTakenUnderAnotherStoppedClockLeavesItStopped) {
  QuestBranch* b = Branch(0, {Task("build Drill", 1), Task("build Beacon", 1)});
  b->TakeQuest(0);
  Time::SetTimeScale(0.0f);  // a pause, a load or an ad's countdown
  QuestActions::AddActions(1, "build Drill");
  EXPECT_EQ(b->selectedID, 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(QuestDisplayTest, TheClockStaysStoppedUnderADialogWhateverElseStartsIt) {
  QuestBranch* b = Branch(0, {Dialog(), Task("build Drill", 1)});
  b->TakeQuest(0);
  Time::SetTimeScale(1.0f);  // an interstitial's countdown ends, a pause is resumed
  RunFrames(1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(QuestDisplayTest, ADialogPassedWhilePausedLeavesThePauseItsClock) {
  QuestBranch* b = Branch(0, {Dialog(), Task("build Drill", 1)});
  b->TakeQuest(0);
  GameObject* go = GameObject::Create("Pause", nullptr, false);
  auto* pause = go->AddComponent<InputPaused>();
  go->SetActive(true);
  BaseInputMode::SelectMode(pause);  // Esc under the dialog
  manager->TapInvoke();
  EXPECT_EQ(b->selectedID, 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  pause->Resume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  BaseInputMode::UnloadModes();
}

// The dialog, the pause and a full-screen ad each stop the clock on their own account: it
// runs again only once the last of them has gone, in whatever order they come and go, and at
// the scale asked for before them. An interstitial's countdown ending under a dialog or the
// pause starts nothing either.
TEST_F(QuestDisplayTest, TheDialogThePauseAndAnAdStopTheClockTogether) {
  enum Step { DialogOn, DialogOff, PauseOn, PauseOff, AdOn, AdOff, InterOn, InterOff };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a dialog during an ad", {AdOn, DialogOn, AdOff, DialogOff}},
      {"an ad over a dialog, the dialog passed first", {DialogOn, AdOn, DialogOff, AdOff}},
      {"the pause during a dialog", {DialogOn, PauseOn, PauseOff, DialogOff}},
      {"a dialog passed while paused", {DialogOn, PauseOn, DialogOff, PauseOff}},
      {"all three", {PauseOn, DialogOn, AdOn, PauseOff, DialogOff, AdOff}},
      {"an interstitial alone", {InterOn, InterOff}},
      {"an interstitial ending during a dialog", {DialogOn, InterOn, InterOff, DialogOff}},
      {"an interstitial ending while paused", {InterOn, PauseOn, InterOff, PauseOff}},
      {"a dialog passed during an interstitial", {InterOn, DialogOn, DialogOff, InterOff}},
  };
  GameObject* go = GameObject::Create("Pause", nullptr, false);
  auto* pause = go->AddComponent<InputPaused>();
  go->SetActive(true);
  // One branch for every case: the manager keeps its record for the scene's life, so a
  // branch destroyed between cases would leave that record pointing at nothing.
  QuestBranch* b = Branch(0, {Dialog(), Task("build Drill", 1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(0.5f);  // whatever ran the clock before
    int held = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      switch (c.steps[i]) {
        case DialogOn:
          b->TakeQuest(0);
          break;
        case DialogOff:
          manager->TapInvoke();
          break;
        case PauseOn:
          BaseInputMode::SelectMode(pause);
          break;
        case PauseOff:
          pause->Resume();
          break;
        case AdOn:
          ASSERT_TRUE(AdsManager::CanShowRewarded());
          AdsManager::ShowRewarded([] {});
          break;
        case AdOff:  // once it may be closed
          RunFrames(200);
          AdNetwork::Get().Close();
          break;
        case InterOn:
          ASSERT_TRUE(AdsManager::CanShowInterstitial());
          AdsManager::ShowInterstitial();
          break;
        case InterOff:  // the countdown runs out, the ad shows until it may be closed
          RunFrames(200);
          ASSERT_TRUE(AdNetwork::Get().showing());
          RunFrames(320);
          AdNetwork::Get().Close();
          break;
      }
      const Step s = c.steps[i];
      held += s == DialogOn || s == PauseOn || s == AdOn || s == InterOn ? 1 : -1;
      RunFrames(2);
      EXPECT_EQ(Time::timeScale(), held > 0 ? 0.0f : 0.5f) << "after step " << i;
    }
    if (std::count(c.steps.begin(), c.steps.end(), DialogOn))  // the dialog was passed
      EXPECT_TRUE(b->IsFinished() || b->selectedID == 1);
    RunFrames(40);  // the next rewarded ad loads
  }
  BaseInputMode::UnloadModes();
}

TEST(QuestTypingTest, OneCharacterPerSecondOverLengthWithTagsWhole) {
  const std::string fifty(50, 'a');
  struct Case {
    std::string text;
    double elapsed;
    std::string shown;
  };
  const Case cases[] = {
      {fifty, 0.0, "a"},
      {fifty, 0.019, "a"},
      {fifty, 0.02, "aa"},
      {fifty, 0.5, std::string(26, 'a')},
      {fifty, 0.98, fifty},
      {fifty, 5.0, fifty},
      // 21 characters: "a" at 0, the tag with "b" at 1/21 s, the closing tag after it.
      {"a<color=red>b</color>", 0.0, "a"},
      {"a<color=red>b</color>", 0.08, "a<color=red>b"},
      {"a<color=red>b</color>", 0.15, "a<color=red>b</color>"},
      {"<b>xy</b>", 0.0, "<b>x"},
      {"a < b", 0.45, "a <"},   // a lone "<" is a character
      {"привет", 0.34, "при"},  // characters, not bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.elapsed));
    QuestTyping typing(c.text);
    EXPECT_EQ(typing.Advance(c.elapsed), c.shown);
  }
  QuestTyping typing(fifty);
  EXPECT_DOUBLE_EQ(typing.delay(), 0.02);
  typing.Advance(0.5);
  EXPECT_FALSE(typing.Done());
  typing.Advance(1.0);
  EXPECT_TRUE(typing.Done());
}

}  // namespace
}  // namespace sv
