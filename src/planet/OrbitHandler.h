#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

class Planet;

// Moves its object round a planet: it turns about its own z axis and drifts along its up
// axis, which sweeps a circle (a ship parked in orbit, a probe); in `forward` mode it speeds
// up, flying off.
class orbitHandler : public Component {
 public:
  enum class MoveType { orbit = 0, forward = 1 };

  Planet* currentPlanet = nullptr;
  Quaternion finalRotation{1, 0, 0, 0};
  float distanceFromPlanetToRocket = 0.0f;
  float currentSpeed = 0.0f;  // degrees per second
  MoveType moveType = MoveType::orbit;

  void InitializeOrbit(Planet* planet, float speed, const Quaternion& finalDir);
  void OrbitMove(float speedModifier);
  // Idle until it has a planet: an unset rotation would otherwise snap the object upright.
  void Update() override;
};

}  // namespace sv
