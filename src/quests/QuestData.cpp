/*
 * Lets held inventory items either lower a quest's need or report it complete.
 */
#include "quests/QuestData.h"

#include "inventory/InventoryManager.h"

namespace sv {

void QuestData::UpdateNeedActions() {
  if (!HasSkipItems() || !InventoryManager::Instance) return;
  // Subtracts again on each call, so run it once per fresh copy: need 5 with 3 held leaves 2.
  if (const InventoryItemData* held = InventoryManager::Instance->GetItem(SkipOnHaveItems.Data))
    NeedActions -= held->Count;
}

bool QuestData::HeldItemsComplete() const {
  if (!HasSkipItems() || !InventoryManager::Instance) return false;
  const InventoryItemData need[] = {SkipOnHaveItems};
  return InventoryManager::Instance->CheckAvailability(need);
}

}  // namespace sv
