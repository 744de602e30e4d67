#include "planet/PlanetHash.h"

#include <gtest/gtest.h>

#include <climits>

#include "planet/PlanetFixtures.h"
#include "planet/PlanetSurface.h"
#include "platform/random/Random.h"

namespace sv {
namespace {

// These values pin the shape of every planet. A change here changes every saved world's
// terrain under its buildings; update them only for a deliberate change of generation.
TEST(PlanetHash, GoldenHashesForThreeSeedsAndTwoConfigurations) {
  struct Case {
    const char* config;
    int32_t seed;
    uint64_t hash;
  };
  const Case cases[] = {
      {"rocky", 0, 0x17b6b9bc2389c44eull},      {"rocky", 1234567, 0x1368f07bb3d32b0cull},
      {"rocky", -99, 0x1a97b257ec40c06bull},    {"moon", 0, 0xbcc29d5c4aa7a2fbull},
      {"moon", 1234567, 0x0c64f7a467c2bcbcull}, {"moon", -99, 0x6e808e6d23b198cdull},
  };
  for (const Case& c : cases) {
    const PlanetSettings s =
        std::string(c.config) == "rocky" ? testing::RockyPlanet() : testing::SmoothMoon();
    EXPECT_EQ(PlanetHash(s, c.seed), c.hash) << c.config << " " << c.seed;
  }
}

TEST(PlanetHash, OneSeedGivesOnePlanetAndTheHashSeesEveryPart) {
  const PlanetSettings s = testing::RockyPlanet();
  PlanetSurface a(s), b(s);
  testing::RecordingHost host(77);
  a.Generate(host);
  b.Generate(host);
  const uint64_t h = HashPlanetSurface(a);
  EXPECT_EQ(HashPlanetSurface(b), h);
  EXPECT_EQ(a.Vertices, b.Vertices);
  ASSERT_EQ(a.MeshTriangles.size(), b.MeshTriangles.size());
  // The test panel regenerates on the same generator: the same planet again, from scratch.
  a.Generate(host);
  EXPECT_EQ(HashPlanetSurface(a), h);
  EXPECT_EQ(PlanetHash(s, 77), h);

  // Each of vertices, indices, colours, UVs and the walkable set enters the hash.
  auto changed = [&](auto&& edit) {
    PlanetSurface c(s);
    c.Generate(host);
    edit(c);
    return HashPlanetSurface(c) != h;
  };
  EXPECT_TRUE(
      changed([](PlanetSurface& c) { c.Vertices[7].y = std::nextafter(c.Vertices[7].y, 2.f); }));
  EXPECT_TRUE(changed([](PlanetSurface& c) {
    std::swap(c.MeshTriangles[3]->VertexIndices[0], c.MeshTriangles[3]->VertexIndices[1]);
  }));
  EXPECT_TRUE(changed([](PlanetSurface& c) { c.MeshTriangles.back()->Color.a = 0.5f; }));
  EXPECT_TRUE(changed([](PlanetSurface& c) { c.MeshTriangles[9]->UVs[2].x += 0.001f; }));
  EXPECT_TRUE(changed([](PlanetSurface& c) { c.navigation.Remove(*c.navigation.begin()); }));
}

TEST(PlanetHash, PlanetsAreSeededWithTheWorldSeedPlusTheirNumber) {
  PlanetSurface first(testing::RockyPlanet(0)), second(testing::RockyPlanet(1));
  testing::RecordingHost world(500);
  first.Generate(world);
  second.Generate(world);
  EXPECT_EQ(first.Seed, 500);
  EXPECT_EQ(second.Seed, 501);
  EXPECT_NE(HashPlanetSurface(first), HashPlanetSurface(second));
  // Planet 1 of world 500 is planet 0 of world 501, shape for shape.
  EXPECT_EQ(PlanetHash(testing::RockyPlanet(1), 500), PlanetHash(testing::RockyPlanet(0), 501));

  // The addition wraps like 32-bit integers do.
  PlanetSurface wrapped(testing::SmoothMoon(2));
  testing::RecordingHost edge(INT_MAX);
  wrapped.RunGenerationStep(0, edge);
  EXPECT_EQ(wrapped.Seed, INT_MIN + 1);
}

}  // namespace
}  // namespace sv
