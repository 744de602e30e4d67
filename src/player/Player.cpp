#include "player/Player.h"

#include "core/QuestActions.h"
#include "input/BaseInputMode.h"
#include "input/InputSystem.h"
#include "inventory/Resource.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/AIPlanetPath.h"
#include "player/EntityVisual.h"
#include "player/HealthManager.h"

namespace sv {

Player::ShipHooks& Player::shipHooks() {
  static ShipHooks hooks;
  return hooks;
}

void Player::Awake() {
  Instance = this;
  IMiningPlayer::Instance = this;
  if (!playerTransform) playerTransform = &transform();
}

void Player::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (IMiningPlayer::Instance == this) IMiningPlayer::Instance = nullptr;
}

Vector3 Player::GetPosition() const {
  return playerTransform ? playerTransform->position() : transform().position();
}

Resource* Player::destinationResource() const {
  return mining_.resource();
}
bool Player::resourceConnected() const {
  return mining_.connected();
}

Planet* Player::GetCurrentPlanet() const {
  return planetPath ? planetPath->planet() : nullptr;
}

void Player::SetDestination(const Vector3& destination) {
  if (destinationTarget) destinationTarget->SetPosition(destination);
}

void Player::SetDestinationResource(Resource* resource) {
  if (!resource) return;
  if (mining_.resource() != resource) {
    UnsetDestinationResource();
    mining_.Set(resource);
    if (GameObject* marker = targetResources.get()) {
      // The connection distance is measured to the marker: left at the old target, the new
      // one would count as reached from wherever the astronaut mined the last.
      marker->transform().SetPosition(resource->GetTargetPosition());
      marker->SetActive(true);
    }
  }
  SetDestination(resource->GetTargetPosition());
}

void Player::UnsetDestinationResource() {
  if (planetPath) planetPath->BlockPathRotation(false);
  mining_.Unset();
  if (GameObject* marker = targetResources.get()) {
    marker->transform().SetParent(nullptr);
    marker->SetActive(false);
  }
  DisableLaser();
}

void Player::EnableLaser(const Vector3& position) {
  if (laserLine) {
    laserLine->SetPositionCount(2);
    laserLine->SetPosition(0, rightHand ? rightHand->position() : GetPosition());
    laserLine->SetPosition(1, position);
    laserLine->SetEnabled(true);
  }
  if (laserEnd) {
    laserEnd->transform().SetPosition(position);
    laserEnd->gameObject().SetActive(true);
  }
}

void Player::DisableLaser() {
  if (laserLine) laserLine->SetEnabled(false);
  if (laserEnd) laserEnd->gameObject().SetActive(false);
}

bool Player::IsLaserShown() const {
  return laserLine && laserLine->enabled();
}

void Player::StartMineResource(ParticleSystem* particles) {
  SetDestination(GetPosition());
  if (particles && forceField) particles->SetForceField(forceField);
}

void Player::Update() {
  // 1. Animation.
  if (visual) {
    const float speed = agent ? agent->currentSpeed() : 0.0f;
    if (speed > 1.0f) {
      visual->SetRun(true);
    } else {
      visual->SetRun(false);
      if (IsLaserShown()) visual->SetRightHold(true);
    }
  }

  // 2. The resource being mined: connect within 4 units, walk back toward it beyond.
  if (Resource* resource = mining_.resource()) {
    const Vector3 target = resource->GetTargetPosition();
    const Vector3 markerAt = targetResources ? targetResources->transform().position() : target;
    const float d = glm::length(GetPosition() - markerAt);
    if (targetResources) targetResources->transform().SetPosition(target);
    switch (mining_.Update(d, *this)) {
      case ResourceLink::Step::Connected:
        if (planetPath) planetPath->BlockPathRotation(true);
        break;
      case ResourceLink::Step::Broken:
        // Broken on the way: nothing to face, so the facing follows the walk again (blocked,
        // it stayed frozen until the next tap).
        UnsetDestinationResource();
        break;
      case ResourceLink::Step::Disconnected:
        if (planetPath) planetPath->BlockPathRotation(false);
        [[fallthrough]];
      case ResourceLink::Step::Away:
        DisableLaser();
        SetDestinationResource(resource);
        break;
      case ResourceLink::Step::None:
        break;
    }
  }

  // 3. Mining: the fill shows what is left, the laser points at the target.
  if (mining_.connected()) {
    Resource* resource = mining_.resource();
    if (targetFillResources) {
      targetFillResources->fillAmount +=
          (resource->GetResourceFillAmount() - targetFillResources->fillAmount) *
          Mathf::Clamp01(5.0f * Time::deltaTime());
    }
    EnableLaser(resource->GetTargetPosition());
  }

  // 4. Arrival: the pending action runs once, on the first frame within reach.
  if (destinationEvent && destinationTarget &&
      glm::length(GetPosition() - destinationTarget->position()) < arrivalDistance) {
    destinationTarget->SetPosition(GetPosition());
    auto action = std::move(destinationEvent);
    destinationEvent = nullptr;
    action();
  }

  if (GameObject* marker = destinationMarker.get()) {
    const bool away =
        destinationTarget && glm::length(GetPosition() - destinationTarget->position()) > 1.0f;
    if (marker->activeSelf() != away) marker->SetActive(away);
    if (away) {
      const Vector3 at = destinationTarget->position();
      Vector3 up = at;
      if (Planet* planet = GetCurrentPlanet()) up = planet->GetNormalFromPoint(at);
      marker->transform().SetPositionAndRotation(at, Quat::FromToRotation({0, 1, 0}, up));
    }
  }
}

