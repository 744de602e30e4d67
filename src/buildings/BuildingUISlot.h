#pragma once

#include "platform/scene/Object.h"
#include "widgets/UISlot.h"

namespace sv {

// A slot of the building menu's carousel, with a "new" badge for the building last unlocked.
class BuildingUISlot : public UISlot {
 public:
  Ref<GameObject> newBlueprint;

  void ShowNewNotification();
  void HideNewNotification();
};

}  // namespace sv
