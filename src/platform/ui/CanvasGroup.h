#pragma once

#include "platform/scene/Component.h"

namespace sv {

// Fades and locks a whole subtree: `alpha` multiplies the opacity of everything below,
// `interactable` false disables every control below, and `blocksRaycasts` false lets
// pointers pass through the subtree to whatever lies behind it.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up to outer groups for the interactable and blocking flags.
  bool ignoreParentGroups = false;

  // Combined flags of every group from `object` upwards.
  static bool AllowsInteraction(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace sv
