#include <gtest/gtest.h>

#include <cmath>

#include "planet/Planet.h"
#include "planet/PlanetWeather.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// Quarter-second frames: elapsed times add up exactly, so the fade levels are exact.
constexpr float kFrame = 0.25f;

const Color kCloud{1.0f, 0.9f, 0.8f, 0.8f};

class Weather : public EngineTest {
 protected:
  struct Rig {
    Planet* planet;
    PlanetWeather* weather;
    MeshRenderer* surface;
    MeshRenderer* clouds;
    ParticleSystem* rain;
    AudioSource* sound;
  };

  // A planet with a surface, a cloud shell, rain and its sound, as the scene builds one. The
  // materials are passed in so that two planets can be made to share them.
  Rig MakePlanet(std::shared_ptr<Material> surfaceMaterial = nullptr,
                 std::shared_ptr<Material> cloudMaterial = nullptr) {
    if (!surfaceMaterial) surfaceMaterial = SurfaceMaterial();
    if (!cloudMaterial) cloudMaterial = CloudMaterial();
    GameObject* go = GameObject::Create("Planet", nullptr, false);
    Rig r{};
    r.planet = go->AddComponent<Planet>();
    r.surface = go->AddComponent<MeshRenderer>();
    r.surface->SetSharedMaterial(surfaceMaterial);
    GameObject* shell = GameObject::Create("Clouds", &go->transform());
    r.clouds = shell->AddComponent<MeshRenderer>();
    r.clouds->SetSharedMaterial(cloudMaterial);
    r.rain = GameObject::Create("Rain", &go->transform())->AddComponent<ParticleSystem>();
    r.rain->main.playOnAwake = false;
    r.rain->emission.rateOverTime = 400.0f;
    r.sound = GameObject::Create("RainSound", &go->transform())->AddComponent<AudioSource>();
    r.sound->loop = true;
    r.sound->clip = std::make_shared<AudioClip>("rain", std::vector<float>(441, 0.0f));
    r.weather = go->AddComponent<PlanetWeather>();
    r.weather->clouds.Reset(r.clouds);
    r.weather->rainParticle.Reset(r.rain);
    r.weather->rainSound.Reset(r.sound);
    r.planet->weather = r.weather;
    go->SetActive(true);
    RunFrames(1, kFrame);  // first run: the weather takes its materials
    return r;
  }
  static std::shared_ptr<Material> SurfaceMaterial() {
    auto m = Material::Create(ShaderKind::Lit);
    m->SetFloat("_puddlesScale", 0.55f);
    m->SetFloat("_puddlesFactor", 0.0f);
    return m;
  }
  static std::shared_ptr<Material> CloudMaterial() {
    auto m = Material::Create(ShaderKind::Clouds, BlendMode::Transparent, kCloud);
    m->SetFloat("_Scale", 0.03f);
    return m;
  }
  static Material& SurfaceOf(const Rig& r) { return *r.surface->sharedMaterial(); }
  static Material& CloudsOf(const Rig& r) { return *r.clouds->sharedMaterial(); }
  static void Seconds(float s) { RunFrames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
  static void ExpectColor(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-5f);
    EXPECT_NEAR(a.g, b.g, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.a, b.a, 1e-5f);
  }
};

TEST_F(Weather, BeforeTheFirstRainNothingIsWritten) {
  Rig r = MakePlanet();
  EXPECT_EQ(r.planet->GetWeatherType(), 0);
  EXPECT_EQ(r.weather->startRainEmission, 400.0f);
  ExpectColor(r.weather->startCloudsColor, kCloud);
  Seconds(20);  // the randomizer waits at least 30 s
  EXPECT_EQ(r.planet->GetWeatherType(), 0);
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesScale"), 0.55f);
  EXPECT_FLOAT_EQ(CloudsOf(r).GetFloat("_Scale"), 0.03f);
  ExpectColor(CloudsOf(r).color(), kCloud);
  EXPECT_FALSE(r.sound->isPlaying());
}

TEST_F(Weather, HalfwayThroughTheFadeInEverythingIsHalfway) {
  Rig r = MakePlanet();
  r.weather->StartWeatherEffect();
  EXPECT_EQ(r.planet->GetWeatherType(), 1);
  EXPECT_TRUE(r.rain->isPlaying());
  EXPECT_TRUE(r.sound->isPlaying());
  Seconds(5);
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesScale"), 0.65f);
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesFactor"), 0.175f);
  EXPECT_FLOAT_EQ(r.sound->volume(), 0.5f);
  EXPECT_FLOAT_EQ(CloudsOf(r).GetFloat("_Scale"), 0.0225f);
  ExpectColor(CloudsOf(r).color(), kCloud * 0.65f);
  EXPECT_FLOAT_EQ(r.rain->emission.rateOverTime, 200.0f);
}

TEST_F(Weather, AnEpisodeRainsFiftySecondsAndLeavesSmallPuddleSpots) {
  Rig r = MakePlanet();
  r.weather->StartWeatherEffect();
  Seconds(12);
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesScale"), 1.0f);
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesFactor"), 0.35f);
  Seconds(37);
  EXPECT_EQ(r.planet->GetWeatherType(), 1);  // fading out still counts as rain
  Seconds(2);
  EXPECT_EQ(r.planet->GetWeatherType(), 0);
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesScale"), 0.3f);  // not the resting 0.55
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesFactor"), 0.0f);
  EXPECT_FALSE(r.sound->isPlaying());
  EXPECT_FALSE(r.rain->isEmitting());
  EXPECT_NEAR(CloudsOf(r).GetFloat("_Scale"), 0.03f, 0.001f);
  EXPECT_NEAR(CloudsOf(r).color().a, kCloud.a, 0.03f);
}

