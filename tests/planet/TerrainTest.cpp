/*
 * Runs the terrain steps of a planet surface on a small icosphere and checks the geometry, the
 * colours and how many random numbers were used. The fixture seeds the shared generator and a
 * private one alike; after a step, a test repeats the expected draws on its own generator and
 * compares states, so a missing or extra draw fails even where the mesh looks right. Continents
 * come before oceans and mountains, because those steps work on what the continents left behind.
 */
#include <gtest/gtest.h>

#include "planet/PlanetFixtures.h"
#include "planet/PlanetSurface.h"
#include "platform/random/Random.h"

namespace sv {
namespace {

// Compares the complete state instead of a next value, so neither generator advances and a test
// can go on using both.
bool SameState(const RandomGenerator& a, const RandomGenerator& b) {
  const auto x = a.GetState(), y = b.GetState();
  return std::equal(std::begin(x.s), std::end(x.s), std::begin(y.s));
}

// A surface ready for the terrain steps, with the shared generator seeded and a replay copy.
class Terrain : public ::testing::Test {
 protected:
  // Neighbours are worked out from the finished sphere, so they come after it. Seeding is last,
  // which keeps anything drawn during the build out of the comparison; both generators then start
  // from the same point.
  void Build(const PlanetSettings& settings) {
    s.ApplySettings(settings);
    s.GenerateIcosphere();
    s.CalculateNeighbors();
    Random::InitState(99);
    replay.InitState(99);
  }
  // With both bump factors at 1, roughening multiplies lengths by one, so tests can expect exact
  // heights. Three subdivisions give 20 * 4 * 4 * 4 = 1280 triangles, the number some cases rely
  // on.
  PlanetSettings Flat() {
    PlanetSettings p = testing::RockyPlanet();
    p.IcosphereSubdivisions = 3;
    p.MinBumpFactor = p.MaxBumpFactor = 1;
    return p;
  }
  PlanetSurface s;
  RandomGenerator replay;
};

TEST_F(Terrain, NoContinentsLeavesEverythingWalkableButStillDrawsTheLandHeight) {
  PlanetSettings p = Flat();
  p.MaxAmountOfContinents = 0;
  Build(p);
  const std::vector<Vector3> before = s.Vertices;
  s.AddContinents();
  // Only the state is compared afterwards, so the value drawn here is thrown away.
  replay.Range(0.0f, 1.0f);
  EXPECT_TRUE(SameState(Random::Shared(), replay));
  EXPECT_EQ(s.navigation.Count(), s.MeshTriangles.size());
  EXPECT_EQ(s.Vertices, before);
  s.AddOceans();
  EXPECT_EQ(s.oceans.Count(), s.MeshTriangles.size());
}

TEST_F(Terrain, OverlappingContinentsMergeAndRiseOnce) {
  PlanetSettings p = Flat();
  p.MaxAmountOfContinents = 3;
  // Two points on the unit sphere are at most 2 apart, so a radius of 2.5 reaches all corners
  // wherever the centre falls.
  p.ContinentsMinSize = p.ContinentsMaxSize = 2.5f;  // each one covers the whole sphere
  p.MinLandExtrusionHeight = p.MaxLandExtrusionHeight = 0.1f;
  Build(p);
  s.AddContinents();
  EXPECT_EQ(s.continents.Count(), 1280u);
  EXPECT_TRUE(s.navigation.Empty());
  // Raising the land once for each of the three continents would end near 1.3; a single rise of
  // the merged set gives 1.1.
  for (const Vector3& v : s.Vertices) ASSERT_NEAR(Vec3::Magnitude(v), 1.1f, 1e-6f);
  for (MeshTriangle* t : s.continents) ASSERT_EQ(t->Color, testing::TestPalette()[0].color);
}

TEST_F(Terrain, ContinentsAreRaisedWalledAndRoughened) {
  PlanetSettings p = testing::RockyPlanet();
  p.IcosphereSubdivisions = 3;
  Build(p);
  s.AddContinents();
  ASSERT_FALSE(s.continents.Empty());
  ASSERT_FALSE(s.continentsSides.Empty());
  for (MeshTriangle* t : s.MeshTriangles) {
    // NE on two bools acts as an exclusive or: a triangle is either continent, or walkable ground
    // or wall, but not both and not neither.
    ASSERT_NE(s.continents.Contains(t), s.navigation.Contains(t) || s.continentsSides.Contains(t));
  }
  for (MeshTriangle* t : s.continentsSides) EXPECT_EQ(t->Color, s.FindColor("DirtColor"));
  // Roughened: continent corners spread over the bump range around the raised height.
  float lo = 10, hi = 0;
  for (MeshTriangle* t : s.continents)
    for (int v : t->VertexIndices) {
      lo = std::min(lo, Vec3::Magnitude(s.Vertices[v]));
      hi = std::max(hi, Vec3::Magnitude(s.Vertices[v]));
    }
  EXPECT_GT(hi - lo, 0.02f);
  // The bound leaves room for the lowest bump factor being applied twice, and a further tenth of
  // slack.
  EXPECT_GE(lo, (1 + p.MinLandExtrusionHeight) * p.MinBumpFactor * p.MinBumpFactor * 0.9f);
  // Walkable ground keeps the original vertices at the cut, so neither the rise nor the roughening
  // of the land may move it.
  for (MeshTriangle* t : s.navigation)
    for (int v : t->VertexIndices) ASSERT_NEAR(Vec3::Magnitude(s.Vertices[v]), 1.0f, 1e-6f);
}

TEST_F(Terrain, BumpynessDrawsOncePerDistinctPosition) {
  PlanetSettings p = Flat();
  p.MinBumpFactor = 0.5f;
  p.MaxBumpFactor = 2;
  Build(p);
  // The first and third positions are equal. They must share one factor, or corners meeting at one
  // place would drift apart and open a crack; hence two draws for three vertices.
  std::array<Vector3, 3> verts = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0)};
  s.AddBumpyness(verts);
  const float f0 = replay.Range(0.5f, 2.0f);
  const float f1 = replay.Range(0.5f, 2.0f);
  EXPECT_TRUE(SameState(Random::Shared(), replay));
  EXPECT_EQ(verts[0], Vector3(f0, 0, 0));
  EXPECT_EQ(verts[1], Vector3(0, f1, 0));
  EXPECT_EQ(verts[2], verts[0]);
}

