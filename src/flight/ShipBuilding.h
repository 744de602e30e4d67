#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "buildings/BuildingBase.h"
#include "core/IObjectClickable.h"
#include "platform/storage/Json.h"

namespace sv {

class Collider;
class ParticleSystem;
class ShipFlightPath;

// The ship: a building that holds whole units of fuel, one burnt at every take-off. Tapped,
// the astronaut walks to it and boards it (the flight mode and the flight path take over);
// standing near it shows the take-off button, which boards it too. Its save record keeps
// the fuel.
class ShipBuilding : public BuildingBase, public IObjectClickable {
 public:
  // The Extras payload: {"currentFuel":3}.
  struct ShipData {
    int32_t currentFuel = 0;
  };

  // Authored on the template.
  Ref<ShipFlightPath> ship;
  Ref<ParticleSystem> flightParticle;  // the engine flame, burning while the ship flies
  int32_t maxFuel = 0;
  int32_t currentFuel = 0;

  ShipFlightPath* GetShipPath() const;
  int32_t GetMaxFuel() const { return maxFuel; }
  int32_t GetCurrentFuel() const { return currentFuel; }
  // At least a full tank: a tank over full (an old save, a changed template) counts as full.
  bool IsFull() const { return currentFuel >= maxFuel; }
  // The tank level, 0 to 1.
  float FuelShare() const;

  // Never above maxFuel, never below 0.
  void AddFuel(int32_t count);
  // False, with the "refuelshp" toast, on an empty tank; otherwise the take-off starts, the
  // flame lights and one unit burns.
  bool TryTakeOff();
  // Points the camera at the ship and puts the player in it (the arrival action, and the
  // take-off button near the ship).
  void Board();

  std::string GetExtraData() const override;
  // A record that cannot be read keeps the fuel the ship has (logged); a level outside the
  // tank is clamped into it.
  void LoadExtraData(const std::string& data) override;
  void CopyStateTo(BuildingBase& fresh) const override;

  void OnClick() override {}
  bool CanWalk() override { return true; }
  std::function<void()> OnDestinatedEvent() override;

  // The take-off area's reports (a volume on a child of its own, outside the tap layers).
  void OnPlayerEntered(Collider& other);
  void OnPlayerLeft(Collider& other);

  void Update() override;
};
SV_JSON_RECORD(ShipBuilding::ShipData, currentFuel)

}  // namespace sv
