/*
 * Runs red spheres in the live scene and checks which target a bolt picks, when they decide by
 * themselves, and how they die. A sphere is placed on the ground and given a frame or more, then
 * either told to throw a bolt directly or left to reach its own decision. Results are read from
 * the astronaut's health, a battery's charge and the sphere's own line, speed and enabled state.
 */
#include "buildings/ElectricityBase.h"
#include "enemies/EnemyFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"

namespace sv {
namespace {

class RedSphereTest : public EnemyTest {
 protected:
  // A placed battery standing `distance` from the astronaut.
  ElectricityBase* PlaceBattery(float distance, Vector3 direction) {
    const Vector3 at = GroundNear(distance, direction);
    // Created inactive so that the collider and the battery's fields are in place before
    // activation. The charge is written after InitializeBuilding, so the test starts from 3 of 40
    // whatever that call does to it.
    GameObject* go = GameObject::Create("Battery", nullptr, false);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->size = {1, 1, 1};
    auto* battery = go->AddComponent<ElectricityBase>();
    battery->Name = "Battery";
    battery->Type = ElectricityBase::ElectricityType::battery;
    battery->energyUnitsMax = 40;
    go->SetActive(true);
    battery->InitializeBuilding();
    battery->energyUnits = 3;
    return battery;
  }
};

// What a bolt strikes: the astronaut in range before any battery, a battery before any
// other placed thing, and nothing when only the sphere itself is near.
TEST_F(RedSphereTest, BoltsStrikeTheAstronautThenABatteryThenAPlacedObject) {
  struct Case {
    const char* name;
    float sphereFromPlayer;
    bool battery;
    float healthAfter;
    bool charged;
  };
  // One bolt costs the astronaut 17 health, so 100 becomes 83 and the battery stays at 3. With the
  // astronaut 14 away the battery goes from 3 to its full 40 instead.
  const Case cases[] = {
      {"astronaut within 5, battery nearer", 3.5f, true, 83, false},
      {"astronaut away, battery in range", 14, true, 100, true},
      {"only placed things", 14, false, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The astronaut is shared by all rows, so the damage of the first must not carry into the
    // next.
    health().SetHealth(100);
    const Vector3 toward = {0, 0, 1};
    RedSphereMove* sphere = PlaceSphere(c.sphereFromPlayer, toward);
    RunFrames(2);
    // The battery stands about 1.5 from the sphere on the astronaut's side: about 2 from the
    // astronaut in the first row, 12.5 in the second.
    ElectricityBase* battery =
        c.battery ? PlaceBattery(c.sphereFromPlayer - 1.5f, toward) : nullptr;
    RunFrames(1);
    const RedSphereMove::BoltTargets targets = sphere->FindBoltTargets();
    EXPECT_FALSE(targets.candidates.empty());  // the sphere itself, at least
    EXPECT_TRUE(sphere->ThrowBolt());
    EXPECT_EQ(health().health(), c.healthAfter);
    if (battery) EXPECT_EQ(battery->energyUnits, c.charged ? battery->energyUnitsMax : 3);
    RunFrames(1);
    EXPECT_TRUE(sphere->line->enabled());  // the bolt is shown...
    EXPECT_EQ(sphere->line->positionCount(), RedSphereMove::kBoltPoints);
    // At 60 frames a second 12 frames are 0.2 s, past the 3 * 0.05 = 0.15 s of flicker.
    RunFrames(12);
    EXPECT_FALSE(sphere->line->enabled());  // ...for three flickers of 0.05 s
    EXPECT_TRUE(sphere->hitParticle->isPlaying());
    // Removed at once, so that neither this sphere nor its battery is a target in the next row.
    DestroyImmediate(&sphere->gameObject());
    if (battery) DestroyImmediate(&battery->gameObject());
  }
}

TEST_F(RedSphereTest, DecidesOnlyWhileOnScreenAndChasesAtDoubleSpeedWhenTheAstronautIsNear) {
  // Out of the camera's view (behind it): no decisions, no bolts.
  RedSphereMove* hidden = PlaceSphere(0, {1, 0, 0});
  const Transform& eye = view->mainCamera->transform();
  const Vector3 far = eye.position() - eye.forward() * 30.0f;
  // Path following is switched off, or it could carry the sphere back into view.
  hidden->aiLerp->SetEnabled(false);
  hidden->transform().SetPosition(far);
  RunFrames(8 * 60);
  EXPECT_FALSE(hidden->mainMesh->isVisible());
  EXPECT_EQ(hidden->boltsThrown(), 0);
  DestroyImmediate(&hidden->gameObject());

  RedSphereMove* sphere = PlaceSphere(4.0f, {0, 0, 1});
  RunFrames(1);
  const float walk = sphere->startSpeed;
  // With a walk speed of 0 the check for double speed would pass without proving anything.
  ASSERT_GT(walk, 0.0f);
  bool chased = false;
  // Stops on the first frame of the chase, so the doubled speed is read while it applies; the
  // frame limit keeps a sphere that never chases from hanging the test.
  for (int i = 0; i < 4 * 60 && !chased; ++i) {
    RunFrames(1);
    chased = sphere->isFollow;
  }
  ASSERT_TRUE(chased);
  EXPECT_EQ(sphere->aiLerp->speed, 2 * walk);
  EXPECT_LT(health().health(), 100.0f);  // the bolt of the decision found the astronaut
  for (int i = 0; i < 4 * 60 && sphere->isFollow; ++i) RunFrames(1);
  EXPECT_FALSE(sphere->isFollow);
  EXPECT_EQ(sphere->aiLerp->speed, walk);
}

TEST_F(RedSphereTest, ShotToZeroItBurstsAndIsGone) {
  RedSphereMove* sphere = PlaceSphere(8.0f);
  // The Ref turns false once the object is destroyed, which a raw pointer could not show.
  Ref<GameObject> alive(&sphere->gameObject());
  RunFrames(1);
  sphere->AddDamage(sphere->maxHealth + 1);
  EXPECT_FALSE(sphere->IsEnabled());
  // The object still exists until the frame runs, so a second hit can reach a sphere that has
  // already burst.
  sphere->AddDamage(1);
  RunFrames(1);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace sv
