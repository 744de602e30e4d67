/*
 * Measures how far an object's solid colliders reach from a centre, by flattening eight corners
 * per collider onto the ground plane and keeping the longest distance.
 */
#include "platform/physics/Footprint.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace sv {

float SolidFootprintRadius(const GameObject& object, const Vector3& centre, const Vector3& up) {
  // A near-zero `up` cannot be normalised, so the y axis stands in.
  const Vector3 n = glm::length(up) > 1e-6f ? glm::normalize(up) : Vector3(0, 1, 0);
  float radius = 0.0f;
  for (Collider* collider : object.GetComponentsInChildren<Collider>()) {
    if (!collider->enabled() || collider->isTrigger) continue;
    // A box in its own axes (a building's volume); anything else by its world bounds.
    const auto* box = dynamic_cast<const BoxCollider*>(collider);
    const Vector3 lo = box ? collider->center - box->size * 0.5f : collider->boundsMin();
    const Vector3 hi = box ? collider->center + box->size * 0.5f : collider->boundsMax();
    // The bits of `corner` choose the sides: 5 (binary 101) takes hi.x, lo.y and hi.z.
    for (int corner = 0; corner < 8; ++corner) {
      Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
      if (box) p = collider->transform().TransformPoint(p);
      const Vector3 d = p - centre;
      // Removing the part along the normal leaves height out of the distance.
      radius = std::max(radius, glm::length(d - n * glm::dot(d, n)));
    }
  }
  return radius;
}

}  // namespace sv
