#pragma once

#include <array>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace sv {

class AudioSource;
class GameObject;
class Planet;

// Moves the ship through a flight: a 10-second take-off that lifts it from the surface onto
// a circle 20 units above the planet's radius while it swings along a short arc, an endless
// orbit along that circle at 10 degrees a second, and, once a destination is chosen, a blink,
// a 5-second descent onto a random point of the destination's main walkable region, and the
// player stepping out beside the ship. Take-off and orbit lie on one great circle of the
// departure planet, fixed by the ship's upright orientation at take-off. Everything runs on
// the game clock, so a paused game holds the ship where it is.
class ShipFlightPath : public Component {
 public:
  enum class flightType { takeoff = 0, orbit = 1, landing = 2 };

  static constexpr float kTakeOffSeconds = 10.0f;
  static constexpr float kOrbitHeight = 20.0f;      // above the planet's radius
  static constexpr float kOrbitSpeed = 10.0f;       // degrees per second
  static constexpr float kOrbitLead = 5.0f;         // degrees ahead the nose points at
  static constexpr float kLandingSeconds = 5.0f;
  static constexpr float kLandingHeight = 20.0f;    // the descent starts this far above
  static constexpr float kBlinkSeconds = 1.0f;
  static constexpr float kBlinkWait = 0.75f;
  // A drawn landing point this close to the centre (in planet radii) is no ground: the
  // planet has no walkable region (yet). The draw is repeated on the next frames, this many
  // times at most, and then the ship stays in orbit.
  static constexpr float kCentreShare = 0.5f;
  static constexpr int kLandingDraws = 8;
  // The astronaut steps out this far from the ship's axis, clear of its fins.
  static constexpr float kStepOutDistance = 3.5f;

  // Authored on the template.
  float debugPathDistance = 10.0f;  // A: degrees swept during take-off; the orbit starts there
  AnimationCurve takeOffCurve = AnimationCurve::Linear(0, 0, 1, 1);
  // Both start at take-off (ignition, engine); the second stops on landing.
  std::array<Ref<AudioSource>, 2> audioSources;

  // State.
  Vector3 startPoint{0, 0, 0};
  Quaternion startRotation{1, 0, 0, 0};
  Ref<Planet> currentPlanet;
  Ref<GameObject> currentRocket;
  float distanceFromPlanetToShip = 0.0f;
  bool isInitialized = false;
  float takeoffValue = 0.0f;

  flightType FlightType() const { return flightType_; }
  float GetTakeOffValue() const { return takeoffValue; }
  // The planet the last landing went to, while it runs or after it ended.
  Planet* landingPlanet() const;
  bool IsLanding() const { return landing_.IsRunning(); }
  // Between the start of a take-off and touchdown.
  bool IsFlying() const { return takeOff_.IsRunning() || orbit_.IsRunning() || landing_.IsRunning(); }

  // Fixes the flight circle from where `rocket` stands on `planet`; `rocket` is what the
  // take-off and orbit move (the player's object on boarding, the ship's at take-off).
  void InitializePath(Planet* planet, GameObject* rocket);
  // Starts the take-off from the player's current planet, moving the ship's own object.
  void TakeOff();
  // Starts the landing on `newPlanet`; only from orbit and one at a time, else ignored.
  void FlightToPlanet(Planet* newPlanet);

  // The point `Radius` from `point` in the direction into which `angle` turns world up.
  static Vector3 returnCircleDirection(float Radius, const Vector3& point, const Quaternion& angle);
  // The point of the flight circle at distance `r` from the planet centre, `theta` degrees
  // along it from where the ship stood.
  Vector3 Circle(float r, float theta) const;
  // The orientation that puts the ship's own up axis (its nose) along `d`.
  static Quaternion AlignedAlong(const Vector3& d);
  // Where the ship stands on `planet` over the ground point `p` (its rotation and position),
  // placed as a building with these offsets stands.
  static void LandingPose(const Planet& planet, const Vector3& p, const Vector3& positionOffset,
                          const Vector3& rotationOffset, Vector3& position, Quaternion& rotation);

 private:
  Routine TakeOffRoutine();
  Routine OrbitRoutine();
  Routine LandingRoutine(Ref<Planet> newPlanet);
  // A landing point on the main walkable region of `planet`, or none after the capped draws.
  bool DrawLandingPoint(const Planet& planet, Vector3& p) const;
  Vector3 StepOutPoint(const Planet& planet, const Vector3& at) const;
  void SetRocketPose(const Vector3& position, const Quaternion& rotation);

  flightType flightType_ = flightType::takeoff;
  RoutineHandle takeOff_, orbit_, landing_;
  Ref<Planet> landingPlanet_;
};

}  // namespace sv
