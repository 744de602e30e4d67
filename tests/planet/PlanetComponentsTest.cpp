/*
 * Runs planets as scene components, with frames advancing the generation, and compares the result
 * with the headless PlanetHash for the same settings and world seed. MakePlanet joins a Planet and
 * a PlanetGenerator on one object; StartGeneration then needs frames to pass before meshes, nav
 * graph and placed objects can be checked. Nav graphs, templates, generator hooks and the
 * PlanetManager instance are global state, so the fixture or the test has to clear them again.
 */
#include <gtest/gtest.h>

#include "content/PlanetDef.h"
#include "planet/IPlanetWeather.h"
#include "planet/Planet.h"
#include "planet/PlanetContent.h"
#include "planet/PlanetFixtures.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetHash.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetObject.h"
#include "planet/Spawnable.h"
#include "planet/UserInterface.h"
#include "platform/nav/NavGraphs.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// Fixture that registers the two spawnable templates and supplies the world seed. The engine is
// set up before anything else and torn down last, so the cleanup in between still has a running
// engine.
class PlanetScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NavGraphs::Clear();
    Templates::Clear();
    for (const char* name : {"Rock", "Plant"}) {
      Templates::Register(
          name, [](GameObject& root) { root.AddComponent<Spawnable>()->SpawnOffset = 0.25f; });
    }
    // The hook captures this fixture, so TearDown has to reset it before the fixture goes away.
    // The seed is read when the hook is called, not copied here.
    PlanetGenerator::hooks().selectedWorldSeed = [this] { return worldSeed; };
  }
  void TearDown() override {
    PlanetGenerator::hooks() = {};
    Templates::Clear();
    NavGraphs::Clear();
    EngineTest::TearDown();
  }
  // Settings are applied and both components linked to each other, but generation is not started,
  // so a test can still change either component first.
  PlanetGenerator* MakePlanet(const PlanetSettings& settings, Vector3 at = {}) {
    GameObject* go = GameObject::Create("Planet " + std::to_string(settings.planetID));
    go->transform().SetPosition(at);
    Planet* planet = go->AddComponent<Planet>();
    PlanetGenerator* gen = go->AddComponent<PlanetGenerator>();
    gen->ApplySettings(settings);
    planet->generator = gen;
    gen->planet = planet;
    return gen;
  }
  // Three subdivisions give 20 * 4^3 = 1280 surface triangles instead of the 5120 at level 4,
  // which keeps the frame-driven tests short.
  static PlanetSettings Small(int planetID = 0) {
    PlanetSettings s = testing::RockyPlanet(planetID);
    s.IcosphereSubdivisions = 3;
    return s;
  }
  int32_t worldSeed = 42;
};

