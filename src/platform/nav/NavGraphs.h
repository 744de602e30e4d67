#pragma once

#include <memory>
#include <vector>

#include "platform/nav/NavGraph.h"

namespace sv {

// The list of navigation graphs, by index: each planet uses the graph at its own number.
// Graphs are made on first use of an index and live until Clear (the end of the gameplay
// scene), so a planet can configure and scan its graph before any agent asks for it.
class NavGraphs {
 public:
  // The graph at index, created (empty) if the list is shorter. A negative index is logged
  // and answered with a graph outside the list.
  static NavGraph& Get(int index);
  // The graph at index, or null when there is none (never creates one).
  static NavGraph* Find(int index);
  static int Count();
  static void Clear();

 private:
  static std::vector<std::unique_ptr<NavGraph>>& List();
};

}  // namespace sv
