/*
 * Books elapsed time to one current phase at a time. A switch adds the time since the previous
 * switch to the phase being left and restarts the clock, and the end of a frame copies the totals
 * for readers.
 */
#include "platform/time/FrameProfile.h"

#include <thread>

namespace sv {
namespace {

using Clock = std::chrono::steady_clock;

struct State {
  std::thread::id thread;
  FramePhase phase = FramePhase::Other;
  Clock::time_point since;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void FrameProfile::SetEnabled(bool on) {
  enabled_ = on;
  S().thread = std::this_thread::get_id();
  S().phase = FramePhase::Other;
  S().since = Clock::now();
  current_ = {};
  last_ = {};
}

FramePhase FrameProfile::Switch(FramePhase phase) {
  State& s = S();
  // Workers (planet generation, the version check) never touch the main thread's books.
  if (std::this_thread::get_id() != s.thread) return FramePhase::Count;
  const Clock::time_point now = Clock::now();
  // If scripts run from 0 to 2 ms, a path search until 5 ms and scripts again until 6 ms, scripts
  // get 2 + 1 = 3 ms and navigation gets 3 ms.
  current_[static_cast<size_t>(s.phase)] +=
      std::chrono::duration<double, std::milli>(now - s.since).count();
  s.since = now;
  const FramePhase previous = s.phase;
  s.phase = phase;
  return previous;
}

void FrameProfile::BeginFrame() {
  if (!enabled_) return;
  current_ = {};
  S().phase = FramePhase::Other;
  // Restarting the clock drops the time since the last switch instead of booking it to this frame.
  S().since = Clock::now();
}

void FrameProfile::EndFrame() {
  if (!enabled_) return;
  // Books the stretch still open; without it the copy would lack the time since the last switch.
  Switch(FramePhase::Other);
  last_ = current_;
}

const char* FrameProfile::Name(FramePhase phase) {
  switch (phase) {
    case FramePhase::Other:
      return "other";
    case FramePhase::Scripts:
      return "scripts";
    case FramePhase::Physics:
      return "physics";
    case FramePhase::Navigation:
      return "nav";
    case FramePhase::Interface:
      return "ui";
    case FramePhase::Submit:
      return "submit";
    case FramePhase::Driver:
      return "driver";
    case FramePhase::Count:
      break;
  }
  return "?";
}

}  // namespace sv
