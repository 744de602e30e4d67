/*
 * Steps the opacity along the curve in short waits of real time, so a blink does not depend on the
 * game clock.
 */
#include "guidance/BlinkUI.h"

#include "platform/scene/ClassInstance.h"
#include "platform/ui/CanvasGroup.h"

namespace sv {

void BlinkUI::Awake() { ClaimNewestInstance(instance, this); }
void BlinkUI::OnDestroy() { ReleaseInstance(instance, this); }

void BlinkUI::Play(float duration) {
  if (instance) instance->StartCoroutine(instance->BlinkRoutine(duration));
}

Routine BlinkUI::BlinkRoutine(float duration) {
  float elapsed = 0.0f;
  while (duration > elapsed) {
    co_await RealSeconds{kFixedTimeStep};
    elapsed += kFixedTimeStep;
    if (canvasGroup) canvasGroup->alpha = blinkCurve.Evaluate(elapsed / duration);
  }
  // Ends fully transparent whatever the curve's last value; a zero or negative duration skips the
  // loop, and its division, and lands here.
  if (canvasGroup) canvasGroup->alpha = 0.0f;
}

}  // namespace sv
