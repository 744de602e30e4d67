#include "planet/Sun.h"
#include "platform/render/RenderSettings.h"
#include "player/GameplayFixture.h"

namespace sv {
namespace {

using GameplaySky = GameplayTest;

// Solar panels read the sun marker; the renderer lights the planets with the scene's light.
// If the two disagreed, panels would open in the dark.
TEST_F(GameplaySky, SunMarkerPointsWhereTheLightTravels) {
  ASSERT_NE(Sun::Instance, nullptr);
  EXPECT_TRUE(Vec3::Approximately(Sun::Instance->Forward(), RenderSettings::EffectiveSunDirection(),
                                  1e-4f));
}

}  // namespace
}  // namespace sv
