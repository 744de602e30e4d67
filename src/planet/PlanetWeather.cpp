#include "planet/PlanetWeather.h"

#include "planet/PlanetGenerator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
float FadeLevel(float elapsed) {
  return Mathf::Clamp01(elapsed / PlanetWeather::kFadeSeconds);
}

// A private copy of a material, so that what this planet's weather writes shows on it alone.
std::shared_ptr<Material> OwnCopy(const std::shared_ptr<Material>& shared) {
  return shared ? std::make_shared<Material>(*shared) : nullptr;
}

}  // namespace

void PlanetWeather::Start() {
  if (auto* renderer = GetComponent<Renderer>(); renderer && renderer->sharedMaterial()) {
    planetMaterial = OwnCopy(renderer->sharedMaterial());
    renderer->sharedMaterials[0] = planetMaterial;
  } else if (auto* generator = GetComponent<PlanetGenerator>();
             generator && generator->PlanetMaterial) {
    // The renderer comes with the surface; the generator gives it this material then.
    planetMaterial = OwnCopy(generator->PlanetMaterial);
    generator->PlanetMaterial = planetMaterial;
  }
  if (Renderer* shell = clouds.get(); shell && shell->sharedMaterial()) {
    cloudsMaterial = OwnCopy(shell->sharedMaterial());
    shell->sharedMaterials[0] = cloudsMaterial;
    startCloudsColor = cloudsMaterial->GetColor("_Color");
  }
  if (ParticleSystem* rain = rainParticle.get()) startRainEmission = rain->emission.rateOverTime;
  random_.InitState(randomSeed);
  started_ = true;
  StartCoroutine(WeatherRandomizer());
}

void PlanetWeather::Update() {
  // Applied every frame, not just during fades: the player may leave or reach the planet in
  // the middle of the full rain.
  if (AudioSource* sound = rainSound.get(); sound && episodeRunning_) {
    const float heard = !heardHere || heardHere() ? 1.0f : 0.0f;
    if (sound->volume() != rainVolume_ * heard) sound->SetVolume(rainVolume_ * heard);
  }
}

Routine PlanetWeather::WeatherRandomizer() {
  while (true) {
    co_await Seconds{static_cast<float>(random_.Range(30, 300))};
    StartWeatherEffect();
  }
}

void PlanetWeather::StartWeatherEffect() {
  // A second episode over a running one would snap the clouds bright and the puddles dry
  // mid-rain, and the first to end would report dry weather while it still rains.
  if (episodeRunning_) {
    extendRequested_ = true;
    return;
  }
  StartCoroutine(RainEpisode());
}

void PlanetWeather::UpdateMaterial() {
  if (planetMaterial) {
    planetMaterial->SetFloat("_puddlesScale", _puddlesScale);
    planetMaterial->SetFloat("_puddlesFactor", _puddlesFactor);
  }
  if (clouds && cloudsMaterial) {
    cloudsMaterial->SetFloat("_Scale", _cloudsScale);
    cloudsMaterial->SetColor("_Color", _cloudsColor);
  }
}

void PlanetWeather::SetRain(float volume, float emission) {
  rainVolume_ = volume;
  if (AudioSource* sound = rainSound.get())
    sound->SetVolume(!heardHere || heardHere() ? volume : 0.0f);
  if (ParticleSystem* rain = rainParticle.get()) rain->emission.rateOverTime = emission;
}

void PlanetWeather::ApplyFadeIn(float t) {
  _puddlesScale = Lerp(kDryPuddlesScale, kWetPuddlesScale, t);
  _puddlesFactor = Lerp(0.0f, kWetPuddlesFactor, t);
  _cloudsColor = Lerp(startCloudsColor, startCloudsColor * kWetCloudsShade, t);
  _cloudsScale = Lerp(kDryCloudsScale, kWetCloudsScale, t);
  SetRain(t, startRainEmission * t);
}

void PlanetWeather::ApplyFadeOut(float t, float fromScale, float fromFactor) {
  _puddlesScale = Lerp(fromScale, kDryPuddlesScale, t);
  _puddlesFactor = Lerp(fromFactor, 0.0f, t);
  _cloudsColor = Lerp(startCloudsColor * kWetCloudsShade, startCloudsColor, t);
  _cloudsScale = Lerp(kWetCloudsScale, kDryCloudsScale, t);
  SetRain(1.0f - t, Lerp(startRainEmission, 0.0f, t));
}

Routine PlanetWeather::RainEpisode() {
  episodeRunning_ = true;
  extendRequested_ = false;
  _puddlesScale = kDryPuddlesScale;
  _puddlesFactor = 0.0f;
  if (ParticleSystem* rain = rainParticle.get()) rain->Play();
  if (AudioSource* sound = rainSound.get()) sound->Play();
  currentWeather = WeatherType::rain;
  float elapsed = 0.0f;
  while (true) {
    for (; elapsed < kFadeSeconds; elapsed += Time::deltaTime()) {
      ApplyFadeIn(FadeLevel(elapsed));
      UpdateMaterial();
      co_await NextFrame{};
    }
    // The last fade frame stopped short of 1; full rain is the fade's end, so the fade-out
    // starts from exactly where this leaves the clouds and the sound.
    ApplyFadeIn(1.0f);
    UpdateMaterial();
    // A start during the fade-in is covered by this full rain; one during it restarts it.
    extendRequested_ = false;
    double until = Time::timeAsDouble() + kFullRainSeconds;
    while (Time::timeAsDouble() < until) {
      co_await NextFrame{};
      if (extendRequested_) {
        extendRequested_ = false;
        until = Time::timeAsDouble() + kFullRainSeconds;
      }
    }
    const float fromScale = _puddlesScale, fromFactor = _puddlesFactor;
    bool back = false;
    for (elapsed = 0.0f; elapsed < kFadeSeconds; elapsed += Time::deltaTime()) {
      if (extendRequested_) {
        back = true;
        break;
      }
      ApplyFadeOut(FadeLevel(elapsed), fromScale, fromFactor);
      UpdateMaterial();
      co_await NextFrame{};
    }
    if (!back) break;
    // Back into the rain from where the fade-out got to: the fades mirror each other.
    elapsed = kFadeSeconds - elapsed;
  }
  FinishEpisode();
}

void PlanetWeather::FinishEpisode() {
  currentWeather = WeatherType::none;
  if (AudioSource* sound = rainSound.get()) sound->Stop();
  if (ParticleSystem* rain = rainParticle.get()) rain->Stop();
  _puddlesScale = kDryPuddlesScale;
  _puddlesFactor = 0.0f;
  UpdateMaterial();
  rainVolume_ = 0.0f;
  episodeRunning_ = false;
}

// Deactivation ends the routines: an episode cut short dries up at once (rather than
// leaving the planet wet and "raining" for good), and the weather resumes when the planet
// is active again.
void PlanetWeather::OnDisable() {
  if (episodeRunning_) FinishEpisode();
}

void PlanetWeather::OnEnable() {
  if (started_) StartCoroutine(WeatherRandomizer());
}

}  // namespace sv
