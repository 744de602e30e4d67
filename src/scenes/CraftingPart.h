#pragma once

#include <string>

namespace sv {

// The crafting menu in the gameplay scene: an input mode with its panel (the recipe
// carousel, the cost list with the energy line, the craft and close buttons, the progress
// bar shown while the station works, the instant-crafting offer and its countdown). The
// stations and the drill themselves come with the building templates.
class CraftingPart {
 public:
  inline static const std::string kName = "crafting";
  inline static const std::string kRecipeSlotTemplate = "RecipeSlot";

  // Adds the part to the gameplay scene (again: replaces it). Call before the scene builds.
  static void Register();
};

}  // namespace sv
