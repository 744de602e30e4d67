#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"

namespace sv {

// Named quest actions ("mine" + item, "craft" + item, ...) reported from any subsystem
// without a reference to the quest engine. The quest manager binds itself here when it
// becomes the live instance; until then an action is a log line, so a gain made before the
// quests exist (headless tools, tests) is at least visible.
//
// Header-only so that every game module can report actions without linking core.
class QuestActions {
 public:
  using Handler = std::function<void(int count, const std::string& name)>;

  static void AddActions(int count, std::string_view name) {
    if (auto& handler = Slot()) {
      handler(count, std::string(name));
      return;
    }
    Log::Info("Quest action: " + std::string(name) + " x" + std::to_string(count));
  }

  // An empty handler returns to the log line.
  static void SetHandler(Handler handler) { Slot() = std::move(handler); }

 private:
  static Handler& Slot() {
    static Handler handler;
    return handler;
  }
};

}  // namespace sv
