/*
 * Keeps the list of enabled cameras and converts points between the world, the camera's own space,
 * the viewport and pixels. OnEnable and OnDisable maintain the list, and main() searches it afresh
 * on each call. Matrices are likewise rebuilt from the transform and fields whenever asked for.
 * Going from screen to world inverts no matrix: it rebuilds the view direction from field of view
 * and aspect, so that arithmetic has to stay in step with projectionMatrix().
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

namespace sv {
namespace {
std::vector<Camera*>& Live() {
  // Never destroyed: objects may still unregister during static teardown.
  static auto* cams = new std::vector<Camera*>();
  return *cams;
}
}  // namespace

const std::vector<Camera*>& Camera::allCameras() { return Live(); }

Camera* Camera::main() {
  // The strict comparison below settles ties: with >= the last camera enabled would win instead of
  // the first.
  Camera* best = nullptr;
  for (Camera* c : Live())
    if (!c->targetTexture && (!best || c->depth > best->depth)) best = c;
  return best;
}

void Camera::OnEnable() { Live().push_back(this); }
void Camera::OnDisable() { std::erase(Live(), this); }

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const {
  return targetTexture ? targetTexture->height() : Screen::height();
}
float Camera::aspect() const {
  // A target of zero height counts as one pixel high, which avoids dividing by zero.
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The object's scale is left out, so a scaled parent cannot stretch the view.
  Matrix4 camToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our camera looks along +z in a left-handed world; GL's looks along -z. Mirroring z
  // here keeps x to the right and y up on screen, so the picture is not flipped.
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 clip = viewProjectionMatrix() * Vector4(world, 1.0f);
  // Depth comes from camera space because clip z is not in world units; ScreenToWorldPoint takes
  // this same z back.
  Vector3 local = Quat::Inverse(transform().rotation()) * (world - transform().position());
  // In perspective w is zero on the camera's own plane. Behind it w stays negative and x, y come
  // out mirrored, so callers must check z.
  float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewDirection(const Vector2& ndc) const {
  if (orthographic) return {0, 0, 1};
  // At 60 degrees ty is about 0.577, so the top edge at distance 10 lies 5.77 above the axis.
  float ty = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  return {ndc.x * ty * aspect(), ndc.y * ty, 1.0f};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  Vector2 ndc(screen.x / pixelWidth() * 2.0f - 1.0f, screen.y / pixelHeight() * 2.0f - 1.0f);
  const Transform& t = transform();
  Quaternion rot = t.rotation();
  Ray ray;
  if (orthographic) {
    Vector3 local(ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, nearClipPlane);
    ray.origin = t.position() + rot * local;
    ray.direction = rot * Vector3(0, 0, 1);
  } else {
    Vector3 d = ViewDirection(ndc);
    // Scaled before normalizing: with d.z still 1, the origin lands on the flat near plane for
    // every pixel.
    ray.origin = t.position() + rot * (d * nearClipPlane);
    ray.direction = Vec3::Normalize(rot * d);
  }
  return ray;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Vector2 ndc(screen.x / pixelWidth() * 2.0f - 1.0f, screen.y / pixelHeight() * 2.0f - 1.0f);
  const Transform& t = transform();
  if (orthographic)
    return t.position() + t.rotation() * Vector3(ndc.x * orthographicSize * aspect(),
                                                 ndc.y * orthographicSize, screen.z);
  return t.position() + t.rotation() * (ViewDirection(ndc) * screen.z);
}

bool Camera::IsVisible(const Bounds& worldBounds) const {
  return Frustum(viewProjectionMatrix()).Intersects(worldBounds);
}

void Camera::Render() { Graphics::RenderCamera(*this); }

}  // namespace sv
