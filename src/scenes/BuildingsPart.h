#pragma once

#include <string>

namespace sv {

class Button;
class RectTransform;
class ScrollSnap;

// Building in the gameplay scene: the building templates of every kind from content, the
// placement mode with its panel (carousel, name, cost list, build, demolish and close
// buttons), the demolition mode with its panel, the planet-view button that opens the
// building menu with its "new" badge, and the save game's building and blueprint hooks.
class BuildingsPart {
 public:
  inline static const std::string kName = "buildings";
  inline static const std::string kBuildButton = "BuildButton";
  inline static const std::string kSlotTemplate = "BuildingSlot";
  inline static const std::string kCostSlotTemplate = "BuildingCostSlot";


  // Adds the part to the gameplay scene (again: replaces it). Call before the scene builds.
  static void Register();

  // A horizontal carousel of slots `slotSize` wide in the middle of `strip` (the building
  // menu's, also the crafting menu's).
  static ScrollSnap* Carousel(RectTransform* strip, float slotSize);
  // The cost list at the top left of `panel`, `width` wide: a column of cost lines with a
  // FeedbackPlayer that makes it grow for a moment when something is missing (the building
  // menu's, also the crafting menu's).
  static RectTransform* CostList(RectTransform* panel, float width);

  // The planet-view panel's building button of the live scene, or null.
  static Button* BuildButton();
};

}  // namespace sv
