#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

std::vector<VirtualCamera*>& Rigs() {
  // Never destroyed: objects may still unregister during static teardown.
  static auto* rigs = new std::vector<VirtualCamera*>();
  return *rigs;
}

// Fraction of a gap a damped follower closes in `dt`: 99% within `time` seconds.
float DampFraction(float time, float dt) {
  if (time <= 0.0f || dt <= 0.0f) return 1.0f;
  return 1.0f - std::exp(-4.60517f * dt / time);
}

// 1D gradient noise in [-1, 1], smooth, repeating every 256 units.
float Noise1(float x) {
  auto grad = [](int i) {
    uint32_t h = static_cast<uint32_t>(i & 255) * 2654435761u;
    h ^= h >> 15;
    return (h & 1023u) / 511.5f - 1.0f;
  };
  int i = static_cast<int>(std::floor(x));
  float f = x - static_cast<float>(i);
  float u = f * f * f * (f * (f * 6 - 15) + 10);
  float a = grad(i) * f, b = grad(i + 1) * (f - 1.0f);
  return (a + (b - a) * u) * 2.0f;
}

}  // namespace

void OrbitAxis::Normalize() {
  if (wrap) {
    float range = maxValue - minValue;
    if (range > 0) value = minValue + Mathf::Repeat(value - minValue, range);
  } else {
    value = Mathf::Clamp(value, minValue, maxValue);
  }
}

void OrbitAxis::Apply(float dt) {
  float step = inputAxisValue * speed * (perSecond ? dt : 1.0f);
  value += invert ? -step : step;
  Normalize();
}

void CameraNoise::Sample(float t, Vector3& angles, Vector3& position) const {
  float g = AmplitudeGain;
  float x = t * frequency * FrequencyGain;
  // Each channel reads the noise at its own offset, so they do not move together.
  angles = Vector3(Noise1(x + 11.3f), Noise1(x + 47.1f), Noise1(x + 91.7f)) * angleAmplitude * g;
  position =
      Vector3(Noise1(x + 131.9f), Noise1(x + 173.3f), Noise1(x + 211.5f)) * positionAmplitude * g;
}

Transform* VirtualCamera::Follow() const {
  GameObject* g = follow_.get();
  return g ? &g->transform() : nullptr;
}
Transform* VirtualCamera::LookAt() const {
  GameObject* g = lookAt_.get();
  return g ? &g->transform() : nullptr;
}
void VirtualCamera::SetFollow(Transform* t) {
  follow_.Reset(t ? &t->gameObject() : nullptr);
  hasTracked_ = false;
}
void VirtualCamera::SetLookAt(Transform* t) { lookAt_.Reset(t ? &t->gameObject() : nullptr); }

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* r : Rigs())
    if (!best || r->priority > best->priority) best = r;
  return best;
}

void VirtualCamera::OnEnable() { Rigs().push_back(this); }
void VirtualCamera::OnDisable() { std::erase(Rigs(), this); }

Quaternion VirtualCamera::AimRotation() const { return Quat::Euler(m_YAxis.value, m_XAxis.value, 0); }

void VirtualCamera::OnTargetObjectWarped() { hasTracked_ = false; }

void VirtualCamera::LateUpdate() {
  if (Live() != this) return;
  Camera* cam = outputCamera ? outputCamera.get() : Camera::main();
  if (cam) Place(*cam, Time::deltaTime());
}

void VirtualCamera::Place(Camera& camera, float dt) {
  m_XAxis.Apply(dt);
  m_YAxis.Apply(dt);
  const Quaternion aim = AimRotation();

  Transform* follow = Follow();
  if (follow) {
    Vector3 target = follow->position();
    if (!hasTracked_) {
      tracked_ = target;
      hasTracked_ = true;
    } else {
      // Damp the gap in the camera's own axes, so x and y lag separately from depth.
      Vector3 gap = Quat::Inverse(aim) * (target - tracked_);
      gap.x *= DampFraction(damping.x, dt);
      gap.y *= DampFraction(damping.y, dt);
      gap.z *= DampFraction(damping.z, dt);
      tracked_ += aim * gap;
    }
  } else if (!hasTracked_) {
    tracked_ = transform().position() + aim * Vector3(0, 0, cameraDistance);
    hasTracked_ = true;
  }

  Vector3 position = tracked_ - aim * Vector3(0, 0, cameraDistance);
  Quaternion rotation = aim;
  Transform* look = LookAt();
  if (look && look != follow) {
    Vector3 dir = look->position() - position;
    if (Vec3::SqrMagnitude(dir) > 1e-10f) rotation = Quat::LookRotation(dir, aim * Vec3::up());
  }

  // The rig's own object carries the pose too, so code that reads the rig's transform
  // sees where the camera is.
  transform().SetPositionAndRotation(position, rotation);

  noiseTime_ += dt;
  if (noise.AmplitudeGain != 0.0f) {
    Vector3 angles, offset;
    noise.Sample(noiseTime_, angles, offset);
    position += rotation * offset;
    rotation = rotation * Quat::Euler(angles);
  }
  camera.transform().SetPositionAndRotation(position, rotation);
  camera.fieldOfView = m_Lens.FieldOfView;
  camera.nearClipPlane = m_Lens.NearClipPlane;
  camera.farClipPlane = m_Lens.FarClipPlane;
}

}  // namespace sv
