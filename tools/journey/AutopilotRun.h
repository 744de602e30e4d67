#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Autopilot.h"
#include "platform/math/Math.h"

namespace sv {

// What the autopilot remembers between decisions, for one process.
struct AutopilotRun {
  using Clock = std::chrono::steady_clock;

  AutopilotOptions options;
  Clock::time_point wallStart = Clock::now();
  double gameSeconds = 0;    // game time played in this process
  double sinceProgress = 0;  // frame time since the last completed quest
  float think = 0;
  float walkWait = 0;
  int lastQuest = -1;
  int deaths = 0;
  bool wasDead = false;
  long mined = 0;
  std::map<std::string, int> lastCounts;  // ore stacks a frame ago, to count what is mined
  int placeAttempt = 0;
  int detour = 0;
  bool walked = false;  // the last decision tapped a walk
  Vector3 walkFrom{0, 0, 0};
  int walkSkip = 0;
  int detours = 0;
  int exitCode = 0;
  bool finished = false;

  static AutopilotRun& Get();
  double WallSeconds() const;
};

// SV_AUTOPILOT_TRACE=1 in the environment: every decision and tap on stderr.
template <class... Args>
void Trace(const char* format, Args... args) {
  static const bool on = std::getenv("SV_AUTOPILOT_TRACE") != nullptr;
  if (on) std::fprintf(stderr, format, args...);
}

}  // namespace sv
