#pragma once

#include "platform/math/AnimationCurve.h"
#include "platform/scene/Component.h"

namespace sv {

class CanvasGroup;

// A full-screen fade that follows a curve over a given time: the blink of a skipped cutscene
// and of a flight. Belongs to its scene.
class BlinkUI : public Component {
 public:
  static inline BlinkUI* instance = nullptr;
  static constexpr float kFixedTimeStep = 0.02f;

  AnimationCurve blinkCurve;           // normalized time 0..1 to opacity
  CanvasGroup* canvasGroup = nullptr;  // scene-wired

  // Overlapping blinks both drive the opacity; a running one is not stopped.
  static void Play(float duration);

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine BlinkRoutine(float duration);
};

}  // namespace sv
