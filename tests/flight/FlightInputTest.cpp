/*
 * Drives the flight mode through its public actions, with simple stand-alone objects for its
 * panels, buttons, sliders and labels. Boarding the ship turns the mode on; refuelling, take-off,
 * planet choice and landing then pass through it to the ship, and the tests read the result from
 * the widgets, the tank and the inventory. Quest actions are caught in a list, so a report sent
 * twice shows up as a count of two.
 */
#include "core/QuestActions.h"
#include "flight/FlightFixture.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sv::test {
namespace {

// The flight mode with its panels, buttons and labels, and the planets in carousel order.
class FlightInputTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    // The handler captures this fixture, so TearDown has to replace it before the fixture is
    // destroyed. The count argument is ignored; each call adds one entry.
    QuestActions::SetHandler([this](int count, const std::string& name) { actions.push_back(name); });
    GameObject* go = GameObject::Create("Flight", nullptr, false);
    mode = go->AddComponent<FlightInput>();
    auto object = [](const char* name) { return GameObject::Create(name); };
    mode->takeoffSlider.Reset(object("Climb")->AddComponent<Slider>());
    mode->fuelSlider.Reset(object("Fuel")->AddComponent<Slider>());
    mode->orbitUI.Reset(object("Orbit"));
    // Hidden from the start, so a test that finds it active knows the mode showed it.
    mode->orbitUI->SetActive(false);
    mode->takeoffUI.Reset(object("TakeOff"));
    mode->takeoffButton.Reset(object("TakeOffButton")->AddComponent<Button>());
    mode->exitButton.Reset(object("ExitButton")->AddComponent<Button>());
    mode->fuelCount.Reset(object("Count")->AddComponent<Text>());
    mode->planetName.Reset(object("Name")->AddComponent<Text>());
    mode->fuelItem = fuel;
    // The index is the carousel position: 0 is the planet with ground, 1 the bare one.
    mode->planets = {home, bare};
    go->SetActive(true);
    RunFrames(1);
  }
  void TearDown() override {
    QuestActions::SetHandler({});
    FlightTest::TearDown();
  }
  int Count(const std::string& action) const {
    return static_cast<int>(std::count(actions.begin(), actions.end(), action));
  }

  FlightInput* mode = nullptr;
  std::vector<std::string> actions;
};

TEST_F(FlightInputTest, EachRefuelTakesOneCellUntilTheTankIsFull) {
  struct Case {
    int tank, cells;      // before
    int tankAfter, cellsAfter;
    const char* toast;
    Sounds sound;
  };
  // In the second row 2 + 1 fills the tank of three and uses the last cell. In the last row there
  // is room but no cell, so the tank stays at 1 and another message appears.
  const Case cases[] = {
      {0, 4, 1, 3, "shpfueled", Sounds::fuel},
      {2, 1, 3, 0, "shpfueled", Sounds::fuel},
      {3, 2, 3, 2, "shpfueled", Sounds::error},  // full: the same words, the error sound
      {5, 2, 5, 2, "shpfueled", Sounds::error},  // over full (an old save): no cell eaten
      {1, 0, 1, 0, "dntenghfuel", Sounds::error},
  };
  ship->Board();
  ASSERT_TRUE(mode->ModeEnabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tank << " in the tank, " << c.cells << " cells");
    ship->currentFuel = c.tank;
    // Give adds to the held stack, so the stack is emptied first to leave exactly the row's number
    // of cells.
    if (InventoryItemData* held = inventory->GetItem(fuel)) held->Count = 0;
    Give(c.cells);
    StopSounds();
    // A new capture for each row, or the toast of an earlier row would satisfy the check.
    LogCapture log;
    mode->TryRefuel();
    EXPECT_EQ(ship->GetCurrentFuel(), c.tankAfter);
    EXPECT_EQ(Cells(), c.cellsAfter);
    EXPECT_TRUE(log.Contains("Toast: " + Localization::Get(c.toast)));
    EXPECT_TRUE(Playing(c.sound));
    // The label is checked only where a cell was used; a refused refuel promises nothing about its
    // text.
    if (c.tankAfter != c.tank) EXPECT_EQ(mode->fuelCount->text, std::to_string(c.cellsAfter));
  }
}

