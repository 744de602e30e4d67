#pragma once

#include <string>
#include <string_view>

namespace sv {

// The action kinds that quests count. Subjects are item, building, planet or spawnable names.
enum class QuestActionKind { Mine, Craft, Build, Enter, OnOrbit, On, Locate };

struct QuestAction {
  QuestActionKind kind = QuestActionKind::Mine;
  std::string subject;  // the name as written in the content (not normalized); empty for OnOrbit
  bool operator==(const QuestAction&) const = default;
};

// Quest action names are compared with every space removed and letters lower-cased, so
// "Build Drill", "builddrill" and "build drill" are the same action.
std::string NormalizeActionName(std::string_view name);

const char* ActionPrefix(QuestActionKind kind);

}  // namespace sv
