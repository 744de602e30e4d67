#pragma once

#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
float ApplyEase(Ease ease, float t);

// A property an effect drives, read and written through functions so that effects can move
// anything (a transform, an image's colour, a canvas group's alpha) without knowing it.
// The functions must cope with a target that has gone (the helpers below do).
template <class T>
struct FeedbackChannel {
  std::function<T()> get;
  std::function<void(const T&)> set;
  explicit operator bool() const { return get && set; }
};

// One step of a feedback player: starts `delay` seconds after Play and runs `duration`
// seconds, mapping its eased progress onto its target.
class Feedback {
 public:
  virtual ~Feedback() = default;
  std::string label;
  float delay = 0;
  float duration = 0.3f;
  Ease ease = Ease::InOutQuad;

  // The player's calls: once before the first play (initial values), at every play start,
  // each frame with progress 0..1 (eased), and on restore.
  virtual void CaptureInitial() {}
  virtual void Begin() {}
  virtual void Apply(float t) = 0;
  virtual void RestoreInitial() {}
};

// A feedback that drives one value: it remembers the value before the first play (restored
// by RestoreInitial) and the value at each play's start.
template <class T>
class ValueFeedback : public Feedback {
 public:
  FeedbackChannel<T> target;
  void CaptureInitial() override {
    if (target) initial_ = target.get();
  }
  void Begin() override {
    if (target) start_ = target.get();
  }
  void RestoreInitial() override {
    if (target) target.set(initial_);
  }

 protected:
  T initial_{}, start_{};
};

// Fades a float (an alpha) from `from` to `to`; with `fromCurrent`, from its value at play.
class FadeFeedback : public ValueFeedback<float> {
 public:
  float from = 1, to = 0;
  bool fromCurrent = false;
  void Begin() override;
  void Apply(float t) override;
};

// Scales a transform: with `pulse`, out to its scale at play times `peak` and back;
// otherwise to `to`.
class ScaleFeedback : public ValueFeedback<Vector3> {
 public:
  bool pulse = true;
  float peak = 1.2f;
  Vector3 to{1, 1, 1};
  void Apply(float t) override;
};

// Moves a position by `offset` from where it was at play (or to `destination` when
// `absolute`); with `pulse`, out and back.
class MoveFeedback : public ValueFeedback<Vector3> {
 public:
  Vector3 offset{0, 0, 0};
  bool absolute = false;
  Vector3 destination{0, 0, 0};
  bool pulse = false;
  void Apply(float t) override;
};

// Turns a transform to `to` (local Euler angles, degrees) from its rotation at play; with
// `pulse`, there and back. A solar panel opens and folds with two of these.
class RotateFeedback : public ValueFeedback<Quaternion> {
 public:
  Vector3 to{0, 0, 0};
  bool pulse = false;
  void Apply(float t) override;
};

// Blends a colour to `to` (with `pulse`, there and back: a flash).
class ColorFeedback : public ValueFeedback<Color> {
 public:
  Color to = Color::white();
  bool pulse = false;
  void Apply(float t) override;
};

// Switches an object on or off when its delay has passed (a fade that hides its panel).
class SetActiveFeedback : public Feedback {
 public:
  SetActiveFeedback() { duration = 0; }
  Ref<GameObject> target;
  bool active = false;
  void CaptureInitial() override;
  void Apply(float t) override;
  void RestoreInitial() override;

 private:
  bool initial_ = true;
};

// Runs a function when its delay has passed.
class CallbackFeedback : public Feedback {
 public:
  CallbackFeedback() { duration = 0; }
  std::function<void()> callback;
  void Begin() override { fired_ = false; }
  void Apply(float t) override;

 private:
  bool fired_ = false;
};

// Channels for engine objects; they do nothing once the object is gone.
namespace FeedbackTargets {
FeedbackChannel<Vector3> LocalPosition(Transform& t);
FeedbackChannel<Vector3> LocalScale(Transform& t);
FeedbackChannel<Quaternion> LocalRotation(Transform& t);
}  // namespace FeedbackTargets

}  // namespace sv
