/*
 * Poses objects for a moment in time and plays that moment forward on the game clock.
 * `Timeline::Evaluate` fires no signals; those belong to the director, where `Play` fires the ones
 * at or before 0 and `Update` the ones the play head passes. `Update` evaluates after the signals
 * and raises `stopped` once the last pose is set.
 */
#include "platform/timeline/Timeline.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sv {

// A set length of 0 counts as explicit; a negative one is derived, and an empty timeline then
// gives 0.
float Timeline::Duration() const {
  if (duration >= 0.0f) return duration;
  float d = 0.0f;
  for (auto& a : activations) d = std::max(d, a.end);
  for (auto& t : transforms)
    if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
  for (auto& f : floats)
    if (!f.curve.keys().empty()) d = std::max(d, f.curve.keys().back().time);
  for (auto& s : signals) d = std::max(d, s.time);
  return d;
}

void Timeline::Evaluate(float t) const {
  for (auto& a : activations) {
    if (!a.target) continue;
    bool active = t >= a.start && t < a.end;
    if (t >= a.end) active = a.activeAfterEnd;
    a.target->SetActive(active);
  }
  for (auto& track : transforms) {
    if (!track.target || track.keys.empty()) continue;
    const auto& keys = track.keys;
    Vector3 p;
    Quaternion q;
    if (t <= keys.front().time) {
      p = keys.front().position;
      q = keys.front().rotation;
    } else if (t >= keys.back().time) {
      p = keys.back().position;
      q = keys.back().rotation;
    } else {
      // Keys must be sorted by time. The branches above leave t strictly between the first and
      // last key, so both `it` and `it - 1` exist.
      auto it = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const TransformKey& k) { return x < k.time; });
      const TransformKey& b = *it;
      const TransformKey& a = *(it - 1);
      float s = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
      // A quarter of the way gives 0.0625 * 2.5, about 0.156.
      s = s * s * (3.0f - 2.0f * s);  // ease in and out
      p = Vec3::LerpUnclamped(a.position, b.position, s);
      q = Quat::Slerp(a.rotation, b.rotation, s);
    }
    track.target->transform().SetPositionAndRotation(p, q);
  }
  for (auto& f : floats)
    if (f.apply) f.apply(f.curve.Evaluate(t));
}

void PlayableDirector::Play() {
  time_ = 0.0;
  playing_ = true;
  paused_ = false;
  // `Update` fires only signals later than the old time, so one at 0 would otherwise be missed.
  if (playableAsset)
    for (auto& sig : playableAsset->signals)
      if (sig.time <= 0.0f && sig.fire) sig.fire();
  Evaluate();
}

void PlayableDirector::Pause() { paused_ = true; }
void PlayableDirector::Resume() { paused_ = false; }
void PlayableDirector::Stop() {
  playing_ = false;
  paused_ = false;
}

void PlayableDirector::Evaluate() {
  if (playableAsset) playableAsset->Evaluate(static_cast<float>(time_));
}

void PlayableDirector::Update() {
  if (!isPlaying() || !playableAsset) return;
  double before = time_;
  double end = duration();
  time_ = std::min(end, time_ + Time::deltaTime());
  // Signals fire once as the play head passes them.
  auto signals = playableAsset->signals;
  // Looping over the copy lets a signal edit the timeline's own list meanwhile.
  for (auto& s : signals)
    if (s.time > before && s.time <= time_ && s.fire) s.fire();
  Evaluate();
  // A signal may have called `Stop`, so `playing_` is read again. It is cleared before `stopped`
  // is raised so that a listener can call `Play` and have it last.
  if (time_ >= end && playing_) {
    playing_ = false;
    stopped.Invoke();
  }
}

}  // namespace sv
