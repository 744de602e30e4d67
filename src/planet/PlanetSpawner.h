#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Templates.h"

namespace sv {

class Planet;
class Spawnable;
struct PlanetDef;

// One kind the spawner keeps stocked: the template (carrying a Spawnable), how many live
// copies it keeps, and the copies it made that are still alive.
struct SpawnableSettings {
  Prefab Spawnable;
  int MaxCount = 0;
  // Copies placed a few steps from the planet's spawn point when the spawner starts, so the
  // first view has something to mine; the top-ups add the rest anywhere.
  int NearSpawn = 0;
  std::vector<Ref<sv::Spawnable>> Spawned;
};

// Keeps a planet stocked after generation: every 10 seconds of game time it tops each
// configured kind up to its maximum count, at random walkable points of the planet, in list
// order, replacing copies that have been destroyed (killed enemies). The copies keep the
// world's orientation, stand on the sphere of radius `Radius` and have no parent. The clock
// stopped (loading, pause, a fullscreen dialog) stops the top-ups.
class PlanetSpawner : public Component {
 public:
  static constexpr float kSpawnInterval = 10.0f;

  std::vector<SpawnableSettings> settings;
  // The planet it stocks: the first Planet on its own object or its children.
  Planet* currentPlanet = nullptr;

  void Awake() override;
  // Places the NearSpawn copies by the spawn point, then starts the top-up routine; a running
  // one is replaced, so each planet has one.
  void StartProcess();
  // Copies by the spawn point stand between these distances from it, on open ground.
  static constexpr float kNearSpawnMin = 5.0f;
  static constexpr float kNearSpawnMax = 5.8f;
  bool IsRunning() const { return process_.IsRunning(); }
  // One top-up, as the routine does every 10 seconds.
  void TopUp();

 private:
  Routine SpawnProcess();
  void StockNearSpawn();
  // Instantiates one copy of `s` at `at` and counts it; false when nothing can be made.
  bool Place(SpawnableSettings& s, const Vector3& at);
  RoutineHandle process_;
};

// Adds a spawner to a planet's object with the planet's top-up list (templates named by
// spawnable ID) and hooks it to the generator, which starts it when the surface is done
// (after whatever the generator's hook already did).
PlanetSpawner* AddPlanetSpawner(GameObject& planetObject, const PlanetDef& def);

}  // namespace sv
