#include "platform/render/DynamicResolution.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/RenderSettings.h"

namespace sv {
namespace {

// Frames a new scale runs before it is judged: the first ones pay for a new framebuffer.
constexpr int kSettleFrames = 4;
// Frames of measure before a step's mean is trusted for a decision.
constexpr int kJudgeFrames = 20;
// A mean this far over the target is a miss; this far under it leaves room for a step up.
constexpr double kMissFactor = 1.04;
constexpr double kHeadroomFactor = 0.9;
// How long a measure stays good: the scene changes as the player moves.
constexpr double kMeasureLifetime = 4.0;
constexpr int kSteps = 11;  // 0.5, 0.55, ..., 1

struct Measure {
  double seconds = 0;     // running mean of the frame time at this step
  double at = -1;         // clock of its last update; -1 never measured
  double retryAfter = 0;  // a failed probe is not repeated before this time
  double backoff = 2;     // seconds added to the next wait after a failed probe
};

struct State {
  bool enabled = false;
  float baseScale = 1.0f;
  int step = kSteps - 1;
  int framesAtStep = 0;
  double clock = 0;
  bool probing = false;
  int probeFrom = 0;
  std::array<Measure, kSteps> measures{};
};

State& S() {
  static State s;
  return s;
}

int MinStep() {
  return static_cast<int>(
      std::lround((std::clamp(DynamicResolution::minScale, 0.5f, 1.0f) - 0.5f) / 0.05f));
}

int StepOf(float scale) {
  return std::clamp(static_cast<int>(std::lround((scale - 0.5f) / 0.05f)), MinStep(), kSteps - 1);
}

float ScaleOf(int step) {
  return 0.5f + 0.05f * step;
}

}  // namespace

bool DynamicResolution::enabled() {
  return S().enabled;
}
float DynamicResolution::baseScale() {
  return S().baseScale;
}

void DynamicResolution::SetEnabled(bool on) {
  if (on == S().enabled) return;
  S().enabled = on;
  S().measures = {};
  S().probing = false;
  S().framesAtStep = 0;
  S().step = StepOf(S().baseScale);
  Apply();
}

void DynamicResolution::SetBaseScale(float scale) {
  S().baseScale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.1f, 1.0f);
  if (!S().enabled) Apply();
}

float DynamicResolution::scale() {
  return S().enabled ? ScaleOf(S().step) : S().baseScale;
}

void DynamicResolution::Apply() {
  RenderSettings::SetRenderScale(scale());
}

namespace {
void MoveTo(int step) {
  step = std::clamp(step, MinStep(), kSteps - 1);
  if (step == S().step) return;
  S().step = step;
  S().framesAtStep = 0;
  RenderSettings::SetRenderScale(ScaleOf(step));
}
}  // namespace

void DynamicResolution::OnFrame(double frameSeconds) {
  if (!S().enabled || !(frameSeconds > 0)) return;
  // One long frame (a save, a scene being built) is not the scale's doing.
  frameSeconds = std::min(frameSeconds, targetFrameSeconds * 3);
  S().clock += frameSeconds;
  if (++S().framesAtStep <= kSettleFrames) return;
  Measure& m = S().measures[S().step];
  const bool fresh = m.at >= 0 && S().clock - m.at < kMeasureLifetime;
  const int counted = S().framesAtStep - kSettleFrames;
  // A mean over about the last twenty frames: quick to see a heavier scene.
  const double weight = std::max(1.0 / counted, 0.05);
  m.seconds = fresh ? m.seconds + (frameSeconds - m.seconds) * weight : frameSeconds;
  m.at = S().clock;
  if (counted < kJudgeFrames) return;

  const double target = targetFrameSeconds;
  const bool miss = m.seconds > target * kMissFactor;
  if (S().probing) {
    S().probing = false;
    if (miss && S().probeFrom != S().step) {
      // Not better: back to where we were, and try this step later and less often.
      m.retryAfter = S().clock + m.backoff;
      m.backoff = std::min(m.backoff * 2, 60.0);
      MoveTo(S().probeFrom);
      return;
    }
    m.backoff = 2;
  }
  if (miss) {
    // Down by the area the time says is too much (pixels go with the square of the scale),
    // at least one step.
    const float wanted = ScaleOf(S().step) * static_cast<float>(std::sqrt(target / m.seconds));
    MoveTo(std::min(S().step - 1, StepOf(wanted)));
    return;
  }
  if (S().step == kSteps - 1) return;
  auto worthTrying = [&](int s) {
    const Measure& c = S().measures[s];
    if (S().clock < c.retryAfter) return false;
    const bool known = c.at >= 0 && S().clock - c.at < kMeasureLifetime;
    return !known || c.seconds <= target;
  };
  int next = -1;
  if (m.seconds < target * kHeadroomFactor && worthTrying(S().step + 1))
    next = S().step + 1;
  else if (worthTrying(kSteps - 1))
    next = kSteps - 1;
  if (next < 0) return;
  S().probing = true;
  S().probeFrom = S().step;
  MoveTo(next);
}

bool DynamicResolution::IsSmallScreen(int widthPixels, int heightPixels, float dpi) {
  if (!(dpi > 0) || widthPixels <= 0 || heightPixels <= 0) return false;
  const double inches = std::hypot(widthPixels, heightPixels) / dpi;
  return inches < 10.0;
}

void DynamicResolution::Reset() {
  S() = State{};
  targetFrameSeconds = 1.0 / 60.0;
  minScale = 0.5f;
}

}  // namespace sv
