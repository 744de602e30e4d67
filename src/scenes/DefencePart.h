#pragma once

#include <string>

namespace sv {

// Danger and defence in the gameplay scene: the astronaut's health bar and percentage, the
// death screen with its two respawn buttons, the floating health bars over damaged things,
// the astronaut's body volume (what worms bite and bolts find) and the save game's health
// slot. The enemies themselves come with the planets' object templates.
class DefencePart {
 public:
  inline static const std::string kName = "defence";
  inline static const std::string kHealthBarTemplate = "HealthBar";

  // Adds the part to the gameplay scene (again: replaces it). Call before the scene builds.
  static void Register();
};

}  // namespace sv
