#include "platform/math/Icosphere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace sv {

TEST(UnitIcosphere, EachLevelIsAClosedSphereOfSharedCorners) {
  for (int level = 0; level <= 3; ++level) {
    SCOPED_TRACE(level);
    const UnitIcosphere s = UnitIcosphere::Build(level);
    const size_t four = size_t{1} << (2 * level);
    // A midpoint made twice would add corners and leave the two faces' edges unjoined.
    EXPECT_EQ(s.faces.size(), 20 * four);
    EXPECT_EQ(s.vertices.size(), 10 * four + 2);
    for (const Vector3& v : s.vertices) EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    int outward = 0;
    for (const auto& f : s.faces) {
      for (int k = 0; k < 3; ++k) {
        ASSERT_LT(f[k], s.vertices.size());
        ++edges[std::minmax(f[k], f[(k + 1) % 3])];
      }
      const Vector3 a = s.vertices[f[0]], b = s.vertices[f[1]], c = s.vertices[f[2]];
      const Vector3 n = glm::cross(b - a, c - a);
      EXPECT_GT(glm::length(n), 0.0f);
      if (glm::dot(n, a + b + c) > 0) ++outward;
    }
    EXPECT_EQ(edges.size(), s.faces.size() * 3 / 2);
    for (const auto& [edge, uses] : edges) EXPECT_EQ(uses, 2);
    // Front faces: (b - a) x (c - a) points out, on every face of every level.
    EXPECT_EQ(outward, static_cast<int>(s.faces.size()));
  }
}

TEST(UnitIcosphere, NegativeLevelIsTheIcosahedron) {
  const UnitIcosphere s = UnitIcosphere::Build(-2);
  EXPECT_EQ(s.faces.size(), 20u);
  EXPECT_EQ(s.vertices.size(), 12u);
}

}  // namespace sv
