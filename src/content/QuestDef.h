#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/ItemDef.h"

namespace sv {

enum class QuestType { FullscreenDialog = 0, Task = 1 };

// A scene action bound to a quest's OnTaskLoaded or OnCompleted event.
enum class QuestEventAction { UnlockItem, AddNavigationTo, ShowHitPermanent };

struct QuestEventDef {
  QuestEventAction Action = QuestEventAction::UnlockItem;
  std::string Target;  // building Name, spawnable ID or item Name
};

// QuestManager.QuestData.
struct QuestDef {
  std::string actionName;
  std::string Description;
  QuestType questType = QuestType::Task;
  int NeedActions = 1;
  std::optional<ItemStackDef> SkipOnHaveItems;
  std::vector<QuestEventDef> OnTaskLoaded;
  std::vector<QuestEventDef> OnCompleted;
};

struct QuestBranchDef {
  int ID = 0;
  std::string Header;
  int AdPerQuest = -1;
  // A side branch takes its first quest when the main branch reaches this index (and again
  // whenever a world is loaded past it, since only the main branch's index is saved).
  std::optional<int> StartWithMainQuest;
  std::vector<QuestDef> questData;

  // "q" + ID + "u" + index.
  std::string LocalizationID(size_t index) const;
};

const char* ToString(QuestEventAction action);

}  // namespace sv
