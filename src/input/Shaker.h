#pragma once

#include "platform/math/AnimationCurve.h"
#include "platform/scene/Component.h"

namespace sv {

class VirtualCamera;
struct CameraNoise;

// Makes the camera tremble: the rig's noise amplitude follows a curve over a shake.
class Shaker : public Component {
 public:
  static inline Shaker* Instance = nullptr;

  AnimationCurve curve = AnimationCurve::Linear(0, 1, 1, 0);  // strength over progress
  VirtualCamera* camera = nullptr;                            // scene-wired
  CameraNoise* cameraNoise = nullptr;

  // Cancels a running shake and starts one of `delay` seconds with strength `power`.
  void StartShake(float delay, float power);

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine Shake(float delay, float power);
  RoutineHandle running_;
};

}  // namespace sv
