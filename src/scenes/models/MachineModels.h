#pragma once

#include "scenes/models/BuildingModels.h"

namespace sv {

// Power, mechanisms, the ship and the monument, built facing +z (BuildingModels turns them
// to face -z). The named parts are listed in docs/models.md.
class MachineModels {
 public:
  static void SolarPanel(BuildingModel& m, const ModelColours& c);
  static void Generator(BuildingModel& m, const ModelColours& c);
  static void Battery(BuildingModel& m, const ModelColours& c);
  static void Drill(BuildingModel& m, const ModelColours& c);
  static void Turret(BuildingModel& m, const ModelColours& c);
  static void Beacon(BuildingModel& m, const ModelColours& c);
  static void Ship(BuildingModel& m, const ModelColours& c);
  static void Monument(BuildingModel& m, const ModelColours& c);
};

}  // namespace sv
