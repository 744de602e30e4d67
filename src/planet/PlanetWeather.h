#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "planet/IPlanetWeather.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class AudioSource;
class Material;
class ParticleSystem;
class Renderer;

// A planet's weather: now and then a rain episode with falling rain, its sound, darker and
// finer clouds and puddles on the ground. Each planet rains on its own: the weather works on
// its own copies of the planet and cloud materials.
class PlanetWeather : public Component, public IPlanetWeather {
 public:
  enum class WeatherType { none = 0, rain = 1 };

  // Configured.
  Ref<ParticleSystem> rainParticle;
  Ref<AudioSource> rainSound;
  // The cloud shell; required.
  Ref<Renderer> clouds;
  // Taken when first run (copies, so no other planet shares them).
  std::shared_ptr<Material> planetMaterial;
  std::shared_ptr<Material> cloudsMaterial;

  float _puddlesScale = 0.55f;
  float _puddlesFactor = 0.0f;
  Color _cloudsColor = Color::white();
  float _cloudsScale = 0.03f;
  // As configured, read when first run.
  Color startCloudsColor = Color::white();
  float startRainEmission = 0.0f;

  WeatherType currentWeather = WeatherType::none;

  // Seeds the weather's own dice: drawing from the shared generator would change the
  // planets that generate from it.
  int32_t randomSeed = 0;
  // Whether the rain on this planet is heard (the player is there); unset: always.
  std::function<bool()> heardHere;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts a rain episode. During a running episode it keeps the rain going instead: the
  // full rain lasts 30 s from this call, and a fade-out under way turns back into rain.
  void StartWeatherEffect();
  void UpdateMaterial();
  bool raining() const { return episodeRunning_; }

  int GetCurrentWeather() const override { return static_cast<int>(currentWeather); }

  static constexpr float kFadeSeconds = 10.0f;
  static constexpr float kFullRainSeconds = 30.0f;
  static constexpr float kDryPuddlesScale = 0.3f;
  static constexpr float kWetPuddlesScale = 1.0f;
  static constexpr float kWetPuddlesFactor = 0.35f;
  static constexpr float kDryCloudsScale = 0.03f;
  static constexpr float kWetCloudsScale = 0.015f;
  static constexpr float kWetCloudsShade = 0.3f;

 private:
  Routine WeatherRandomizer();
  Routine RainEpisode();
  // The look and sound at fade level t (0 dry, 1 full rain) on the way in.
  void ApplyFadeIn(float t);
  void ApplyFadeOut(float t, float fromScale, float fromFactor);
  void SetRain(float volume, float emission);
  void FinishEpisode();

  RandomGenerator random_;
  bool started_ = false;
  bool episodeRunning_ = false;
  bool extendRequested_ = false;
  float rainVolume_ = 0.0f;
};

}  // namespace sv
