#pragma once

#include <string>

namespace sv {

class Button;
class InventoryManager;

// The first loop of play in the gameplay scene: tap ore, mine it into the inventory, see it
// on the inventory screen, keep it in the save. The part registers the object templates and
// item catalogue before any planet generates, gives every planet its spawner from content,
// renders the item icons, builds the inventory screen as an input mode with its button on
// the planet-view panel, and makes sure the sound cues exist.
class MiningPart {
 public:
  inline static const std::string kName = "mining";
  inline static const std::string kInventoryButton = "InventoryButton";

  // Adds the part to the gameplay scene (again: replaces it). Call before the scene builds.
  static void Register();

  // The planet-view panel's inventory button of the live scene, or null.
  static Button* InventoryButton();
};

}  // namespace sv