TEST_F(PlanetScene, GenerationRunsOneStepPerFrameAndMatchesTheHeadlessPlanet) {
  PlanetGenerator* gen = MakePlanet(Small(2), {0, 0, 40});
  gen->planet = nullptr;  // step 0 finds it on the same object
  int started = 0;
  gen->spawnerStartProcess = [&] { ++started; };
  gen->StartGeneration();
  EXPECT_EQ(gen->LoadingValue, 0.0f);
  const float expected[] = {0, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1};
  for (float value : expected) {
    // Checked before each frame, so the spawner may start in the last of the seven frames but no
    // earlier.
    EXPECT_EQ(started, 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(gen->LoadingValue, value);
  }
  EXPECT_EQ(started, 1);
  // World seed 42 and planetID 2 give 44. The headless hash below is handed the plain 42 together
  // with the settings, which carry the planetID.
  EXPECT_EQ(gen->Seed, 44);
  EXPECT_EQ(HashPlanetSurface(*gen), PlanetHash(Small(2), 42));

  GameObject& go = gen->gameObject();
  EXPECT_EQ(go.transform().localScale(), Vector3(30, 30, 30));
  EXPECT_EQ(go.layer, 6);
  ASSERT_NE(gen->meshHolder, nullptr);
  ASSERT_NE(gen->renderer, nullptr);
  ASSERT_NE(gen->meshCollider, nullptr);
  EXPECT_EQ(gen->planet, go.GetComponent<Planet>());
  EXPECT_EQ(gen->meshHolder->sharedMesh, gen->planetMesh);
  EXPECT_EQ(gen->planetMesh->vertexCount(), static_cast<int>(3 * gen->MeshTriangles.size()));

  // The graph is looked up by planetID, here 2, so planets need different IDs to keep separate
  // graphs.
  NavGraph* graph = NavGraphs::Find(2);
  ASSERT_NE(graph, nullptr);
  EXPECT_FALSE(graph->IsEmpty());
  EXPECT_EQ(graph->offset, Vector3(0, 0, 40));
  EXPECT_FLOAT_EQ(graph->scale, 29.9f);

  // Taps find the surface: a ray from above hits it on the planet layer.
  RaycastHit hit;
  // The ray starts 100 above the planet's centre at z = 40. The bounds allow for a sunken sea at
  // about 29.4 as well as for raised land above 30.
  ASSERT_TRUE(Physics::Raycast({0, 100, 40}, {0, -1, 0}, hit, 200, Layers::Mask(6)));
  EXPECT_GT(hit.point.y, 29.0f);
  EXPECT_LT(hit.point.y, 33.0f);
}

TEST_F(PlanetScene, PlacedObjectsStandOnTheSurfaceAsChildrenAndCutHolesInTheGraph) {
  PlanetGenerator* gen = MakePlanet(Small());
  gen->StartGeneration();
  // Seven frames complete a generation, so eight leave one to spare.
  RunFrames(8);
  ASSERT_FALSE(gen->placedObjects.empty());
  const NavGraph& graph = *NavGraphs::Find(0);
  int rocks = 0;
  for (const Ref<GameObject>& ref : gen->placedObjects) {
    GameObject* o = ref.get();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().parent(), &gen->transform());
    // The parent is scaled by 30, so a child needs a local scale of 1/30 to keep its own size in
    // the world.
    EXPECT_TRUE(Vec3::Approximately(o->transform().lossyScale(), Vector3(1), 1e-5f));
    const Vector3 up = Vec3::Normalize(o->transform().position());
    // The 0.25 is the SpawnOffset registered in SetUp. It is added to 30 - 0.5, so objects stand
    // 29.75 from the centre, whatever the height of the land there.
    EXPECT_NEAR(Vec3::Magnitude(o->transform().position()), 30 - 0.5f + 0.25f, 1e-3f);
    EXPECT_TRUE(Vec3::Approximately(o->transform().up(), up, 1e-4f));
    // Plants cut no hole. For rocks, the radius of 0.04 on the unit sphere becomes 0.04 * 29.9 =
    // 1.196 at the graph's scale.
    if (o->name.find("Rock") == std::string::npos) continue;
    ++rocks;
    // The graph keeps no corner within the hole's radius of the rock.
    for (int t = 0; t < graph.TriangleCount(); ++t)
      for (int k = 0; k < 3; ++k)
        ASSERT_GT(Vec3::Distance(graph.Corner(t, k), up * 29.9f), 0.04f * 29.9f - 1e-3f);
  }
  EXPECT_GT(rocks, 0);
  EXPECT_NE(gen->FindSpawnedObjectByContains("Rock"), nullptr);
  // The name search is case-sensitive.
  EXPECT_EQ(gen->FindSpawnedObjectByContains("rock"), nullptr);

  // A second run replaces the first run's objects.
  std::vector<Ref<GameObject>> first = gen->placedObjects;
  // The old references are copied first, because the generator's own list is refilled by this run.
  gen->StartGeneration();
  RunFrames(8);
  for (const Ref<GameObject>& old : first) EXPECT_FALSE(old);
  EXPECT_EQ(gen->placedObjects.size(), first.size());
  for (const Ref<GameObject>& now : gen->placedObjects) EXPECT_TRUE(now);
}

