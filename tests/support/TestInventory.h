#pragma once

#include "inventory/InventoryManager.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemNotification.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sv {

// Plain slot and notification templates, "TestInventorySlot" (an InventorySlot with a label)
// and "TestNotification" (an ItemNotification with its text), and an inventory manager on an
// inactive object "Inventory" whose notifications go under `notifications`: the caller wires
// the rest and switches it on.
inline InventoryManager* MakeTestInventory(GameObject* notifications) {
  Templates::Register("TestInventorySlot", [](GameObject& root) {
    root.AddComponent<RectTransform>();
    auto* slot = root.AddComponent<InventorySlot>();
    auto* label = CreateUIElement("Label", &root.transform());
    slot->slotText.Reset(label->gameObject().AddComponent<Text>());
  });
  Templates::Register("TestNotification", [](GameObject& root) {
    root.AddComponent<RectTransform>();
    auto* n = root.AddComponent<ItemNotification>();
    n->itemText.Reset(root.AddComponent<Text>());
  });
  GameObject* go = GameObject::Create("Inventory", nullptr, false);
  auto* inventory = go->AddComponent<InventoryManager>();
  inventory->notificationTemplate = Templates::Get("TestNotification");
  inventory->itemNotificationParent.Reset(notifications);
  return inventory;
}

}  // namespace sv
