/*
 * Shares one run state across the process and tells its age.
 */
#include "AutopilotRun.h"

namespace sv {

AutopilotRun& AutopilotRun::Get() {
  // The first call starts the wall clock.
  static AutopilotRun run;
  return run;
}

double AutopilotRun::WallSeconds() const {
  return std::chrono::duration<double>(Clock::now() - wallStart).count();
}

}  // namespace sv