TEST_F(PlanetScene, RotatingPlanetsTurnAboutTheirUpAxis) {
  PlanetSettings s = Small();
  s.Rotate = true;
  s.TurnSpeed = 30;
  PlanetGenerator* gen = MakePlanet(s);
  // Sixty frames of 1/60 s make one second, which at a TurnSpeed of 30 is 30 degrees. The angle is
  // unsigned, so the direction of the turn is not checked.
  RunFrames(60, 1.0 / 60.0);
  EXPECT_NEAR(Vec3::Angle(gen->transform().forward(), {0, 0, 1}), 30.0f, 0.1f);
  EXPECT_TRUE(Vec3::Approximately(gen->transform().up(), {0, 1, 0}, 1e-5f));
}

TEST_F(PlanetScene, NearestPlanetAndTheRegistry) {
  GameObject* registry = GameObject::Create("Planets");
  PlanetManager* manager = registry->AddComponent<PlanetManager>();
  EXPECT_EQ(PlanetManager::Instance, manager);
  EXPECT_EQ(PlanetManager::GetNearPlanet({1, 2, 3}), nullptr);  // no planets yet
  for (float x : {0.0f, 100.0f, 50.0f}) {
    manager->planets.push_back(MakePlanet(Small(), {x, 0, 0})->planet);
  }
  ASSERT_NE(manager->planets[1], nullptr);
  // The distances from x = 95 are 95, 5 and 45, so the second planet wins.
  EXPECT_EQ(PlanetManager::GetNearPlanet({95, 0, 0}), manager->planets[1]);
  // The planets at 0 and 50 are both 25 away, and the one listed first is kept.
  EXPECT_EQ(PlanetManager::GetNearPlanet({25, 0, 0}), manager->planets[0]);  // a tie: earlier
  PlanetManager::ChangePlanet(manager->planets[2]);
  EXPECT_EQ(manager->cachedPlanet, manager->planets[2]);

  // A second registry removes itself, and the first stays in charge.
  GameObject* other = GameObject::Create("More planets");
  other->AddComponent<PlanetManager>();
  // The removal of the extra component is checked after a frame has passed, not straight after
  // AddComponent.
  RunFrames(1);
  EXPECT_EQ(other->GetComponent<PlanetManager>(), nullptr);
  EXPECT_EQ(PlanetManager::Instance, manager);
  DestroyImmediate(registry);
  EXPECT_EQ(PlanetManager::Instance, nullptr);
}

// Returns 2 so that its answer can be told from the 0 a planet gives when no weather is set.
class FixedWeather : public IPlanetWeather {
 public:
  int GetCurrentWeather() const override { return 2; }
};

TEST_F(PlanetScene, NormalsRadiusAndWeather) {
  PlanetGenerator* gen = MakePlanet(Small(), {10, 0, 0});
  Planet* planet = gen->planet;
  EXPECT_EQ(planet->GetRadius(), 30);
  EXPECT_EQ(planet->GetNormalFromPoint({10, 5, 0}), Vector3(0, 1, 0));
  // An offset this short has no usable direction, so callers get a zero vector rather than a unit
  // normal.
  EXPECT_EQ(planet->GetNormalFromPoint({10, 0.000001f, 0}), Vector3(0, 0, 0));
  EXPECT_EQ(planet->GetWeatherType(), 0);
  FixedWeather weather;
  planet->weather = &weather;
  EXPECT_EQ(planet->GetWeatherType(), 2);

  gen->StartGeneration();
  RunFrames(8);
  for (int i = 0; i < 20; ++i)
    ASSERT_NEAR(Vec3::Distance(planet->GetRandomLandHit(), {10, 0, 0}), 30.0f, 1e-3f);
}

