/*
 * Keeps the keys sorted by time, which lets Evaluate() find the segment around a time by binary
 * search and blend its two ends.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>

namespace sv {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time get slope 0 instead of a division by zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

void AnimationCurve::AddKey(const Key& key) {
  // A key with a time already present goes after the existing ones.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Key& k) { return t < k.time; });
  keys_.insert(it, key);
}

void AnimationCurve::AddKey(float time, float value) {
  AddKey(Key{time, value, 0, 0});
  // Recomputes every key, so tangents set earlier through a full Key are overwritten.
  for (size_t i = 0; i < keys_.size(); ++i) SmoothTangents(i);
}

void AnimationCurve::SmoothTangents(size_t i) {
  if (keys_.size() < 2) return;
  // An end key stands in for its missing neighbour, giving a one-sided slope.
  const Key& prev = keys_[i == 0 ? 0 : i - 1];
  const Key& next = keys_[i + 1 < keys_.size() ? i + 1 : i];
  float dt = next.time - prev.time;
  float slope = dt > 0 ? (next.value - prev.value) / dt : 0.0f;
  keys_[i].inTangent = keys_[i].outTangent = slope;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The end checks above guarantee a key on both sides.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                             [](float x, const Key& k) { return x < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time, hence the factor dt below. EaseInOut(0, 0, 2, 10) at 0.5 has s
  // = 0.25 and h01 = 0.15625, giving 1.5625.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2,
        h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace sv
