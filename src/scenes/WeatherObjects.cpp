#include "scenes/WeatherObjects.h"

#include <memory>
#include <vector>

#include "content/PlanetDef.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetWeather.h"
#include "planet/RainOverCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Icosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "services/SoundBank.h"

namespace sv {
namespace {

// Above the highest mountains (land and peaks reach about 1.2 radii).
constexpr float kCloudShell = 1.24f;

// A smooth sphere of shared corners: the cloud cover is worked out per corner, so the shell
// needs corners closer together than the smallest cloud.
// Its corners' alpha is the opacity of the cover (the cloud shading darkens with the
// material's colour but takes its opacity from here).
std::shared_ptr<Mesh> CloudShellMesh(float opacity) {
  static const UnitIcosphere sphere = UnitIcosphere::Build(5);
  auto m = std::make_shared<Mesh>("Clouds");
  m->SetVertices(sphere.vertices);
  m->SetNormals(sphere.vertices);
  const auto alpha = static_cast<uint8_t>(Mathf::Clamp01(opacity) * 255.0f + 0.5f);
  m->SetColors(std::vector<Color32>(sphere.vertices.size(), Color32(255, 255, 255, alpha)));
  std::vector<uint32_t> triangles;
  triangles.reserve(sphere.faces.size() * 3);
  // Facing out: from above the planet only the near side of the shell draws.
  for (const auto& f : sphere.faces) triangles.insert(triangles.end(), {f[0], f[1], f[2]});
  m->SetTriangles(std::move(triangles));
  m->RecalculateBounds();
  return m;
}

// Starts rain where the camera is.
class RainDebugKey : public Component {
 public:
  void Update() override {
    if (!Input::GetKeyDown(KeyCode::F9)) return;
    Camera* camera = Camera::main();
    Planet* planet =
        camera ? PlanetManager::GetNearPlanet(camera->transform().position()) : nullptr;
    auto* weather = planet ? planet->gameObject().GetComponent<PlanetWeather>() : nullptr;
    if (!weather) {
      Log::Info("Debug rain: no weather on " +
                (planet ? planet->planetName : std::string("any planet")));
      return;
    }
    Log::Info("Debug rain on " + planet->planetName);
    weather->StartWeatherEffect();
  }
};

}  // namespace

PlanetWeather* BuildPlanetWeather(GameObject& planetObject, const WeatherDef& def, int32_t seed) {
  GameObject* shell = GameObject::Create("Clouds", &planetObject.transform());
  shell->transform().SetLocalScale(Vector3(kCloudShell));
  shell->AddComponent<MeshFilter>(CloudShellMesh(def.startCloudsColor.a));
  auto material =
      Material::Create(ShaderKind::Clouds, BlendMode::Transparent, def.startCloudsColor);
  material->name = "Clouds";
  material->SetFloat("_Scale", PlanetWeather::kDryCloudsScale);
  auto* cloudRenderer = shell->AddComponent<MeshRenderer>();
  cloudRenderer->SetSharedMaterial(material);

  GameObject* soundObject = GameObject::Create("RainSound", &planetObject.transform());
  auto* sound = soundObject->AddComponent<AudioSource>();
  sound->clip = SoundBank::Rain();
  sound->loop = true;
  sound->outputAudioMixerGroup = AudioMixerGroup::Sounds;

  auto* weather = planetObject.AddComponent<PlanetWeather>();
  weather->clouds.Reset(cloudRenderer);
  weather->rainParticle.Reset(
      RainOverCamera::Build(planetObject, def.startRainEmission, kCloudShell - 0.02f));
  weather->rainSound.Reset(sound);
  weather->randomSeed = seed;
  Planet* planet = planetObject.GetComponent<Planet>();
  Ref<Planet> self(planet);
  weather->heardHere = [self] {
    Camera* camera = Camera::main();
    return camera && self &&
           PlanetManager::GetNearPlanet(camera->transform().position()) == self.get();
  };
  if (planet) planet->weather = weather;
  return weather;
}

void AddRainDebugKey() {
  GameObject::Create("RainDebugKey")->AddComponent<RainDebugKey>();
}

}  // namespace sv
