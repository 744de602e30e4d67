/*
 * Checks how a beacon takes the checkpoint, stores its name and is edited through its input mode.
 * The fixture replaces the beacon's shared hooks with lambdas over its own fields: tests set
 * `quest` to steer the building and read `spawn` to see whether a spawn point was reported.
 * Beacons are built by hand with just a label and a particle system.
 */
#include "buildings/BeaconBuilding.h"
#include "buildings/BeaconInput.h"
#include "buildings/BuildingFixture.h"
#include "input/BaseInputMode.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/InputField.h"

namespace sv::test {
namespace {

class BeaconTest : public BuildingsTest {
 protected:
  void SetUp() override {
    BuildingsTest::SetUp();
    BeaconBuilding::Hooks& h = BeaconBuilding::hooks();
    h.currentQuest = [this] { return quest; };
    h.setSpawnpoint = [this](const Vector3& at) { spawn = at; };
  }
  void TearDown() override {
    // The hooks are shared by all beacons and their lambdas hold this fixture, so they are cleared
    // before it goes away.
    BeaconBuilding::hooks() = {};
    BaseInputMode::UnloadModes();
    BuildingsTest::TearDown();
  }
  BeaconBuilding* Beacon(Vector3 at, bool initialize = true) {
    auto* b = Make<BeaconBuilding>("Beacon", at);
    GameObject* label = GameObject::Create("Label", &b->transform());
    b->beaconName.Reset(label->AddComponent<WorldLabel>());
    GameObject* fxObject = GameObject::Create("Checkpoint", &b->transform(), false);
    auto* fx = fxObject->AddComponent<ParticleSystem>();
    // Set while the object is still inactive, so that activating it does not start the particles;
    // a playing system then means the beacon started it.
    fx->main.playOnAwake = false;
    fxObject->SetActive(true);
    b->checkpointParticle.Reset(fx);
    if (initialize) b->InitializeBuilding();
    return b;
  }

  int quest = 0;
  std::optional<Vector3> spawn;
};

TEST_F(BeaconTest, PlacedInTheFirstQuestsItBecomesTheCheckpoint) {
  struct Case {
    int quest;
    bool checkpoint;
  };
  // 5 and 6 sit on either side of the limit: quest 5 still makes a checkpoint, quest 6 no longer
  // does.
  for (const Case c : {Case{0, true}, Case{5, true}, Case{6, false}, Case{12, false}}) {
    SCOPED_TRACE(c.quest);
    quest = c.quest;
    // Without the reset, the position from quest 5 would still be there when quest 6 expects none.
    spawn.reset();
    BeaconBuilding* b = Beacon({c.quest * 3.0f, 0, 0});
    EXPECT_EQ(spawn.has_value(), c.checkpoint);
    if (spawn) EXPECT_EQ(*spawn, b->transform().position());
    EXPECT_EQ(b->checkpointParticle->isPlaying(), c.checkpoint);
    EXPECT_EQ(b->beaconName->text, "Beacon");  // the template's name on the label
  }
}

TEST_F(BeaconTest, TheNameRecordRoundTripsAndABadOneKeepsTheName) {
  quest = 9;
  BeaconBuilding* b = Beacon({0, 0, 0});
  b->SetBeaconName("Base \"North\" ✓");
  EXPECT_EQ(b->GetExtraData(), R"({"Name":"Base \"North\" ✓"})");
  BeaconBuilding* restored = Beacon({4, 0, 0});
  restored->LoadExtraData(b->GetExtraData());
  EXPECT_EQ(restored->BeaconName, "Base \"North\" ✓");
  EXPECT_EQ(restored->beaconName->text, "Base \"North\" ✓");

  struct Case {
    const char* extras;
    const char* name;
  };
  const Case cases[] = {
      {"", "Keep"},            // no record: the template's name
      {R"({"Name":""})", ""},  // an empty name is a name
      {"not json", "Keep"},
      {R"({"Name":5})", "Keep"},  // a number is no name
      {R"({"Other":1})", "Keep"},
      {R"(["Name"])", "Keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extras);
    // Each round starts from a known name, so a rejected record shows as "Keep" and cannot pass on
    // the previous round's result.
    restored->SetBeaconName("Keep");
    restored->LoadExtraData(c.extras);
    EXPECT_EQ(restored->BeaconName, c.name);
    EXPECT_EQ(restored->beaconName->text, c.name);
  }
  restored->SetBeaconName("");
  EXPECT_EQ(restored->GetExtraData(), R"({"Name":""})");
}

TEST_F(BeaconTest, TheModeSavesTheTypedNameOnlyOnSave) {
  // At quest 9 placing the beacon reports no spawn point, so the one found further down can only
  // come from SetSpawnpoint.
  quest = 9;
  BeaconBuilding* b = Beacon({0, 0, 0});
  GameObject* modeObject = GameObject::Create("BeaconMode", nullptr, false);
  auto* mode = modeObject->AddComponent<BeaconInput>();
  auto* field = modeObject->AddComponent<InputField>();
  mode->beaconName.Reset(field);
  modeObject->SetActive(true);
  ASSERT_EQ(BeaconInput::Instance, mode);

  // Stands in for the game's way of opening the mode: the beacon is handed over first, then the
  // mode is selected.
  BeaconBuilding::hooks().open = [](BeaconBuilding& beacon) {
    BeaconInput::Instance->OpenBeacon(&beacon);
    BaseInputMode::SelectMode(BeaconInput::Instance);
  };
  b->OnDestinatedEvent()();  // the astronaut arrives
  EXPECT_TRUE(mode->ModeEnabled());
  EXPECT_EQ(field->text(), "Beacon");
  field->SetText("Camp");
  mode->Cancel();
  EXPECT_FALSE(mode->ModeEnabled());
  EXPECT_EQ(b->BeaconName, "Beacon");

  b->OnBeaconReached();
  field->SetText("Camp");
  mode->SetSpawnpoint();  // the checkpoint, with the old name
  EXPECT_EQ(b->BeaconName, "Beacon");
  ASSERT_TRUE(spawn);
  EXPECT_EQ(*spawn, b->transform().position());

  b->OnBeaconReached();
  // The field still held "Camp" from the last visit; opening loads the beacon's own name again.
  EXPECT_EQ(field->text(), "Beacon");
  field->SetText("Camp");
  mode->Save();
  EXPECT_EQ(b->BeaconName, "Camp");
  EXPECT_EQ(b->beaconName->text, "Camp");
  EXPECT_FALSE(mode->ModeEnabled());
}

}  // namespace
}  // namespace sv::test
