#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "content/ContentDatabase.h"
#include "planet/PlanetContent.h"
#include "planet/PlanetGenerationHost.h"
#include "planet/PlanetSurface.h"

namespace sv {
namespace {

struct SeedHost : PlanetGenerationHost {
  int32_t seed = 0;
  int32_t WorldSeed() override { return seed; }
};

// The walkable triangles reachable from the largest connected patch of lowland.
size_t LargestWalkableRegion(const PlanetSurface& surface) {
  std::unordered_set<const MeshTriangle*> seen;
  size_t best = 0;
  for (const MeshTriangle* start : surface.navigation) {
    if (!seen.insert(start).second) continue;
    size_t count = 0;
    std::vector<const MeshTriangle*> open{start};
    while (!open.empty()) {
      const MeshTriangle* t = open.back();
      open.pop_back();
      ++count;
      for (const MeshTriangle* n : t->Neighbours)
        if (surface.navigation.Contains(n) && seen.insert(n).second) open.push_back(n);
    }
    best = std::max(best, count);
  }
  return best;
}

// The shipped planets, generated for a spread of world seeds, must fit a mesh with 16-bit
// indices (a planet at 5 subdivisions has little room for walls), leave most of the surface
// walkable, and keep the lowland in one piece (ores and crates land anywhere on it, and one
// cut off by plateaus could never be walked to). A tuning of continents can break a world
// that only some seeds show.
TEST(ShippedPlanets, FitSixteenBitMeshesAndStayWalkable) {
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  for (const PlanetDef& def : db.Planets()) {
    for (int32_t seed : {1, 2, 3, 42, 99, 1000, 7919, 65537, 123456, -5, -77777, 2147480000}) {
      PlanetSurface surface(ToPlanetSettings(def));
      SeedHost host;
      host.seed = seed;
      surface.Generate(host);
      size_t vertices = surface.MeshTriangles.size() * 3;
      EXPECT_LE(vertices, 65535u) << def.planetName << " seed " << seed;
      size_t walkable = 0;
      for (const MeshTriangle* t : surface.MeshTriangles) walkable += surface.navigation.Contains(t);
      size_t base = size_t{20} << (2 * def.IcosphereSubdivisions);
      EXPECT_GE(walkable * 2, base) << def.planetName << " seed " << seed << ": less than half is walkable";
      EXPECT_GE(LargestWalkableRegion(surface) * 100, walkable * 97)
          << def.planetName << " seed " << seed << ": the lowland falls apart";
    }
  }
}

}  // namespace
}  // namespace sv
