/*
 * Picks the sunlight in effect for the scene. Lights add and remove themselves in a shared list as
 * they are enabled and disabled, and the front entry, the longest enabled, overrides the static
 * sun settings.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"

namespace sv {
namespace {
std::vector<Light*>& Lights() {
  // Never destroyed: objects may still unregister during static teardown.
  static auto* lights = new std::vector<Light*>();
  return *lights;
}
}  // namespace

Light* Light::sun() { return Lights().empty() ? nullptr : Lights().front(); }
void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }

Vector3 RenderSettings::EffectiveSunDirection() {
  if (Light* l = Light::sun()) return l->transform().forward();
  Vector3 d = Vec3::Normalize(sunDirection);
  // A zero vector gives no direction, so the light then travels straight down.
  return d == Vector3(0) ? Vector3(0, -1, 0) : d;
}

Color RenderSettings::EffectiveSunColor() {
  if (Light* l = Light::sun()) return l->color * l->intensity;
  return sunColor;
}

// Repeats the header's initial values, so change both together; registered Lights stay in effect.
void RenderSettings::Reset() {
  sunDirection = {-0.4f, -0.6f, 0.7f};
  sunColor = {1.0f, 0.96f, 0.88f, 1.0f};
  ambientLight = {0.38f, 0.40f, 0.48f, 1.0f};
  renderScale_ = 1.0f;
}

}  // namespace sv
