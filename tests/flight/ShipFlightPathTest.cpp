#include <cmath>

#include "flight/FlightCamera.h"
#include "flight/FlightFixture.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"

namespace sv::test {
namespace {

using ShipFlightPathTest = FlightTest;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Degrees along the flight circle from where the ship stood.
float AngleFrom(const Vector3& start, const Vector3& p, const Vector3& centre) {
  return Vec3::Angle(start - centre, p - centre);
}

TEST_F(ShipFlightPathTest, TakeOffClimbsOntoTheOrbitAndTheOrbitGoesOnFromThere) {
  ShipFlightPath* path = ship->GetShipPath();
  path->debugPathDistance = 10;
  const Vector3 start = ship->transform().position();
  const float R = home->GetRadius();
  const float stood = Vec3::Distance(start, Vector3(0));
  ship->currentFuel = 1;
  ASSERT_TRUE(ship->TryTakeOff());
  // At set times of the climb (the linear curve: share of the arc = share of the time),
  // distance and arc grow together and the progress shows the share.
  for (float at : {2.5f, 5.0f, 7.5f}) {
    SCOPED_TRACE(at);
    RunSeconds(2.5f);
    const float u = path->GetTakeOffValue();
    EXPECT_NEAR(u, at / 10.0f, 0.051f);
    const Vector3 p = ship->transform().position();
    EXPECT_NEAR(Vec3::Distance(p, Vector3(0)), stood + (R + 20 - stood) * u, 1e-3f);
    EXPECT_NEAR(AngleFrom(start, p, Vector3(0)), 10 * u, 1e-2f);
    EXPECT_EQ(path->FlightType(), ShipFlightPath::flightType::takeoff);
  }
  RunSeconds(2.6f);
  EXPECT_EQ(path->FlightType(), ShipFlightPath::flightType::orbit);
  // The orbit: 10 degrees a second on the circle 20 above the radius, from A on.
  RunSeconds(9);
  const Vector3 p = ship->transform().position();
  EXPECT_NEAR(Vec3::Distance(p, Vector3(0)), R + 20, 1e-3f);
  const float expect = 10 + 10 * 9;
  EXPECT_NEAR(AngleFrom(start, p, Vector3(0)), expect, 1.0f);
  // Nose along the way it flies.
  const Vector3 nose = ship->transform().rotation() * Vec3::up();
  EXPECT_NEAR(Vec3::Dot(nose, Vec3::Normalize(p)), 0, 0.05f);
  // A pause holds the ship.
  Time::SetTimeScale(0);
  RunSeconds(2);
  EXPECT_EQ(ship->transform().position(), p);
}

TEST_F(ShipFlightPathTest, AFlightFromOrOverAPoleStaysDefined) {
  // A ship standing on the north pole, where the surface normal is world up itself.
  const Vector3 pole{0, home->GetRadius(), 0};
  Vector3 position;
  Quaternion rotation;
  ShipFlightPath::LandingPose(*home, pole, {0, 0.5f, 0}, {90, 0, 0}, position, rotation);
  ASSERT_TRUE(Finite(position) && Finite(rotation));
  EXPECT_NEAR(Vec3::Dot(rotation * Vec3::up(), Vec3::up()), 1, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(position, pole), 0.5f, 1e-4f);

  ship->transform().SetPositionAndRotation(position, rotation);
  ship->currentFuel = 1;
  ASSERT_TRUE(ship->TryTakeOff());
  for (int i = 0; i < 30; ++i) {
    RunSeconds(0.5f);
    ASSERT_TRUE(Finite(ship->transform().position()) && Finite(ship->transform().rotation()));
  }
  EXPECT_EQ(ship->GetShipPath()->FlightType(), ShipFlightPath::flightType::orbit);
  // The camera's aim over the pole keeps its horizontal angle and looks down.
  const Vector2 aim = FlightCamera::AimAngles({0, 30, 0}, {0, 0, 0}, {0, 1, 0}, 42);
  EXPECT_FLOAT_EQ(aim.x, 42);
  EXPECT_TRUE(std::isfinite(aim.y));
}

TEST_F(ShipFlightPathTest, ALandingComesFromOrbitOnlyAndEndsWithThePlayerBesideTheShip) {
  ship->Board();
  ASSERT_EQ(player->GetCurrentShip(), ship);
  ShipFlightPath* path = ship->GetShipPath();
  ship->currentFuel = 1;
  ship->TryTakeOff();
  RunSeconds(3);
  player->FlightToPlanet(home);  // during the climb: ignored
  EXPECT_FALSE(path->IsLanding());
  RunSeconds(8);
  ASSERT_EQ(path->FlightType(), ShipFlightPath::flightType::orbit);

  // Back onto the planet it left: a blink, 0.75 s, then 5 s down.
  player->FlightToPlanet(home);
  player->FlightToPlanet(bare);  // one landing at a time
  EXPECT_TRUE(path->IsLanding());
  EXPECT_EQ(path->landingPlanet(), home);
  RunSeconds(0.7f);
  EXPECT_EQ(path->FlightType(), ShipFlightPath::flightType::orbit);
  RunSeconds(0.2f);
  EXPECT_EQ(path->FlightType(), ShipFlightPath::flightType::landing);
  RunSeconds(4.5f);
  EXPECT_EQ(player->GetCurrentShip(), ship);
  RunSeconds(0.6f);
  EXPECT_EQ(player->GetCurrentShip(), nullptr);
  EXPECT_TRUE(player->gameObject().activeSelf());

  // Standing on the ground, upright, and the astronaut beside it, not in it.
  const Vector3 at = ship->transform().position();
  EXPECT_NEAR(Vec3::Distance(at, home->NearestMainGroundPoint(at)), 0, 0.6f);
  EXPECT_NEAR(Vec3::Dot(ship->transform().rotation() * Vec3::up(), home->GetNormalFromPoint(at)), 1, 1e-3f);
  const float apart = Vec3::Distance(player->GetPosition(), at);
  EXPECT_GT(apart, 2.0f);
  EXPECT_LT(apart, 5.0f);
  EXPECT_EQ(ship->currentPlanet.get(), home);
}

TEST_F(ShipFlightPathTest, APlanetWithoutGroundLeavesTheShipInOrbitWithAToast) {
  ship->Board();
  ShipFlightPath* path = ship->GetShipPath();
  ship->currentFuel = 1;
  ship->TryTakeOff();
  RunSeconds(11);
  ASSERT_EQ(path->FlightType(), ShipFlightPath::flightType::orbit);
  LogCapture log;
  StopSounds();
  player->FlightToPlanet(bare);  // not at the origin: its centre is no landing point either
  RunSeconds(2);
  EXPECT_FALSE(path->IsLanding());
  EXPECT_EQ(path->FlightType(), ShipFlightPath::flightType::orbit);
  EXPECT_TRUE(log.Contains("Toast: " + Localization::Get("nolandsite")));
  EXPECT_TRUE(Playing(Sounds::error));
  // Still circling its planet, and another destination can be chosen.
  const Vector3 before = ship->transform().position();
  RunSeconds(1);
  EXPECT_NEAR(Vec3::Distance(ship->transform().position(), Vector3(0)), home->GetRadius() + 20, 1e-3f);
  EXPECT_NE(ship->transform().position(), before);
  player->FlightToPlanet(home);
  EXPECT_TRUE(path->IsLanding());
}

}  // namespace
}  // namespace sv::test
