#include "planet/PlanetHash.h"

#include <gtest/gtest.h>

#include "planet/PlanetFixtures.h"
#include "planet/PlanetSurface.h"

namespace sv {
namespace {

TEST(PlanetHash, Smoke) {
  auto s = testing::RockyPlanet();
  PlanetSurface surface(s);
  testing::RecordingHost host(42);
  surface.Generate(host);
  printf("tris %zu verts %zu nav %zu placed %zu hash %llx\n", surface.MeshTriangles.size(),
         surface.Vertices.size(), surface.navigation.Count(), host.placed.size(),
         (unsigned long long)HashPlanetSurface(surface));
}

}  // namespace
}  // namespace sv
