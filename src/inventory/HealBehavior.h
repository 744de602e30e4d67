#pragma once

#include "inventory/InventoryItem.h"

namespace sv {

// What a healing item does when used: the astronaut's health rises by `healthPoints`, with
// the heal flash and sparkles, and the inventory screen closes. At full health the item is
// kept and a toast says so.
class HealBehavior : public ItemBehavior {
 public:
  static constexpr const char* kType = "HealBehavior";
  float healthPoints = 0;

  bool TryUseItem(GameObject* player) override;
  // Makes the catalogue attach this behaviour to the items whose content names it.
  static void Register();
};

}  // namespace sv
