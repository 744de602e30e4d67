/*
 * Checks the ship as a building: its tank limits, the price of a take-off, its saved fuel record,
 * and the button that lets the astronaut board. The fuel tests call the ship directly. The button
 * tests give ships a trigger area and move the astronaut in and out of it, running frames after
 * each move so that the overlaps reach the button's logic. Log captures show whether a refusal or
 * a bad record was reported.
 */
#include "flight/FlightFixture.h"
#include "flight/TakeOffUI.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"
#include "flight/ShipTrigger.h"

namespace sv::test {
namespace {

// The take-off button on its own object, the player's volume and each ship's take-off area.
class ShipBuildingTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    GameObject* ui = GameObject::Create("TakeOffUI", nullptr, false);
    takeOff = ui->AddComponent<TakeOffUI>();
    // The button is an object of its own, so hiding it does not deactivate the component that has
    // to show it again.
    button = GameObject::Create("Button");
    button->SetActive(false);
    takeOff->takeOffButton.Reset(button);
    ui->SetActive(true);
    // With this radius of 0.4 and an area of 5, the two overlap while their centres are less than
    // 5.4 apart.
    player->gameObject().AddComponent<SphereCollider>()->radius = 0.4f;
  }
  static void AddArea(ShipBuilding* s) {
    // A child of the ship, so the area moves with it and is destroyed with it.
    GameObject* go = GameObject::Create("TakeOffArea", &s->transform());
    auto* v = go->AddComponent<SphereCollider>();
    v->radius = 5;
    v->isTrigger = true;
    go->AddComponent<ShipTrigger>()->ship.Reset(s);
  }
  // The frames after the move let the trigger changes arrive before the caller looks at the
  // button.
  void StandAt(const Vector3& at) {
    player->transform().SetPosition(at);
    RunFrames(2);
  }
  TakeOffUI* takeOff = nullptr;
  GameObject* button = nullptr;
};

