/*
 * Maps eased progress onto targets, as a blend, a switch or a callback. The value effects blend
 * from the start value stored by Begin, not from the target's present value, so repeated Apply
 * calls within one play do not add up. An effect whose channel is unset or whose object is gone
 * skips its work. The channel helpers at the end tie such effects to a transform's local position,
 * scale or rotation.
 */
#include "platform/effects/Feedback.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace sv {

// The input is clamped but the result is not: OutBack goes past 1 before it settles, with about
// 1.09 at t = 0.5.
float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      const float c = 1.70158f;
      float u = t - 1;
      return 1 + (c + 1) * u * u * u + c * u * u;
    }
  }
  return t;
}

// Out and back: 0 -> 1 -> 0 over the progress.
static float There(float t, bool pulse) { return pulse ? 1 - std::abs(1 - 2 * t) : t; }

void FadeFeedback::Begin() { start_ = fromCurrent && target ? target.get() : from; }
void FadeFeedback::Apply(float t) {
  if (target) target.set(start_ + (to - start_) * t);
}

void ScaleFeedback::Apply(float t) {
  if (!target) return;
  // With `peak` 1.2, t = 0.25 gives There = 0.5 and a factor of 1.1; at t = 1 the factor is 1
  // again.
  if (pulse)
    target.set(start_ * (1 + (peak - 1) * There(t, true)));
  else
    target.set(glm::mix(start_, to, t));
}

void MoveFeedback::Apply(float t) {
  if (!target) return;
  Vector3 end = absolute ? destination : start_ + offset;
  target.set(glm::mix(start_, end, There(t, pulse)));
}

void RotateFeedback::Apply(float t) {
  // Slerp takes the shorter way round, and normalizing removes rounding error before the rotation
  // is stored.
  if (target) target.set(glm::normalize(glm::slerp(start_, Quat::Euler(to), There(t, pulse))));
}

void ColorFeedback::Apply(float t) {
  if (!target) return;
  float k = There(t, pulse);
  target.set({start_.r + (to.r - start_.r) * k, start_.g + (to.g - start_.g) * k,
              start_.b + (to.b - start_.b) * k, start_.a + (to.a - start_.a) * k});
}

void SetActiveFeedback::CaptureInitial() {
  if (GameObject* go = target.get()) initial_ = go->activeSelf();
}
void SetActiveFeedback::Apply(float) {
  if (GameObject* go = target.get()) go->SetActive(active);
}
void SetActiveFeedback::RestoreInitial() {
  if (GameObject* go = target.get()) go->SetActive(initial_);
}

void CallbackFeedback::Apply(float) {
  if (fired_) return;
  // Set before the call, so an Apply nested inside the callback returns early unless Begin has run
  // again.
  fired_ = true;
  if (callback) callback();
}

namespace FeedbackTargets {

FeedbackChannel<Vector3> LocalPosition(Transform& t) {
  // The functions capture a Ref and test it at each call, so they can outlive the object; reading
  // then gives a neutral value.
  Ref<GameObject> ref(&t.gameObject());
  return {[ref] { return ref ? ref->transform().localPosition() : Vector3(0); },
          [ref](const Vector3& v) {
            if (ref) ref->transform().SetLocalPosition(v);
          }};
}

FeedbackChannel<Vector3> LocalScale(Transform& t) {
  Ref<GameObject> ref(&t.gameObject());
  return {[ref] { return ref ? ref->transform().localScale() : Vector3(1); },
          [ref](const Vector3& v) {
            if (ref) ref->transform().SetLocalScale(v);
          }};
}

FeedbackChannel<Quaternion> LocalRotation(Transform& t) {
  Ref<GameObject> ref(&t.gameObject());
  return {[ref] { return ref ? ref->transform().localRotation() : Quaternion(1, 0, 0, 0); },
          [ref](const Quaternion& q) {
            if (ref) ref->transform().SetLocalRotation(q);
          }};
}

}  // namespace FeedbackTargets
}  // namespace sv
