#pragma once

#include <cstddef>
#include <vector>

namespace sv {

// A float over time given by keys, with cubic Hermite segments between them; outside the keys
// the curve holds its end values. Used for blinks, shakes and timeline tracks.
class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents: eases in and out between the two points.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value);

  void AddKey(float time, float value);  // tangents follow the neighbours (smooth)
  void AddKey(const Key& key);
  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }
  float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }

 private:
  void SmoothTangents(size_t index);
  std::vector<Key> keys_;
};

}  // namespace sv
