#pragma once

#include <cstdint>

namespace sv {

// The game clock. Game time runs at `timeScale` (0 stops it: loading, pause, fullscreen
// dialogs); real time always runs. The frame loop advances it once per frame.
class Time {
 public:
  static float deltaTime() { return static_cast<float>(delta_); }
  static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
  // The scale the clock runs at: 0 while a stop is held, else the one last set.
  static float timeScale() { return stops_ ? 0.0f : timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // The scale last set, which applies again once every stop is released.
  static float requestedTimeScale() { return timeScale_; }

  // Stops that outrank SetTimeScale, for what must keep the clock still whatever else runs
  // meanwhile: a mode switch or a cutscene may set the scale back to 1, and it only takes
  // effect once the last stop is released. Each holder sets and clears its own bit, so stops
  // compose: a story dialog ending under the pause, or an ad closing over a dialog, leaves
  // the clock stopped for the other.
  enum Stop : uint32_t {
    kStopLoading = 1u << 0,
    kStopFullscreenAd = 1u << 1,
    kStopPause = 1u << 2,
    kStopDialog = 1u << 3,
  };
  static void HoldStop(Stop holder, bool held) {
    stops_ = held ? (stops_ | holder) : (stops_ & ~static_cast<uint32_t>(holder));
  }
  static bool stopHeld(Stop holder) { return (stops_ & holder) != 0; }
  static int64_t frameCount() { return frameCount_; }
  // A long hitch (a slow load, a debugger stop) must not become one giant game step.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  // Frame loop side.
  static void BeginFrame(double realDeltaSeconds);
  static void Reset();

 private:
  static inline double delta_ = 0.0;
  static inline double unscaledDelta_ = 0.0;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline uint32_t stops_ = 0;
  static inline int64_t frameCount_ = 0;
};

}  // namespace sv
