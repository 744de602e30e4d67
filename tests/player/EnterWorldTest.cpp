#include "input/CutsceneInput.h"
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

}  // namespace
}  // namespace sv
