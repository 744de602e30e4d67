#include "planet/PlanetSpawner.h"

#include <fmt/format.h>

#include "content/PlanetDef.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/Spawnable.h"
#include "platform/log/Log.h"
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
  StopCoroutine(process_);
  process_ = StartCoroutine(SpawnProcess());
}

Routine PlanetSpawner::SpawnProcess() {
  while (true) {
    co_await Seconds{kSpawnInterval};
    TopUp();
  }
}

void PlanetSpawner::TopUp() {
  PlanetGenerator* generator = currentPlanet ? currentPlanet->GetGenerator() : nullptr;
  if (!generator) {
    Log::Error(fmt::format("PlanetSpawner on {}: no planet to stock", gameObject().name));
    return;
  }
  for (SpawnableSettings& s : settings) {
    std::erase_if(s.Spawned, IsGone);
    while (static_cast<int>(s.Spawned.size()) < s.MaxCount) {
      GameObject* copy = Instantiate(s.Spawnable, generator->GetRandomPoint(), Quat::identity());
      if (!copy) break;  // unknown template, logged by the registry
      auto* spawnable = copy->GetComponent<Spawnable>();
      if (!spawnable) {
        // Nothing to count it by: it would be made again every round, without end.
        Log::Error(fmt::format("PlanetSpawner: template {} has no Spawnable", s.Spawnable.name()));
        Destroy(copy);
        break;
      }
      s.Spawned.emplace_back(spawnable);
    }
  }
}

PlanetSpawner* AddPlanetSpawner(GameObject& planetObject, const PlanetDef& def) {
  auto* spawner = planetObject.AddComponent<PlanetSpawner>();
  for (const SpawnableSettingsDef& s : def.settings)
    spawner->settings.push_back({Templates::Get(s.Spawnable), s.MaxCount, {}});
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
