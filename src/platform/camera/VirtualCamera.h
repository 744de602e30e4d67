#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class Camera;
class Transform;

// One orbit axis of the rig, in degrees.
struct OrbitAxis {
  float value = 0.0f;
  // Input of this frame (a drag in pixels, a stick); the rig turns it into degrees.
  float inputAxisValue = 0.0f;
  // Degrees per unit of input: per frame (drags) or, with `perSecond`, per second (sticks).
  float speed = 1.0f;
  bool perSecond = false;
  float minValue = -180.0f;
  float maxValue = 180.0f;
  bool wrap = true;  // otherwise the value is clamped to [min, max]
  bool invert = false;

  void Apply(float deltaTime);
  // Brings `value` into range by the axis's own rule.
  void Normalize();
};

// The noise stage: a smooth pseudo-random tremble of the camera's aim and position.
// `AmplitudeGain` 0 is still; the shake of the player being hurt drives it from a curve.
struct CameraNoise {
  float AmplitudeGain = 0.0f;
  float FrequencyGain = 1.0f;
  Vector3 angleAmplitude{1.0f, 1.0f, 0.5f};     // degrees at gain 1: pitch, yaw, roll
  Vector3 positionAmplitude{0.1f, 0.1f, 0.0f};  // units at gain 1, in camera space
  float frequency = 2.0f;                       // noise cycles per second at gain 1

  // Angle (degrees) and position offsets at noise time `t`.
  void Sample(float t, Vector3& angles, Vector3& position) const;
};

struct Lens {
  float FieldOfView = 40.0f;
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.0f;
};

// A virtual camera that orbits its follow target: the aim comes from the horizontal
// (yaw about world up) and vertical (pitch) axes, the camera sits `cameraDistance` behind
// the target along that aim, and the target therefore stays at the centre of the picture.
// Damping makes the tracked point lag behind a moving target (per camera axis, in seconds
// to cover most of the gap; 0 follows at once). A look-at target other than the follow
// target turns the placed camera toward it.
//
// Of the enabled rigs the one with the highest priority places the output camera (the
// main camera when none is set), every frame in LateUpdate, after game code moved things.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  OrbitAxis m_XAxis{0, 0, 1, false, -180, 180, true};
  OrbitAxis m_YAxis{0, 0, 1, false, -89, 89, false};
  float cameraDistance = 10.0f;
  Vector3 damping{0.0f, 0.0f, 0.0f};  // x, y and z in camera space, seconds
  CameraNoise noise;
  Lens m_Lens;
  Ref<Camera> outputCamera;

  Transform* Follow() const;
  Transform* LookAt() const;
  void SetFollow(Transform* target);
  void SetLookAt(Transform* target);

  // The rig whose output is live, or nullptr.
  static VirtualCamera* Live();

  // The pose the rig gives its camera now (without noise).
  Quaternion AimRotation() const;
  Vector3 TrackedPoint() const { return tracked_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // One step of the rig with frame time `dt`: axes, tracking, placement of `camera`.
  void Place(Camera& camera, float dt);
  // Jumps the tracked point to the target, skipping damping (after a teleport).
  void OnTargetObjectWarped();

 private:
  Ref<GameObject> follow_, lookAt_;
  Vector3 tracked_{0, 0, 0};
  bool hasTracked_ = false;
  float noiseTime_ = 0.0f;
};

}  // namespace sv
