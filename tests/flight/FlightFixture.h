/*
 * Builds a fresh flight world for each test and offers helpers to drive and inspect it. Set-up
 * runs in dependency order: the catalogue is loaded before the fuel item is looked up, and the
 * first planet is generated before the astronaut and the ship ask it for ground points. Tests then
 * change the tank or the inventory, run frames of game time and read back ship, player and sounds.
 * Tear-down clears the static state that would otherwise reach the next test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ContentDatabase.h"
#include "content/PlanetDef.h"
#include "flight/FlightInput.h"
#include "flight/ShipBuilding.h"
#include "flight/ShipFlightPath.h"
#include "input/BaseInputMode.h"
#include "input/InputSystem.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "persistence/SaveSystem.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetObject.h"
#include "player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavGraphs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "services/AudioManager.h"
#include "support/EngineTest.h"
#include "support/ShippedContent.h"
#include "support/TestAudio.h"

namespace sv::test {

// Two small planets (the first generated, with ground to land on; the second left bare, as a
// planet with no walkable ground), the shipped item catalogue, an inventory, the sound cues,
// the astronaut, and a ship standing on the first planet with a tank of three.
class FlightTest : public EngineTest {
 protected:
  static const ContentDatabase& Content() { return ShippedContent(); }

  static PlanetDef SmallPlanet(int id, Vector3 at, float radius) {
    PlanetDef def;
    def.planetName = "p_test" + std::to_string(id);
    def.planetID = id;
    def.Position = at;
    def.Radius = radius;
    def.IcosphereSubdivisions = 3;
    def.Colors = {{"GrassColor", {0, 1, 0, 1}}, {"DirtColor", {0.5f, 0.3f, 0, 1}},
                  {"OceanColor", {0, 0, 1, 1}}, {"ShoreColor", {1, 1, 0, 1}},
                  {"HillColor", {0.5f, 0.5f, 0.5f, 1}}};
    // Equal limits pin the bump factor to 1.
    def.MinBumpFactor = def.MaxBumpFactor = 1;
    return def;
  }

  void SetUp() override {
    EngineTest::SetUp();
    // The list is static, so it is emptied before as well as after each test.
    SaveSystem::buildings.clear();
    ItemCatalogue::Load(Content().Items());
    fuel = ItemCatalogue::GetItemByName(Content().Player().fuelItem);
    audio = MakeTestAudio(44100);

    // Kept inactive until the manager's list holds both planets, so that nothing starts up with a
    // partly filled list.
    GameObject* planets = GameObject::Create("Planets", nullptr, false);
    manager = planets->AddComponent<PlanetManager>();
    home = CreatePlanetObject(SmallPlanet(0, {0, 0, 0}, 12), nullptr, &planets->transform())
               ->GetComponent<Planet>();
    bare = CreatePlanetObject(SmallPlanet(1, {200, 0, 0}, 15), nullptr, &planets->transform())
               ->GetComponent<Planet>();
    manager->planets = {home, bare};
    planets->SetActive(true);
    // Only the first planet is generated; the second never is, which leaves it without a landing
    // place. The frames that follow give generation time to finish before ground points are
    // needed.
    home->generator->StartGeneration();
    RunFrames(8);

    GameObject* inv = GameObject::Create("Inventory", nullptr, false);
    inventory = inv->AddComponent<InventoryManager>();
    inv->SetActive(true);
    GameObject* astronaut = GameObject::Create("Astronaut", nullptr, false);
    player = astronaut->AddComponent<Player>();
    astronaut->SetActive(true);
    // The point lies outside the radius of 12, so the nearest ground is on the planet's negative z
    // side.
    player->EnterPlanet(home, home->NearestMainGroundPoint({0, 0, -20}));

    // On a sphere of radius 12 this direction puts the ship about 4 units from the astronaut.
    ship = MakeShip(home->NearestMainGroundPoint(Vec3::Normalize(Vector3(0.3f, 0.2f, -1)) * 20.0f));
  }
  void TearDown() override {
    // Modes are unloaded while the scene objects they may refer to still exist, before the base
    // class tears the engine down.
    BaseInputMode::UnloadModes();
    InputSystem::flightMode.Reset();
    EngineTest::TearDown();
    Templates::Clear();
    NavGraphs::Clear();
    SaveSystem::buildings.clear();
    // A test may pause time, and a scale left at 0 would freeze the ones after it.
    Time::SetTimeScale(1);
  }

  // A ship standing upright at `at` on the first planet, as a placed one stands.
  ShipBuilding* MakeShip(const Vector3& at, int maxFuel = 3, int currentFuel = 0, bool initialize = true) {
    GameObject* root = GameObject::Create("Ship", nullptr, false);
    auto* s = root->AddComponent<ShipBuilding>();
    s->Name = "Ship";
    s->rotationOffset = {90, 0, 0};
    s->maxFuel = maxFuel;
    s->currentFuel = currentFuel;
    auto* path = root->AddComponent<ShipFlightPath>();
    // A straight line makes the share of the climb equal to the share of its time, so tests can
    // work out the position: halfway through the time is halfway along the arc.
    path->takeOffCurve = AnimationCurve::Linear(0, 0, 1, 1);
    s->ship.Reset(path);
    Vector3 position;
    Quaternion rotation;
    // Fills position and rotation from the ground point and the ship's own offsets.
    ShipFlightPath::LandingPose(*home, at, s->positionOffset, s->rotationOffset, position, rotation);
    root->transform().SetPositionAndRotation(position, rotation);
    root->SetActive(true);
    // Skipped for a ship that is to stay a placement preview.
    if (initialize) s->InitializeBuilding();
    return s;
  }

  // Adds to what is already held rather than setting the total; zero or less adds nothing.
  void Give(int cells) {
    if (cells > 0) inventory->AddItem(InventoryItemData(fuel, cells), false);
  }
  int Cells() const {
    const InventoryItemData* held = inventory->GetItem(fuel);
    return held ? held->Count : 0;
  }
  // The cue's enum value is the index of its source; a cue without a source counts as silent.
  bool Playing(Sounds cue) const {
    AudioSource* s = audio->sources[static_cast<int>(cue)].get();
    return s && s->isPlaying();
  }
  // Called before an action, so that a cue still sounding from earlier cannot pass for a new one.
  void StopSounds() {
    for (const Ref<AudioSource>& s : audio->sources)
      if (s) s->Stop();
  }
  // Runs frames of 1/20 s for about `seconds` of game time.
  static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 20 + 0.5f), 0.05); }

  const ContentDatabase& content = Content();
  InventoryItem* fuel = nullptr;
  AudioManager* audio = nullptr;
  PlanetManager* manager = nullptr;
  Planet* home = nullptr;
  Planet* bare = nullptr;
  InventoryManager* inventory = nullptr;
  Player* player = nullptr;
  ShipBuilding* ship = nullptr;
};

}  // namespace sv::test