TEST_F(Terrain, SelectionIncludesCornersExactlyAtTheRadius) {
  Build(Flat());
  const Vector3 c = s.Vertices[0];
  // The radius becomes the distance of the nearest corner of triangle 40, so one corner lying
  // exactly on the limit is enough to select it. The next smaller float must already leave it out.
  float r = 10;
  for (int v : s.MeshTriangles[40]->VertexIndices)
    r = std::min(r, Vec3::Distance(s.Vertices[v], c));
  TriangleHashSet at = s.GetTriangles(c, r, s.MeshTriangles);
  EXPECT_TRUE(at.Contains(s.MeshTriangles[40]));
  EXPECT_FALSE(
      s.GetTriangles(c, std::nextafter(r, 0.0f), s.MeshTriangles).Contains(s.MeshTriangles[40]));
  // A test on squared distances alone would treat -0.5 like 0.5 and select triangles; a negative
  // radius has to select none.
  EXPECT_TRUE(s.GetTriangles(c, -0.5f, s.MeshTriangles).Empty());
}

TEST_F(Terrain, ColoursByNameFirstEntryWinsMissingIsMagenta) {
  PlanetSettings p = Flat();
  p.Colors = {{"GrassColor", {0, 1, 0, 1}}, {"GrassColor", {1, 1, 0, 1}}, {"grasscolor", {}}};
  Build(p);
  EXPECT_EQ(s.FindColor("GrassColor"), Color(0, 1, 0, 1));
  EXPECT_EQ(s.FindColor("HillColor"), Color(1, 0, 1, 1));
}

TEST_F(Terrain, OceanSetHasNoBorderSoTheShoreInsetsCloneNothing) {
  PlanetSettings p = testing::RockyPlanet();
  p.IcosphereSubdivisions = 3;
  Build(p);
  s.AddContinents();
  const size_t vertices = s.Vertices.size(), triangles = s.MeshTriangles.size();
  // A copy taken at this point leaves the continents' draws out, so the later comparison covers
  // the ocean step alone.
  RandomGenerator afterContinents = Random::Shared();
  std::vector<float> lengths;
  for (const Vector3& v : s.Vertices) lengths.push_back(Vec3::Magnitude(v));
  s.AddOceans();
  afterContinents.Range(0.0f, 1.0f);  // the shore width, drawn though never used
  EXPECT_TRUE(SameState(Random::Shared(), afterContinents));
  EXPECT_EQ(s.Vertices.size(), vertices);
  EXPECT_EQ(s.MeshTriangles.size(), triangles);
  // An empty result means that no ocean triangle lists a neighbour outside the set, which is why
  // the insets had nothing to clone and the counts above stayed the same.
  EXPECT_TRUE(s.oceans.CreateBoarderHashSet().Empty());
  for (MeshTriangle* t : s.oceans) ASSERT_EQ(t->Color, s.FindColor("OceanColor"));
  // The sea sinks by 0.02, and with it the top rim of the continent walls.
  std::vector<bool> ocean(vertices, false);
  // Marking by vertex index, not by position, matters here: clones at the same place as an
  // original may belong to the other side of a cut.
  for (MeshTriangle* t : s.oceans)
    for (int v : t->VertexIndices) ocean[v] = true;
  for (size_t v = 0; v < vertices; ++v) {
    const float expected = ocean[v] ? lengths[v] - 0.02f : lengths[v];
    ASSERT_NEAR(Vec3::Magnitude(s.Vertices[v]), expected, 1e-5f);
  }
  // Makes sure that land and sea really share vertices; otherwise the height check above could
  // pass without covering the rim.
  bool rimSank = false;
  for (MeshTriangle* t : s.continents)
    for (int v : t->VertexIndices) rimSank = rimSank || ocean[v];
  EXPECT_TRUE(rimSank);
}

