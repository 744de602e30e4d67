/*
 * Drives PlanetSurface through its numbered generation steps against a RecordingHost, then
 * compares what the host received with the state left in the surface. Steps run in ascending order
 * from 0, because a later step works on what the earlier ones left behind, such as the walkable
 * set in navigation. The placement tests also copy the shared random generator before step 4 and
 * compare the next draw afterwards, so a change in the number of draws fails even when the placed
 * objects look right.
 */
#include <gtest/gtest.h>

#include "planet/PlanetFixtures.h"
#include "planet/PlanetSurface.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace sv {
namespace {

TEST(GenerationSteps, ProgressAndWhatEachStepHandsOut) {
  PlanetSettings p = testing::RockyPlanet(2);
  PlanetSurface s(p);
  testing::RecordingHost host(10, {100, 0, 5});
  // Indexed by step, so the table needs an entry for each of kGenerationSteps. Steps 0 and 1 both
  // leave the value at 0.
  const float expected[] = {0, 0, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1};
  for (int step = 0; step < PlanetSurface::kGenerationSteps; ++step) {
    s.RunGenerationStep(step, host);
    EXPECT_FLOAT_EQ(s.LoadingValue, expected[step]) << step;
    if (step == 4) EXPECT_FALSE(host.navMesh.vertices.empty());
    if (step < 7) EXPECT_TRUE(host.renderMesh.vertices.empty()) << step;
  }
  EXPECT_EQ(host.scale, 30);
  EXPECT_EQ(host.navGraph, 2);
  EXPECT_EQ(host.navOffset, Vector3(100, 0, 5));
  // The walkable mesh is scaled 0.1 less than the planet's 30, so the two scales have to be handed
  // over separately.
  EXPECT_FLOAT_EQ(host.navScale, 29.9f);
  EXPECT_EQ(host.spawnerStarts, 1);
  EXPECT_EQ(host.renderMesh.TriangleCount(), s.MeshTriangles.size());
  // The walkable mesh was taken before oceans and mountains moved anything: all of it lies on
  // the unit sphere, though the sea has sunk by now.
  EXPECT_EQ(host.navMesh.TriangleCount(), s.navigation.Count());
  for (const Vector3& v : host.navMesh.vertices) ASSERT_NEAR(Vec3::Magnitude(v), 1.0f, 1e-6f);
  // The same corner read from the surface now lies at 0.98, which shows that the host's mesh holds
  // positions from before the sea sank.
  EXPECT_NEAR(Vec3::Magnitude(s.Vertices[s.navigation.Members()[0]->VertexIndices[0]]), 0.98f,
              1e-5f);
}

TEST(GenerationSteps, PlacedObjectsCutHolesIntoTheWalkableSet) {
  PlanetSettings p = testing::RockyPlanet();
  // Continents also take triangles out of the walkable set. With none, rocks are the sole cause of
  // gaps, which the last loop relies on.
  p.MaxAmountOfContinents = 0;
  // Fifteen tries at chance 1 for two entries give the 30 objects expected below. The last flag
  // makes an object cut a hole: true for Rock, false for Plant.
  p.spawnableObjects = {{"Rock", 15, 1, true}, {"Plant", 15, 1, false}};
  PlanetSurface s(p);
  testing::RecordingHost host(3);
  for (int step = 0; step <= 4; ++step) s.RunGenerationStep(step, host);
  ASSERT_EQ(host.placed.size(), 30u);
  const size_t surface = s.MeshTriangles.size();
  EXPECT_LT(s.navigation.Count(), surface);
  EXPECT_EQ(host.navMesh.TriangleCount(), s.navigation.Count());
  for (const auto& placed : host.placed) {
    EXPECT_NEAR(Vec3::Magnitude(placed.direction), 1.0f, 1e-5f);
    EXPECT_GE(placed.turn, 0.0f);
    EXPECT_LE(placed.turn, 1.0f);
    // Plants cut no hole, so walkable triangles may lie right beside them.
    if (placed.name != "Rock") continue;
    for (MeshTriangle* t : s.navigation)
      for (int v : t->VertexIndices)
        ASSERT_GT(Vec3::Distance(s.Vertices[v], placed.direction), 0.04f);
  }
  // Every triangle left out has a corner within 0.04 of some rock: holes, nothing more.
  for (MeshTriangle* t : s.MeshTriangles) {
    if (s.navigation.Contains(t)) continue;
    bool nearRock = false;
    for (const auto& placed : host.placed)
      for (int v : t->VertexIndices)
        nearRock = nearRock || (placed.name == "Rock" &&
                                Vec3::Distance(s.Vertices[v], placed.direction) <= 0.04f);
    ASSERT_TRUE(nearRock);
  }
}

TEST(GenerationSteps, PlacementDrawsOneForAMissAndFiveForAPlacement) {
  struct Case {
    SpawnableObjects entry;
    int draws;
    size_t placed;
  };
  // Three tries at chance 0 cost one draw each, 3 in all. Two tries at chance 1 cost five each, 10
  // in all.
  for (const Case& c : {Case{{"None", 0, 1, false}, 0, 0}, Case{{"Miss", 3, 0, true}, 3, 0},
                        Case{{"Hit", 2, 1, false}, 10, 2}}) {
    PlanetSettings p = testing::SmoothMoon();
    p.spawnableObjects = {c.entry};
    PlanetSurface s(p);
    testing::RecordingHost host(8);
    for (int step = 0; step <= 3; ++step) s.RunGenerationStep(step, host);
    // This is a copy, so advancing it leaves the shared generator alone. It has to be taken after
    // step 3, whose own draws would otherwise be counted.
    RandomGenerator expected = Random::Shared();
    for (int i = 0; i < c.draws; ++i) expected.NextUInt();
    s.RunGenerationStep(4, host);
    EXPECT_EQ(host.placed.size(), c.placed) << c.entry.Object;
    EXPECT_EQ(Random::Shared().NextUInt(), expected.NextUInt()) << c.entry.Object;
  }
}

TEST(GenerationSteps, NothingIsPlacedInsideAPlanetWithoutWalkableGround) {
  PlanetSettings p = testing::SmoothMoon();
  p.MaxAmountOfContinents = 1;
  p.ContinentsMinSize = p.ContinentsMaxSize = 2.5f;  // land everywhere
  p.spawnableObjects = {{"Crate", 2, 1, false}};
  PlanetSurface s(p);
  testing::RecordingHost host(8);
  for (int step = 0; step <= 3; ++step) s.RunGenerationStep(step, host);
  ASSERT_TRUE(s.navigation.Empty());
  RandomGenerator expected = Random::Shared();
  // A try that passes its chance but finds no ground stops after two draws instead of five, so two
  // tries take 4.
  for (int i = 0; i < 4; ++i) expected.NextUInt();  // chance and turn, twice
  LogCapture log;
  s.RunGenerationStep(4, host);
  EXPECT_TRUE(host.placed.empty());
  EXPECT_EQ(log.Count("no walkable ground left for Crate"), 2);
  EXPECT_EQ(Random::Shared().NextUInt(), expected.NextUInt());
}

TEST(GenerationSteps, ASecondGenerationReplacesThePlacedObjects) {
  PlanetSurface s(testing::RockyPlanet());
  testing::RecordingHost host(21);
  s.Generate(host);
  const size_t once = host.placed.size();
  // Without this the comparison below would also hold for a planet that never places anything.
  ASSERT_GT(once, 0u);
  s.Generate(host);
  EXPECT_EQ(host.placed.size(), once);
}

TEST(GenerationSteps, RandomPointIsOnTheWalkableSphere) {
  PlanetSurface s(testing::RockyPlanet());
  testing::RecordingHost host(4);
  s.Generate(host);
  const Vector3 centre(0, 50, 0);
  for (int i = 0; i < 50; ++i)
    ASSERT_NEAR(Vec3::Distance(s.GetRandomPoint(centre), centre), 30.0f, 1e-3f);
  // Never generated, so it has no walkable triangles: the centre itself comes back, not a point 5
  // away from it.
  PlanetSurface bare;
  bare.Radius = 5;
  EXPECT_EQ(bare.GetRandomPoint(centre), centre);
}

}  // namespace
}  // namespace sv
