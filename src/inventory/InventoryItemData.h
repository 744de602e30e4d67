#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/RecipeDef.h"
#include "persistence/SaveData.h"

namespace sv {

class InventoryItem;

// A stack: a count of one catalogue entry. Counts are never clamped; callers that take
// items test availability first.
class InventoryItemData {
 public:
  // The saved form: {"itemID": ..., "count": ...}, one per stack in inventory order.
  using SaveData = StackSaveData;

  InventoryItem* Data = nullptr;
  int32_t Count = 0;

  InventoryItemData() = default;
  InventoryItemData(InventoryItem* item, int32_t count) : Data(item), Count(count) {}

  void AddCount(int32_t n) { Count += n; }
  void SubCount(int32_t n) { Count -= n; }
  std::shared_ptr<InventoryItemData> Clone() const {
    return std::make_shared<InventoryItemData>(Data, Count);
  }
  bool HoldsSameItem(const InventoryItemData& other) const { return Data && Data == other.Data; }
  SaveData GetSaveData() const;
};

// One recipe line: the product, how many, the energy it takes and the ingredients.
struct InventoryItemCraftData {
  InventoryItem* Data = nullptr;
  int32_t Count = 0;
  int32_t EnergyCost = 0;
  std::vector<InventoryItemData> receipt;

  // Resolves the recipe's item names in the catalogue; an unknown name leaves a null entry
  // (content validation reports those before the game starts).
  static InventoryItemCraftData FromDef(const RecipeDef& def);
};

}  // namespace sv
