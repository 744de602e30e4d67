#pragma once

#include <string>

#include "content/QuestDef.h"
#include "inventory/InventoryItemData.h"
#include "platform/scene/Event.h"

namespace sv {

// One quest as the scene configures it (QuestManager.QuestData). A working record holds a
// copy, so lowering its need never touches the branch's own list.
struct QuestData {
  std::string actionName;
  std::string Description;  // kept with the quest; never shown
  QuestType questType = QuestType::Task;
  int NeedActions = 1;
  // Items that count toward the quest or complete it when held; no item means no effect.
  InventoryItemData SkipOnHaveItems;
  Event<> OnCompleted;
  Event<> OnTaskLoaded;

  bool IsDialog() const { return questType == QuestType::FullscreenDialog; }
  bool HasSkipItems() const { return SkipOnHaveItems.Data != nullptr; }
  // Lowers the need by the count of the skip item held now (the skip count plays no part).
  void UpdateNeedActions();
  // The inventory holds the skip item in at least its count.
  bool HeldItemsComplete() const;
};

}  // namespace sv
