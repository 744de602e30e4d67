#pragma once

#include <limits>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace sv {

// Layer masks: bit n set means layer n takes part.
namespace Layers {
constexpr int kAll = -1;
// The planet surface's colliders.
constexpr int kPlanet = 6;
constexpr int Mask(int layer) { return 1 << layer; }
}  // namespace Layers

// Collision queries against the scene's colliders.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit along the ray within maxDistance, on layers in layerMask. Trigger
  // volumes are hit too unless includeTriggers is false, as in the common engines.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = Layers::kAll,
                      bool includeTriggers = true);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, int layerMask = Layers::kAll,
                      bool includeTriggers = true);
  // Every collider touching the ball, in the order found, each once.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              int layerMask = Layers::kAll,
                                              bool includeTriggers = true);
  // Every collider touching the box (half sizes along its own axes), in the order found.
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation = {1, 0, 0, 0},
                                           int layerMask = Layers::kAll,
                                           bool includeTriggers = true);
  // The trigger step; the frame loop runs it after LateUpdate.
  static void Step();
};

}  // namespace sv
