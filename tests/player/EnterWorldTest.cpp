#include <optional>

#include "input/CutsceneInput.h"
#include "persistence/SaveSystem.h"
#include "player/GameplayFixture.h"

namespace sv {
namespace {

// A new world entered from the menu: through the loading sequence, its opening plays; once
// it is over the planet view is on and the camera looks down on the astronaut, who stands at
// the first planet's spawn point.
class EnterWorldTest : public GameplayTest {
 protected:
  void BeforeScene() override {
    auto world = WorldSelector::CreateWorld("Arrival", 777);
    ASSERT_TRUE(world);
    WorldSelector::SetSelectedWorld(world);
    throughLoading = true;
  }
};

TEST_F(EnterWorldTest, NewWorldPlaysItsOpeningThenTheCameraFindsTheAstronaut) {
  CutsceneInput* cutscene = CutsceneInput::Instance;
  ASSERT_TRUE(cutscene->IsPlaying());
  EXPECT_FALSE(player->gameObject().activeSelf());
  cutscene->SkipCutscene(true);
  RunFrames(120);
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_EQ(BaseInputMode::SelectedMode(), view);
  const Vector3 spawn = PlanetManager::Instance->planets.front()->planetSpawnpoint->position();
  EXPECT_LT(glm::length(player->GetPosition() - spawn), 0.5f);
  const Vector3 centre = planet->transform().position();
  const Vector3 cam = view->mainCamera->transform().position();
  EXPECT_GT(glm::dot(Vec3::Normalize(cam - centre), Vec3::Normalize(spawn - centre)), 0.98f);
}

// From the moment the loading sequence stops the clock until it restarts it, no game time
// passes, though building the scene registers the pause mode (whose turn-off sets the scale
// back to 1) and selects the planet view and the cutscene.
class LoadingClockTest : public EnterWorldTest {
 protected:
  void LoadingFrame() override {
    if (!GameplayLoading::Instance || GameplayLoading::Instance->loadingValue < 1) return;
    if (!stoppedAt) stoppedAt = Time::timeAsDouble();
    if (Loading::IsLoading) {
      lastLoadingFrame = Time::timeAsDouble();
      if (SaveSystem::IsLoaded()) sawSaveLoaded = true;
    }
  }
  std::optional<double> stoppedAt;
  double lastLoadingFrame = -1;
  bool sawSaveLoaded = false;
};

TEST_F(LoadingClockTest, GameTimeStandsStillFromTheSceneLoadToTheEndOfLoading) {
  ASSERT_TRUE(stoppedAt);
  EXPECT_TRUE(sawSaveLoaded);  // the watch covered generation and the save's load
  EXPECT_EQ(lastLoadingFrame, *stoppedAt);
  // Once loading is over the clock runs again.
  const double before = Time::timeAsDouble();
  RunFrames(2);
  EXPECT_GT(Time::timeAsDouble(), before);
}

}  // namespace
}  // namespace sv
