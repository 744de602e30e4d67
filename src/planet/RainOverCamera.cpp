/*
 * Builds the rain emitter once and then re-poses it late in each frame. Build sets what stays
 * fixed; LateUpdate takes the direction from the planet's centre to the main camera for place and
 * tilt, and the camera's height for the disc's width, overwriting the radius set in Build.
 */
#include "planet/RainOverCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace sv {

ParticleSystem* RainOverCamera::Build(GameObject& planetObject, float rate, float shell) {
  GameObject* go = GameObject::Create("Rain", &planetObject.transform());
  // World units inside the radius-scaled planet: the disc and streak sizes below are metres.
  go->transform().SetLocalScale(
      Vector3(1.0f / std::max(planetObject.transform().localScale().x, 1e-3f)));
  auto* rain = go->AddComponent<ParticleSystem>();
  rain->main.playOnAwake = false;
  rain->main.loop = true;
  // Streaks live 0.45 s, so this cap is reached only above about 8,900 a second.
  rain->main.maxParticles = 4000;
  rain->shape.shape = ParticleShape::Cone;
  rain->shape.angle = 0.0f;
  rain->shape.radius = 12.0f;
  rain->main.startSpeed = 16.0f;
  rain->main.startLifetime = 0.45f;
  rain->main.startSize = 0.08f;
  rain->main.startColor = {0.8f, 0.88f, 1.0f, 0.7f};
  rain->stretch.enabled = true;
  rain->stretch.lengthScale = 14.0f;
  rain->emission.rateOverTime = rate;
  auto* follow = go->AddComponent<RainOverCamera>();
  follow->rain = rain;
  follow->shell = shell;
  return rain;
}

void RainOverCamera::LateUpdate() {
  Transform* planet = transform().parent();
  Camera* camera = Camera::main();
  if (!planet || !camera || !rain) return;
  const float radius = planet->lossyScale().x;
  const Vector3 centre = planet->position();
  const Vector3 toCamera = camera->transform().position() - centre;
  const float distance = Vec3::Magnitude(toCamera);
  // At the very centre there is no direction to divide out.
  if (distance < 1e-3f) return;
  const Vector3 up = toCamera / distance;
  // The cross product vanishes when `up` is parallel to the helper axis, so near the poles x
  // replaces y.
  transform().SetPosition(centre + up * (shell * radius));
  // Falling along +z, down onto the planet, leaning a little as if in wind.
  const Vector3 side =
      Vec3::Normalize(Vec3::Cross(up, std::abs(up.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
  transform().SetRotation(Quat::AngleAxis(12.0f, side) * Quat::LookRotation(-up, side));
  // Radius 50 with the camera 70 from the centre gives 1.1 * 20 = 22, inside 8 to 30.
  rain->shape.radius = std::clamp(1.1f * (distance - radius), 8.0f, 0.6f * radius);
}

}  // namespace sv
