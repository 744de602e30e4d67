/*
 * Turns the object toward a cached main camera, which is looked up again once the reference is
 * empty.
 */
#include "planet/Billboard.h"

#include "platform/render/Camera.h"

namespace sv {

void Billboard::Start() {
  camera.Reset(Camera::main());
}

void Billboard::LateUpdate() {
  Camera* c = camera.get();
  if (!c) {
    camera.Reset(Camera::main());
    return;
  }
  const Vector3 to = c->transform().position() - transform().position();
  // At nearly the same position there is no usable direction, so the rotation stays.
  if (Vec3::SqrMagnitude(to) > 1e-10f) transform().SetRotation(Quat::LookRotation(to));
}

}  // namespace sv
