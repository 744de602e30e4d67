// Every content planet over many seeds: the spawn point, what generation places and what the
// spawner tops up all stand on the main walkable region, the largest piece of ground that
// paths join. The normal suite sweeps a few seeds, among them worlds whose nearest walkable
// ground at the spawn direction is a pocket no path leaves; scripts/ground-sweep sweeps many
// (SV_GROUND_SEEDS=N).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "planet/Planet.h"
#include "planet/PlanetContent.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetObject.h"
#include "planet/PlanetSpawner.h"
#include "planet/Spawnable.h"
#include "platform/nav/NavGraphs.h"
#include "platform/scene/Templates.h"
#include "scenes/ContentPlanetsTest.h"
#include "scenes/ObjectTemplates.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// Worlds whose first planet's nearest walkable ground at the spawn direction is a pocket;
// worlds where drawing from all walkable ground puts the first top-up's ore in a pocket
// (Dune and Ember of 150280 and 353408, Verdant of 245308); and one where later holes close
// off the ground around an Ember vent placed before them (435743).
constexpr int32_t kPocketSeeds[] = {148095, 691059, 150280, 353408, 245308, 435743};

std::vector<int32_t> SweepSeeds() {
  std::vector<int32_t> seeds(std::begin(kPocketSeeds), std::end(kPocketSeeds));
  int count = 6;
  if (const char* env = std::getenv("SV_GROUND_SEEDS")) count = std::max(0, std::atoi(env));
  // Six-digit seeds, as the world list proposes them, spread over the whole range.
  for (int i = 0; i < count; ++i)
    seeds.push_back(100000 + static_cast<int32_t>((i * 7919LL) % 900000));
  return seeds;
}

class GroundConnectivityTest : public ContentPlanetsTest {
 protected:
  // The component of the graph triangle nearest a point within `reach`, or -1.
  static int ComponentAt(const NavGraph& graph, const Vector3& point, float reach) {
    const NavNearest n = graph.GetNearest(point, reach);
    return n.valid() ? graph.Component(n.triangle) : -1;
  }
};

TEST_F(GroundConnectivityTest, SpawnPlacedAndToppedUpObjectsStandOnTheMainRegion) {
  int pocketsSeen = 0;
  for (const int32_t seed : SweepSeeds()) {
    PlanetGenerator::hooks().selectedWorldSeed = [seed] { return seed; };
    for (const PlanetDef& def : content.Planets()) {
      SCOPED_TRACE(def.planetName + " seed " + std::to_string(seed));
      GameObject* go = CreatePlanetObject(def);
      PlanetSpawner* spawner = AddPlanetSpawner(*go, def);
      auto* generator = go->GetComponent<PlanetGenerator>();
      Planet* planet = go->GetComponent<Planet>();
      generator->StartGeneration();
      for (int i = 0; i < 8; ++i) FrameLoop::RunFrame(1.0 / 60.0);
      ASSERT_EQ(generator->LoadingValue, 1.0f);
      const NavGraph& graph = *NavGraphs::Find(def.planetID);
      const int main = graph.MainComponent();
      ASSERT_GE(main, 0);
      for (int c = 0; c < graph.ComponentCount(); ++c)
        ASSERT_LE(graph.ComponentArea(c), graph.ComponentArea(main));
      // The surface's own idea of the main region is the graph's: the spawner draws from it.
      float regionArea = 0;
      for (const MeshTriangle* t : generator->mainRegion) {
        const auto& i = t->VertexIndices;
        const auto& v = generator->Vertices;
        regionArea += 0.5f * glm::length(glm::cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]));
      }
      const float scale = generator->Radius - 0.1f;
      EXPECT_NEAR(regionArea * scale * scale, graph.ComponentArea(main),
                  graph.ComponentArea(main) * 1e-3f);

      const Vector3 centre = go->transform().position();
      const Vector3 configured = planet->planetSpawnpoint->position();
      if (ComponentAt(graph, configured, 1e9f) != main) ++pocketsSeen;
      const Vector3 spawn = planet->NearestMainGroundPoint(configured);
      EXPECT_EQ(ComponentAt(graph, spawn, 0.01f), main);

      // Generation's objects block walking and cut a hole: the main region reaches the rim
      // of each (a hole reaches about 0.12 radii from its object's point).
      for (const Ref<GameObject>& placed : generator->placedObjects) {
        const Vector3 up = Vec3::Normalize(placed->transform().position() - centre);
        const float reach = PlanetSurface::kPlacedReach * generator->Radius;
        EXPECT_TRUE(graph.GetNearest(centre + up * scale, reach, main).valid()) << placed->name;
      }
      // The spawner's first top-up, 10 seconds in.
      for (int i = 0; i < 41; ++i) FrameLoop::RunFrame(0.25);
      for (const SpawnableSettings& s : spawner->settings)
        for (const Ref<Spawnable>& copy : s.Spawned) {
          ASSERT_TRUE(copy);
          const Vector3 up = Vec3::Normalize(copy->transform().position() - centre);
          EXPECT_EQ(ComponentAt(graph, centre + up * scale, 0.05f), main) << copy->ID;
          DestroyImmediate(&copy->gameObject());  // not children of the planet
        }
      DestroyImmediate(go);
    }
  }
  // The sweep meets the fault it guards against: the nearest walkable ground is a pocket.
  EXPECT_GE(pocketsSeen, 2);
}

}  // namespace
}  // namespace sv
