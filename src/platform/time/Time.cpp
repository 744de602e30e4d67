/*
 * Advances game time and real time from one real delta per frame.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace sv {

void Time::BeginFrame(double realDeltaSeconds) {
  realDeltaSeconds = std::max(0.0, realDeltaSeconds);
  ++frameCount_;
  unscaledDelta_ = realDeltaSeconds;
  unscaledTime_ += realDeltaSeconds;
  // The cap comes before the scale: a 2 s hitch at scale 0.5 adds 1/6 s of game time.
  delta_ = std::min(realDeltaSeconds, kMaximumDeltaTime) * timeScale();
  time_ += delta_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = time_ = unscaledTime_ = 0.0;
  timeScale_ = 1.0f;
  stops_ = 0;
  frameCount_ = 0;
}

}  // namespace sv
