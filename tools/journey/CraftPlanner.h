#pragma once

#include <string>
#include <utility>

namespace sv {

class ElectricityCraftBuilding;
class Planet;

// One step toward having an item.
struct Step {
  enum Kind { None, Mine, Craft, WaitCraft, BuildStation, FlyTo } kind = None;
  std::string item;  // the item, the station kind to build, or the planet to fly to
  ElectricityCraftBuilding* station = nullptr;
  int recipe = -1;
};

// Works out how to come by an item: mined, crafted at a station here (its ingredients got
// first, recursively), a station built for it, or a flight to the planet whose base makes it
// when this planet offers neither the station's materials nor the item's.
class CraftPlanner {
 public:
  // The next step toward holding `count` of the item (None when it is held).
  static Step NextFor(const std::string& itemName, int count, int depth = 0);
  // The next step toward one craft of the item.
  static Step CraftOnce(const std::string& itemName, int depth);
  static bool IsCraftable(const std::string& itemName);
  // The placed station on the astronaut's planet with a recipe for the item.
  static std::pair<ElectricityCraftBuilding*, int> StationFor(const std::string& itemName);
  // An unlocked station kind with a recipe for the item (first in unlocking order), or "".
  static std::string StationKindFor(const std::string& itemName);
  // Whether this planet gives what it takes to have `count` of the item: held, mined here,
  // or made from what is got here at a station that stands or can be built here.
  static bool ObtainableHere(const std::string& itemName, int count, int depth = 0);
  static bool BuildableHere(const std::string& buildingName, int depth = 0);
  // The name of another planet where a standing station makes the item, or "".
  static std::string PlanetThatMakes(const std::string& itemName);
  // The name of another planet with a deposit of the item, or "".
  static std::string PlanetWithDeposit(const std::string& itemName);

  // Carries the step out: a tap toward it.
  static void Take(const Step& step);
  // At the station: opens its menu, turns the carousel to the recipe, taps craft.
  static void Craft(const Step& step);
};

}  // namespace sv
