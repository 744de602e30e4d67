#pragma once

#include <string>
#include <vector>

namespace sv {

// LootBox.RandomItemData.
struct RandomItemDataDef {
  std::string Item;
  float Chance = 0;
  float RandomCountMin = 0;  // RandomCount.x
  float RandomCountMax = 0;  // RandomCount.y; the drawn count is truncated toward zero
};

// A named loot table; loot-box templates refer to it by name.
struct LootTableDef {
  std::string Name;
  std::vector<RandomItemDataDef> lootItems;
};

}  // namespace sv
