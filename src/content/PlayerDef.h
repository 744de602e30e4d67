#pragma once

#include <string>
#include <vector>

#include "content/ItemDef.h"

namespace sv {

struct PlayerDef {
  float maxHealth = 100;
  float agentSpeed = 4;               // walking speed, units per second
  std::string fuelItem;               // FlightInput.fuelItem
  std::vector<ItemStackDef> startInventory;
};

}  // namespace sv