void Player::Teleport(const Vector3& position) {
  if (agent) agent->SetEnabled(false);
  if (playerTransform) playerTransform->SetPosition(position);
  // The marker comes along: otherwise the agent would walk straight back to where it was.
  if (destinationTarget) destinationTarget->SetPosition(position);
  if (agent) agent->SetEnabled(true);
}

void Player::EnterPlanet(Planet* planet, const Vector3& position) {
  // A world saved with the astronaut dead loads with it dead: still hidden.
  gameObject().SetActive(!isDeath_);
  if (InputMode* flight = InputSystem::flightMode.get(); flight && flight->ModeEnabled())
    BaseInputMode::DeselectMode(flight);
  // Each planet walks on its own graph.
  if (planet && planet->generator && agent) agent->graphIndex = planet->generator->planetID;
  // Landing, respawn and loading all put the astronaut down here: always on the ground that
  // paths join, never in a pocket no path leaves (a save made there, an old spawn point).
  Teleport(planet ? planet->NearestMainGroundPoint(position) : position);
  if (planet && planetPath) planetPath->SetAxisObject(planet);
  if (planet) InputSystem::SetTargetCamera(&planet->transform());
  if (InputSystem::instance) InputSystem::instance->FollowCamera(GetPosition(), 1.0f);
  if (planet) QuestActions::AddActions(1, "on" + planet->planetName);
  // Stepping out of a ship onto a planet the spawn point is not on: a respawn at the old
  // point would strand him there, away from the ship, so the ground beside the ship becomes
  // the point (a beacon here can still take over).
  if (currentShip && planet && glm::dot(spawnPoint, spawnPoint) >= 1e-10f &&
      PlanetManager::GetNearPlanet(spawnPoint) != planet)
    spawnPoint = GetPosition();
  currentShip = nullptr;
  currentShipPath = nullptr;
}

void Player::EnterShip(ShipBuilding* shipBuilding) {
  if (!shipBuilding) return;
  ShipHooks& ship = shipHooks();
  QuestActions::AddActions(1, "enter" + (ship.name ? ship.name(*shipBuilding) : std::string()));
  currentShip = shipBuilding;
  currentShipPath = ship.flightPath ? ship.flightPath(*shipBuilding) : nullptr;
  Planet* from = GetCurrentPlanet();
  gameObject().SetActive(false);
  if (InputMode* flight = InputSystem::flightMode.get()) BaseInputMode::SelectMode(flight);
  if (currentShipPath && ship.initializePath)
    ship.initializePath(*currentShipPath, from, gameObject());
}

void Player::FlightToPlanet(Planet* newPlanet) {
  if (currentShip && currentShipPath && shipHooks().flyToPlanet)
    shipHooks().flyToPlanet(*currentShipPath, newPlanet);
}

void Player::SetSpawnpoint(const Vector3& pos) {
  if (glm::dot(pos, pos) >= 1e-10f) {
    spawnPoint = pos;
    return;
  }
  Planet* planet = PlanetManager::GetNearPlanet(GetPosition());
  if (planet && planet->planetSpawnpoint) spawnPoint = planet->planetSpawnpoint->position();
}

void Player::Death() {
  if (isDeath_) return;
  UnsetDestinationResource();
  isDeath_ = true;
  gameObject().SetActive(false);
}

void Player::RespawnAt(const Vector3& respawn) {
  Vector3 at = respawn;
  if (glm::dot(spawnPoint, spawnPoint) < 1e-10f) {
    if (isDeath_) {
      // Died before any respawn point was set: back where it fell, which becomes the point.
      at = GetPosition();
      spawnPoint = at;
    } else if (glm::dot(at, at) < 1e-10f) {
      // A new world: the nearest planet's spawn point, never the planet's centre.
      Planet* near = PlanetManager::GetNearPlanet(GetPosition());
      if (near && near->planetSpawnpoint) at = near->planetSpawnpoint->position();
    }
  }
  isDeath_ = false;
  destinationEvent = nullptr;
  EnterPlanet(PlanetManager::GetNearPlanet(at), at);
  if (HealthManager::Instance) HealthManager::Instance->OnRespawned();
}

}  // namespace sv
