#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace sv {

// Where a frame's time goes, for the frame benchmark. Each phase is timed exclusively: a
// nested phase (a path search inside a component's Update) pauses the one around it, so the
// phases of a frame add up to the frame. Off unless a benchmark turns it on; then a phase
// change costs two clock reads on the main thread and nothing on any other.
enum class FramePhase : int {
  Other,       // clock, input events, scene loads, destruction
  Scripts,     // Start, Update, routines, LateUpdate
  Physics,     // collision queries and triggers
  Navigation,  // path searches and agents
  Interface,   // layout and draw lists
  Submit,      // culling and GL calls of the scene and the interface
  Driver,      // the GL driver finishing the frame (rasterising) and the swap
  Count
};

class FrameProfile {
 public:
  static constexpr size_t kPhases = static_cast<size_t>(FramePhase::Count);
  using Times = std::array<double, kPhases>;  // milliseconds

  // Turns timing on for the calling thread (the main thread) or off.
  static void SetEnabled(bool on);
  static bool enabled() { return enabled_; }
  // A frame starts in Other; EndFrame closes it and keeps its times as last().
  static void BeginFrame();
  static void EndFrame();
  static const Times& last() { return last_; }
  static const char* Name(FramePhase phase);

  // Times the enclosing block as `phase`, then returns to the phase it interrupted.
  class Scope {
   public:
    explicit Scope(FramePhase phase) {
      if (enabled_) previous_ = Switch(phase);
    }
    ~Scope() {
      if (previous_ != FramePhase::Count) Switch(previous_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FramePhase previous_ = FramePhase::Count;
  };

 private:
  // Books the time since the last switch to the current phase and makes `phase` current;
  // returns the phase that was current (Count on a thread that is not profiled).
  static FramePhase Switch(FramePhase phase);

  static inline bool enabled_ = false;
  static inline Times current_{};
  static inline Times last_{};
};

}  // namespace sv