TEST_F(FlightInputTest, TheGaugeEasesToTheTankLevelAndAnEmptyTakeOffKeepsTheButtons) {
  ship->currentFuel = 2;
  ship->Board();
  // The gauge moves gradually, so it gets 4 s to come within 0.01 of 2/3.
  RunSeconds(4);
  EXPECT_NEAR(mode->fuelSlider->value(), 2.0f / 3.0f, 0.01f);
  // Emptied after boarding, so the take-off is refused with the player already inside.
  ship->currentFuel = 0;
  StopSounds();
  mode->TakeOff();
  EXPECT_TRUE(Playing(Sounds::error));
  EXPECT_TRUE(mode->takeoffButton->interactable);
  EXPECT_TRUE(mode->exitButton->interactable);
  // Getting out before take-off: the player back where it boarded, the planet view again.
  const Vector3 boarded = player->GetPosition();
  mode->ExitFromShip();
  EXPECT_EQ(player->GetCurrentShip(), nullptr);
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_NEAR(Vec3::Distance(player->GetPosition(), boarded), 0, 0.5f);
}

TEST_F(FlightInputTest, TheOrbitPanelReportsOnOrbitOnceEachTimeTheShipGetsThere) {
  // Two units pay for both take-offs of this test: 2 to 1 now, 1 to 0 on the second.
  ship->currentFuel = 2;
  ship->Board();
  mode->TakeOff();
  EXPECT_FALSE(mode->takeoffButton->interactable);
  EXPECT_FALSE(mode->exitButton->interactable);
  mode->GoToPlanet();  // during the climb: nothing
  // 5 s of the 10 s climb put the slider at one half; the margin covers the frame steps.
  RunSeconds(5);
  EXPECT_FALSE(ship->GetShipPath()->IsLanding());
  EXPECT_NEAR(mode->takeoffSlider->value(), 0.5f, 0.06f);
  EXPECT_TRUE(mode->takeoffUI->activeSelf());
  // 11 s in all, past the end of the climb, so the panels have changed over.
  RunSeconds(6);
  EXPECT_TRUE(mode->orbitUI->activeSelf());
  EXPECT_FALSE(mode->takeoffUI->activeSelf());
  // More time in orbit must not add a second report.
  RunSeconds(3);
  EXPECT_EQ(Count("onorbit"), 1);

  // A carousel index outside the list changes nothing; flying without scrolling goes to the
  // first planet of the list.
  mode->OnSelectedPlanet(7);
  mode->OnSelectedPlanet(-1);
  EXPECT_EQ(mode->SelectedPlanet, 0);
  mode->GoToPlanet();
  EXPECT_EQ(ship->GetShipPath()->landingPlanet(), home);
  // Long enough to pass the 0.75 s before the descent begins, when the take-off panel comes back.
  RunSeconds(1.5f);
  EXPECT_TRUE(mode->takeoffUI->activeSelf());
  // 6.5 s since the choice, more than the 0.75 s wait and 5 s descent together. Landing reports
  // the planet by name and ends the mode.
  RunSeconds(5);
  EXPECT_EQ(Count("on" + home->planetName), 1);
  EXPECT_FALSE(mode->ModeEnabled());

  // In again and up again: a second report.
  ship->Board();
  mode->TakeOff();
  RunSeconds(12);
  EXPECT_EQ(Count("onorbit"), 2);
  // An index inside the list is taken, and the label shows the planet's localized name.
  mode->OnSelectedPlanet(1);
  EXPECT_EQ(mode->SelectedPlanet, 1);
  EXPECT_EQ(mode->planetName->text, Localization::Get(bare->planetName));
}

}  // namespace
}  // namespace sv::test
