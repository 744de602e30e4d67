#pragma once

#include <functional>
#include <string>

#include "core/IMiningPlayer.h"
#include "inventory/Resource.h"  // ResourceLink needs it whole
#include "inventory/ResourceLink.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class AIPlanetPath;
class EntityVisual;
class GameObject;
class Image;
class LineRenderer;
class NavAgent;
class ParticleForceField;
class ParticleSystem;
class Planet;
class Resource;
class ShipBuilding;
class ShipFlightPath;
class Transform;

// The astronaut. The path-following agent walks it toward the `destinationTarget` marker;
// this component moves the marker (to a tapped point, a resource being mined, a tapped
// building), runs the arrival action once the astronaut is there, mines a resource with the
// laser from up to 4 units away, moves between planet and ship and keeps the respawn point.
class Player : public Component, public IMiningPlayer {
 public:
  static inline Player* Instance = nullptr;
  static constexpr float kConnectDistance = 4.0f;
  static constexpr float kArriveDistance = 2.0f;

  // What boarding and flying need of the ship; the ship's side fills these when it lands.
  struct ShipHooks {
    std::function<std::string(ShipBuilding&)> name;
    std::function<ShipFlightPath*(ShipBuilding&)> flightPath;
    // Starts the flight path at `planet`, carrying the player's scene object.
    std::function<void(ShipFlightPath&, Planet* planet, GameObject& player)> initializePath;
    std::function<void(ShipFlightPath&, Planet* newPlanet)> flyToPlanet;
  };
  static ShipHooks& shipHooks();

  // Scene-wired.
  NavAgent* agent = nullptr;
  AIPlanetPath* planetPath = nullptr;
  Transform* playerTransform = nullptr;
  EntityVisual* visual = nullptr;
  ParticleForceField* forceField = nullptr;
  Ref<GameObject> targetResources;
  Image* targetFillResources = nullptr;
  ParticleSystem* laserEnd = nullptr;
  LineRenderer* laserLine = nullptr;
  Transform* rightHand = nullptr;
  Transform* destinationTarget = nullptr;
  // Shown at the walking destination until the astronaut gets there.
  Ref<GameObject> destinationMarker;

  std::function<void()> destinationEvent;
  // How near the marker the astronaut must come for the arrival action: 2 units, or for a
  // tapped building 2 units beyond what it covers, since the walk ends at its edge.
  float arrivalDistance = kArriveDistance;
  ShipBuilding* currentShip = nullptr;
  ShipFlightPath* currentShipPath = nullptr;
  Vector3 spawnPoint{0, 0, 0};

  bool IsDeath() const { return isDeath_; }
  // The resource chosen for mining, and whether the astronaut is close enough to mine it.
  Resource* destinationResource() const;
  bool resourceConnected() const;

  void SetDestination(const Vector3& destination);
  void SetDestinationEvent(std::function<void()> action) { destinationEvent = std::move(action); }
  void SetDestinationResource(Resource* resource) override;
  void UnsetDestinationResource() override;
  void EnableLaser(const Vector3& position);
  void DisableLaser();
  bool IsLaserShown() const;
  void StartMineResource(ParticleSystem* particles) override;
  Vector3 GetPosition() const override;

  Planet* GetCurrentPlanet() const;
  void EnterPlanet(Planet* planet, const Vector3& position);
  void EnterShip(ShipBuilding* shipBuilding);
  void FlightToPlanet(Planet* newPlanet);
  ShipBuilding* GetCurrentShip() const { return currentShip; }

  Vector3 GetSpawnpoint() const { return spawnPoint; }
  // The zero vector means "the spawn point of the planet the player is nearest to".
  void SetSpawnpoint(const Vector3& pos);

  void Death();
  void RespawnAt(const Vector3& respawn);
  void Respawn() { RespawnAt(spawnPoint); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Puts the astronaut at `position` directly; the agent starts afresh from there.
  void Teleport(const Vector3& position);
  ResourceLink mining_;
  bool isDeath_ = false;
};

}  // namespace sv
