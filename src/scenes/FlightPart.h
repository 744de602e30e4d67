#pragma once

#include <string>

namespace sv {

class GameObject;
class ShipBuilding;
struct BuildingDef;

// Flying in the gameplay scene: the ship's controls as an input mode (the take-off panel
// and the orbit panel with the planets' carousel), the take-off button on the planet view,
// the camera that follows the ship, and the seams through which the player boards and flies.
// The ship's template gets its flight path, flame, engine sounds and take-off area here.
class FlightPart {
 public:
  inline static const std::string kName = "flight";
  inline static const std::string kSlotTemplate = "FlightPlanetSlot";
  inline static const std::string kTakeOffButton = "TakeOffButton";

  // Adds the part to the gameplay scene (again: replaces it). Call before the scene builds.
  static void Register();
};

// The ship's own pieces on its building template: the flight path on the root (the flight
// moves the whole building), the engine flame at the model's "Flame" point, two engine
// sounds and the take-off area of the def's trigger radius.
void FinishShipTemplate(GameObject& root, ShipBuilding& ship, const BuildingDef& def);

}  // namespace sv
