#include "platform/render/CloudCover.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

namespace sv {
namespace {

// A point of the given cover (0: clear sky, 1: full cloud) along a line, for the fixtures.
Vector3 FindCover(float want, float scale) {
  for (int i = 0; i < 4000; ++i) {
    Vector3 p(i * 0.37f, 2.0f, 1.0f);
    if (CloudCover::At(p, scale) == want) return p;
  }
  ADD_FAILURE() << "no point of cover " << want;
  return Vector3(0);
}

TEST(CloudCover, NoiseStaysInItsRangeAndSmallerCellsCoverMore) {
  int coveredFine = 0, coveredCoarse = 0;
  for (int i = 0; i < 2000; ++i) {
    const Vector3 p(i * 1.3f, i * 0.7f, -i * 0.9f);
    const float n = CloudCover::Noise(p * 0.1f);
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
    coveredFine += CloudCover::At(p, 0.015f) > 0;    // rain: finer, denser cells
    coveredCoarse += CloudCover::At(p, 0.03f) > 0;
  }
  EXPECT_GT(coveredFine, coveredCoarse);
  EXPECT_GT(coveredCoarse, 0);
}

TEST(CloudCover, FacesWhoseCornersAreAllClearAreLeftOut) {
  const float scale = 0.03f;
  const Vector3 clear = FindCover(0.0f, scale), cloud = FindCover(1.0f, scale);
  Mesh m;
  // Corners 0-2 clear, 3 cloudy: a face of three clear corners, and one that touches cloud.
  const Vector3 d(0.001f, 0, 0);
  m.SetVertices({clear, clear + d, clear + 2.0f * d, cloud});
  m.SetTriangles({0, 1, 2, 0, 1, 3});
  Matrix4 model(1.0f);
  ASSERT_EQ(CloudCover::At(clear + d, scale), 0.0f);
  ASSERT_EQ(CloudCover::At(clear + 2.0f * d, scale), 0.0f);
  CloudCover c;
  c.Compute(m, 0, model, scale);
  ASSERT_EQ(c.cover.size(), 4u);
  EXPECT_EQ(c.cover[3], 1.0f);
  EXPECT_EQ(c.triangles, (std::vector<uint32_t>{0, 1, 3}));
  // The shell's own transform places it in the world the noise is read in.
  model = glm::translate(Matrix4(1.0f), cloud - clear);
  c.Compute(m, 0, model, scale);
  EXPECT_GT(c.cover[0], 0.9f);
}

}  // namespace
}  // namespace sv
