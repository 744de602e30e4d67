#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "input/InputMode.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventorySlot.h"
#include "platform/scene/Templates.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "widgets/ScrollSnap.h"

namespace sv {

// The one inventory: an ordered list of stacks (by first acquisition) and the inventory
// screen, an input mode with a carousel of slots, a description panel and a use button.
class InventoryManager : public InputMode {
 public:
  inline static InventoryManager* Instance = nullptr;

  // Scene references.
  Ref<GameObject> scrollViewParent;  // carousel content: slots are created under it
  Prefab slotTemplate;               // an InventorySlot
  Ref<GameObject> noItemsObject;
  Prefab notificationTemplate;       // an ItemNotification
  Ref<GameObject> itemNotificationParent;
  Ref<ScrollSnap> scrollSnap;
  Ref<GameObject> description;
  Ref<Text> descriptionText;
  Ref<VerticalLayoutGroup> descriptionLayout;
  Ref<GameObject> useButton;
  Ref<GameObject> whereButton;  // asks for a hint on the selected item
  // The astronaut an item is used on.
  Ref<GameObject> player;

  int32_t currentItemID = 0;
  std::vector<std::shared_ptr<InventoryItemData>> InventoryData;
  std::vector<InventoryItem*> InventoryDB;
  std::vector<Ref<InventorySlot>> InventorySlots;

  InventoryItem* GetItemByID(const std::string& id) const;

  std::vector<std::shared_ptr<InventoryItemData>>& GetInventoryData() { return InventoryData; }
  // The live stack of `item`, or null.
  InventoryItemData* GetItem(const InventoryItem* item) const;
  // True when every requirement is held in at least its count; true for none.
  bool CheckAvailability(std::span<const InventoryItemData> data) const;
  // Takes every requirement that is held; neither tests availability nor removes emptied
  // stacks (the next rebuild of the screen does).
  void SubResources(std::span<const InventoryItemData> data);
  // Merges into the stack of the same item or appends a copy; with animation it shows "+N"
  // and reports the gain as N "mine" actions. Non-positive counts are ignored.
  void AddItem(const InventoryItemData& data, bool withAnimation);
  void UpdateInventoryUI();
  void UseItem();
  void OnSelectedItem(int id);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void OnSelectMode() override;

 private:
  void ShowNotification(const InventoryItemData& data);
  Routine RefreshDescriptionLayout();
  void RegisterSaveHooks();
  int selectionToken_ = 0;
  Ref<ScrollSnap> subscribedSnap_;
};

}  // namespace sv
