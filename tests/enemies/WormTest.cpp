#include "enemies/EnemyFixture.h"
#include "enemies/WormPart.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetSpawner.h"
#include "planet/Spawnable.h"
#include "platform/physics/Collider.h"

namespace sv {
namespace {

using WormTest = EnemyTest;

TEST_F(WormTest, PartsTouchingTogetherBiteOnceThenAgainAfterTheCooldown) {
  Worm* worm = PlaceWorm(0);
  worm->SetEnabled(false);  // held still, every part on the astronaut
  RunFrames(1);
  for (Transform* part : worm->wormParts)
    part->SetPosition(player->GetPosition() + Vector3(0, 0.9f, 0));
  RunFrames(1);
  EXPECT_EQ(health().health(), 95.0f);  // eight parts in, one bite
  RunFrames(30);
  EXPECT_EQ(health().health(), 95.0f);  // staying in is no new touch

  // Out and back in within 0.2 s of a bite: nothing; after it: another bite.
  Transform* head = worm->wormParts.front();
  const Vector3 away =
      player->GetPosition() + planet->GetNormalFromPoint(player->GetPosition()) * 6.0f;
  head->SetPosition(away);
  RunFrames(1);
  head->SetPosition(player->GetPosition() + Vector3(0, 0.9f, 0));
  RunFrames(1);
  EXPECT_EQ(health().health(), 90.0f);
  head->SetPosition(away);
  RunFrames(3);
  head->SetPosition(player->GetPosition() + Vector3(0, 0.9f, 0));
  RunFrames(1);
  EXPECT_EQ(health().health(), 90.0f);  // 4 frames after the last bite: still cooling down
}

TEST_F(WormTest, FliesThroughTheGroundWithOneDirtSprayAtATimeAndTheBodyFollows) {
  Worm* worm = PlaceWorm(15);
  const float radius = planet->GetRadius();
  const Vector3 centre = planet->transform().position();
  int sprays = 0;
  bool wasPlaying = false;
  float deepest = 1e9f, highest = 0;
  for (int i = 0; i < 60 * 30; ++i) {
    RunFrames(1);
    Transform* head = worm->wormParts.front();
    const float h = glm::distance(head->position(), centre);
    deepest = std::min(deepest, h);
    highest = std::max(highest, h);
    const bool playing = worm->holeParticle->isPlaying();
    if (playing && !wasPlaying) {
      ++sprays;
      const float at = glm::distance(worm->holeParticle->transform().position(), centre);
      EXPECT_NEAR(at, radius, 1e-3f);
    }
    wasPlaying = playing;
  }
  EXPECT_LT(deepest, radius - 1.0f);  // under the ground...
  EXPECT_GT(highest, radius + 1.5f);  // ...and out over it
  EXPECT_GE(sprays, 2);
  // The parts trail the head, each about a part's length behind the one ahead.
  for (size_t i = 1; i < worm->wormParts.size(); ++i)
    EXPECT_LT(glm::distance(worm->wormParts[i]->position(), worm->wormParts[i - 1]->position()),
              worm->distanceBetweenParts + 0.5f);
}

TEST_F(WormTest, AChaseEndsWhenTheAstronautDiesOrLeavesThePlanet) {
  Worm* worm = PlaceWorm(15);
  RunFrames(2);
  worm->followPlayer = true;
  RunFrames(2);
  EXPECT_TRUE(worm->followPlayer);
  EXPECT_EQ(worm->destination, player->GetPosition());
  Kill();
  EXPECT_FALSE(worm->followPlayer);
  health().RespawnFree();

  // On another planet the worm never starts a chase, whatever the draw.
  Planet* other = PlanetManager::Instance->planets.back();
  ASSERT_NE(other, planet);
  player->EnterPlanet(other, other->planetSpawnpoint->position());
  worm->followPlayer = true;
  for (int i = 0; i < 300; ++i) {
    worm->destination = worm->wormParts.front()->position();  // arrives every frame
    RunFrames(1);
    ASSERT_FALSE(worm->followPlayer);
  }
}

TEST_F(WormTest, MinedOrShotToZeroItBurstsWithItsYieldAndLaterDamageIsIgnored) {
  Worm* worm = PlaceWorm(15);
  Ref<GameObject> alive(&worm->gameObject());
  RunFrames(1);
  const std::string item = worm->itemToCollect.Data->Name;
  const int before = Count(item.c_str());
  worm->health = 2;
  worm->MineResource();  // a laser step: one unit and the deposit's yield
  EXPECT_EQ(Count(item.c_str()), before + worm->itemToCollect.Count);
  WormPart* tail = worm->wormParts.back()->gameObject().GetComponent<WormPart>();
  tail->AddDamage(5);
  EXPECT_LE(worm->health, 0.0f);
  EXPECT_FALSE(worm->IsEnabled());
  tail->AddDamage(5);  // after the burst: nothing more happens
  worm->OnDamaged(5);
  EXPECT_EQ(worm->health, -4.0f);
  Ref<ParticleSystem> burst = worm->breakParticle;
  RunFrames(1);
  EXPECT_FALSE(alive);
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->isPlaying());  // let go of the worm, it plays on
}

TEST_F(WormTest, TheSpawnerReplacesABurstWorm) {
  auto* spawner = planet->gameObject().AddComponent<PlanetSpawner>();
  spawner->settings.push_back({Templates::Get("worm"), 1, {}});
  spawner->TopUp();
  ASSERT_EQ(spawner->settings[0].Spawned.size(), 1u);
  Worm* first = spawner->settings[0].Spawned[0]->GetComponent<Worm>();
  ASSERT_NE(first, nullptr);
  RunFrames(1);
  first->OnDamaged(first->maxHealth);
  spawner->TopUp();  // the same frame: the burst one is already lost
  ASSERT_EQ(spawner->settings[0].Spawned.size(), 1u);
  RunFrames(1);
  Spawnable* second = spawner->settings[0].Spawned[0].get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetComponent<Worm>(), first);
  EXPECT_TRUE(second->GetComponent<Worm>()->IsEnabled());
}

}  // namespace
}  // namespace sv
