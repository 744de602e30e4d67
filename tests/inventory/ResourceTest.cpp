/*
 * Follows an ore from the tap through mining to its break and its return. OnClick makes the ore
 * the miner's destination, and the miner's Update then feeds its distance to a ResourceLink. While
 * connected, the ore loses one unit of health a second and pays its yield into the inventory; at
 * zero it breaks, lets go of the miner and comes back 30 seconds later. The tests set the distance
 * by hand and advance time in quarter-second frames, so a limit can be checked to the frame.
 */
#include "inventory/OreResource.h"

#include <string>
#include <vector>

#include "core/QuestActions.h"
#include "input/BaseInputMode.h"
#include "inventory/InventoryFixture.h"
#include "inventory/ResourceLink.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

// The astronaut as far as mining is concerned: it walks nowhere, it is put at a distance
// from the ore, and each frame it runs the link the way the player does.
class FakeMiner : public Component, public IMiningPlayer {
 public:
  ResourceLink link;
  // Update leaves None and Away out, so a test can compare the whole list with the few changes it
  // expects, however many frames pass in between.
  std::vector<ResourceLink::Step> steps;
  int unsetCalls = 0;
  int startCalls = 0;
  ParticleSystem* stream = nullptr;

  Vector3 GetPosition() const override { return transform().position(); }
  void SetDestinationResource(Resource* resource) override { link.Set(resource); }
  void UnsetDestinationResource() override {
    ++unsetCalls;
    link.Unset();
  }
  void StartMineResource(ParticleSystem* particles) override {
    ++startCalls;
    stream = particles;
  }
  void Awake() override { IMiningPlayer::Instance = this; }
  void OnDestroy() override {
    // Clears the instance just when it is still this miner, so destroying an old one does not
    // unregister its successor.
    if (IMiningPlayer::Instance == this) IMiningPlayer::Instance = nullptr;
  }
  void Update() override {
    if (!link.resource()) return;
    const float d = glm::distance(GetPosition(), link.resource()->GetTargetPosition());
    const auto step = link.Update(d, *this);
    // After this the next Update returns at its first check, so a broken ore is recorded once and
    // not again in the following frames.
    if (step == ResourceLink::Step::Broken) UnsetDestinationResource();
    if (step != ResourceLink::Step::None && step != ResourceLink::Step::Away) steps.push_back(step);
  }
};

class ResourceTest : public InventoryFixture {
 protected:
  static constexpr double kFrame = 0.25;  // exact in binary, so seconds are whole frames