TEST_F(Weather, AStoppedClockHoldsTheFade) {
  Rig r = MakePlanet();
  r.weather->StartWeatherEffect();
  Seconds(5);
  Time::SetTimeScale(0.0f);
  Seconds(5);
  Time::SetTimeScale(1.0f);
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesScale"), 0.65f);
}

// The scene builds every planet with its own materials, but a shared one (a scene that
// reuses a material, a planet copied from another) must not let rain spread.
TEST_F(Weather, RainOnOnePlanetLeavesTheOthersAsTheyWere) {
  auto sharedSurface = SurfaceMaterial();
  auto sharedClouds = CloudMaterial();
  Rig wet = MakePlanet(sharedSurface, sharedClouds);
  Rig dry = MakePlanet(sharedSurface, sharedClouds);
  wet.weather->StartWeatherEffect();
  Seconds(5);
  EXPECT_FLOAT_EQ(SurfaceOf(wet).GetFloat("_puddlesScale"), 0.65f);
  EXPECT_FLOAT_EQ(SurfaceOf(dry).GetFloat("_puddlesScale"), 0.55f);
  EXPECT_FLOAT_EQ(CloudsOf(dry).GetFloat("_Scale"), 0.03f);
  ExpectColor(CloudsOf(dry).color(), kCloud);
  EXPECT_FLOAT_EQ(sharedSurface->GetFloat("_puddlesScale"), 0.55f);
  EXPECT_EQ(dry.planet->GetWeatherType(), 0);
  EXPECT_FALSE(dry.sound->isPlaying());
}

// A start during an episode keeps it raining: the clouds never jump, the weather never
// reads dry while it rains, and the full rain lasts 30 s from the latest start.
TEST_F(Weather, AStartDuringAnEpisodeKeepsItRainingWithoutASnap) {
  const struct {
    const char* when;
    float secondStart;
    float dryAfter;  // seconds from the first start
  } cases[] = {
      {"fading in", 5, 50},
      {"in full rain", 25, 65},  // 30 s more from 25, then the fade-out
      {"fading out", 45, 90},    // back up from half-way (5 s), 30 s, the fade-out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    FrameLoop::Reset();
    Rig r = MakePlanet();
    r.weather->StartWeatherEffect();
    float lastScale = CloudsOf(r).GetFloat("_Scale");
    float biggestStep = 0;
    bool dryWhileRaining = false;
    const int frames = static_cast<int>((c.dryAfter + 2) / kFrame);
    for (int i = 1; i <= frames; ++i) {
      RunFrames(1, kFrame);
      const float at = i * kFrame;
      if (at == c.secondStart) r.weather->StartWeatherEffect();
      const float scale = CloudsOf(r).GetFloat("_Scale");
      biggestStep = std::max(biggestStep, std::abs(scale - lastScale));
      lastScale = scale;
      if (at < c.dryAfter - 1 && r.planet->GetWeatherType() != 1) dryWhileRaining = true;
    }
    EXPECT_LT(biggestStep, 0.001f);  // one frame's fade is 0.000375; a snap would be 0.015
    EXPECT_FALSE(dryWhileRaining);
    EXPECT_EQ(r.planet->GetWeatherType(), 0);
    EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesScale"), 0.3f);
  }
}

TEST_F(Weather, TheRandomizerRainsWithinFiveMinutesOnItsOwnDice) {
  Rig r = MakePlanet();
  const RandomGenerator::State shared = Random::Shared().GetState();
  float firstRain = -1;
  for (int i = 0; i < 300 / kFrame && firstRain < 0; ++i) {
    RunFrames(1, kFrame);
    if (r.planet->GetWeatherType() == 1) firstRain = (i + 1) * kFrame;
  }
  EXPECT_GE(firstRain, 30.0f);
  EXPECT_LT(firstRain, 301.0f);
  // Planets generate from the shared generator's sequence: the weather must not draw from it.
  const RandomGenerator::State after = Random::Shared().GetState();
  EXPECT_TRUE(std::equal(std::begin(shared.s), std::end(shared.s), std::begin(after.s)));
}

TEST_F(Weather, RainIsHeardOnlyWhereThePlayerIs) {
  Rig r = MakePlanet();
  bool here = false;
  r.weather->heardHere = [&] { return here; };
  r.weather->StartWeatherEffect();
  Seconds(12);
  EXPECT_EQ(r.sound->volume(), 0.0f);
  here = true;
  RunFrames(1, kFrame);
  EXPECT_EQ(r.sound->volume(), 1.0f);
}

TEST_F(Weather, DeactivatingAPlanetMidRainDriesItAndTheWeatherResumesLater) {
  Rig r = MakePlanet();
  r.weather->StartWeatherEffect();
  Seconds(12);
  r.weather->gameObject().SetActive(false);
  EXPECT_EQ(r.planet->GetWeatherType(), 0);
  EXPECT_FLOAT_EQ(SurfaceOf(r).GetFloat("_puddlesScale"), 0.3f);
  r.weather->gameObject().SetActive(true);
  r.weather->StartWeatherEffect();  // not swallowed by a dead episode
  EXPECT_EQ(r.planet->GetWeatherType(), 1);
}

}  // namespace
}  // namespace sv
