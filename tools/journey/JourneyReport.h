#pragma once

#include <string>

namespace sv {

// What the journey's restarts prove nothing is lost by (tools/journey/journey.py): the state a
// save holds, printed on stdout when the save is built and again when it is in the file, and
// the state a load has rebuilt, printed right after the load:
//   journey state saving {...}    journey state saved    journey state loaded {...}
// and "journey state settled {...}" a few frames after the load.
// The state is read from the live objects, not from the save's own hooks, so that anything a
// save leaves out shows as a difference: the inventory's counts, every placed building (kind,
// position, its extra data, a station's craft, a drill's store, a ship's fuel), the unlocked
// blueprints, the index of every quest branch and the astronaut's health.
//
// SV_JOURNEY_KILL in the environment makes the process kill itself (SIGKILL) at a moment of
// its own, chosen by the driver from its seed (see docs/journey.md):
//   quest:N:F    F frames after the N-th quest completed by this process
//   craft:N:F    F frames after the N-th craft started at a station
//   flight:N:F   F frames after the N-th take-off
//   placed:N:F   F frames after the N-th building placed
//   save:N:STEP:FILE   inside the N-th save, after the atomic write's STEP (temp, flushed,
//                renamed) of FILE (backup: worlddata.txt.1, main: worlddata.txt)
// A suffix @Q counts the moments only once this process has completed Q quests. A moment that
// has not come 8 quests after that falls back to that quest and F frames. The line
// "journey kill <moment>" is printed first.
class JourneyReport {
 public:
  static void Install();
  // The state as one JSON object (sorted, positions to a hundredth).
  static std::string State();
};

}  // namespace sv
