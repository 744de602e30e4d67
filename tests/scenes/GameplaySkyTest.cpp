#include "content/ContentDatabase.h"
#include "planet/PlanetWeather.h"
#include "planet/Sun.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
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

TEST_F(GameplaySky, PlanetsWithWeatherInTheContentRainAndTheDebugKeyStartsIt) {
  int withWeather = 0;
  for (const PlanetDef& def : ContentDatabase::Game().Planets()) {
    Planet* p = nullptr;
    for (Planet* candidate : PlanetManager::Instance->planets)
      if (candidate->planetName == def.planetName) p = candidate;
    ASSERT_NE(p, nullptr);
    auto* weather = p->gameObject().GetComponent<PlanetWeather>();
    EXPECT_EQ(weather != nullptr, def.weather.has_value()) << def.planetName;
    EXPECT_EQ(p->weather, weather);
    if (!weather) continue;
    ++withWeather;
    EXPECT_EQ(p->GetWeatherType(), 0);
    ASSERT_TRUE(weather->clouds && weather->rainParticle && weather->rainSound);
    EXPECT_FLOAT_EQ(weather->startRainEmission, def.weather->startRainEmission);
  }
  EXPECT_GE(withWeather, 1);

  // The camera is at the first planet; if it has weather, F9 starts its rain.
  auto* weather = planet->gameObject().GetComponent<PlanetWeather>();
  if (!weather) GTEST_SKIP() << "the first planet has no weather";
  Input::QueueKey(KeyCode::F9, true);
  RunFrames(1);
  Input::QueueKey(KeyCode::F9, false);
  RunFrames(60);
  EXPECT_EQ(planet->GetWeatherType(), 1);
  auto* surface = planet->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(surface, nullptr);
  EXPECT_GT(surface->sharedMaterial()->GetFloat("_puddlesFactor"), 0.0f);
  EXPECT_EQ(surface->sharedMaterial(), weather->planetMaterial);
  EXPECT_GT(weather->rainParticle->particleCount(), 0);
}

}  // namespace
}  // namespace sv
