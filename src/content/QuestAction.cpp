/*
 * Brings action names into one comparable form and gives each action kind its lower-case prefix.
 */
#include "content/QuestAction.h"

#include <cctype>

namespace sv {

std::string NormalizeActionName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // The cast keeps isspace and tolower defined for bytes above 127, which would be negative
    // where char is signed.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isspace(u)) continue;
    out.push_back(static_cast<char>(std::tolower(u)));
  }
  return out;
}

const char* ActionPrefix(QuestActionKind kind) {
  switch (kind) {
    case QuestActionKind::Mine: return "mine";
    case QuestActionKind::Craft: return "craft";
    case QuestActionKind::Build: return "build";
    case QuestActionKind::Enter: return "enter";
    case QuestActionKind::OnOrbit: return "onorbit";
    case QuestActionKind::On: return "on";
    case QuestActionKind::Locate: return "locate";
  }
  return "";
}

}  // namespace sv
