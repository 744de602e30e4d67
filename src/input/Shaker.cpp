/*
 * Samples the curve once a frame in a single coroutine, so a new shake replaces the old one and
 * two never write the same amplitude.
 */
#include "input/Shaker.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/scene/ClassInstance.h"
#include "platform/time/Time.h"

namespace sv {

void Shaker::Awake() {
  ClaimNewestInstance(Instance, this);
  if (camera) cameraNoise = &camera->noise;
}

void Shaker::OnDestroy() { ReleaseInstance(Instance, this); }

void Shaker::StartShake(float delay, float power) {
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(Shake(delay, power));
}

Routine Shaker::Shake(float delay, float power) {
  float timer = 0.0f;
  do {
    co_await EndOfFrame{};
    timer += Time::deltaTime();
    // A delay of zero or less gives one pass at progress 1; otherwise the last sample may lie
    // slightly past 1.
    if (cameraNoise) cameraNoise->AmplitudeGain = curve.Evaluate(delay > 0 ? timer / delay : 1.0f) * power;
  } while (timer < delay);
  running_ = {};
}

}  // namespace sv
