/*
 * Checks how health changes reach the camera, the health bar, the death screen, the inventory and
 * the save, and how the astronaut comes back from death. SetHealth and the respawn calls are made
 * directly on the manager, and RunFrames then lets the display, the shake and the ad clock catch
 * up. The last fixture starts from a saved dead world instead, going through the loading sequence.
 */
#include "player/HealthFixture.h"

#include "input/Shaker.h"
#include "persistence/SaveSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/storage/Json.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sv {
namespace {

TEST_F(HealthTest, DamageShakesTheCameraStopsAtZeroAndKillsOnceHealingStopsAtTheMaximum) {
  EXPECT_EQ(health().health(), health().maxHealth());
  health().SetHealth(120);  // healing past the top: capped, no shake
  RunFrames(2);
  EXPECT_EQ(health().health(), health().maxHealth());
  EXPECT_EQ(Shaker::Instance->cameraNoise->AmplitudeGain, 0.0f);

  // From a full 100 this leaves 83, hence the text "83%" and a slider at 0.83.
  health().SetHealth(health().health() - 17);
  RunFrames(2);
  EXPECT_GT(Shaker::Instance->cameraNoise->AmplitudeGain, 0.0f);
  EXPECT_EQ(health().healthText->text, "83%");
  EXPECT_NEAR(health().healthSlider->value(), 0.83f, 1e-4f);

  // Far below zero: the result must stop at 0, and the death state is expected at once, with no
  // frame run in between.
  health().SetHealth(-40);
  EXPECT_EQ(health().health(), 0.0f);
  EXPECT_TRUE(player->IsDeath());
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_TRUE(deathScreen()->activeSelf());
  health().SetHealth(50);  // nothing heals (or hurts) the dead
  EXPECT_EQ(health().health(), 0.0f);
}

TEST_F(HealthTest, FreeRespawnKeepsTheSmallerHalfOfEveryStackAtTheRespawnPoint) {
  struct Case {
    const char* item;
    int held, kept;
  };
  // Half rounds down: 7 / 2 keeps 3, and a single item is lost entirely.
  const Case cases[] = {{"Stone", 1, 0}, {"IronOre", 2, 1}, {"CopperOre", 7, 3}, {"Carbon", 5, 2}};
  for (const Case& c : cases) Give(c.item, c.held);
  // Six units from where he dies, so the 0.5 unit check at the end tells the respawn point from
  // the place of death.
  const Vector3 spawn = GroundNear(6.0f);
  player->SetSpawnpoint(spawn);
  RunFrames(1);
  Kill();
  health().RespawnFree();
  RunFrames(2);
  for (const Case& c : cases) EXPECT_EQ(Count(c.item), c.kept) << c.item;
  EXPECT_FALSE(player->IsDeath());
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_FALSE(deathScreen()->activeSelf());
  EXPECT_EQ(health().health(), health().maxHealth());
  EXPECT_LT(glm::distance(player->GetPosition(), spawn), 0.5f);

  // A second press (the screen is gone, the handler may still fire) takes nothing more.
  health().RespawnFree();
  for (const Case& c : cases) EXPECT_EQ(Count(c.item), c.kept) << c.item;
}

TEST_F(HealthTest, DeathWithNoRespawnPointComesBackWhereItFellAndMakesThatThePoint) {
  // Zero stands for no stored point. The field is read again below, so moving him without storing
  // the place would fail.
  player->spawnPoint = Vector3(0);
  const Vector3 fell = player->GetPosition();
  Kill();
  health().RespawnFree();
  RunFrames(1);
  EXPECT_LT(glm::distance(player->GetPosition(), fell), 0.01f);
  EXPECT_LT(glm::distance(player->spawnPoint, fell), 0.01f);
}

TEST_F(HealthTest, RespawnForAnAdNeedsAWatchedAdAndKeepsEverythingWhereItDied) {
  Give("IronOre", 6);
  const Vector3 fell = player->GetPosition();
  GameObject* adButton = health().adButton.get();
  Kill();
  RunFrames(1);
  EXPECT_TRUE(adButton->activeSelf());
  // Closed before its end: still dead, and the screen stays up.
  health().RespawnForAd();
  // One second into a four-second ad, so closing it now earns nothing.
  RunFrames(60);
  AdNetwork::Get().Close();
  RunFrames(10);
  EXPECT_TRUE(player->IsDeath());
  EXPECT_TRUE(deathScreen()->activeSelf());
  // That was the one ad loaded: with none ready the button hides and pressing does nothing.
  EXPECT_FALSE(adButton->activeSelf());
  health().RespawnForAd();
  // Longer than a whole ad, so one started by mistake would have had time to finish.
  RunFrames(5 * 60);
  EXPECT_TRUE(player->IsDeath());

  AdNetwork::Get().Load(AdKind::Rewarded);
  // At 60 frames a second this is about 0.67 s, past the 0.5 s an ad needs to be ready.
  RunFrames(40);
  health().RespawnForAd();
  RunFrames(5 * 60);
  AdNetwork::Get().Close();  // watched to the end
  RunFrames(2);
  EXPECT_FALSE(player->IsDeath());
  EXPECT_FALSE(deathScreen()->activeSelf());
  // All 6 remain, where a free respawn would leave 3.
  EXPECT_EQ(Count("IronOre"), 6);
  EXPECT_LT(glm::distance(player->GetPosition(), fell), 0.01f);
  EXPECT_EQ(health().health(), health().maxHealth());
}

TEST_F(HealthTest, TheSaveHoldsTheHealth) {
  // 62.5 has an exact binary form, so the exact comparison after the trip through text holds.
  health().SetHealth(62.5f);
  const Json saved = Json::parse(SaveSystem::BuildSaveText());
  EXPECT_EQ(saved["playerHealth"].get<float>(), 62.5f);
}

// A world saved while the astronaut lay dead.
class DeadWorldTest : public HealthTest {
 protected:
  // Writes the save before the loading sequence reads it; health 0 in it is what makes him dead.
  void BeforeWorld() override {
    auto world = WorldSelector::CreateWorld("Fallen", 31);
    ASSERT_TRUE(world);
    WorldSelector::SetSelectedWorld(world);
    ASSERT_TRUE(WorldSelector::SaveWorld(
        world->FolderId,
        R"({"buildingsData":[],"inventoryData":[],"blueprintData":[],"currentQuest":3,)"
        R"("playerHealth":0,"playerSpawnpoint":["","",""],"playerPosition":["","31",""],)"
        R"("playerRotation":["","",""]})"));
    SaveSystem::hooks().quests.current = [] { return 3; };
    SaveSystem::hooks().quests.take = [](int32_t) {};
    throughLoading = true;
  }
  void TearDown() override {
    // The hooks are shared state that outlives the fixture, so they are emptied for the next test.
    SaveSystem::hooks().quests = {};
    HealthTest::TearDown();
  }
};

// Kill is never called here, so the hidden astronaut and the open screen come from loading alone.
TEST_F(DeadWorldTest, LoadsDeadHiddenWithTheDeathScreenUpAndCanRespawn) {
  EXPECT_TRUE(player->IsDeath());
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_TRUE(deathScreen()->activeSelf());
  EXPECT_EQ(health().health(), 0.0f);
  health().RespawnFree();
  RunFrames(2);
  EXPECT_FALSE(player->IsDeath());
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_EQ(health().health(), health().maxHealth());
}

}  // namespace
}  // namespace sv
