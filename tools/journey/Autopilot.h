#pragma once

#include <string>

namespace sv {

// A player that plays the main quest branch by itself, for the journey runs (scripts/journey).
// It looks at the game only to choose where to tap (the current quest, where its target
// stands on screen, which panel is open) and acts only through the input queue, as taps a
// person could make: every tap meets the same hit tests, panels and input modes as a
// player's. It never touches the save or calls game logic.
struct AutopilotOptions {
  // With no quest completed in this much game time the run stops as stuck (exit code 4).
  double stuckGameMinutes = 15.0;
  // Quit after this quest index is completed (-1: play to the end of the branch).
  int stopAfterQuest = -1;
};

class Autopilot {
 public:
  // Hooks the autopilot into the frame loop's input phase; call before App::Run.
  static void Install(const AutopilotOptions& options);
  // The process exit code the run asks for (0 while nothing went wrong).
  static int ExitCode();
};

}  // namespace sv
