#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

template <class T>
struct Keyframe {
  float time;
  T value;
};

// The keys of one model part, found by its path below the animated object ("" is the object
// itself, "Body/ArmR" a grandchild). Each channel is optional; a part keeps its own pose on
// the channels a clip does not key.
struct AnimationTrack {
  std::string path;
  std::vector<Keyframe<Vector3>> position;
  std::vector<Keyframe<Quaternion>> rotation;
  std::vector<Keyframe<Vector3>> scale;
};

// A named clip of keyframed local positions, rotations and scales. Keys may be added in any
// order; they are kept sorted by time. Values between keys are interpolated (rotations
// spherically); before the first and after the last key the end keys hold.
class AnimationClip {
 public:
  enum class WrapMode { Once, Loop };

  explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Loop)
      : name_(std::move(name)), wrapMode(wrap) {}

  const std::string& name() const { return name_; }
  WrapMode wrapMode;
  // The last key's time unless set longer.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  AnimationClip& AddPositionKey(const std::string& path, float time, Vector3 value);
  AnimationClip& AddRotationKey(const std::string& path, float time, Vector3 eulerDegrees);
  AnimationClip& AddRotationKey(const std::string& path, float time, Quaternion value);
  AnimationClip& AddScaleKey(const std::string& path, float time, Vector3 value);

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  const AnimationTrack* FindTrack(const std::string& path) const;

  static Vector3 Evaluate(const std::vector<Keyframe<Vector3>>& keys, float time);
  static Quaternion Evaluate(const std::vector<Keyframe<Quaternion>>& keys, float time);

 private:
  AnimationTrack& Track(const std::string& path);
  std::string name_;
  float length_ = 0;
  std::vector<AnimationTrack> tracks_;
};

}  // namespace sv
