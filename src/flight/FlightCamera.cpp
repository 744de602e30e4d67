/*
 * Eases the camera rig each frame toward the angles that look down on the ship: Update finds the
 * ship and its nearest planet, and AimAngles turns their positions into a goal. Nothing moves
 * unless flight mode is enabled.
 */
#include "flight/FlightCamera.h"

#include <cmath>

#include "flight/FlightInput.h"
#include "flight/ShipFlightPath.h"
#include "input/InputSystem.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/time/Time.h"

namespace sv {

Vector2 FlightCamera::AimAngles(const Vector3& ship, const Vector3& centre, const Vector3& nose,
                                float keepHorizontal) {
  Vector3 up = Vec3::Normalize(ship - centre);
  if (Vec3::SqrMagnitude(up) == 0.0f) return {keepHorizontal, 0.0f};
  const Vector3 ahead = Vec3::ProjectOnPlane(nose, up);
  if (Vec3::Magnitude(ahead) > 0.1f) {
    const float a = kTrailAngle * kDeg2Rad;
    // Leans the view direction away from the nose: with up (0, 1, 0) and the nose along z it
    // becomes about (0, 0.87, -0.5). A nose almost parallel to up gives no usable direction and no
    // lean.
    up = Vec3::Normalize(up * std::cos(a) - Vec3::Normalize(ahead) * std::sin(a));
  }
  Vector2 goal = InputSystem::FollowAngles(centre + up, centre, Vec3::forward());
  if (up.x * up.x + up.z * up.z < 1e-6f) goal.x = keepHorizontal;
  return goal;
}

void FlightCamera::Update() {
  if (!rig || !InputSystem::flightMode || !InputSystem::flightMode->ModeEnabled()) return;
  ShipFlightPath* path = FlightInput::PlayerPath();
  if (!path) return;
  const Transform& ship = path->transform();
  Planet* planet = PlanetManager::GetNearPlanet(ship.position());
  if (!planet) return;
  const Vector2 goal = AimAngles(ship.position(), planet->transform().position(),
                                 ship.rotation() * Vec3::up(), rig->m_XAxis.value);
  const float f = Mathf::Clamp01(kTurnRate * Time::deltaTime());
  // DeltaAngle takes the short way round: from 350 to 10 the rig turns 20 degrees, not 340.
  rig->m_XAxis.value += Mathf::DeltaAngle(rig->m_XAxis.value, goal.x) * f;
  rig->m_YAxis.value += Mathf::DeltaAngle(rig->m_YAxis.value, goal.y) * f;
  rig->m_YAxis.Normalize();
}

}  // namespace sv
