#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

class VirtualCamera;

// The planet camera during a flight: the rig follows the ship (its target is the ship
// from boarding to touchdown), and this turns its aim so that it looks down on the ship
// from the far side of the planet it flies over, a little behind the nose, whatever the
// ship's place on its orbit. Left alone, the aim would keep the angles it had on the
// ground and look at the ship through the planet half an orbit later.
class FlightCamera : public Component {
 public:
  static constexpr float kTurnRate = 3.0f;   // share of the way per second
  static constexpr float kTrailAngle = 30.0f;  // degrees behind the nose

  VirtualCamera* rig = nullptr;  // scene-wired

  // The rig angles (horizontal, vertical) that look at `ship` from above, seen from
  // `centre`, leaning back from `nose`; `keepHorizontal` where the way up is the world's
  // (over a pole, where any horizontal angle would do).
  static Vector2 AimAngles(const Vector3& ship, const Vector3& centre, const Vector3& nose,
                           float keepHorizontal);

  void Update() override;
};

}  // namespace sv
