/*
 * Turns stacks into save records and recipe definitions into recipes, swapping entries for ids one
 * way and names for entries the other.
 */
#include "inventory/InventoryItemData.h"

#include "inventory/InventoryItem.h"

namespace sv {

InventoryItemData::SaveData InventoryItemData::GetSaveData() const {
  // A stack without an entry gives a record with an empty id.
  return {Data ? Data->id : std::string(), Count};
}

InventoryItemCraftData InventoryItemCraftData::FromDef(const RecipeDef& def) {
  InventoryItemCraftData craft;
  craft.Data = ItemCatalogue::GetItemByName(def.Data);
  craft.Count = def.Count;
  craft.EnergyCost = def.EnergyCost;
  for (const ItemStackDef& line : def.receipt)
    craft.receipt.emplace_back(ItemCatalogue::GetItemByName(line.Data), line.Count);
  return craft;
}

}  // namespace sv
