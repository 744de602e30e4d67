#include "inventory/InventoryManager.h"

#include <string>

#include "core/QuestActions.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemIcon.h"
#include "inventory/ItemNotification.h"
#include "persistence/SaveSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "widgets/ScrollSnap.h"

namespace sv {

void InventoryManager::Awake() {
  InventoryDB = ItemCatalogue::Items();
  if (InventoryDB.empty()) Log::Warning("Item catalogue is empty: load the content before the inventory");
  ClaimNewestInstance(Instance, this);
  RegisterSaveHooks();
  InputMode::Awake();
}

void InventoryManager::Start() { UpdateInventoryUI(); }

void InventoryManager::OnEnable() {
  if (scrollSnap) {
    subscribedSnap_ = scrollSnap;
    selectionToken_ = scrollSnap->OnSelectedID.Subscribe([this](int id) { OnSelectedItem(id); });
  }
}

void InventoryManager::OnDisable() {
  if (subscribedSnap_ && selectionToken_) subscribedSnap_->OnSelectedID.Unsubscribe(selectionToken_);
  subscribedSnap_.Reset();
  selectionToken_ = 0;
}

void InventoryManager::OnDestroy() {
  if (Instance == this) {
    SaveHooks::Inventory& hooks = SaveSystem::hooks().inventory;
    hooks.stacks = nullptr;
    hooks.add = nullptr;
  }
  ReleaseInstance(Instance, this);
}

void InventoryManager::OnSelectMode() { UpdateInventoryUI(); }

// The save game reaches the inventory through Instance, so its slots never call into a
// destroyed manager; they are emptied again when this manager goes.
void InventoryManager::RegisterSaveHooks() {
  SaveHooks::Inventory& hooks = SaveSystem::hooks().inventory;
  hooks.stacks = [] {
    std::vector<StackSaveData> out;
    if (!Instance) return out;
    for (const auto& stack : Instance->InventoryData)
      if (stack->Data) out.push_back(stack->GetSaveData());
    return out;
  };
  hooks.add = [](const StackSaveData& record) {
    if (!Instance) return false;
    InventoryItem* item = Instance->GetItemByID(record.itemID);
    if (!item) return false;
    Instance->AddItem(InventoryItemData(item, record.count), false);
    return true;
  };
}

InventoryItem* InventoryManager::GetItemByID(const std::string& id) const {
  for (InventoryItem* item : InventoryDB)
    if (item->id == id) return item;
  return nullptr;
}

InventoryItemData* InventoryManager::GetItem(const InventoryItem* item) const {
  if (!item) return nullptr;
  for (const auto& stack : InventoryData)
    if (stack->Data == item) return stack.get();
  return nullptr;
}

bool InventoryManager::CheckAvailability(std::span<const InventoryItemData> data) const {
  for (const InventoryItemData& need : data) {
    const InventoryItemData* held = GetItem(need.Data);
    if (!held || held->Count < need.Count) return false;
  }
  return true;
}

void InventoryManager::SubResources(std::span<const InventoryItemData> data) {
  for (const InventoryItemData& need : data)
    if (InventoryItemData* held = GetItem(need.Data)) held->SubCount(need.Count);
}

void InventoryManager::AddItem(const InventoryItemData& data, bool withAnimation) {
  if (data.Count <= 0 || !data.Data) return;
  if (withAnimation) {
    ShowNotification(data);
    QuestActions::AddActions(data.Count, "mine" + data.Data->Name);
  }
  for (const auto& stack : InventoryData) {
    if (stack->HoldsSameItem(data)) {
      stack->AddCount(data.Count);
      return;
    }
  }
  InventoryData.push_back(data.Clone());
}

void InventoryManager::ShowNotification(const InventoryItemData& data) {
  if (!notificationTemplate) return;
  GameObject* object = Instantiate(notificationTemplate, itemNotificationParent
                                                             ? &itemNotificationParent->transform()
                                                             : nullptr);
  if (!object) return;
  if (auto* notification = object->GetComponent<ItemNotification>())
    notification->Load("+" + std::to_string(data.Count), ItemIcon::Of(data.Data));
}

void InventoryManager::UpdateInventoryUI() {
  // Old slots leave the row now, not at the end of the frame, so the carousel counts and
  // indexes only the new ones.
  for (auto& slot : InventorySlots) {
    if (!slot) continue;
    slot->gameObject().SetActive(false);
    slot->transform().SetParent(nullptr);
    Destroy(&slot->gameObject());
  }
  InventorySlots.clear();

  // Copied: the carousel's selection handler below runs during the loop.
  const auto stacks = InventoryData;
  for (const auto& stack : stacks) {
    if (stack->Count <= 0) continue;
    GameObject* object = slotTemplate ? Instantiate(slotTemplate, scrollViewParent
                                                                      ? &scrollViewParent->transform()
                                                                      : nullptr)
                                      : nullptr;
    InventorySlot* slot = object ? object->GetComponent<InventorySlot>() : nullptr;
    if (!slot) continue;
    slot->LoadItem(stack);
    InventorySlots.emplace_back(slot);
  }

  std::erase_if(InventoryData, [](const auto& stack) { return stack->Count <= 0; });
  if (noItemsObject) noItemsObject->SetActive(InventoryData.empty());

  // The first slot is selected once every slot is in: selected while the row was still being
  // built, a single kind of item showed no description, and a used-up last item left its
  // description and use button behind.
  currentItemID = -1;
  if (description) description->SetActive(false);
  if (useButton) useButton->SetActive(false);
  if (whereButton) whereButton->SetActive(false);
  if (scrollSnap) {
    scrollSnap->CacheSlots();
    if (!InventorySlots.empty()) scrollSnap->SelectItem(0);
  }

  // The screen was hidden until now, so no layout pass has sized it: the carousel takes its
  // end margins from the first slot's and the view's rectangles, and would centre nothing.
  if (!InventorySlots.empty() && scrollViewParent)
    if (auto* rect = scrollViewParent->GetComponent<RectTransform>())
      if (Canvas* canvas = rect->canvas()) canvas->UpdateLayout();
}

void InventoryManager::OnSelectedItem(int id) {
  AudioManager::PlaySound(Sounds::click);
  if (id < 0 || id >= static_cast<int>(InventorySlots.size())) return;
  currentItemID = id;
  InventorySlot* slot = InventorySlots[id].get();
  const InventoryItem* item = slot && slot->data ? slot->data->Data : nullptr;
  if (!item) return;

  if (item->Description.empty()) {
    if (description) description->SetActive(false);
  } else {
    if (description) description->SetActive(true);
    if (descriptionText) descriptionText->text = item->GetLocalizedDescription();
    if (descriptionLayout && isActiveAndEnabled()) StartCoroutine(RefreshDescriptionLayout());
  }
  if (useButton) useButton->SetActive(item->Behavior != nullptr);
  if (whereButton) whereButton->SetActive(true);
}

// The panel's height follows its text only after its group has been off for a frame.
Routine InventoryManager::RefreshDescriptionLayout() {
  if (descriptionLayout) descriptionLayout->SetEnabled(false);
  co_await NextFrame{};
  if (descriptionLayout) descriptionLayout->SetEnabled(true);
}

void InventoryManager::UseItem() {
  if (currentItemID < 0 || currentItemID >= static_cast<int>(InventorySlots.size())) return;
  InventorySlot* slot = InventorySlots[currentItemID].get();
  if (!slot || !slot->data || !slot->data->Data) return;
  InventoryItem* item = slot->data->Data;
  if (!item->Behavior) return;
  if (item->Behavior->TryUseItem(player.get())) {
    const InventoryItemData one(item, 1);
    SubResources({&one, 1});
  }
  slot->UpdateUI();
}

}  // namespace sv
