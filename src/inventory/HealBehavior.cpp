/*
 * Heals only below full health and reports through the return value whether the item was used up,
 * which decides if the inventory takes one away.
 */
#include "inventory/HealBehavior.h"

#include "core/IPlayerHealth.h"
#include "guidance/Toast.h"
#include "inventory/InventoryManager.h"
#include "platform/loc/Localization.h"
#include "services/AudioManager.h"

namespace sv {

bool HealBehavior::TryUseItem(GameObject*) {
  IPlayerHealth* health = IPlayerHealth::Instance;
  if (!health) return false;
  if (health->health() >= health->maxHealth()) {
    Toast::ShowToast(Localization::Get("alrdhealth"), 2.0f);
    AudioManager::PlaySound(Sounds::error);
    return false;
  }
  health->SetHealth(health->health() + healthPoints);
  AudioManager::PlaySound(Sounds::spell);
  health->PlayHealEffects();
  // With the inventory mode off there is no screen to close, so the mode is left alone.
  if (InventoryManager* inventory = InventoryManager::Instance;
      inventory && inventory->ModeEnabled())
    inventory->TriggerMode();
  return true;
}

void HealBehavior::Register() {
  ItemCatalogue::RegisterBehavior(kType, [](const ItemBehaviorDef& def) {
    // One object per item entry, so items of this kind can heal by different amounts.
    auto heal = std::make_shared<HealBehavior>();
    heal->healthPoints = def.healthPoints;
    return heal;
  });
}

}  // namespace sv
