#pragma once

#include "platform/scene/Component.h"

namespace sv {

class CanvasGroup;

// A screen transition: a full-screen group fades in over `fadeInSeconds` and out again over
// `fadeOutSeconds`, in real time, so it also plays while the game clock is stopped. Playing
// it again restarts it from where the opacity is. The group blocks taps while it darkens, so
// nothing is pressed on a screen that is about to go; the next screen takes taps at once.
class FadeEffect : public Component {
 public:
  CanvasGroup* group = nullptr;  // scene-wired
  float fadeInSeconds = 0.25f;
  float fadeOutSeconds = 0.25f;

  void Play();
  bool isPlaying() const { return running_.IsRunning(); }

  void Awake() override;

 private:
  Routine Fade();
  void SetAlpha(float a, bool blocking);
  RoutineHandle running_;
};

}  // namespace sv
