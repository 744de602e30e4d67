#include "inventory/OreResource.h"
#include "player/AIPlanetPath.h"
#include "player/EntityVisual.h"
#include "player/GameplayFixture.h"
#include "scenes/ObjectTemplates.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"

namespace sv {
namespace {

// A tap on ore walks the astronaut toward it; within 4 units it connects and mines with the
// laser; a tap on the ground walks it away and drops the ore.
class MiningTest : public GameplayTest {
 protected:
  OreResource* PlaceOre(const Vector3& ground) {
    const Vector3 up = planet->GetNormalFromPoint(ground);
    GameObject* go = GameObject::Create("Ore", nullptr, false);
    go->layer = ObjectLayers::kResources;
    go->transform().SetPositionAndRotation(ground + up * 1.0f, Quat::FromToRotation({0, 1, 0}, up));
    go->AddComponent<Spawnable>()->SpawnOffset = 1.0f;
    auto* ore = go->AddComponent<OreResource>();
    ore->maxHealth = 50;
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->radius = 1.2f;
    trigger->isTrigger = true;
    ore->trigger.Reset(trigger);
    go->SetActive(true);
    return ore;
  }
};

TEST_F(MiningTest, TapOnOreMinesItFromFourUnitsAndAGroundTapDropsIt) {
  OreResource* ore = PlaceOre(GroundNear(7.0f));
  RunFrames(2);
  Tap(ScreenOf(ore->transform().position()));
  ASSERT_EQ(player->destinationResource(), ore);
  EXPECT_TRUE(player->targetResources->activeSelf());
  for (int i = 0; i < 600 && !player->resourceConnected(); ++i) RunFrames(1);
  ASSERT_TRUE(player->resourceConnected());
  const float d = glm::length(player->GetPosition() - ore->GetTargetPosition());
  EXPECT_LT(d, Player::kConnectDistance);
  EXPECT_GT(d, Player::kConnectDistance - 0.5f);  // connected on arrival at 4, not at the ore
  RunFrames(30);
  EXPECT_TRUE(player->IsLaserShown());
  EXPECT_EQ(player->laserLine->GetPosition(1), ore->GetTargetPosition());
  EXPECT_EQ(player->visual->wantedClip(), "rightHold");
  EXPECT_TRUE(player->planetPath->blockPathRotation);
  EXPECT_LT(player->agent->currentSpeed(), 0.1f);  // mining stops the walk
  RunFrames(150);
  ASSERT_TRUE(player->targetFillResources);
  EXPECT_LT(ore->health, ore->maxHealth);  // the laser wears it down
  EXPECT_NEAR(player->targetFillResources->fillAmount, ore->health / ore->maxHealth, 0.02f);

  Tap(ScreenOf(GroundNear(5.0f, {0, 0, 1})));
  EXPECT_EQ(player->destinationResource(), nullptr);
  EXPECT_FALSE(player->IsLaserShown());
  EXPECT_FALSE(player->targetResources->activeSelf());
  EXPECT_FALSE(player->planetPath->blockPathRotation);
}

TEST_F(MiningTest, TappingASecondOreWhileMiningWalksToItBeforeConnecting) {
  OreResource* first = PlaceOre(GroundNear(5.0f));
  OreResource* second = PlaceOre(GroundNear(6.5f, {-1, 0, 0}));
  RunFrames(2);
  Tap(ScreenOf(first->transform().position()));
  for (int i = 0; i < 600 && !player->resourceConnected(); ++i) RunFrames(1);
  ASSERT_TRUE(player->resourceConnected());
  RunFrames(10);

  Tap(ScreenOf(second->transform().position()));
  ASSERT_EQ(player->destinationResource(), second);
  EXPECT_FALSE(player->IsLaserShown());
  // Every frame of the walk: no laser, no connection until within 4 units of the new ore.
  bool walked = false;
  for (int i = 0; i < 900 && !player->resourceConnected(); ++i) {
    RunFrames(1);
    const float d = glm::length(player->GetPosition() - second->GetTargetPosition());
    if (!player->resourceConnected()) {
      ASSERT_FALSE(player->IsLaserShown()) << "frame " << i << ", " << d << " units away";
      walked |= player->agent->currentSpeed() > 1.0f;
    } else {
      EXPECT_LT(d, Player::kConnectDistance);
    }
  }
  EXPECT_TRUE(walked);
  EXPECT_TRUE(player->resourceConnected());
}

TEST_F(MiningTest, AnOreThatBrokeOnTheWayLeavesTheFacingFree) {
  OreResource* ore = PlaceOre(GroundNear(7.0f));
  RunFrames(2);
  Tap(ScreenOf(ore->transform().position()));
  ASSERT_EQ(player->destinationResource(), ore);
  ore->ResourceBreak();  // mined out by someone else while the astronaut walks
  for (int i = 0; i < 600 && player->destinationResource(); ++i) RunFrames(1);
  EXPECT_EQ(player->destinationResource(), nullptr);
  EXPECT_FALSE(player->planetPath->blockPathRotation);

  // The next walk turns the astronaut toward it.
  const Vector3 goal = GroundNear(8.0f, {0, 0, -1});
  player->SetDestination(goal);
  RunFrames(40);
  const Vector3 heading = Vec3::Normalize(goal - player->GetPosition());
  EXPECT_GT(glm::dot(player->transform().forward(), heading), 0.5f);
}

}  // namespace
}  // namespace sv
