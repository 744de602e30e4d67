/*
 * Fills a slot's picture and label from a stack or a recipe, and passes the held item on when a
 * hint is asked for.
 */
#include "inventory/InventorySlot.h"

#include <string>

#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemIcon.h"

namespace sv {

// A null item leaves the name empty: a count of 3 then gives " x3".
std::string InventorySlot::SlotText(const InventoryItem* item, int count) {
  return (item ? item->GetLocalizedName() : std::string()) + " x" + std::to_string(count);
}

void InventorySlot::LoadItem(std::shared_ptr<InventoryItemData> stack) {
  data = std::move(stack);
  if (!data) return;
  LoadSlot(ItemIcon::Of(data->Data), SlotText(data->Data, data->Count));
}

void InventorySlot::LoadItem(std::shared_ptr<const InventoryItemCraftData> recipe) {
  craftData = std::move(recipe);
  if (!craftData) return;
  LoadSlot(ItemIcon::Of(craftData->Data), SlotText(craftData->Data, craftData->Count));
}

void InventorySlot::BindItem(InventoryItem* item) {
  // This stack only carries the item for TriggerHint; with its count of 0, UpdateUI would go on to
  // rebuild the inventory screen.
  data = std::make_shared<InventoryItemData>(item, 0);
}

void InventorySlot::UpdateUI() {
  if (!data) return;
  auto stack = data;  // the rebuild below destroys this slot's object
  LoadItem(stack);
  if (stack->Count <= 0 && InventoryManager::Instance) InventoryManager::Instance->UpdateInventoryUI();
}

void InventorySlot::TriggerHint() {
  if (data && data->Data) HintRequested.Invoke(data->Data);
}

}  // namespace sv
