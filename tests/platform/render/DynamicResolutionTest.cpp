#include "platform/render/DynamicResolution.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/render/RenderSettings.h"

namespace sv {
namespace {

class DynamicResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DynamicResolution::Reset();
    RenderSettings::Reset();
  }
  void TearDown() override {
    DynamicResolution::Reset();
    RenderSettings::Reset();
  }
  // Runs frames whose time follows the scale in use, as a renderer's would; returns the share
  // of the last `tail` frames that met the target.
  double Run(const std::function<double(float)>& frameMs, int frames, int tail = 300) {
    int met = 0;
    for (int i = 0; i < frames; ++i) {
      const double ms = frameMs(RenderSettings::renderScale());
      if (i >= frames - tail && ms <= 1000.0 / 60.0 * 1.04) ++met;
      DynamicResolution::OnFrame(ms / 1000.0);
    }
    return static_cast<double>(met) / tail;
  }
};

// Pixels cost with the square of the scale; a software rasteriser also pays a copy to scale
// the view up whenever it is below 1.
struct Case {
  const char* name;
  double fixedMs, pixelMs, upscaleMs;
  float expected;  // where it settles
};

TEST_F(DynamicResolutionTest, SettlesOnTheLargestScaleThatHoldsTheTarget) {
  const Case cases[] = {
      {"light scene: full scale", 4, 8, 0, 1.0f},
      {"heavy scene: scaled down", 4, 24, 0, 0.7f},  // 4 + 24 s^2 <= 16.7 up to 0.72
      {"too heavy: the floor", 10, 40, 0, 0.5f},
      // Full scale costs 4 + 12 = 16; any lower step pays 6 more for the copy.
      {"upscale copy dearer than the pixels: full scale", 4, 12, 6, 1.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    DynamicResolution::SetBaseScale(0.8f);
    DynamicResolution::SetEnabled(true);
    auto cost = [&](float s) { return c.fixedMs + c.pixelMs * s * s + (s < 1 ? c.upscaleMs : 0); };
    const double met = Run(cost, 3000);
    EXPECT_NEAR(RenderSettings::renderScale(), c.expected, 0.026f) << c.name;
    if (c.expected > 0.5f) EXPECT_GE(met, 0.9) << c.name;  // probes above may miss a little
  }
}

TEST_F(DynamicResolutionTest, FollowsASceneThatGetsHeavierAndLighter) {
  DynamicResolution::SetEnabled(true);
  double pixelMs = 8;
  auto cost = [&](float s) { return 4 + pixelMs * s * s; };
  Run(cost, 600);
  EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 1.0f);
  pixelMs = 30;
  Run(cost, 600);
  EXPECT_LE(RenderSettings::renderScale(), 0.65f);
  pixelMs = 8;
  Run(cost, 3000);
  EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 1.0f);
}

TEST_F(DynamicResolutionTest, OffKeepsThePlayersScale) {
  DynamicResolution::SetBaseScale(0.8f);
  EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.8f);
  DynamicResolution::SetEnabled(true);
  Run([](float) { return 40.0; }, 200);
  EXPECT_LT(RenderSettings::renderScale(), 0.8f);
  DynamicResolution::SetEnabled(false);
  EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.8f);
  Run([](float) { return 40.0; }, 200);
  EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.8f);
}

TEST_F(DynamicResolutionTest, SmallScreensArePhonesAndTablets) {
  EXPECT_TRUE(DynamicResolution::IsSmallScreen(1080, 2340, 400));  // a phone
  EXPECT_FALSE(DynamicResolution::IsSmallScreen(1920, 1080, 96));  // a desktop monitor
  EXPECT_FALSE(DynamicResolution::IsSmallScreen(1280, 720, 0));    // no DPI known
}

}  // namespace
}  // namespace sv