TEST_F(Terrain, NoShoreMeansNoDraws) {
  PlanetSettings p = testing::RockyPlanet();
  p.IcosphereSubdivisions = 2;
  // Without a shore the sea is not lowered either, so the vertices are compared for exact
  // equality.
  p.DrawShore = false;
  Build(p);
  s.AddContinents();
  RandomGenerator afterContinents = Random::Shared();
  const std::vector<Vector3> before = s.Vertices;
  s.AddOceans();
  EXPECT_TRUE(SameState(Random::Shared(), afterContinents));
  EXPECT_EQ(s.Vertices, before);
}

TEST_F(Terrain, MountainsOffTheLandDrawButChangeNothing) {
  PlanetSettings p = Flat();
  p.MaxAmountOfContinents = 0;
  p.MaxAmountOfMountains = 2.5f;  // three mountains
  Build(p);
  s.AddContinents();
  RandomGenerator before = Random::Shared();
  const std::vector<Vector3> vertices = s.Vertices;
  s.AddMountains();
  // Nine passes in all, each a point and a height. The draws happen even with no land to raise, so
  // the random sequence does not depend on where a mountain lands.
  for (int m = 0; m < 3; ++m) {
    for (int pass = 0; pass < 3; ++pass) {  // the mountain and its two hills: point, height
      before.OnUnitSphere();
      before.Range(0.0f, 1.0f);
    }
  }
  EXPECT_TRUE(SameState(Random::Shared(), before));
  EXPECT_EQ(s.Vertices, vertices);
  EXPECT_TRUE(s.mountains.Empty());
}

TEST_F(Terrain, HillsRiseAroundTheirOwnPointsWithDirtWallsAndHillTops) {
  PlanetSettings p = Flat();
  p.MaxAmountOfContinents = 1;
  p.ContinentsMinSize = p.ContinentsMaxSize = 2.5f;  // land everywhere
  p.MinLandExtrusionHeight = p.MaxLandExtrusionHeight = 0.1f;
  p.MaxAmountOfMountains = 1;
  p.MountainBaseSize = 0.6f;
  p.MinMountainHeight = p.MaxMountainHeight = 0.05f;
  Build(p);
  s.AddContinents();
  RandomGenerator draws = Random::Shared();
  // Walls are appended to the mesh, so triangles from this index on were made by the mountain
  // step.
  const size_t triangles = s.MeshTriangles.size();
  s.AddMountains();
  draws.OnUnitSphere();  // the mountain itself
  draws.Range(0.0f, 1.0f);
  const Vector3 hill1 = draws.OnUnitSphere();
  draws.Range(0.0f, 1.0f);
  const Vector3 hill2 = draws.OnUnitSphere();
  draws.Range(0.0f, 1.0f);
  EXPECT_TRUE(SameState(Random::Shared(), draws));

  // Every wall made here is dirt; every triangle near a hill centre is a raised hill top.
  ASSERT_GT(s.MeshTriangles.size(), triangles);
  for (size_t i = triangles; i < s.MeshTriangles.size(); ++i)
    ASSERT_EQ(s.MeshTriangles[i]->Color, s.FindColor("DirtColor"));
  int checked = 0;
  // The first 1280 triangles are those of the sphere itself; the whole-sphere continent had no
  // border and so added no walls.
  for (size_t i = 0; i < 1280; ++i) {
    MeshTriangle* t = s.MeshTriangles[i];
    bool nearHill = true;
    float lowest = 10;
    for (int v : t->VertexIndices) {
      // The vertices have been raised by now, so they are brought back to unit length before being
      // measured against centres on the unit sphere.
      const Vector3 d = Vec3::Normalize(s.Vertices[v]);
      // The hills reach 0.33 and 0.66 of the base size 0.6, that is 0.198 and 0.396. The factor
      // 0.8 keeps the check clear of the rims, at about 0.158 and 0.317.
      nearHill = nearHill && (Vec3::Distance(d, hill1) < 0.33f * 0.6f * 0.8f ||
                              Vec3::Distance(d, hill2) < 0.66f * 0.6f * 0.8f);
      lowest = std::min(lowest, Vec3::Magnitude(s.Vertices[v]));
    }
    if (!nearHill) continue;
    ++checked;
    EXPECT_EQ(t->Color, s.FindColor("HillColor"));
    // Land at 1.1 plus one rise of 0.05 is the least a hill top can have; where raised areas
    // overlap it may be higher.
    EXPECT_GE(lowest, 1.1f + 0.05f - 1e-5f);
  }
  // Guards against a pass in which no triangle was near a hill and nothing was compared.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace sv
