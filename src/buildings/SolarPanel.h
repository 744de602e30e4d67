#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class ElectricityBase;
class FeedbackPlayer;

// Switches a source on while the sun shines on the panel's face and off while it does not,
// opening and folding the panel on each change.
class SolarPanel : public Component {
 public:
  float sunVisibilityThreshold = 0.5f;
  Ref<ElectricityBase> electricityBase;
  Ref<FeedbackPlayer> openAnim;
  Ref<FeedbackPlayer> closeAnim;

  // `repeat`: play the animation even without a change (at initialization).
  void Check(bool repeat);
  // Whether light along `sunForward` falls on a face whose normal is `up`.
  bool SunVisible(const Vector3& sunForward, const Vector3& up) const;

  void Update() override;
};

// The direction the sunlight travels: the forward axis of the scene's Sun.
Vector3 SunForward();

}  // namespace sv
