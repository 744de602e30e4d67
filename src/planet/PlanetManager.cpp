/*
 * Keeps the planet list and the current planet behind one shared Instance, which Awake claims and
 * OnDestroy releases. Without it the static calls do nothing or return null.
 */
#include "planet/PlanetManager.h"

#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "platform/random/Random.h"

namespace sv {

void PlanetManager::Awake() {
  if (Instance && Instance != this) {
    Destroy(this);
    return;
  }
  Instance = this;
}

void PlanetManager::OnDestroy() {
  // A rejected duplicate is not Instance, so its end leaves the pointer alone.
  if (Instance == this) Instance = nullptr;
}

void PlanetManager::ChangePlanet(Planet* planet) {
  if (Instance) Instance->cachedPlanet = planet;
}

void PlanetManager::ToRandomPlanet() {
  if (planets.empty()) return;
  ChangePlanet(planets[Random::Range(0, static_cast<int>(planets.size()))]);
}

Planet* PlanetManager::GetNearPlanet(const Vector3& point) {
  if (!Instance || Instance->planets.empty()) return nullptr;
  Planet* best = nullptr;
  float bestDistance = 0;
  for (Planet* p : Instance->planets) {
    if (!p) continue;
    const float d = Vec3::Distance(p->transform().position(), point);
    // The first non-null planet is taken whatever its distance, so the starting bestDistance of 0
    // is never compared.
    if (!best || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

GameObject* PlanetManager::FindSpawnedObjectByContains(std::string_view name) const {
  for (const Planet* p : planets)
    if (p && p->generator)
      if (GameObject* o = p->generator->FindSpawnedObjectByContains(name)) return o;
  return nullptr;
}

}  // namespace sv
