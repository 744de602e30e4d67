#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

class Planet;

// The planets of the gameplay scene, the current one, and which planet a point is on.
class PlanetManager : public Component {
 public:
  // Set at creation unless one exists already; a later copy removes itself (the component,
  // not its object).
  inline static PlanetManager* Instance = nullptr;

  // Configured; the loading sequence generates them from the last to the first.
  std::vector<Planet*> planets;
  Planet* cachedPlanet = nullptr;

  const std::vector<Planet*>& GetPlanets() const { return planets; }
  static void ChangePlanet(Planet* planet);
  void ToRandomPlanet();
  // The planet whose centre is nearest to `point` (the earlier of equally near ones); null
  // when there is no registry or it lists no planet.
  static Planet* GetNearPlanet(const Vector3& point);
  // Asks each planet's generator in list order.
  GameObject* FindSpawnedObjectByContains(std::string_view name) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sv
