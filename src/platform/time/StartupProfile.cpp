/*
 * Keeps a stopwatch that is charged to one current step at a time: each switch books the time
 * since the last one to the step being left. `Start` opens the account, `Enter` and `Leave` switch
 * it around a scope, `FramesBegin` moves it to the frame loop's step, and `Print` lists the sums.
 * The shared state refers to steps by index, so `Start` has to come first to create the step that
 * time is booked to.
 */
#include "platform/time/StartupProfile.h"

#include <thread>
#include <vector>

namespace sv {
namespace {

struct Step {
  std::string name;
  double ms = 0;
  long count = 0;
};

struct Wait {
  std::string name;
  double seconds = 0;
  long count = 0;
};

struct State {
  std::thread::id thread;
  StartupProfile::Clock::time_point begin, since;
  std::vector<Step> steps;
  std::vector<Wait> waits;
  int current = 0;
};

State& S() {
  static State s;
  return s;
}

// Steps are only appended, so an index stays valid until `Reset` even when the vector grows.
int IndexOf(std::string_view name) {
  State& s = S();
  for (size_t i = 0; i < s.steps.size(); ++i)
    if (s.steps[i].name == name) return static_cast<int>(i);
  s.steps.push_back({std::string(name)});
  return static_cast<int>(s.steps.size()) - 1;
}

// Books the time since the last switch to the current step and makes `next` current.
void SwitchTo(int next) {
  State& s = S();
  const auto now = StartupProfile::Clock::now();
  s.steps[s.current].ms += std::chrono::duration<double, std::milli>(now - s.since).count();
  s.since = now;
  s.current = next;
}

}  // namespace

void StartupProfile::Start(Clock::time_point since) {
  Reset();
  State& s = S();
  enabled_ = true;
  s.thread = std::this_thread::get_id();
  s.begin = s.since = since;
  s.current = IndexOf(kBeforeFrames);
}

void StartupProfile::FramesBegin() {
  if (enabled_ && std::this_thread::get_id() == S().thread) SwitchTo(IndexOf(kRestOfFrame));
}

void StartupProfile::Reset() {
  enabled_ = false;
  playable_ = false;
  frames_ = 0;
  S() = State{};
}

// Returns the step to go back to, or -1 on another thread, which makes the scope's destructor skip
// `Leave`. If A runs from 0 to 50 ms and B inside it from 10 to 30, A is booked 30 ms and B 20.
int StartupProfile::Enter(std::string_view name) {
  State& s = S();
  if (std::this_thread::get_id() != s.thread) return -1;
  const int previous = s.current;
  const int next = IndexOf(name);
  ++s.steps[next].count;
  SwitchTo(next);
  return previous;
}

void StartupProfile::Leave(int previous) { SwitchTo(previous); }

bool StartupProfile::SkipWait(std::string_view name, double seconds) {
  if (!enabled_) return false;
  State& s = S();
  for (Wait& w : s.waits)
    if (w.name == name) {
      w.seconds += seconds;
      ++w.count;
      return true;
    }
  s.waits.push_back({std::string(name), seconds, 1});
  return true;
}

void StartupProfile::SetPlayable() {
  if (enabled_) playable_ = true;
}

void StartupProfile::Print(std::FILE* out) {
  if (!enabled_) return;
  State& s = S();
  // Switching to the same step books the time up to now, so the total includes the step still
  // running.
  SwitchTo(s.current);
  double total = 0, waits = 0;
  for (const Step& step : s.steps) {
    std::fprintf(out, "startup_step ms=%.2f count=%ld name=%s\n", step.ms, step.count,
                 step.name.c_str());
    total += step.ms;
  }
  for (const Wait& w : s.waits) {
    std::fprintf(out, "startup_wait ms=%.0f count=%ld name=%s\n", w.seconds * 1e3, w.count,
                 w.name.c_str());
    waits += w.seconds * 1e3;
  }
  const auto mainNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(s.begin.time_since_epoch()).count();
  std::fprintf(out,
               "startup_total_ms=%.2f frames=%ld waits_left_out_ms=%.0f main_clock_ns=%lld "
               "playable=%d\n",
               total, frames_, waits, static_cast<long long>(mainNs), playable_ ? 1 : 0);
  std::fflush(out);
}

}  // namespace sv
