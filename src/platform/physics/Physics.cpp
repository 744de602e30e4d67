/*
 * Static front for the default physics world: each call passes its arguments on, so queries,
 * trigger updates and enabled colliders all share that one world.
 */
#include "platform/physics/Physics.h"

namespace sv {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, bool includeTriggers) {
  return PhysicsWorld::Default().Raycast(origin, direction, hit, maxDistance, layerMask,
                                         includeTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, bool includeTriggers) {
  RaycastHit hit;
  // Passing `hit` selects the overload above rather than this one; the hit's details are then
  // dropped.
  return Raycast(origin, direction, hit, maxDistance, layerMask, includeTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              bool includeTriggers) {
  return PhysicsWorld::Default().OverlapSphere(center, radius, layerMask, includeTriggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, int layerMask,
                                           bool includeTriggers) {
  return PhysicsWorld::Default().OverlapBox(center, halfExtents, rotation, layerMask,
                                            includeTriggers);
}

// Reports changes since the last update, so a second call with nothing moved or switched reports
// nothing.
void Physics::Step() { PhysicsWorld::Default().UpdateTriggers(); }

}  // namespace sv
