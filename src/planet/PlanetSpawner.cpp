#include "planet/PlanetSpawner.h"

#include <fmt/format.h>

#include "content/PlanetDef.h"
#include "planet/OpenGround.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/Spawnable.h"
#include "platform/log/Log.h"
#include "platform/nav/NavGraphs.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

namespace sv {
namespace {

bool IsGone(const Ref<Spawnable>& s) {
  // A copy destroyed this frame still exists until the frame ends; it is already lost.
  return !s || s->IsDestroyPending() || s->gameObject().IsDestroyPending();
}

}  // namespace

void PlanetSpawner::Awake() {
  if (!currentPlanet) currentPlanet = GetComponentInChildren<Planet>(true);
}

void PlanetSpawner::StartProcess() {
  StockNearSpawn();
  StopCoroutine(process_);
  process_ = StartCoroutine(SpawnProcess());
}

Routine PlanetSpawner::SpawnProcess() {
  while (true) {
    co_await Seconds{kSpawnInterval};
    TopUp();
  }
}

// Drawn from a generator of its own, seeded by the planet: the shared one's sequence, which
// everything a world seed makes depends on, stays as it was, and a world gets the same
// deposits on every load.
void PlanetSpawner::StockNearSpawn() {
  PlanetGenerator* generator = currentPlanet ? currentPlanet->GetGenerator() : nullptr;
  const NavGraph* graph = generator ? NavGraphs::Find(generator->planetID) : nullptr;
  if (!graph || graph->IsEmpty() || !currentPlanet->planetSpawnpoint) return;
  const Vector3 centre = currentPlanet->transform().position();
  const Vector3 spawn = currentPlanet->planetSpawnpoint->position();
  const Vector3 up = Vec3::Normalize(spawn - centre);
  // Angles count from the sunward direction along the ground and keep within 120 degrees of
  // it: the other way, 3.5 units off, lies the crater the opening's capsule leaves.
  const Vector3 toSun = -RenderSettings::sunDirection;
  Vector3 sunward = toSun - up * glm::dot(toSun, up);
  if (glm::length(sunward) < 0.1f) sunward = glm::cross(up, Vector3(0, 1, 0));
  if (glm::length(sunward) < 0.1f) sunward = glm::cross(up, Vector3(1, 0, 0));
  sunward = Vec3::Normalize(sunward);
  const Vector3 side = glm::cross(up, sunward);
  RandomGenerator random(generator->Seed ^ 0x5eed57a7);
  std::vector<Vector3> taken{spawn};
  for (SpawnableSettings& s : settings) {
    std::erase_if(s.Spawned, IsGone);
    int wanted = std::min(s.NearSpawn, s.MaxCount) - static_cast<int>(s.Spawned.size());
    // Cramped ground (a narrow valley, holes all round) gets a second round closer in, all
    // the way round and with less room: stone in view matters more than where exactly.
    for (int attempt = 0; wanted > 0 && attempt < 80; ++attempt) {
      const bool cramped = attempt >= 40;
      const float turn = cramped ? kPi : kPi * 2 / 3;
      const float angle = random.Range(-turn, turn);
      const float distance = random.Range(cramped ? 3.0f : kNearSpawnMin, kNearSpawnMax);
      // Back down to the spawn's height: on a small planet the tangent rises off the ground.
      const Vector3 along = spawn + (sunward * std::cos(angle) + side * std::sin(angle)) * distance;
      const Vector3 aim = centre + Vec3::Normalize(along - centre) * glm::length(spawn - centre);
      const NavNearest n = graph->GetNearest(aim, cramped ? 2.0f : 1.0f, graph->MainComponent());
      const float room = cramped ? 0.6f : 1.0f;
      if (!n.valid() || EdgeClearance(*graph, n.point, room) < room) continue;
      bool crowded = false;
      for (const Vector3& t : taken) crowded |= glm::length(t - n.point) < 2.0f;
      if (crowded) continue;
      if (!Place(s, centre + Vec3::Normalize(n.point - centre) * generator->Radius)) break;
      taken.push_back(n.point);
      --wanted;
    }
  }
}

bool PlanetSpawner::Place(SpawnableSettings& s, const Vector3& at) {
  GameObject* copy = Instantiate(s.Spawnable, at, Quat::identity());
  if (!copy) return false;  // unknown template, logged by the registry
  auto* spawnable = copy->GetComponent<Spawnable>();
  if (!spawnable) {
    // Nothing to count it by: it would be made again every round, without end.
    Log::Error(fmt::format("PlanetSpawner: template {} has no Spawnable", s.Spawnable.name()));
    Destroy(copy);
    return false;
  }
  s.Spawned.emplace_back(spawnable);
  return true;
}

void PlanetSpawner::TopUp() {
  PlanetGenerator* generator = currentPlanet ? currentPlanet->GetGenerator() : nullptr;
  if (!generator) {
    Log::Error(fmt::format("PlanetSpawner on {}: no planet to stock", gameObject().name));
    return;
  }
  for (SpawnableSettings& s : settings) {
    std::erase_if(s.Spawned, IsGone);
    while (static_cast<int>(s.Spawned.size()) < s.MaxCount)
      if (!Place(s, generator->GetRandomPoint())) break;
  }
}

PlanetSpawner* AddPlanetSpawner(GameObject& planetObject, const PlanetDef& def) {
  auto* spawner = planetObject.AddComponent<PlanetSpawner>();
  for (const SpawnableSettingsDef& s : def.settings)
    spawner->settings.push_back({Templates::Get(s.Spawnable), s.MaxCount, s.NearSpawn, {}});
  if (auto* generator = planetObject.GetComponent<PlanetGenerator>())
    // The scene may already hang its own end-of-generation work here (the spawn point
    // search); it keeps running, before the spawner starts.
    generator->spawnerStartProcess = [ref = Ref<PlanetSpawner>(spawner),
                                      before = std::move(generator->spawnerStartProcess)] {
      if (before) before();
      if (PlanetSpawner* live = ref.get()) live->StartProcess();
    };
  return spawner;
}

}  // namespace sv
