/*
 * Tests the static registry that keeps one input mode on at a time. A mode registers when its
 * object is activated, is identified by its position in registration order, and is switched off at
 * once. Selecting, triggering or deselecting then moves between the registered modes and an
 * optional default. Because that state is static, each test starts and ends with an empty registry
 * and no default.
 */
#include "input/BaseInputMode.h"

#include <string>
#include <vector>

#include "input/InputMode.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// Counts the callbacks, so a test can tell a mode that was switched again from one that was left
// alone.
struct CountingMode : InputMode {
  int selects = 0, deselects = 0;
  void OnSelectMode() override { ++selects; }
  void OnDeselectMode() override { ++deselects; }
};

// Keeps its side effect balanced: whatever turns this mode off also restarts the clock.
struct PauseLike : InputMode {
  void OnSelectMode() override { Time::SetTimeScale(0.0f); }
  void OnDeselectMode() override { Time::SetTimeScale(1.0f); }
};

class BaseInputModeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BaseInputMode::UnloadModes();
    BaseInputMode::SetDefaultMode(nullptr);
  }
  // Emptied before the base teardown, so the registry does not carry this test's modes into the
  // next one.
  void TearDown() override {
    BaseInputMode::UnloadModes();
    BaseInputMode::SetDefaultMode(nullptr);
    EngineTest::TearDown();
  }
  // The panel joins modeObjects while the mode is still inactive, because registration is what
  // switches it off. It is an object of its own, created active, so finding it inactive later
  // shows that the mode did it.
  template <class T>
  T* Make(const std::string& name, GameObject** panel = nullptr) {
    GameObject* go = GameObject::Create(name, nullptr, false);
    auto* m = go->AddComponent<T>();
    GameObject* p = GameObject::Create(name + "Panel");
    m->modeObjects.emplace_back(p);
    if (panel) *panel = p;
    go->SetActive(true);  // registers, and starts off
    return m;
  }
};

TEST_F(BaseInputModeTest, RegisteringStartsOffAndLeavesTheSelectedModeAlone) {
  GameObject* viewPanel = nullptr;
  auto* view = Make<CountingMode>("planetView", &viewPanel);
  BaseInputMode::SetDefaultMode(view);
  EXPECT_FALSE(viewPanel->activeSelf());
  // Starting off goes through OnDeselectMode, so a mode gets one deselect call before it has ever
  // been selected.
  EXPECT_EQ(view->deselects, 1);
  BaseInputMode::SelectMode(view);
  GameObject* invPanel = nullptr;
  auto* inventory = Make<CountingMode>("inventory", &invPanel);
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_FALSE(inventory->ModeEnabled());
  EXPECT_FALSE(invPanel->activeSelf());
  EXPECT_EQ(BaseInputMode::SelectedModeID, 0);
}

TEST_F(BaseInputModeTest, SwitchingLogsAndKeepsExactlyOneModeOn) {
  auto* view = Make<CountingMode>("planetView");
  BaseInputMode::SetDefaultMode(view);
  GameObject* invPanel = nullptr;
  auto* inventory = Make<CountingMode>("inventory", &invPanel);
  LogCapture log;
  BaseInputMode::SelectMode(inventory);
  EXPECT_TRUE(log.Has("Selected mode:inventory"));
  EXPECT_TRUE(invPanel->activeSelf());
  EXPECT_FALSE(view->ModeEnabled());
  // Trigger on the selected mode goes back to the default; on another mode, selects it.
  inventory->TriggerMode();
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_FALSE(invPanel->activeSelf());
  EXPECT_TRUE(log.Has("Selected mode:planetView"));
  inventory->TriggerMode();
  EXPECT_TRUE(inventory->ModeEnabled());
  EXPECT_FALSE(view->ModeEnabled());
  // Deselecting the default turns it off and at once on again.
  BaseInputMode::SelectMode(view);
  // The default ends up enabled either way; only the extra select call shows that it went off and
  // on.
  int before = view->selects;
  BaseInputMode::DeselectMode(view);
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_EQ(view->selects, before + 1);
}

TEST_F(BaseInputModeTest, SelectedOnceRunsExactlyOnce) {
  auto* view = Make<CountingMode>("planetView");
  auto* other = Make<CountingMode>("other");
  BaseInputMode::SetDefaultMode(view);
  int runs = 0;
  BaseInputMode::SelectMode(other);
  // Added while another mode is selected. Falling back to the default uses the callback up, and
  // the two selections after it find nothing to run.
  view->OnSelectedOnce.push_back([&] { ++runs; });
  BaseInputMode::DeselectMode(other);
  BaseInputMode::SelectMode(view);
  BaseInputMode::SelectMode(view);
  EXPECT_EQ(runs, 1);
}

TEST_F(BaseInputModeTest, LeavingPauseRestoresTheClock) {
  auto* view = Make<CountingMode>("planetView");
  auto* pause = Make<PauseLike>("paused");
  auto* inventory = Make<CountingMode>("inventory");
  BaseInputMode::SetDefaultMode(view);
  BaseInputMode::SelectMode(pause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The inventory knows nothing about the clock; it runs again because selecting any other mode
  // calls the pause mode's OnDeselectMode.
  BaseInputMode::SelectMode(inventory);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Modes are applied in registration order: low (0) turns the shared panel on, then high (1), being
// off, turns it off again.
TEST_F(BaseInputModeTest, SharedPanelEndsWithTheHigherModesState) {
  auto* low = Make<CountingMode>("low");
  auto* high = Make<CountingMode>("high");
  GameObject* shared = GameObject::Create("shared");
  low->modeObjects.emplace_back(shared);
  high->modeObjects.emplace_back(shared);
  BaseInputMode::SelectMode(low);
  EXPECT_FALSE(shared->activeSelf());  // turned off again by the higher mode
}

TEST_F(BaseInputModeTest, UnregisteredModesAndVanishedDefaults) {
  auto* view = Make<CountingMode>("planetView");
  auto* inventory = Make<CountingMode>("inventory");
  BaseInputMode::SetDefaultMode(view);
  BaseInputMode::SelectMode(inventory);
  CountingMode stray;  // never registered
  BaseInputMode::DeselectMode(&stray);  // changes nothing
  EXPECT_TRUE(inventory->ModeEnabled());
  BaseInputMode::SelectMode(&stray);  // turns everything off, ID unchanged
  EXPECT_FALSE(inventory->ModeEnabled());
  // Still the inventory's index although that mode is now off, so the ID alone does not prove that
  // a mode is enabled.
  EXPECT_EQ(BaseInputMode::SelectedModeID, 1);

  BaseInputMode::SelectMode(inventory);
  // The frame lets the destruction take effect before the registry looks for its default.
  Destroy(&view->gameObject());
  RunFrames(1);
  BaseInputMode::DeselectMode(inventory);  // the default is gone: nothing selected
  EXPECT_EQ(BaseInputMode::SelectedModeID, -1);
  EXPECT_FALSE(inventory->ModeEnabled());

  BaseInputMode::UnloadModes();
  EXPECT_TRUE(BaseInputMode::modes.empty());
  EXPECT_EQ(BaseInputMode::SelectedModeID, -1);
}

}  // namespace
}  // namespace sv
