#pragma once

#include <optional>
#include <string>

#include "CraftPlanner.h"

namespace sv {

// What to take along before flying off to craft elsewhere: the ingredients of the coming
// craft quests that this planet has and the other has not (Glacier's quartz and cobalt for
// the lenses and alloy made at the home base).
class Packing {
 public:
  // A step that gets one of them, or nothing when all are held: for the main branch's quests
  // from the current one to its next flight, the items crafted there (the quest's own, or
  // the missing parts of a building it asks for).
  static std::optional<Step> BeforeLeaving(const std::string& planetKey);
};

}  // namespace sv
