/*
 * Steers an object round a planet by turning its heading a little each frame and stepping along
 * the new up axis. InitializeOrbit fixes the heading, turn rate and distance that Update then
 * feeds to OrbitMove.
 */
#include "planet/OrbitHandler.h"

#include "planet/Planet.h"
#include "platform/time/Time.h"

namespace sv {

void orbitHandler::InitializeOrbit(Planet* planet, float speed, const Quaternion& finalDir) {
  currentPlanet = planet;
  moveType = MoveType::orbit;
  finalRotation = finalDir;
  currentSpeed = speed;
  distanceFromPlanetToRocket =
      planet ? Vec3::Distance(transform().position(), planet->transform().position()) : 0.0f;
}

// The step length comes from the stored distance, not currentSpeed: at distance 35 and modifier 1
// it is 10 units a second.
void orbitHandler::OrbitMove(float speedModifier) {
  const float dt = Time::deltaTime();
  finalRotation = finalRotation * Quat::AngleAxis(currentSpeed * dt, {0, 0, 1});
  transform().SetRotation(finalRotation);
  transform().SetPosition(transform().position() + dt * (finalRotation * Vector3(0, 1, 0)) *
                                                       distanceFromPlanetToRocket / 3.5f *
                                                       speedModifier);
}

void orbitHandler::Update() {
  if (!currentPlanet) return;
  if (moveType == MoveType::orbit)
    OrbitMove(1.0f);
  else
    OrbitMove(1.0f + 10.0f * currentSpeed * Time::deltaTime());
}

}  // namespace sv
