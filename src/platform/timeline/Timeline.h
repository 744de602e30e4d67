#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"

namespace sv {

// A small timeline for cutscenes: what is active when, where things move, what the camera
// does, and calls at given times. Evaluating at a time puts every driven object into its
// state at that time, so jumping to the end gives the final state at once.
class Timeline {
 public:
  // The target is active inside [start, end) and inactive outside it.
  struct ActivationTrack {
    Ref<GameObject> target;
    float start = 0.0f;
    float end = 0.0f;
    bool activeAfterEnd = false;  // the state left once the clip is over
  };
  struct TransformKey {
    float time = 0.0f;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
  };
  // World pose, interpolated with ease in and out between keys.
  struct TransformTrack {
    Ref<GameObject> target;
    std::vector<TransformKey> keys;
  };
  // A float driven over time, e.g. a camera's field of view.
  struct FloatTrack {
    std::string name;
    AnimationCurve curve;
    std::function<void(float)> apply;
  };
  struct Signal {
    float time = 0.0f;
    std::function<void()> fire;
  };

  std::vector<ActivationTrack> activations;
  std::vector<TransformTrack> transforms;
  std::vector<FloatTrack> floats;
  std::vector<Signal> signals;

  // The explicit length when set, else the end of the last key or clip.
  float duration = -1.0f;
  float Duration() const;

  void Evaluate(float time) const;
};

// Plays a timeline on the game clock.
class PlayableDirector : public Component {
 public:
  std::shared_ptr<Timeline> playableAsset;

  void Play();
  void Pause();
  void Resume();
  void Stop();
  bool isPlaying() const { return playing_ && !paused_; }
  double time() const { return time_; }
  void SetTime(double t) { time_ = t; }
  double duration() const { return playableAsset ? playableAsset->Duration() : 0.0; }
  void Evaluate();

  // Raised when the timeline reaches its end by playing (not by SetTime).
  Event<> stopped;

  void Update() override;

 private:
  double time_ = 0.0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace sv
