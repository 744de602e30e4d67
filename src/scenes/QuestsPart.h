#pragma once

#include <string>

namespace sv {

// Quests and guidance in the gameplay scene: the quest branches from content with their
// scene events (blueprint unlocks, permanent hints on ore, navigation to landmarks), the
// quest manager with its task panel, quest button and story dialog, the hint manager with
// its marker template, and the off-screen pointers of the planet view. The opening
// cutscene's end takes the first quest; the save keeps the main branch's index.
class QuestsPart {
 public:
  inline static const std::string kName = "quests";
  inline static const std::string kHintTemplate = "hint_marker";

  // Adds the part to the gameplay scene (again: replaces it). Call before the scene builds.
  static void Register();
};

}  // namespace sv
