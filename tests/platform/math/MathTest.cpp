/*
 * Checks the rotation, vector, angle and colour helpers against values that can be worked out by
 * hand.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace sv {

TEST(Math, EulerAppliesZThenXThenY) {
  // With z applied first, a z turn of 90 moves +x to +y; the y turn then acts last.
  Quaternion q = Quat::Euler(0, 90, 90);
  // The other order would show: y first takes +x to -z, which the z turn then leaves alone.
  Vector3 v = q * Vector3(1, 0, 0);
  EXPECT_TRUE(Vec3::Approximately(v, {0, 1, 0}, 1e-5f));
  Quaternion q2 = Quat::Euler(90, 0, 0);
  EXPECT_TRUE(Vec3::Approximately(q2 * Vector3(0, 0, 1), {0, -1, 0}, 1e-5f));
  EXPECT_TRUE(Vec3::Approximately(Quat::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0}, 1e-5f));
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // The x angles stay well short of 90 degrees, where different angle triples can describe the
  // same rotation.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},   {{-10, -20, -30}, {350, 340, 330}},
      {{0, 370, 0}, {0, 10, 0}},      {{0, 0, 0}, {0, 0, 0}},
      {{45, 180, 270}, {45, 180, 270}},
  };
  for (const auto& c : cases) {
    Vector3 e = Quat::EulerAngles(Quat::Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    EXPECT_TRUE(Vec3::Approximately(e, c.out, 1e-2f)) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
  Quaternion q = Quat::LookRotation({1, 0, 0}, {0, 1, 0});
  EXPECT_TRUE(Vec3::Approximately(q * Vector3(0, 0, 1), {1, 0, 0}, 1e-5f));
  EXPECT_TRUE(Vec3::Approximately(q * Vector3(0, 1, 0), {0, 1, 0}, 1e-5f));
  // Forward along up still gives a rotation that points forward.
  Quaternion up = Quat::LookRotation({0, 1, 0}, {0, 1, 0});
  EXPECT_TRUE(Vec3::Approximately(up * Vector3(0, 0, 1), {0, 1, 0}, 1e-5f));
}

TEST(Math, NormalizeOfTinyVectorIsZeroAndRoundingIsHalfToEven) {
  // Too short a vector gives exact zero, not a scaled-up direction.
  EXPECT_EQ(Vec3::Normalize({0.000001f, 0, 0}), Vector3(0));
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Color32::From(Color(0.5f, 0, 1, 1)).r, 128);  // 127.5 rounds to 128
  // The result is the shortest signed turn: from 350 to 10 is +20, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
}

}  // namespace sv
