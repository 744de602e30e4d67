#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sv {

// The sequence is part of every world: planets are rebuilt from it on each load.
// These values pin it; if they change, every saved world changes shape.
TEST(Random, GoldenSequenceForSeed) {
  RandomGenerator r(12345);
  EXPECT_EQ(r.NextUInt(), 518667457u);
  EXPECT_EQ(r.NextUInt(), 440444462u);
  EXPECT_EQ(r.NextUInt(), 4232892992u);
  RandomGenerator z(0);
  EXPECT_EQ(z.NextUInt(), 3809008728u);
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
  RandomGenerator a(77), b(77);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextUInt(), b.NextUInt());
  a.InitState(5);
  b.InitState(5);
  EXPECT_FLOAT_EQ(a.Range(-3.0f, 8.0f), b.Range(-3.0f, 8.0f));
  RandomGenerator c(78);
  a.InitState(77);
  EXPECT_NE(a.NextUInt(), c.NextUInt());
}

TEST(Random, RangesStayInsideTheirBounds) {
  RandomGenerator r(9);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    float f = r.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    int n = r.Range(100000, 100003);
    ASSERT_GE(n, 100000);
    ASSERT_LT(n, 100003);
    sawLow |= n == 100000;
    sawHigh |= n == 100002;
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(4, 4), 4);
  for (int i = 0; i < 100; ++i) {
    int rev = r.Range(5, 2);  // reversed bounds give (2, 5]
    ASSERT_GT(rev, 2);
    ASSERT_LE(rev, 5);
  }
}

TEST(Random, OnUnitSphereIsUnitAndCoversBothHemispheres) {
  RandomGenerator r(3);
  Vector3 sum(0);
  for (int i = 0; i < 5000; ++i) {
    Vector3 p = r.OnUnitSphere();
    ASSERT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0f, 1e-5f);
    sum += p;
  }
  // A uniform direction averages out near the centre.
  EXPECT_LT(Vec3::Magnitude(sum) / 5000.0f, 0.05f);
}

TEST(Random, SharedGeneratorIsSeedable) {
  Random::InitState(42);
  float a = Random::value();
  Random::InitState(42);
  EXPECT_EQ(a, Random::value());
}

}  // namespace sv
