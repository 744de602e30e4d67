#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

class LineRenderer;
class NavAgent;
class Planet;
class Transform;

// Keeps the astronaut upright on its planet and facing where it walks, and draws the rest
// of its path. The agent's own turning is off: on a sphere "up" is away from the centre.
class AIPlanetPath : public Component {
 public:
  NavAgent* aiAgent = nullptr;
  Transform* rotationAxis = nullptr;    // turned to face the walk
  Transform* modelYrotation = nullptr;  // read and written as the saved rotation
  LineRenderer* pathLineRenderer = nullptr;
  float rotationSpeed = 5.0f;
  float smoothRotation = 0.25f;  // per frame, not per second
  Vector3 smoothForward{0, 0, 0};
  Vector3 forward{0, 0, 0};
  bool blockPathRotation = false;
  // Lifts the drawn path off the ground along the planet's up, so it is not hidden in it.
  float pathLift = 0.0f;

  Planet* planet() const { return planet_; }
  void SetAxisObject(Planet* axisObject) { planet_ = axisObject; }
  void BlockPathRotation(bool state) { blockPathRotation = state; }
  // Euler angles in degrees, each in [0, 360).
  Vector3 GetRotation() const;
  void SetRotation(const Vector3& rotation);

  void Start() override;
  void Update() override;

 private:
  Vector3 Up() const;
  Planet* planet_ = nullptr;
};

}  // namespace sv
