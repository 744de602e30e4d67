// The first view of every content planet over many seeds: the spawn point stands on open
// ground of the main walkable region on the day side, nothing of the planet lies between it
// and a camera above it (straight or at a slant), and stone to mine lies within the view
// from the start. The normal suite sweeps a dozen seeds; scripts/ground-sweep sweeps many
// (SV_START_SEEDS=N).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "planet/OpenGround.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetObject.h"
#include "planet/PlanetSpawner.h"
#include "planet/Spawnable.h"
#include "platform/nav/NavGraphs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/scene/Templates.h"
#include "scenes/ContentPlanetsTest.h"
#include "scenes/ObjectTemplates.h"

namespace sv {
namespace {

std::vector<int32_t> SweepSeeds() {
  // 4242 started at a plateau's foot; 148095 and 691059 have a pocket nearest the spawn
  // direction; 245308 and 435743 close ground off with holes near it; 266030 (Ember: a vent)
  // and 189994 (Dune: a relay mast) started inside a prop that cut no hole where it stands;
  // 305809 (Ember) had no open ground within the first search.
  std::vector<int32_t> seeds{4242, 148095, 691059, 245308, 435743, 0, 266030, 305809, 189994};
  int count = 6;
  if (const char* env = std::getenv("SV_START_SEEDS")) count = std::max(0, std::atoi(env));
  for (int i = 0; i < count; ++i)
    seeds.push_back(100003 + static_cast<int32_t>((i * 104729LL) % 899000));
  return seeds;
}

using StartViewTest = ContentPlanetsTest;

TEST_F(StartViewTest, SpawnIsOpenSeenFromAboveAndHasStoneInView) {
  const Vector3 toSun = -Vec3::Normalize(content.System().SunForward);
  // The camera stands kFootHeight above the ground; its view reaches about 6 units from the
  // middle along the screen's short side (the lens keeps that upright too).
  const float cameraHeight = 17.0f, viewReach = 6.0f;
  int cliffStarts = 0;
  for (const int32_t seed : SweepSeeds()) {
    PlanetGenerator::hooks().selectedWorldSeed = [seed] { return seed; };
    for (const PlanetDef& def : content.Planets()) {
      SCOPED_TRACE(def.planetName + " seed " + std::to_string(seed));
      GameObject* go = CreatePlanetObject(def);
      Planet* planet = go->GetComponent<Planet>();
      auto* generator = go->GetComponent<PlanetGenerator>();
      // As the gameplay scene does: the spawn point settles before the spawner stocks.
      generator->spawnerStartProcess = [planet] { planet->SettleSpawnpoint(); };
      PlanetSpawner* spawner = AddPlanetSpawner(*go, def);
      const Vector3 configured = planet->planetSpawnpoint->position();
      generator->StartGeneration();
      for (int i = 0; i < 8; ++i) FrameLoop::RunFrame(1.0 / 60.0);
      ASSERT_EQ(generator->LoadingValue, 1.0f);

      const NavGraph& graph = *NavGraphs::Find(def.planetID);
      const Vector3 centre = go->transform().position();
      const Vector3 spawn = planet->planetSpawnpoint->position();
      const Vector3 up = Vec3::Normalize(spawn - centre);
      const NavNearest at = graph.GetNearest(spawn, 0.05f);
      ASSERT_TRUE(at.valid());
      EXPECT_EQ(graph.Component(at.triangle), graph.MainComponent());
      EXPECT_GT(glm::dot(up, toSun), 0.2f) << "night side";
      EXPECT_LT(glm::length(spawn - planet->NearestMainGroundPoint(configured)),
                Planet::kStartSearchFar + 0.01f);
      const float room = EdgeClearance(graph, spawn, Planet::kStartRoom);
      EXPECT_GE(room, 2.0f) << "at a wall's foot";
      if (EdgeClearance(graph, planet->NearestMainGroundPoint(configured), 2.0f) < 1.0f)
        ++cliffStarts;

      // Nothing of the planet between the astronaut and the camera above him, nor one turned
      // 25 degrees toward any side (a follow or a drag leaves it at a slant).
      RaycastHit ground;  // the rays see the planet: looking down from the camera hits it
      ASSERT_TRUE(Physics::Raycast(spawn + up * cameraHeight, -up, ground, cameraHeight + 1));
      EXPECT_NEAR(ground.distance, cameraHeight, 0.6f);
      const Vector3 east = Vec3::Normalize(glm::cross(up, Vector3(0, 1, 0)));
      const Vector3 north = glm::cross(east, up);
      for (int side = -1; side < 8; ++side) {
        Vector3 view = up;
        if (side >= 0) {
          const float a = side * kPi / 4;
          view = Vec3::Normalize(up * std::cos(0.436f) +
                                 (east * std::cos(a) + north * std::sin(a)) * std::sin(0.436f));
        }
        for (const float height : {0.5f, 1.4f}) {
          const Vector3 from = spawn + up * height;
          RaycastHit hit;
          EXPECT_FALSE(Physics::Raycast(from, view, hit, cameraHeight))
              << "view " << side << " hidden at " << hit.distance << " by "
              << (hit.collider ? hit.collider->gameObject().name : "?");
        }
      }

      // Stone stands in the first view, on ground the astronaut reaches.
      int stoneInView = 0;
      for (const SpawnableSettings& s : spawner->settings)
        for (const Ref<Spawnable>& copy : s.Spawned) {
          ASSERT_TRUE(copy);
          const Vector3 p = copy->transform().position();
          const Vector3 offAxis = (p - centre) - up * glm::dot(p - centre, up);
          if (s.NearSpawn > 0 && glm::length(offAxis) <= viewReach) {
            const NavNearest n = graph.GetNearest(p, 1.0f);
            EXPECT_TRUE(n.valid() && graph.Component(n.triangle) == graph.MainComponent());
            ++stoneInView;
          }
        }
      EXPECT_GE(stoneInView, 1) << spawner->settings.front().Spawned.size()
                                << " by the spawn, room " << room;
      for (SpawnableSettings& s : spawner->settings)
        for (const Ref<Spawnable>& copy : s.Spawned)
          if (copy) DestroyImmediate(&copy->gameObject());  // not children of the planet
      DestroyImmediate(go);
    }
  }
  // The sweep meets the fault: the spawn direction's nearest ground is at a wall's foot.
  EXPECT_GE(cliffStarts, 1);
}

// A world gets the same deposits by its spawn point on every load, drawn without touching
// the shared generator that everything a seed makes draws from.
TEST_F(StartViewTest, DepositsBySpawnRepeatAndLeaveTheSharedDrawsAlone) {
  const PlanetDef& def = content.Planets().front();
  PlanetGenerator::hooks().selectedWorldSeed = [] { return 4242; };
  std::vector<Vector3> first;
  for (int load = 0; load < 2; ++load) {
    GameObject* go = CreatePlanetObject(def);
    Planet* planet = go->GetComponent<Planet>();
    auto* generator = go->GetComponent<PlanetGenerator>();
    generator->spawnerStartProcess = [planet] { planet->SettleSpawnpoint(); };
    PlanetSpawner* spawner = AddPlanetSpawner(*go, def);
    generator->StartGeneration();
    for (int i = 0; i < 8; ++i) FrameLoop::RunFrame(1.0 / 60.0);
    ASSERT_EQ(generator->LoadingValue, 1.0f);
    for (const Ref<Spawnable>& copy : spawner->settings.front().Spawned)
      if (copy) DestroyImmediate(&copy->gameObject());
    const RandomGenerator::State before = Random::Shared().GetState();
    spawner->StartProcess();
    const RandomGenerator::State after = Random::Shared().GetState();
    EXPECT_EQ(std::vector<uint32_t>(before.s, before.s + 4),
              std::vector<uint32_t>(after.s, after.s + 4));
    std::vector<Vector3> placed;
    for (const Ref<Spawnable>& copy : spawner->settings.front().Spawned)
      if (copy) placed.push_back(copy->transform().position());
    EXPECT_EQ(static_cast<int>(placed.size()), def.settings.front().NearSpawn);
    if (load == 0)
      first = placed;
    else
      EXPECT_EQ(placed, first);
    for (SpawnableSettings& s : spawner->settings)
      for (const Ref<Spawnable>& copy : s.Spawned)
        if (copy) DestroyImmediate(&copy->gameObject());
    DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace sv
