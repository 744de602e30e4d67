#pragma once

#include "input/InputMode.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace sv {

class Camera;
class InputTouch;
class Player;
class Transform;
class VirtualCamera;

// The planet view, the default input mode: a tap walks the astronaut or acts on what was
// tapped, a drag orbits the camera round the planet centre, a pinch or the wheel moves it in
// and out. Also turns the camera to look down on a point, and counts the minutes played.
class InputSystem : public InputMode {
 public:
  static inline InputSystem* instance = nullptr;
  // The ship controls; the camera keeps 7 units less distance while they are selected.
  static inline Ref<InputMode> flightMode;
  static inline float TargetFOV = 40.0f;
  // Height of the camera above the surface at zoom 0, on foot and in flight. On foot the
  // astronaut stands some 60 pixels tall at 720 pixels of screen height with some 20 units of
  // ground around him in view; from 25 units up he was a speck of 30.
  static constexpr float kFootHeight = 17.0f;
  static constexpr float kFlightHeight = 10.0f;
  // Zoomed in, the camera stays this far above the surface: closer, plateaus cut the view.
  static constexpr float kMinFootHeight = 7.0f;
  // A walk that takes the astronaut farther than this share of the half screen from the
  // middle turns the camera after him.
  static constexpr float kFollowMargin = 0.35f;
  static constexpr float kTapRayLength = 100.0f;
  // A tapped point this close to ground the astronaut can reach is walked to as tapped (the
  // walkable mesh lies a little under the drawn ground).
  static constexpr float kReachSlack = 0.5f;
  // A tap moved less than 0.1 pixel. Pointer positions are floats of some hundred pixels,
  // where a 0.1 step comes out a little short, so the bound sits just below it.
  static constexpr float kTapMaxDrag = 0.0999f;

  // Scene-wired.
  InputTouch* touchField = nullptr;
  Ref<Camera> mainCamera;
  VirtualCamera* virtualCamera = nullptr;
  Player* currentPlayer = nullptr;
  int targetLayerMask = -1;

  float _targetDistance = 75.0f;

  // The rig's follow target; writing sets its follow and look-at targets.
  static Transform* TargetCamera();
  static void SetTargetCamera(Transform* target);
  static float TargetDistance() { return instance ? instance->_targetDistance : 0.0f; }
  static void SetTargetDistance(float d) {
    if (instance) instance->_targetDistance = d;
  }

  // Turns the camera so that it looks down on `target` from the planet centre's far side,
  // over `delay` seconds; cancels a turn in progress.
  void FollowCamera(const Vector3& target, float delay);
  void ShowMyLocation();
  // The tap: a walking destination or an interaction with a tapped object.
  void OnTap();
  // The angles (horizontal, vertical) that put the camera above `target` as seen from the
  // planet centre `centre`, for a rig whose aim at angles (0, 0) is `forward`.
  static Vector2 FollowAngles(const Vector3& target, const Vector3& centre, const Vector3& forward);

  bool IsTurningCamera() const { return turn_.IsRunning(); }
  // Turns the camera after a walking astronaut who has left the middle of the view.
  void FollowWalk();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine CameraTurn(Vector3 target, float delay);
  RoutineHandle turn_;
  RoutineHandle playtime_;
  int tapToken_ = -1;
  InputTouch* subscribedTo_ = nullptr;
};

}  // namespace sv
