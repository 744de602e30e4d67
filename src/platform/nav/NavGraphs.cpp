#include "platform/nav/NavGraphs.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace sv {

std::vector<std::unique_ptr<NavGraph>>& NavGraphs::List() {
  static std::vector<std::unique_ptr<NavGraph>> list;
  return list;
}

NavGraph& NavGraphs::Get(int index) {
  if (index < 0) {
    // A misconfigured planet number must not take down the game: it gets a graph of its
    // own that no agent can find.
    Log::Error(fmt::format("Navigation graph index out of range: {}", index));
    static NavGraph* nowhere = new NavGraph();
    return *nowhere;
  }
  auto& list = List();
  if (static_cast<size_t>(index) >= list.size()) list.resize(index + 1);
  if (!list[index]) list[index] = std::make_unique<NavGraph>();
  return *list[index];
}

NavGraph* NavGraphs::Find(int index) {
  auto& list = List();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[index].get();
}

int NavGraphs::Count() { return static_cast<int>(List().size()); }

void NavGraphs::Clear() { List().clear(); }

}  // namespace sv
