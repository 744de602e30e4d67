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

// Fades a float (an alpha) from `from` to `to`; with `fromCurrent`, from its value at play.
class FadeFeedback : public Feedback {
 public:
  FeedbackChannel<float> target;
  float from = 1, to = 0;
  bool fromCurrent = false;
  void CaptureInitial() override;
  void Begin() override;
  void Apply(float t) override;
  void RestoreInitial() override;

 private:
  float initial_ = 0, start_ = 0;
};

// Scales a transform: with `pulse`, out to initial * `peak` and back; otherwise to `to`.
class ScaleFeedback : public Feedback {
 public:
  FeedbackChannel<Vector3> target;
  bool pulse = true;
  float peak = 1.2f;
  Vector3 to{1, 1, 1};
  void CaptureInitial() override;
  void Begin() override;
  void Apply(float t) override;
  void RestoreInitial() override;

 private:
  Vector3 initial_{1}, start_{1};
};

// Moves a position by `offset` from where it was at play (or to `destination` when
// `absolute`); with `pulse`, out and back.
class MoveFeedback : public Feedback {
 public:
  FeedbackChannel<Vector3> target;
  Vector3 offset{0, 0, 0};
  bool absolute = false;
  Vector3 destination{0, 0, 0};
  bool pulse = false;
  void CaptureInitial() override;
  void Begin() override;
  void Apply(float t) override;
  void RestoreInitial() override;

 private:
  Vector3 initial_{0}, start_{0};
};

// Blends a colour to `to` (with `pulse`, there and back: a flash).
class ColorFeedback : public Feedback {
 public:
  FeedbackChannel<Color> target;
  Color to = Color::white();
  bool pulse = false;
  void CaptureInitial() override;
  void Begin() override;
  void Apply(float t) override;
  void RestoreInitial() override;

 private:
  Color initial_, start_;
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
}  // namespace FeedbackTargets

}  // namespace sv
