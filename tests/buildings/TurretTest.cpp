/*
 * Runs a turret fed by one battery against dummy targets and checks targeting, fire rate, energy
 * use and aiming. The fixture wires battery to turret; a test sets the battery's stock, places
 * targets, runs frames and reads damage, stock and shot counters. A shot deals 4 damage and costs
 * 2 units. The last test needs no scene and calls AimDirection directly.
 */
#include "buildings/BuildingFixture.h"
#include "buildings/TurretBuilding.h"
#include "core/IDamageble.h"
#include "platform/physics/SphereCollider.h"

namespace sv::test {
namespace {

using Type = ElectricityBase::ElectricityType;
constexpr int kEnemyLayer = 10;

// Something that can be shot: counts the damage it takes.
class Dummy : public Component, public IDamageble {
 public:
  float health = 100, taken = 0;
  void OnDamaged(float damage) override {
    health -= damage;
    taken += damage;
  }
  float GetHealth() const override { return health; }
  float GetMaxHealth() const override { return 100; }
  // Null once destruction is pending, so code still holding this target must check the result
  // before aiming.
  Transform* GetTransform() override { return IsDestroyPending() ? nullptr : &transform(); }
};

class TurretTest : public BuildingsTest {
 protected:
  // The turret's fields are set before InitializeBuilding. The battery stands 3 away, within the
  // radius of 6, and the assertion stops a test whose turret got no supply.
  void SetUp() override {
    BuildingsTest::SetUp();
    battery = Power(Type::battery, {3, 0, 0}, 6);
    turret = Make<TurretBuilding>("Turret", {0, 0, 0});
    turret->Type = Type::mechanism;
    turret->wireRadius = 6;
    turret->damage = 4;
    turret->shotEnergyCost = 2;
    turret->resourceLayer = Layers::Mask(kEnemyLayer);
    GameObject* gun = GameObject::Create("Yaw", &turret->transform());
    gun->transform().SetLocalPosition({0, 1.5f, 0});
    turret->turretTransform = &gun->transform();
    turret->InitializeBuilding();
    ASSERT_FALSE(turret->GetConnectedBuildings().empty());
  }
  // The layer matches the turret's resourceLayer mask, and the object goes active once collider
  // and Dummy are both attached.
  Dummy* Target(Vector3 at) {
    GameObject* go = GameObject::Create("Target", nullptr, false);
    go->layer = kEnemyLayer;
    go->transform().SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* d = go->AddComponent<Dummy>();
    go->SetActive(true);
    return d;
  }

  ElectricityBase* battery = nullptr;
  TurretBuilding* turret = nullptr;
};

// At 60 frames a second, 70 frames cover one shot and the next 60 another; the first leaves 40 - 2
// = 38 units. Moving the near target to x = 20 takes it out of range, so the third shot hits the
// far one.
TEST_F(TurretTest, HitsTheNearerTargetOnceASecondAndTakesTheNextWhenItLeaves) {
  battery->energyUnits = 40;
  Dummy* near = Target({4, 1, 0});
  Dummy* far = Target({-7, 1, 2});
  Target({0, 1, 13});  // out of range
  RunFrames(70);
  EXPECT_EQ(near->taken, 4.0f);
  EXPECT_EQ(far->taken, 0.0f);
  EXPECT_EQ(battery->energyUnits, 38);
  RunFrames(60);
  EXPECT_EQ(near->taken, 8.0f);

  near->transform().SetPosition({20, 1, 0});
  RunFrames(60);
  EXPECT_EQ(far->taken, 4.0f);
  EXPECT_EQ(turret->shotsFired(), 3);

  // A target destroyed between searches is dropped at the next aim step.
  Destroy(&far->gameObject());
  RunFrames(2);
  EXPECT_FALSE(turret->currentTarget);
}

// Two units pay for one shot. The next attempt is a dry shot that clears canShot and ends further
// attempts until the refill; the second hit then comes within ten frames.
TEST_F(TurretTest, ExactlyOneShotsWorthFiresOnceThenDryFiresUntilTheBatteriesRefill) {
  battery->energyUnits = 2;
  Dummy* target = Target({4, 1, 0});
  RunFrames(70);
  EXPECT_EQ(target->taken, 4.0f);
  EXPECT_EQ(battery->energyUnits, 0);
  RunFrames(60);
  EXPECT_EQ(turret->dryShots(), 1);
  EXPECT_FALSE(turret->canShot);
  RunFrames(120);
  EXPECT_EQ(turret->dryShots(), 1);  // not ready: no more clicks, no more searches
  EXPECT_FALSE(turret->currentTarget);
  battery->RefilEnergy();
  RunFrames(5);
  EXPECT_TRUE(turret->canShot);
  RunFrames(5);
  EXPECT_EQ(target->taken, 8.0f);
}

// Without its height of 6 the target lies along (3, 0, 4), or (0.6, 0, 0.8) normalised. A dot
// product above 0.999 means within about 2.6 degrees.
TEST_F(TurretTest, TheGunTurnsInTheTangentPlaneTowardTheTarget) {
  battery->energyUnits = 40;
  Target({3, 6, 4});  // up and to the side: the gun still turns only about its up
  RunFrames(130);
  const Vector3 forward = turret->turretTransform->forward();
  EXPECT_NEAR(glm::dot(forward, Vector3(0, 1, 0)), 0.0f, 1e-3f);
  EXPECT_GT(glm::dot(forward, Vec3::Normalize(Vector3(3, 0, 4))), 0.999f);
}

// Up runs from the centre to the gun, here +Y. For {0, 2, -5} the upward 2 is removed and {0, 0,
// -5} normalises to {0, 0, -1}. A target straight above or below leaves nothing to normalise, and
// a gun at the centre has no up, so these give a zero vector.
TEST(TurretAim, DirectionAlongTheGroundOrNoneAboveAndThroughTheCentre) {
  const Vector3 centre{0, -100, 0}, gun{0, 0, 0};
  EXPECT_TRUE(
      Vec3::Approximately(TurretBuilding::AimDirection(centre, gun, {5, 0, 0}), {1, 0, 0}, 1e-4f));
  EXPECT_TRUE(Vec3::Approximately(TurretBuilding::AimDirection(centre, gun, {0, 2, -5}), {0, 0, -1},
                                  1e-4f));
  EXPECT_EQ(TurretBuilding::AimDirection(centre, gun, {0, 7, 0}), Vector3(0));
  EXPECT_EQ(TurretBuilding::AimDirection(centre, gun, {0, -200, 0}), Vector3(0));
  EXPECT_EQ(TurretBuilding::AimDirection(gun, gun, {3, 0, 0}), Vector3(0));
}

}  // namespace
}  // namespace sv::test
