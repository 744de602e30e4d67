#pragma once

#include <memory>

#include "inventory/InventoryItemData.h"
#include "platform/scene/Event.h"
#include "widgets/UISlot.h"

namespace sv {

// A carousel slot showing a stack (the inventory screen), an ingredient (receipts) or a
// recipe (crafting menus).
class InventorySlot : public UISlot {
 public:
  // Shared with the inventory: the slot reads the live count after the stack was paid from.
  std::shared_ptr<InventoryItemData> data;
  std::shared_ptr<const InventoryItemCraftData> craftData;

  // Raised by TriggerHint; the hint system listens and shows where the item is found.
  inline static Event<InventoryItem*> HintRequested;

  // Shows the item with "<name> x<count>".
  void LoadItem(std::shared_ptr<InventoryItemData> stack);
  void LoadItem(std::shared_ptr<const InventoryItemCraftData> recipe);
  // Binds an ingredient without changing what is shown, so a tap can still ask for a hint.
  void BindItem(InventoryItem* item);
  // Shows the stack again; a stack that ran out rebuilds the inventory screen.
  void UpdateUI();
  void TriggerHint();

  static std::string SlotText(const InventoryItem* item, int count);
};

}  // namespace sv
