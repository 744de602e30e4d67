#include <gtest/gtest.h>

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

// The shipped planets, generated for a spread of world seeds, must fit a mesh with 16-bit
// indices (a planet at 5 subdivisions has little room for walls) and leave most of the
// surface walkable, or a tuning of continents can break a world that only some seeds show.
TEST(ShippedPlanets, FitSixteenBitMeshesAndStayWalkable) {
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  for (const PlanetDef& def : db.Planets()) {
    for (int32_t seed : {1, 42, 7919, 123456, -5, 2147480000}) {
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
    }
  }
}

}  // namespace
}  // namespace sv
