/*
 * Turns the astronaut to face its walk while standing upright on a planet, and redraws the
 * remaining path each frame. The agent's velocity is smoothed into a heading, which is flattened
 * onto the ground plane before it is applied.
 */
#include "player/AIPlanetPath.h"

#include <vector>

#include "planet/Planet.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"

namespace sv {

Vector3 AIPlanetPath::Up() const {
  if (!rotationAxis || !planet_) return {0, 1, 0};
  // Not normalised: its length is the distance from the planet's centre.
  return rotationAxis->position() - planet_->transform().position();
}

void AIPlanetPath::Start() {
  if (aiAgent) aiAgent->updateRotation = false;
  forward = Quat::AngleAxis(90.0f, {0, 0, 1}) * Up();
}

Vector3 AIPlanetPath::GetRotation() const {
  const Transform* t = modelYrotation ? modelYrotation : rotationAxis;
  return t ? t->eulerAngles() : Vector3(0);
}

void AIPlanetPath::SetRotation(const Vector3& rotation) {
  Transform* t = modelYrotation ? modelYrotation : rotationAxis;
  if (!t) return;
  t->SetEulerAngles(rotation);
  // A restored facing must survive the next facing update, which looks along `forward`.
  if (t == rotationAxis) forward = t->forward();
}

void AIPlanetPath::Update() {
  const Vector3 velocity = aiAgent ? aiAgent->velocity() : Vector3(0);
  if (!blockPathRotation && rotationAxis) {
    // With the default 0.25, a quarter of the gap closes each frame: from 0 toward 4 it goes 1,
    // then 1.75.
    smoothForward += (velocity - smoothForward) * Mathf::Clamp01(smoothRotation);
    const Vector3 up = Up();
    // Below this speed the last heading is kept, so a standing astronaut does not turn as the
    // smoothed velocity fades.
    if (glm::length(velocity) > 0.5f) forward = smoothForward;
    // Facing is kept in the ground's plane so the astronaut stays upright, whatever the
    // stored heading leans toward.
    const Vector3 look = Vec3::ProjectOnPlane(forward, up);
    // A heading straight along up flattens to nothing and gives no direction to look in, so the
    // old rotation stays.
    if (glm::length(look) > 1e-6f && glm::length(up) > 1e-6f)
      rotationAxis->SetRotation(Quat::LookRotation(look, up));
  }
  if (pathLineRenderer && aiAgent) {
    std::vector<Vector3> points = aiAgent->remainingPath();
    if (pathLift != 0.0f && planet_) {
      const Vector3 centre = planet_->transform().position();
      // Up differs from point to point on a sphere, so each is lifted along its own line from the
      // centre.
      for (Vector3& p : points) p += Vec3::Normalize(p - centre) * pathLift;
    }
    pathLineRenderer->SetPositions(std::move(points));
  }
}

}  // namespace sv
