/*
 * Play runs Fade as a single routine, which raises the group's opacity to full and lowers it
 * again, leaving it clear and open to taps.
 */
#include "menu/FadeEffect.h"

#include "platform/math/Math.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace sv {

void FadeEffect::Awake() { SetAlpha(0.0f, false); }

void FadeEffect::SetAlpha(float a, bool blocking) {
  if (!group) return;
  group->alpha = a;
  group->blocksRaycasts = blocking;
}

void FadeEffect::Play() {
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(Fade());
}

Routine FadeEffect::Fade() {
  float a = group ? group->alpha : 0.0f;
  while (a < 1.0f) {
    SetAlpha(a, true);
    co_await NextFrame{};
    // A frame of 0.05 seconds adds 0.2 at the default duration; a zero duration finishes in one
    // step instead of dividing by zero.
    a += fadeInSeconds > 0.0f ? Time::unscaledDeltaTime() / fadeInSeconds : 1.0f;
  }
  SetAlpha(1.0f, true);
  float t = 0.0f;
  while (t < fadeOutSeconds) {
    co_await NextFrame{};
    t += Time::unscaledDeltaTime();
    // The new screen takes taps while it fades in.
    SetAlpha(1.0f - Mathf::Clamp01(t / fadeOutSeconds), false);
  }
  SetAlpha(0.0f, false);
  running_ = {};
}

}  // namespace sv
