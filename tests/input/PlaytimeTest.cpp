#include "input/CutsceneInput.h"
#include "input/InputPaused.h"
#include "player/GameplayFixture.h"

namespace sv {
namespace {

// A new world played from the start: the opening plays on its own to the end, and the
// minutes of game time land in the world's record; paused time does not count.
class PlaytimeTest : public GameplayTest {
 protected:
  void BeforeScene() override {
    world = WorldSelector::CreateWorld("Minutes", 4242);
    ASSERT_TRUE(world);
    WorldSelector::SetSelectedWorld(world);
  }
  int32_t StoredPlaytime() const {
    auto config = WorldSelector::GetConfigByFolderId(world->FolderId);
    return config ? config->Playtime : -1;
  }
  std::optional<WorldSelector::Config> world;
};

TEST_F(PlaytimeTest, NewWorldOpensWithTheCutsceneAndCountsMinutesOfPlay) {
  CutsceneInput* cutscene = CutsceneInput::Instance;
  EXPECT_TRUE(cutscene->IsPlaying());  // a new world starts from its opening
  EXPECT_FALSE(player->gameObject().activeSelf());
  RunFrames(60 * 31);  // the timeline runs out at 28 s, blinks and hands over
  EXPECT_FALSE(cutscene->IsPlaying());
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_EQ(StoredPlaytime(), 0);

  RunFrames(60 * 30);  // a minute of game time since the scene began
  EXPECT_EQ(StoredPlaytime(), 1);
  BaseInputMode::SelectMode(InputPaused::Instance);
  RunFrames(60 * 70);
  EXPECT_EQ(StoredPlaytime(), 1);
  InputPaused::Instance->Resume();
  RunFrames(60 * 61);
  EXPECT_EQ(StoredPlaytime(), 2);
}

}  // namespace
}  // namespace sv
