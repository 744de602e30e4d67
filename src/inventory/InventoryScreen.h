#pragma once

#include <string>

namespace sv {

class InventoryManager;
class Transform;

// Builds the inventory of the gameplay scene under a canvas: the manager, its screen (the
// carousel of slots, the description panel, the use and close buttons, the "no items" note),
// the notification column of the HUD, and the slot and notification templates.
class InventoryScreen {
 public:
  inline static const std::string kSlotTemplate = "InventorySlot";
  inline static const std::string kNotificationTemplate = "ItemNotification";
  static constexpr float kSlotWidth = 140.0f;
  static constexpr float kSlotHeight = 150.0f;
  static constexpr float kSlotSpacing = 24.0f;
  static constexpr float kNotificationSeconds = 2.0f;

  // Registers the two templates (once) and returns the live manager, its screen hidden.
  // The manager's object goes under `modeParent` when one is given (the scene's input
  // modes, so it registers with them in their order), else under the canvas.
  static InventoryManager* Build(Transform& canvas, Transform* modeParent = nullptr);
  static void RegisterTemplates();
};

}  // namespace sv
