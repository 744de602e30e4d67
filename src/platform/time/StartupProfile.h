#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace sv {

// Where the time goes between the process's start and the first frame a player can play, for
// `--bench-startup`. Steps are timed exclusively, as FrameProfile's phases are: a step inside
// another pauses it, so the steps add up to the whole; time in no step is booked to
// kRestOfFrame. The loading sequence's designed pauses and fades are presentation, not work:
// a profiled run leaves them out (`SkipWait`) and lists them apart. Off unless a run turns it
// on; then a step costs two clock reads, on the main thread only.
class StartupProfile {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kBeforeFrames = "start-up: command line and the rest";
  static constexpr const char* kRestOfFrame = "frames: updates, input, interface and the rest";

  // Turns the profile on; `since` is the moment main began. Time in no step is booked to
  // kBeforeFrames until the frame loop begins (`FramesBegin`), then to kRestOfFrame.
  static void Start(Clock::time_point since);
  static void FramesBegin();
  static bool enabled() { return enabled_; }
  static void Reset();

  // Times the enclosing block as the step `name`; steps of one name add up.
  class Scope {
   public:
    explicit Scope(std::string_view name) {
      if (enabled_) previous_ = Enter(name);
    }
    ~Scope() {
      if (previous_ >= 0) Leave(previous_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    int previous_ = -1;
  };

  // True when the run leaves out this designed wait (it is then booked under `name`).
  static bool SkipWait(std::string_view name, double seconds);

  // The loading sequence is over: the frame that runs now is the first playable one. The app
  // finishes it, prints the profile and quits.
  static void SetPlayable();
  static bool playable() { return playable_; }
  // Counts a frame; frames are listed with the total.
  static void CountFrame() { ++frames_; }
  static long frames() { return frames_; }

  // The report: one `startup_step` line per step in the order they first ran, one
  // `startup_wait` line per wait left out, then `startup_total_ms=...`.
  static void Print(std::FILE* out);

 private:
  static int Enter(std::string_view name);
  static void Leave(int previous);

  static inline bool enabled_ = false;
  static inline bool playable_ = false;
  static inline long frames_ = 0;
};

}  // namespace sv
