#pragma once

#include "platform/scene/Component.h"

namespace sv {

class GameObject;
class ParticleSystem;

// Keeps a planet's rain over the part of it the camera looks at: a disc just under the
// clouds, about as wide as the view there (never wider than 0.6 radii, so no streak falls
// past the planet's edge into space), falling with a slight slant. Rain over the whole planet
// spent most of its streaks where nobody looks, and was too thin where they do.
class RainOverCamera : public Component {
 public:
  ParticleSystem* rain = nullptr;
  float shell = 1.0f;  // height of the disc, in planet radii

  // The rain effect as a child "Rain" of the (radius-scaled) planet object, not playing,
  // at `rate` streaks a second, with its follower. `shell` in planet radii.
  static ParticleSystem* Build(GameObject& planetObject, float rate, float shell);

  void LateUpdate() override;
};

}  // namespace sv