TEST_F(PlanetScene, TestPanelDrawsNewSettingsThenRegenerates) {
  PlanetGenerator* gen = MakePlanet(Small());
  gen->StartGeneration();
  RunFrames(8);
  const uint64_t before = HashPlanetSurface(*gen);
  UserInterface* panel = gen->gameObject().AddComponent<UserInterface>();
  panel->generator = gen;

  Random::InitState(5);
  // Seeded like the shared generator, this one replays Randomize draw by draw. The checks below
  // must therefore stay in the order in which the panel draws its settings.
  RandomGenerator draws(5);
  panel->Randomize();
  EXPECT_EQ(gen->MaxAmountOfContinents, draws.Range(0, 15));
  EXPECT_EQ(gen->ContinentsMinSize, draws.Range(0.1f, 0.5f));
  // Skipping values this way works because a Range call uses up one draw, just as NextUInt does.
  for (int i = 0; i < 11; ++i) draws.NextUInt();  // the remaining sizes, heights and flags
  EXPECT_EQ(gen->MaxShoreWidth, draws.Range(0.05f, 0.15f));
  draws.NextUInt();
  ASSERT_EQ(gen->Colors.size(), 5u);
  EXPECT_EQ(gen->Colors[0].name, "GrassColor");
  EXPECT_EQ(gen->Colors[0].color.r, draws.Range(0.0f, 1.0f));
  // Alpha is fixed at 1 and not drawn at random.
  EXPECT_EQ(gen->Colors[4].color.a, 1.0f);
  EXPECT_GE(gen->MaxAmountOfMountains, 1.0f);
  EXPECT_LT(gen->MaxAmountOfMountains, 19.0f);
  EXPECT_EQ(gen->LoadingValue, 0.0f);  // regenerating
  RunFrames(8);
  EXPECT_EQ(gen->LoadingValue, 1.0f);
  EXPECT_NE(HashPlanetSurface(*gen), before);

  panel->Generate();  // same settings, same world seed: the same planet again
  const uint64_t randomized = HashPlanetSurface(*gen);
  RunFrames(8);
  EXPECT_EQ(HashPlanetSurface(*gen), randomized);
}

TEST_F(PlanetScene, PlanetObjectFromContentGeneratesWithItsSpawnPointOnTheSurface) {
  PlanetDef def;
  def.planetName = "p_test";
  def.PlanetSprite = "planet_test";
  def.planetID = 1;
  def.Position = {200, 0, 0};
  // The length of 2 is deliberate input: the spawn point is expected 20 from the centre, so the
  // direction counts but its length does not.
  def.SpawnDirection = {0, 2, 0};
  def.Radius = 20;
  def.IcosphereSubdivisions = 2;
  def.Colors = {{"GrassColor", {0, 1, 0, 1}}};
  def.MaxAmountOfContinents = 2;
  // Equal bounds fix the continent size at 0.4, whatever the random draw.
  def.ContinentsMinSize = def.ContinentsMaxSize = 0.4f;
  GameObject* go = CreatePlanetObject(def);
  Planet* planet = go->GetComponent<Planet>();
  ASSERT_NE(planet, nullptr);
  ASSERT_NE(planet->generator, nullptr);
  EXPECT_EQ(planet->planetName, "p_test");
  EXPECT_EQ(planet->generator->Radius, 20);
  EXPECT_EQ(planet->generator->planetID, 1);
  ASSERT_NE(planet->generator->PlanetMaterial, nullptr);
  ASSERT_NE(planet->planetSpawnpoint, nullptr);
  EXPECT_TRUE(Vec3::Approximately(planet->planetSpawnpoint->position(), {200, 20, 0}, 1e-4f));

  planet->generator->StartGeneration();
  RunFrames(8);
  EXPECT_EQ(planet->generator->LoadingValue, 1.0f);
  // Generation scales the planet object, and the spawn point must not move with it: still (200, 0,
  // 0) plus 20 upwards.
  EXPECT_TRUE(Vec3::Approximately(planet->planetSpawnpoint->position(), {200, 20, 0}, 1e-4f));
  // Ties the content path to the headless one: the definition, converted to settings, has to give
  // the same surface as the generated object.
  EXPECT_EQ(HashPlanetSurface(*planet->generator), PlanetHash(ToPlanetSettings(def), worldSeed));
}

}  // namespace
}  // namespace sv
