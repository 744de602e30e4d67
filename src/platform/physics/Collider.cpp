/*
 * Ties a collider component to the default physics world: enabling adds it, disabling removes it
 * and reports trigger exits, and destruction removes it silently.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace sv {

Collider::Collider() : body_(std::make_unique<ColliderBody>()) {
  // Queries get from a Bullet object back to its collider through this pointer.
  body_->object.setUserPointer(this);
  SetFrameCalls(false);
}

Collider::~Collider() {
  if (body_->index >= 0) PhysicsWorld::Default().Remove(*this, false);
}

int Collider::layer() const { return gameObject().layer; }

void Collider::OnEnable() { PhysicsWorld::Default().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Default().Remove(*this, true); }

Vector3 Collider::boundsMin() const {
  Vector3 lo, hi;
  // Asking for bounds also syncs the pose, hence the const_cast.
  PhysicsWorld::Default().WorldBounds(const_cast<Collider&>(*this), lo, hi);
  return lo;
}

Vector3 Collider::boundsMax() const {
  Vector3 lo, hi;
  PhysicsWorld::Default().WorldBounds(const_cast<Collider&>(*this), lo, hi);
  return hi;
}

}  // namespace sv
