#include "flight/ShipBuilding.h"

#include <algorithm>

#include <fmt/format.h>

#include "flight/ShipFlightPath.h"
#include "flight/TakeOffUI.h"
#include "input/InputSystem.h"
#include "player/Player.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "guidance/Toast.h"

namespace sv {
namespace {

bool IsPlayer(Collider& other) { return other.gameObject().GetComponentInParent<Player>() != nullptr; }

// What the player needs of a ship to sit in it and fly it (the player module cannot see
// this one); bound before the first boarding.
void BindPlayerHooks() {
  Player::ShipHooks& h = Player::shipHooks();
  if (h.flyToPlanet) return;
  h.name = [](ShipBuilding& ship) { return ship.Name; };
  h.flightPath = [](ShipBuilding& ship) { return ship.GetShipPath(); };
  h.initializePath = [](ShipFlightPath& path, Planet* planet, GameObject& player) {
    path.InitializePath(planet, &player);
  };
  h.flyToPlanet = [](ShipFlightPath& path, Planet* planet) { path.FlightToPlanet(planet); };
}

}  // namespace

ShipFlightPath* ShipBuilding::GetShipPath() const { return ship.get(); }

float ShipBuilding::FuelShare() const {
  // As floats: whole units divided as integers read empty until the tank is full.
  return maxFuel > 0 ? Mathf::Clamp01(static_cast<float>(currentFuel) / static_cast<float>(maxFuel))
                     : 0.0f;
}

void ShipBuilding::AddFuel(int32_t count) {
  const int64_t level = static_cast<int64_t>(currentFuel) + count;
  currentFuel = static_cast<int32_t>(std::clamp<int64_t>(level, 0, std::max(maxFuel, 0)));
}

bool ShipBuilding::TryTakeOff() {
  if (currentFuel <= 0) {
    Toast::ShowToast(Localization::Get("refuelshp"), 2.0f);
    return false;
  }
  if (ShipFlightPath* path = ship.get()) path->TakeOff();
  if (ParticleSystem* flame = flightParticle.get()) flame->Play();
  AddFuel(-1);
  return true;
}

void ShipBuilding::Board() {
  Player* player = Player::Instance;
  // One ship at a time, and not as a ghost.
  if (!player || player->IsDeath() || player->GetCurrentShip()) return;
  BindPlayerHooks();
  if (ShipFlightPath* path = ship.get()) InputSystem::SetTargetCamera(&path->transform());
  player->EnterShip(this);
}

std::function<void()> ShipBuilding::OnDestinatedEvent() {
  Ref<ShipBuilding> self(this);
  return [self] {
    if (ShipBuilding* s = self.get()) s->Board();
  };
}

std::string ShipBuilding::GetExtraData() const { return ToJson(ShipData{currentFuel}); }

void ShipBuilding::LoadExtraData(const std::string& data) {
  Json record;
  int64_t fuel = 0;
  auto it = record.end();
  if (!json::TryParse(data, record) || !record.is_object() ||
      (it = record.find("currentFuel")) == record.end() ||
      !json::ReadInteger(*it, INT32_MIN, INT32_MAX, fuel)) {
    Log::Warning(fmt::format("Ship: unreadable fuel record, the tank keeps {}: {}", currentFuel, data));
    return;
  }
  if (fuel < 0 || fuel > maxFuel)
    Log::Warning(fmt::format("Ship: saved fuel {} is outside 0..{}, clamped", fuel, maxFuel));
  currentFuel = static_cast<int32_t>(std::clamp<int64_t>(fuel, 0, std::max(maxFuel, 0)));
}

void ShipBuilding::CopyStateTo(BuildingBase& fresh) const {
  BuildingBase::CopyStateTo(fresh);
  if (auto* s = dynamic_cast<ShipBuilding*>(&fresh)) s->currentFuel = currentFuel;
}

void ShipBuilding::OnPlayerEntered(Collider& other) {
  // A preview under the finger is no ship to board.
  if (!IsInitialized() || IsRemoved()) return;
  if (IsPlayer(other) && TakeOffUI::Instance) TakeOffUI::Instance->SetShip(this);
}

void ShipBuilding::OnPlayerLeft(Collider& other) {
  if (IsPlayer(other) && TakeOffUI::Instance) TakeOffUI::Instance->UnShip();
}

void ShipBuilding::Update() {
  // The flame burns from take-off until the ship stands again.
  ParticleSystem* flame = flightParticle.get();
  ShipFlightPath* path = ship.get();
  if (flame && path && flame->isEmitting() && !path->IsLanding() &&
      path->FlightType() == ShipFlightPath::flightType::landing)
    flame->Stop();
}

}  // namespace sv
