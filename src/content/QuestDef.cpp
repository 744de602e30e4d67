/*
 * Builds the key of a quest's texts and names the event actions; branch 0 at index 27 gives q0u27.
 */
#include "content/QuestDef.h"

#include <fmt/format.h>

namespace sv {

std::string QuestBranchDef::LocalizationID(size_t index) const {
  return fmt::format("q{}u{}", ID, index);
}

const char* ToString(QuestEventAction action) {
  switch (action) {
    case QuestEventAction::UnlockItem: return "UnlockItem";
    case QuestEventAction::AddNavigationTo: return "AddNavigationTo";
    case QuestEventAction::ShowHitPermanent: return "ShowHitPermanent";
  }
  return "?";
}

}  // namespace sv
