#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace sv {

class AnimationPlayer;
class ParticleSystem;

// The astronaut's animation set. The player asks for a clip several times a frame (run or
// idle, then maybe the raised arm); the last request of the frame is the one played, so a
// clip is never restarted by being asked for again.
class EntityVisual : public Component {
 public:
  struct Animations {
    AnimationPlayer* player = nullptr;
    std::string idle = "idle";
    std::string run = "run";
    std::string rightHold = "rightHold";
  } animations;
  ParticleSystem* healAnimation = nullptr;
  float crossFade = 0.15f;  // seconds between clips

  void SetRun(bool state);
  void SetRightHold(bool state);
  void PlayHealAnimation();

  const std::string& wantedClip() const { return wanted_; }

  void LateUpdate() override;

 private:
  std::string wanted_ = "idle";
};

}  // namespace sv
