#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"

namespace sv {

// A quest unlocks a building's blueprint when it asks the player to build it, so the
// building menu offers it at once. The building system binds itself here when it becomes
// the live instance; until then a request is a log line.
//
// Header-only, as QuestActions: the quests reach the building system without linking it.
class BlueprintUnlocks {
 public:
  using Handler = std::function<void(const std::string& buildingName)>;

  static void Unlock(std::string_view buildingName) {
    if (auto& handler = Slot()) {
      handler(std::string(buildingName));
      return;
    }
    Log::Info("Blueprint unlock (no building system): " + std::string(buildingName));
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
