/*
 * Switches the slot's "new" badge on and off; without a badge object both calls do nothing.
 */
#include "buildings/BuildingUISlot.h"

#include "platform/scene/GameObject.h"

namespace sv {

void BuildingUISlot::ShowNewNotification() {
  if (newBlueprint) newBlueprint->SetActive(true);
}

void BuildingUISlot::HideNewNotification() {
  if (newBlueprint) newBlueprint->SetActive(false);
}

}  // namespace sv
