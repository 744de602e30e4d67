/*
 * Stores sorted keyframes per part path and channel, and evaluates them at a given time. The Add
 * functions find or create the track and insert in time order, which the binary search in Segment
 * relies on. Evaluate asks Segment for a key and a fraction, then blends towards the next key.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace sv {
namespace {

// Finds the first key not earlier than the time. A key at exactly that time is overwritten, so a
// channel never gets two keys for one time this way.
template <class T>
void Insert(std::vector<Keyframe<T>>& keys, float time, const T& value) {
  auto it = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Keyframe<T>& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time)
    it->value = value;
  else
    keys.insert(it, {time, value});
}

// Index of the key at or before `time` and the fraction towards the next one.
template <class T>
size_t Segment(const std::vector<Keyframe<T>>& keys, float time, float& f) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe<T>& k) { return t < k.time; });
  // With keys at 0, 1 and 3 and time 2, the search stops at index 2, so i is 1 and the fraction is
  // (2 - 1) / 2 = 0.5.
  size_t i = it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
  // Before the first key and from the last key on the fraction is 0, which tells Evaluate not to
  // read key i + 1.
  if (i + 1 >= keys.size() || time <= keys[i].time) {
    f = 0;
    return i;
  }
  float span = keys[i + 1].time - keys[i].time;
  f = span > 0 ? (time - keys[i].time) / span : 1;
  return i;
}

}  // namespace

// A set length can only extend the clip: with a last key at 2 seconds, a set length of 1 still
// gives 2.
float AnimationClip::length() const {
  float end = length_;
  for (auto& t : tracks_) {
    if (!t.position.empty()) end = std::max(end, t.position.back().time);
    if (!t.rotation.empty()) end = std::max(end, t.rotation.back().time);
    if (!t.scale.empty()) end = std::max(end, t.scale.back().time);
  }
  return end;
}

// The reference holds only until another track is added, since the vector may then move its
// elements.
AnimationTrack& AnimationClip::Track(const std::string& path) {
  for (auto& t : tracks_)
    if (t.path == path) return t;
  tracks_.push_back({path, {}, {}, {}});
  return tracks_.back();
}

const AnimationTrack* AnimationClip::FindTrack(const std::string& path) const {
  for (auto& t : tracks_)
    if (t.path == path) return &t;
  return nullptr;
}

AnimationClip& AnimationClip::AddPositionKey(const std::string& path, float time, Vector3 v) {
  Insert(Track(path).position, time, v);
  return *this;
}
AnimationClip& AnimationClip::AddRotationKey(const std::string& path, float time, Vector3 euler) {
  return AddRotationKey(path, time, Quat::Euler(euler));
}
AnimationClip& AnimationClip::AddRotationKey(const std::string& path, float time, Quaternion q) {
  Insert(Track(path).rotation, time, q);
  return *this;
}
AnimationClip& AnimationClip::AddScaleKey(const std::string& path, float time, Vector3 v) {
  Insert(Track(path).scale, time, v);
  return *this;
}

Vector3 AnimationClip::Evaluate(const std::vector<Keyframe<Vector3>>& keys, float time) {
  // An empty channel gives zero even for a scale, so callers check for keys first, as
  // AnimationPlayer::Sample does.
  if (keys.empty()) return Vector3(0);
  float f;
  size_t i = Segment(keys, time, f);
  // This exit also keeps the last key from reading past the end.
  if (f <= 0) return keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, f);
}

Quaternion AnimationClip::Evaluate(const std::vector<Keyframe<Quaternion>>& keys, float time) {
  if (keys.empty()) return Quaternion(1, 0, 0, 0);
  float f;
  size_t i = Segment(keys, time, f);
  if (f <= 0) return keys[i].value;
  return glm::normalize(glm::slerp(keys[i].value, keys[i + 1].value, f));
}

}  // namespace sv