  void SetUp() override {
    InventoryFixture::SetUp();
    QuestActions::SetHandler([this](int count, const std::string& name) { actions += count; });
    // Ore standing 1 unit up along +y at (0, 10, 0): its target point is (0, 9.2, 0).
    GameObject* go = GameObject::Create("Ore", nullptr, false);
    // With a SpawnOffset of 1 the ground lies at y = 9, and the target point 0.2 above it.
    go->transform().SetPosition({0, 10, 0});
    go->AddComponent<Spawnable>()->SpawnOffset = 1.0f;
    ore = go->AddComponent<OreResource>();
    // Three steps of 2 ore each, so a full ore yields 6 before it breaks.
    ore->maxHealth = 3;
    ore->itemToCollect = InventoryItemData(Item("IronOre"), 2);
    modelObject = GameObject::Create("Model", &go->transform());
    ore->model.Reset(modelObject);
    ore->trigger.Reset(go->AddComponent<SphereCollider>());
    ore->trigger->isTrigger = true;
    GameObject* particles = GameObject::Create("Collect", &go->transform());
    ore->collectParticle.Reset(particles->AddComponent<ParticleSystem>());
    // Off for both particle systems, so that one seen playing was started by mining or by the
    // break.
    ore->collectParticle->main.playOnAwake = false;
    GameObject* burst = GameObject::Create("Break", &go->transform());
    ore->breakParticle.Reset(burst->AddComponent<ParticleSystem>());
    ore->breakParticle->main.playOnAwake = false;
    go->SetActive(true);

    miner = GameObject::Create("Player")->AddComponent<FakeMiner>();
    // Out of reach of the link, so a tap alone does not connect; each test moves the player closer
    // itself.
    PutPlayerAt(10.0f);
  }
  void TearDown() override {
    QuestActions::SetHandler(nullptr);
    Time::SetTimeScale(1.0f);
    BaseInputMode::UnloadModes();
    InventoryFixture::TearDown();
  }
  // Uses the height of the target point, so the distance the link sees is exactly the argument.
  void PutPlayerAt(float distance) { miner->transform().SetPosition({distance, 9.2f, 0}); }
  int Held() const {
    const InventoryItemData* s = inventory->GetItem(Item("IronOre"));
    // No stack yet counts as 0, which lets tests ask before anything has been mined.
    return s ? s->Count : 0;
  }
  // Rounds to the nearest whole frame, so a quotient slightly below an integer does not lose one:
  // 29.75 s gives 119 frames.
  void Seconds(double s) { RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  OreResource* ore = nullptr;
  GameObject* modelObject = nullptr;
  FakeMiner* miner = nullptr;
  int actions = 0;
};

TEST_F(ResourceTest, TapContractAndTargetPointSitJustAboveTheGround) {
  // The planet view finds the tap handler on the tapped object by the contract type.
  EXPECT_EQ(ore->gameObject().GetComponent<IObjectClickable>(), static_cast<IObjectClickable*>(ore));
  EXPECT_FALSE(ore->CanWalk());
  auto arrival = ore->OnDestinatedEvent();
  ASSERT_TRUE(arrival);
  arrival();
  ore->OnClick();
  EXPECT_EQ(miner->link.resource(), ore);
  const Vector3 target = ore->GetTargetPosition();
  EXPECT_NEAR(target.y, 9.2f, 1e-5f);
  EXPECT_NEAR(target.x, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(ore->GetResourceFillAmount(), 1.0f);
}

TEST_F(ResourceTest, ConnectsOnlyCloserThanFourUnitsAndDisconnectsAtFour) {
  ore->OnClick();
  // The limit is strict: three seconds at exactly 4.0 do nothing, while one frame at 3.99
  // connects.
  PutPlayerAt(4.0f);
  Seconds(3);
  EXPECT_FALSE(miner->link.connected());
  EXPECT_EQ(Held(), 0);

  PutPlayerAt(3.99f);
  RunFrames(1, kFrame);
  EXPECT_TRUE(miner->link.connected());
  EXPECT_EQ(miner->startCalls, 1);
  EXPECT_EQ(miner->stream, ore->collectParticle.get());
  EXPECT_TRUE(ore->collectParticle->isPlaying());
  EXPECT_TRUE(Playing(LoopSounds::rock));

  PutPlayerAt(4.0f);
  RunFrames(1, kFrame);
  EXPECT_FALSE(miner->link.connected());
  // Asks about emission, since particles already released may still be in flight after the stream
  // has stopped.
  EXPECT_FALSE(ore->collectParticle->isEmitting());
  EXPECT_FALSE(Playing(LoopSounds::rock));
  EXPECT_EQ(miner->steps,
            (std::vector<ResourceLink::Step>{ResourceLink::Step::Connected, ResourceLink::Step::Disconnected}));
}

TEST_F(ResourceTest, MinesOneUnitASecondIntoTheInventoryThenBreaksAndComesBackAfter30s) {
  ore->OnClick();
  PutPlayerAt(1.0f);
  RunFrames(1, kFrame);  // connected in this frame's Update
  ASSERT_TRUE(miner->link.connected());
  const std::vector<int> expected = {2, 4, 6};
  // Four frames make a second. After three the count still reads 0, 2 or 4, and the fourth adds
  // the next 2.
  for (int step = 0; step < 3; ++step) {
    RunFrames(3, kFrame);
    EXPECT_EQ(Held(), step * 2) << "not before a whole second";
    RunFrames(1, kFrame);
    EXPECT_EQ(Held(), expected[step]);
  }
  // The handler sums the counts it is given: 3 steps of 2 make 6, against one notification per
  // step.
  EXPECT_EQ(actions, 6);
  EXPECT_EQ(NotificationCount(), 3);
  EXPECT_FALSE(ore->IsEnabled());
  EXPECT_FALSE(modelObject->activeSelf());
  EXPECT_FALSE(ore->trigger->enabled());
  EXPECT_TRUE(ore->breakParticle->isPlaying());
  EXPECT_TRUE(Playing(Sounds::rockBroke));
  EXPECT_FALSE(Playing(LoopSounds::rock));
  EXPECT_EQ(miner->unsetCalls, 1);
  EXPECT_EQ(miner->link.resource(), nullptr);
  EXPECT_FLOAT_EQ(ore->GetResourceFillAmount(), 0.0f);

  // Broken: a further step gives nothing and does not break it again.
  ore->MineResource();
  EXPECT_EQ(Held(), 6);
  EXPECT_EQ(miner->unsetCalls, 1);

  // 119 frames leave the ore broken, and the next one completes the 30 s.
  Seconds(29.75);
  EXPECT_FALSE(ore->IsEnabled());
  RunFrames(1, kFrame);
  EXPECT_TRUE(ore->IsEnabled());
  EXPECT_TRUE(modelObject->activeSelf());
  EXPECT_TRUE(ore->trigger->enabled());
  // The ore returns with full health, ready to be mined again, and not with the 0 it broke at.
  EXPECT_FLOAT_EQ(ore->health, 3.0f);
}

TEST_F(ResourceTest, StoppedClockMinesNothing) {
  ore->OnClick();
  PutPlayerAt(1.0f);
  RunFrames(1, kFrame);
  Time::SetTimeScale(0.0f);
  // 40 frames of 0.25 s would be 10 s on a running clock, enough to mine the ore out more than
  // three times over.
  RunFrames(40, kFrame);
  EXPECT_EQ(Held(), 0);
  EXPECT_FLOAT_EQ(ore->health, 3.0f);
  Time::SetTimeScale(1.0f);
  Seconds(1);
  EXPECT_EQ(Held(), 2);
}

TEST_F(ResourceTest, LeavingBeforeASecondYieldsNothingAndComingBackRestartsTheWait) {
  ore->OnClick();
  PutPlayerAt(1.0f);
  RunFrames(1, kFrame);
  RunFrames(3, kFrame);  // 0.75 s connected
  // One frame short of a payout the player steps out of range. If the 0.75 s were kept, the first
  // frame after reconnecting would already pay; instead a whole new second is needed.
  PutPlayerAt(6.0f);
  RunFrames(1, kFrame);
  PutPlayerAt(1.0f);
  RunFrames(1, kFrame);  // reconnects
  RunFrames(3, kFrame);
  EXPECT_EQ(Held(), 0);
  RunFrames(1, kFrame);
  EXPECT_EQ(Held(), 2);
}

TEST_F(ResourceTest, BrokenResourceRefusesTheConnectionAndWorksWithoutATrigger) {
  // The trigger is optional: both the break and the return below have to manage without one.
  ore->trigger.Reset();
  ore->ResourceBreak();
  EXPECT_FALSE(ore->IsEnabled());
  // A broken ore still accepts the tap. It is the link that turns it down, with Broken as its
  // first step and no Connected before it.
  ore->OnClick();
  PutPlayerAt(1.0f);
  RunFrames(1, kFrame);
  EXPECT_EQ(miner->steps, std::vector<ResourceLink::Step>{ResourceLink::Step::Broken});
  EXPECT_EQ(miner->link.resource(), nullptr);
  Seconds(5);
  EXPECT_EQ(Held(), 0);
  // Together with the 5 s above this passes the 30 s the return takes.
  Seconds(30);
  EXPECT_TRUE(ore->IsEnabled());
}

TEST_F(ResourceTest, ContentConfiguresHealthYieldAndSounds) {
  const SpawnableDef* def = Content().FindSpawnable("ore_iron_rich");
  ASSERT_NE(def, nullptr);
  // Has to set the current health along with the maximum; otherwise the ore would keep the 3 it
  // was given in SetUp. Health is compared with the definition, while item and yield are fixed
  // here.
  ore->ApplyDef(*def);
  EXPECT_FLOAT_EQ(ore->maxHealth, def->maxHealth);
  EXPECT_FLOAT_EQ(ore->health, def->maxHealth);
  EXPECT_EQ(ore->GetItemToCollect().Data, Item("IronOre"));
  EXPECT_EQ(ore->GetItemToCollect().Count, 2);
  EXPECT_EQ(ore->breakSound, Sounds::rockBroke);
  EXPECT_EQ(ore->collectSound, LoopSounds::rock);
}

TEST_F(ResourceTest, BreakIsHeardOnlyCloserThan20Units) {
  struct Case {
    float distance;
    bool heard;
  } cases[] = {{19.9f, true}, {20.0f, false}, {45.0f, false}};
  for (const Case& c : cases) {
    // Silenced first, or a sound left over from the pass before would be taken for this one.
    audio->sources[static_cast<int>(Sounds::rockBroke)]->Stop();
    // The pass before left the ore broken, so it is made whole for a fresh break.
    ore->ResourceRespawn();
    // Placed at the ore's own height of 10, not at the target point's 9.2 as PutPlayerAt does, so
    // that x is the distance to the ore's position and 20.0 falls exactly on the limit.
    miner->transform().SetPosition({c.distance, 10, 0});
    ore->ResourceBreak();
    EXPECT_EQ(Playing(Sounds::rockBroke), c.heard) << c.distance;
    // The burst plays at any of these distances; just the sound depends on how far away the player
    // is.
    EXPECT_TRUE(ore->breakParticle->isPlaying()) << c.distance;
  }
}

TEST_F(ResourceTest, TappingAnotherResourceDropsTheFirstAtOnce) {
  GameObject* other = GameObject::Create("Other");
  // A bare resource with no model, collider or particles, which is enough to become a destination.
  auto* second = other->AddComponent<Resource>();
  second->maxHealth = 5;
  ore->OnClick();
  PutPlayerAt(1.0f);
  RunFrames(1, kFrame);
  ASSERT_TRUE(miner->link.connected());
  second->OnClick();
  // No frame runs between the tap and these checks, so the old connection has to end within
  // OnClick and cannot wait for the miner's next Update.
  EXPECT_EQ(miner->link.resource(), second);
  EXPECT_FALSE(miner->link.connected());
  EXPECT_FALSE(ore->collectParticle->isEmitting());
  Seconds(3);
  EXPECT_EQ(Held(), 0);
}

}  // namespace
}  // namespace sv
