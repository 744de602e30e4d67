#pragma once

#include <string>
#include <vector>

#include "content/ItemDef.h"

namespace sv {

// One recipe line of a crafting station (InventoryItemCraftData).
struct RecipeDef {
  std::string Data;  // item produced
  int Count = 0;
  int EnergyCost = 0;  // 0: the station works without power (the hand recipes of the workbench)
  std::vector<ItemStackDef> receipt;
};

// The recipe list of one crafting-station building, in menu order.
struct StationRecipesDef {
  std::string Building;
  std::vector<RecipeDef> itemsToCraft;
};

// Timing shared by every station.
struct CraftingDef {
  float CraftTime = 30;                   // seconds per craft at a station
  float instantCraftingTimeConst = 600;   // seconds of instant crafting after a rewarded ad
};

}  // namespace sv
