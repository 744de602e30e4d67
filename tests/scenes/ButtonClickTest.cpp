// Every button of the menu and gameplay scenes plays the click cue when tapped, whichever
// screen it is on and whatever it does.
#include <string>
#include <vector>

#include "input/BaseInputMode.h"
#include "loading/Loading.h"
#include "menu/MenuSceneFixture.h"
#include "platform/scene/Find.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "scenes/GameplayScene.h"
#include "scenes/MiningPart.h"
#include "services/AudioManager.h"

namespace sv::test {
namespace {

class ButtonClickTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    MiningPart::Register();
  }
  void TearDown() override {
    AddGameplayScenePart(MiningPart::kName, nullptr);
    MenuSceneTest::TearDown();
  }

  // Taps each button of the scene (shown first, with its own actions set aside: what is
  // checked is the cue, not where the button leads) and returns the names of the silent ones.
  static std::vector<std::string> SilentButtons(int& buttons) {
    AudioSource* cue = AudioManager::instance->sources[static_cast<int>(Sounds::clickButton)].get();
    std::vector<std::string> silent;
    std::vector<Button*> all = FindObjectsOfType<Button>(true);
    buttons = static_cast<int>(all.size());
    for (Button* b : all) b->onClick.Clear();
    for (Button* b : all) {
      for (Transform* t = &b->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
      b->interactable = true;
      cue->Stop();
      PointerEventData e;
      b->OnPointerClick(e);
      if (!cue->isPlaying()) silent.push_back(b->gameObject().name);
    }
    return silent;
  }
};

TEST_F(ButtonClickTest, EveryButtonOfTheMenuAndGameplayScenesClicks) {
  auto world = WorldSelector::CreateWorld("Clicks", 246810);
  ASSERT_TRUE(world);
  LoadMenu();
  ASSERT_NE(AudioManager::instance, nullptr);
  int buttons = 0;
  EXPECT_EQ(SilentButtons(buttons), std::vector<std::string>{}) << "in the menu";
  EXPECT_GT(buttons, 20);

  WorldSelector::Instance->PlayWorld(*world);
  for (int i = 0; i < 20000 && Loading::IsLoading; ++i) RunFrames(1);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "gameplay");
  EXPECT_EQ(SilentButtons(buttons), std::vector<std::string>{}) << "in play";
  EXPECT_GT(buttons, 5);
}

}  // namespace
}  // namespace sv::test
