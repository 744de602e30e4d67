#include "buildings/BuildSystem.h"
#include "flight/ShipBuilding.h"
#include "flight/ShipFlightPath.h"
#include "player/HealthFixture.h"
#include "scenes/BuildingsPart.h"
#include "scenes/FlightPart.h"

namespace sv {
namespace {

// The real scene (with the building, flight and defence parts) and a ship standing a few steps from
// the astronaut on the first planet and his spawn point where he stands.
class RespawnAfterLandingTest : public HealthTest {
 protected:
  void BeforeWorld() override {
    BuildingsPart::Register();
    FlightPart::Register();
  }
  void TearDown() override {
    AddGameplayScenePart(BuildingsPart::kName, nullptr);
    AddGameplayScenePart(FlightPart::kName, nullptr);
    HealthTest::TearDown();
  }
  void SetUp() override {
    HealthTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_GE(PlanetManager::Instance->planets.size(), 2u);
    home = player->GetPosition();
    player->SetSpawnpoint(home);
    const Vector3 ground = GroundNear(6.0f);
    const BuildingBase* def = BuildSystem::GetBuildingByNameAsBuilding("Ship");
    ASSERT_TRUE(def && BuildSystem::Instance);
    Vector3 position;
    Quaternion rotation;
    ShipFlightPath::LandingPose(*planet, ground, def->positionOffset, def->rotationOffset, position,
                                rotation);
    ship = dynamic_cast<ShipBuilding*>(
        BuildSystem::Instance->InstantiateSaved("Ship", position, rotation));
    ASSERT_TRUE(ship);
    ship->InitializeBuilding();
    ship->currentFuel = 1;
    // No interstitial in orbit: its countdown runs on the wall clock.
    AdsManager::Instance->interstitialTimer = 1e6f;
  }
  static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 20 + 0.5f), 0.05); }

  // Boards, takes off, and lands on `to`; true once he stands beside the ship there.
  bool FlyTo(Planet* to) {
    ship->Board();
    if (player->GetCurrentShip() != ship || !ship->TryTakeOff()) return false;
    RunSeconds(11);
    player->FlightToPlanet(to);
    for (int i = 0; i < 60 && player->GetCurrentShip(); ++i) RunSeconds(1);
    return !player->GetCurrentShip() && player->GetCurrentPlanet() == to;
  }
  void DieAndRespawnFree() {
    Kill();
    ASSERT_TRUE(player->IsDeath());
    health().RespawnFree();
    RunFrames(2);
    ASSERT_FALSE(player->IsDeath());
  }

  Vector3 home;
  ShipBuilding* ship = nullptr;
};

TEST_F(RespawnAfterLandingTest, ADeathOnAnotherPlanetRespawnsBesideTheShipThere) {
  Planet* other = PlanetManager::Instance->planets[1];
  ASSERT_TRUE(FlyTo(other));
  const Vector3 landed = player->GetPosition();
  EXPECT_EQ(PlanetManager::GetNearPlanet(player->spawnPoint), other);

  // He walks off, dies, and comes back by the ship, not on the first planet.
  const Vector3 away = GroundNear(8.0f);
  player->SetDestination(away);
  RunFrames(300);
  DieAndRespawnFree();
  EXPECT_EQ(player->GetCurrentPlanet(), other);
  EXPECT_LT(Vec3::Distance(player->GetPosition(), landed), 1.0f);
  EXPECT_LT(Vec3::Distance(player->GetPosition(), ship->transform().position()), 6.0f);
}

TEST_F(RespawnAfterLandingTest, ADeathOnTheCheckpointsPlanetStillRespawnsAtTheCheckpoint) {
  // Round trip: land back on the first planet, where the spawn point already is.
  ASSERT_TRUE(FlyTo(planet));
  EXPECT_EQ(player->spawnPoint, home);
  DieAndRespawnFree();
  EXPECT_EQ(player->GetCurrentPlanet(), planet);
  EXPECT_LT(Vec3::Distance(player->GetPosition(), home), 0.5f);
}

}  // namespace
}  // namespace sv
