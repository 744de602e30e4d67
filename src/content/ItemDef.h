#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sv {

// A count of one catalogue entry, named by the item's `Name` (the InventoryItemData of a
// recipe, a building cost, an ore's yield or a quest condition).
struct ItemStackDef {
  std::string Data;
  int Count = 0;
};

// What using an item does. "HealBehavior" is the only kind the game has.
struct ItemBehaviorDef {
  std::string Type;
  float healthPoints = 0;
};

// One catalogue entry (InventoryItem).
struct ItemDef {
  std::string id;           // decimal text, the identity in save files
  std::string Name;         // localization key; "mine"/"craft" + Name are its quest actions
  std::string Description;  // authored note; the shown text is the key Name + "_d"
  std::string Image;        // icon name
  std::string Color;        // "#RRGGBB", the tint of icon and notifications
  std::optional<ItemBehaviorDef> Behavior;
};

}  // namespace sv
