#include <gtest/gtest.h>

#include "content/PlanetDef.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetObject.h"
#include "planet/PlanetSpawner.h"
#include "planet/Spawnable.h"
#include "platform/log/Log.h"
#include "platform/nav/NavGraphs.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// A generated planet with a spawner from its content, and templates that note each copy
// made, in order.
class PlanetSpawnerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NavGraphs::Clear();
    Templates::Clear();
    made.clear();
    for (const char* name : {"Rock", "Bug"})
      Templates::Register(name, [this, name](GameObject& root) {
        made.push_back(name);
        root.AddComponent<Spawnable>()->ID = name;
      });
    Templates::Register("NoSpawnable", [this](GameObject&) { made.push_back("NoSpawnable"); });

    def.planetName = "p_test";
    def.planetID = 5;
    def.Position = {10, 0, -20};
    def.Radius = 12;
    def.IcosphereSubdivisions = 3;
    def.Colors = {{"GrassColor", {0, 1, 0, 1}}, {"DirtColor", {0.5f, 0.3f, 0, 1}},
                  {"OceanColor", {0, 0, 1, 1}}, {"ShoreColor", {1, 1, 0, 1}},
                  {"HillColor", {0.5f, 0.5f, 0.5f, 1}}};
    def.MaxAmountOfContinents = 2;
    def.ContinentsMinSize = 0.2f;
    def.ContinentsMaxSize = 0.3f;
    def.MinLandExtrusionHeight = 0.02f;
    def.MaxLandExtrusionHeight = 0.05f;
    def.MaxAmountOfMountains = 1;
    def.MountainBaseSize = 0.2f;
    def.MinMountainHeight = 0.02f;
    def.MaxMountainHeight = 0.1f;
    def.MinBumpFactor = 1;
    def.MaxBumpFactor = 1;
    def.settings = {{"Rock", 3}, {"Bug", 2}};
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    Templates::Clear();
    NavGraphs::Clear();
    EngineTest::TearDown();
  }
  // Generates the planet (eight frames, one step each) and returns its spawner.
  PlanetSpawner* MakePlanet() {
    GameObject* go = CreatePlanetObject(def);
    go->GetComponent<PlanetGenerator>()->spawnerStartProcess = [this] { ++sceneHookCalls; };
    PlanetSpawner* spawner = AddPlanetSpawner(*go, def);
    go->GetComponent<PlanetGenerator>()->StartGeneration();
    RunFrames(8);
    return spawner;
  }
  static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 4 + 0.5f), 0.25); }
  int Made(const std::string& name) const { return static_cast<int>(std::count(made.begin(), made.end(), name)); }

  PlanetDef def;
  std::vector<std::string> made;
  int sceneHookCalls = 0;
};

TEST_F(PlanetSpawnerTest, TopsEachKindUpToItsMaximumTenSecondsAfterGenerationInListOrder) {
  PlanetSpawner* spawner = MakePlanet();
  ASSERT_TRUE(spawner->IsRunning());  // started by the generator's last step
  EXPECT_EQ(sceneHookCalls, 1);       // after the scene's own hook, which still runs
  ASSERT_NE(spawner->currentPlanet, nullptr);
  EXPECT_EQ(spawner->currentPlanet, spawner->GetComponent<Planet>());
  RunSeconds(9.5f);
  EXPECT_TRUE(made.empty());
  RunSeconds(0.75f);
  EXPECT_EQ(made, (std::vector<std::string>{"Rock", "Rock", "Rock", "Bug", "Bug"}));
  ASSERT_EQ(spawner->settings[0].Spawned.size(), 3u);
  ASSERT_EQ(spawner->settings[1].Spawned.size(), 2u);
  for (const SpawnableSettings& s : spawner->settings)
    for (const Ref<Spawnable>& copy : s.Spawned) {
      const Transform& t = copy->transform();
      EXPECT_EQ(t.parent(), nullptr);
      EXPECT_EQ(t.rotation(), Quat::identity());
      EXPECT_NEAR(Vec3::Distance(t.position(), def.Position), def.Radius, 1e-3f);
      EXPECT_TRUE(copy->gameObject().activeInHierarchy());
    }
  // Full: the next rounds make nothing.
  RunSeconds(30);
  EXPECT_EQ(made.size(), 5u);
}

TEST_F(PlanetSpawnerTest, DestroyedCopiesAreReplacedAndCountsNeverExceedTheMaximum) {
  PlanetSpawner* spawner = MakePlanet();
  RunSeconds(10.25f);
  ASSERT_EQ(Made("Rock"), 3);
  std::vector<Ref<Spawnable>>& rocks = spawner->settings[0].Spawned;
  Destroy(&rocks[0]->gameObject());
  Destroy(&rocks[2]->gameObject());
  RunSeconds(10);
  EXPECT_EQ(Made("Rock"), 5);  // exactly the two lost ones
  EXPECT_EQ(Made("Bug"), 2);
  EXPECT_EQ(rocks.size(), 3u);
  for (const Ref<Spawnable>& r : rocks) EXPECT_TRUE(r);

  // A copy destroyed in the very frame of a top-up is already lost: replaced at once, and
  // the count is right again once it is gone at the end of the frame.
  Destroy(&rocks[1]->gameObject());
  spawner->TopUp();
  EXPECT_EQ(Made("Rock"), 6);
  RunFrames(1);
  int live = 0;
  for (const Ref<Spawnable>& r : rocks) live += static_cast<bool>(r);
  EXPECT_EQ(live, 3);
}

TEST_F(PlanetSpawnerTest, NoTopUpWhileTheClockIsStopped) {
  MakePlanet();
  Time::SetTimeScale(0);
  RunSeconds(60);
  EXPECT_TRUE(made.empty());
  Time::SetTimeScale(1);
  RunSeconds(9.5f);
  EXPECT_TRUE(made.empty());
  RunSeconds(0.75f);
  EXPECT_EQ(made.size(), 5u);
}

TEST_F(PlanetSpawnerTest, BrokenEntriesAreLoggedAndSkippedWithoutEndlessCopies) {
  def.settings = {{"NoSpawnable", 2}, {"Missing", 1}, {"Rock", 1}};
  PlanetSpawner* spawner = MakePlanet();
  LogCapture log;
  spawner->TopUp();
  spawner->TopUp();
  // One try per round for the template without a Spawnable, none kept; the rest still stocked.
  EXPECT_EQ(Made("NoSpawnable"), 2);
  EXPECT_TRUE(spawner->settings[0].Spawned.empty());
  EXPECT_EQ(Made("Rock"), 1);
  EXPECT_GE(log.Lines().size(), 2u);
}

TEST_F(PlanetSpawnerTest, RegenerationRestartsTheOneRoutine) {
  PlanetSpawner* spawner = MakePlanet();
  RunSeconds(6);
  // A second generation (the planet test panel) starts the routine again: still one, its
  // wait begun anew.
  spawner->GetComponent<PlanetGenerator>()->StartGeneration();
  RunFrames(8);
  RunSeconds(8);
  EXPECT_TRUE(made.empty());
  RunSeconds(2.5f);
  EXPECT_EQ(made.size(), 5u);
}

}  // namespace
}  // namespace sv
