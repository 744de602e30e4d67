#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/ItemDef.h"
#include "content/RecipeDef.h"
#include "platform/math/Math.h"

namespace sv {

// Which building class a template is made of.
enum class BuildingKind { CraftStation, SolarPanel, Generator, Battery, Drill, Turret, Beacon, Ship, Monument };

// ElectricityBase.ElectricityType.
enum class ElectricityKind { source = 0, battery = 1, mechanism = 2 };

// One building template. Fields beyond the common ones are meaningful only for the kinds
// that have them; the loader rejects them on other kinds so that a misplaced value is seen.
struct BuildingDef {
  std::string Name;  // identity, localization key, "build" + Name
  BuildingKind Kind = BuildingKind::Monument;
  std::string Color;
  std::vector<ItemStackDef> Receipt;
  std::string Image;  // empty: rendered from the template
  Vector3 positionOffset{0, 0, 0};
  Vector3 rotationOffset{0, 0, 0};

  // ElectricityBase (CraftStation, SolarPanel, Generator, Battery, Drill, Turret).
  bool electric = false;
  ElectricityKind Type = ElectricityKind::mechanism;
  float wireRadius = 0;
  float energyTime = 0;
  float rainEnergyTimeMultiplier = 1;
  int energyUnitsMax = 0;

  // SolarPanel.
  float sunVisibilityThreshold = 0.5f;

  // DrillBuilding.
  float drillRadius = 0;
  float miningTime = 0;
  int storage = 0;
  int energyPerMinedItem = 0;

  // TurretBuilding.
  float searchRadius = 10;
  float findTargetDelay = 1;
  float damage = 0;
  int shotEnergyCost = 0;

  // BeaconBuilding.
  std::string BeaconName;

  // ShipBuilding and its ShipFlightPath.
  int maxFuel = 0;
  int currentFuel = 0;
  float triggerRadius = 0;         // the take-off button shows while the player is inside
  float debugPathDistance = 10;    // degrees of the flight circle swept during take-off
  std::vector<Vector2> takeOffCurve;  // (progress, share of the arc) keys, linear between them

  // ElectricityCraftBuilding: filled from recipes.json.
  std::vector<RecipeDef> itemsToCraft;
};

const char* ToString(BuildingKind kind);
std::optional<BuildingKind> ParseBuildingKind(const std::string& text);

}  // namespace sv
