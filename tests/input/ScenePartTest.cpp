#include "input/BaseInputMode.h"
#include "input/CutsceneInput.h"
#include "player/GameplayFixture.h"

namespace sv {
namespace {

struct ExtraScreen : InputMode {};

// Another subsystem's screen joins the gameplay scene through a part: its mode registers
// after the built-in ones and starts off.
class ScenePartTest : public GameplayTest {
 protected:
  void BeforeScene() override {
    AddGameplayScenePart("test screen", [this](GameplaySceneContext& c) {
      ASSERT_TRUE(c.ui && c.touchField && c.player && c.mainCamera && c.planetCamera && c.modesRoot);
      screen = GameObject::Create("ExtraScreen", &c.modesRoot->transform())->AddComponent<ExtraScreen>();
    });
  }
  void TearDown() override {
    AddGameplayScenePart("test screen", nullptr);
    GameplayTest::TearDown();
  }
  ExtraScreen* screen = nullptr;
};

TEST_F(ScenePartTest, APartsModeRegistersAfterTheBuiltInOnes) {
  ASSERT_TRUE(screen);
  EXPECT_EQ(BaseInputMode::IndexOf(screen), BaseInputMode::IndexOf(CutsceneInput::Instance) + 1);
  EXPECT_FALSE(screen->ModeEnabled());
  EXPECT_TRUE(view->ModeEnabled());
  screen->TriggerMode();
  EXPECT_TRUE(screen->ModeEnabled());
  screen->TriggerMode();
  EXPECT_TRUE(view->ModeEnabled());
}

}  // namespace
}  // namespace sv
