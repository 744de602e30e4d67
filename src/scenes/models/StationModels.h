#pragma once

#include "scenes/models/BuildingModels.h"

namespace sv {

// The crafting stations, built facing +z (BuildingModels turns them to face -z). Each has a
// "Glow" part, the light that shows it working.
class StationModels {
 public:
  // A wooden bench with tools on top, a vice and a desk lamp.
  static void Workbench(BuildingModel& m, const ModelColours& c);
  // A machine housing with a robot arm over a conveyor and a status screen.
  static void Assembler(BuildingModel& m, const ModelColours& c);
  // A brick furnace with a chimney, a glowing mouth and a glowing crucible on top.
  static void Smelter(BuildingModel& m, const ModelColours& c);
  // Two tall tanks joined by pipes, with a glowing sight glass.
  static void Refinery(BuildingModel& m, const ModelColours& c);
};

}  // namespace sv
