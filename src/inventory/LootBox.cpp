/*
 * Opens a crate, pays out its loot and brings the crate back later. The arrival action calls
 * OpenBox, which rolls the table once, uses that one result for both the burst and the inventory,
 * and starts Respawn. isSpawned is the shared guard: OpenBox clears it, and Respawn sets it again
 * as its last step.
 */
#include "inventory/LootBox.h"

#include "content/LootTableDef.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "services/AudioManager.h"

namespace sv {

std::function<std::shared_ptr<Sprite>(const InventoryItem*)>& LootBox::iconSprite() {
  static std::function<std::shared_ptr<Sprite>(const InventoryItem*)> lookup;
  return lookup;
}

void LootBox::SetLootTable(const LootTableDef& table) {
  lootItems.clear();
  for (const RandomItemDataDef& entry : table.lootItems) {
    InventoryItem* item = ItemCatalogue::GetItemByName(entry.Item);
    if (!item) {
      Log::Warning("Loot table " + table.Name + " names an unknown item: " + entry.Item);
      continue;
    }
    lootItems.push_back({item, entry.Chance, {entry.RandomCountMin, entry.RandomCountMax}});
  }
}

std::function<void()> LootBox::OnDestinatedEvent() {
  // The action may run long after it was handed out, so it holds a Ref and does nothing if the
  // crate is gone by then.
  Ref<LootBox> self(this);
  return [self] {
    if (LootBox* box = self.get()) box->OpenBox();
  };
}

void LootBox::OpenBox() {
  if (!isSpawned) return;  // a second arrival while it is going
  const std::vector<InventoryItemData> drop = Roll(lootItems, Random::Shared());
  if (ParticleSystem* burst = lootParticle.get()) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    if (iconSprite())
      for (const InventoryItemData& stack : drop)
        if (auto sprite = iconSprite()(stack.Data)) sprites.push_back(sprite);
    // One sprite for each stack won, whatever its count; items without an icon add none.
    burst->SetSprites(sprites);
    burst->Play();
  }
  if (FeedbackPlayer* anim = breakLootAnimation.get()) anim->Play();
  AudioManager::PlaySound(Sounds::boxBreak);
  if (InventoryManager* inventory = InventoryManager::Instance)
    for (const InventoryItemData& stack : drop) inventory->AddItem(stack, true);
  isSpawned = false;
  StartCoroutine(Respawn());
}

Routine LootBox::Respawn() {
  // The crate shrinks away while its loot flies out.
  for (float t = 0; t < kHideAfter; t += Time::deltaTime()) {
    // Looked up again each frame, since the model may vanish between waits. At t = 0.75 the scale
    // is 1 - 0.75 / 1.5 = 0.5.
    if (GameObject* model = boxModel.get())
      model->transform().SetLocalScale(Vector3(1.0f - t / kHideAfter));
    co_await NextFrame{};
  }
  if (GameObject* model = boxModel.get()) model->SetActive(false);
  // The wait begins after the shrinking, so the crate is back about 201.5 seconds after it was
  // opened.
  co_await Seconds{kRespawnSeconds};
  if (GameObject* model = boxModel.get()) {
    model->SetActive(true);
    model->transform().SetLocalScale(Vector3(1));
  }
  isSpawned = true;
}

}  // namespace sv