TEST_F(ShipBuildingTest, FuelStaysWithinTheTank) {
  struct Case {
    int have, add, expect;
  };
  // The last two cases would overflow an int if the sum were formed before limiting: 1 +
  // 2147483647 must give 3, and the lowest int must give 0. That lowest value is written as a
  // subtraction because 2147483648 does not fit an int literal.
  for (const Case c : {Case{2, 5, 3}, Case{0, 1, 1}, Case{2, -5, 0}, Case{3, 0, 3},
                       Case{1, 2147483647, 3}, Case{1, -2147483647 - 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.have << " + " << c.add);
    ship->currentFuel = c.have;
    ship->AddFuel(c.add);
    EXPECT_EQ(ship->GetCurrentFuel(), c.expect);
  }
  // The gauge reads a share, not a whole-number quotient that stays 0 below a full tank.
  ship->currentFuel = 1;
  EXPECT_FLOAT_EQ(ship->FuelShare(), 1.0f / 3.0f);
  ship->currentFuel = 2;
  EXPECT_FLOAT_EQ(ship->FuelShare(), 2.0f / 3.0f);
}

TEST_F(ShipBuildingTest, ATakeOffBurnsOneUnitAndAnEmptyTankStaysOnTheGround) {
  ship->currentFuel = 1;
  EXPECT_TRUE(ship->TryTakeOff());
  EXPECT_EQ(ship->GetCurrentFuel(), 0);
  EXPECT_EQ(ship->GetShipPath()->FlightType(), ShipFlightPath::flightType::takeoff);
  EXPECT_TRUE(ship->GetShipPath()->IsFlying());

  // This ship has the default tank of 0 and stands on another side of the planet, away from the
  // one that has just taken off.
  ShipBuilding* grounded = MakeShip(home->NearestMainGroundPoint({0, 20, 0}));
  const Vector3 at = grounded->transform().position();
  LogCapture log;
  EXPECT_FALSE(grounded->TryTakeOff());
  EXPECT_TRUE(log.Contains("Toast: " + Localization::Get("refuelshp")));
  EXPECT_EQ(grounded->GetCurrentFuel(), 0);
  // A second of game time shows that no delayed take-off follows the refusal.
  RunSeconds(1);
  EXPECT_FALSE(grounded->GetShipPath()->IsFlying());
  EXPECT_EQ(grounded->transform().position(), at);
}

TEST_F(ShipBuildingTest, TheFuelRecordRoundTripsAndABadOneKeepsTheTankWithALogLine) {
  ship->currentFuel = 2;
  // Compared as exact text, so a change of key or spacing in the saved form fails here.
  EXPECT_EQ(ship->GetExtraData(), R"({"currentFuel":2})");
  struct Case {
    const char* extras;
    int expect;  // the tank holds 1 before
    bool logged;
  };
  // A whole number out of range is limited and logged: 9 becomes 3, -4 becomes 0. A record that
  // cannot be parsed, lacks the key or holds something other than a whole number leaves the 1 in
  // place, also with a log line.
  const Case cases[] = {
      {R"({"currentFuel":2})", 2, false},
      {R"({"currentFuel":0})", 0, false},
      {R"({"currentFuel":9})", 3, true},   // above the tank: full
      {R"({"currentFuel":-4})", 0, true},  // below it: empty
      {"", 1, true},
      {"not json", 1, true},
      {R"({"currentFuel":"2"})", 1, true},
      {R"({"currentFuel":1.5})", 1, true},
      {R"({"fuel":2})", 1, true},
      {R"([2])", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extras);
    // Starting from 1 tells a kept tank apart from one that was emptied, filled or loaded with 2.
    ship->currentFuel = 1;
    LogCapture log;
    ship->LoadExtraData(c.extras);
    EXPECT_EQ(ship->GetCurrentFuel(), c.expect);
    // Checked both ways: a good record must also load without a log line.
    EXPECT_EQ(log.Contains("Ship:"), c.logged);
  }
}

TEST_F(ShipBuildingTest, TheTakeOffButtonShowsNearAShipAndBoardsIt) {
  ShipBuilding* other = MakeShip(ship->transform().position());
  // Moved to exactly 6 along x, so the two areas overlap between the ships and distances can be
  // read from x alone.
  other->transform().SetPosition(ship->transform().position() + Vector3(6, 0, 0));
  AddArea(ship);
  AddArea(other);
  const Vector3 at = ship->transform().position();

  // 3 from the first ship and 9 from the second, so only the first area is entered.
  StandAt(at + Vector3(-3, 0, 0));
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(takeOff->currentShip.get(), ship);
  // Into the second ship's area while still in the first's, then out of the first: the
  // button goes, the second ship stays remembered.
  StandAt(at + Vector3(3, 0, 0));
  // At 3 from both ships, the area entered last decides which one is boarded.
  EXPECT_EQ(takeOff->currentShip.get(), other);
  // 6 from the first ship is beyond the 5.4 reach, while the second is still around the astronaut.
  StandAt(at + Vector3(6, 0, 0));
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(takeOff->currentShip.get(), other);

  // Pressed, it boards the ship, which stays on the ground whatever its tank holds.
  other->currentFuel = 3;
  takeOff->BoardShip();
  EXPECT_EQ(player->GetCurrentShip(), other);
  EXPECT_FALSE(player->gameObject().activeSelf());
  RunSeconds(1);
  EXPECT_FALSE(other->GetShipPath()->IsFlying());
  EXPECT_EQ(other->GetCurrentFuel(), 3);
}

TEST_F(ShipBuildingTest, APreviewShowsNoButtonAndADemolishedShipTakesItAway) {
  ShipBuilding* preview = MakeShip(ship->transform().position(), 3, 0, false);
  AddArea(preview);
  // 2 units is well within the area, so the missing button is due to the ship not being
  // initialized, not to distance.
  StandAt(preview->transform().position() + Vector3(2, 0, 0));
  EXPECT_FALSE(button->activeSelf());
  Destroy(&preview->gameObject());
  // The real ship gets its area only now; earlier it would have shown the button at nearly the
  // same spot and spoiled the preview check.
  AddArea(ship);
  StandAt(ship->transform().position() + Vector3(2.5f, 0, 0));
  ASSERT_TRUE(button->activeSelf());
  ship->Demolish();
  RunFrames(2);
  EXPECT_FALSE(button->activeSelf());
  // Pressing after the ship is gone must leave the player without a ship.
  takeOff->BoardShip();
  EXPECT_EQ(player->GetCurrentShip(), nullptr);
}

}  // namespace
}  // namespace sv::test
