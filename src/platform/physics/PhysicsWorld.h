#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"

namespace sv {

class Collider;
class Transform;
struct PhysicsBackend;

// The nearest thing a ray met.
struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  // For mesh colliders, the triangle's number in the mesh's index list; otherwise -1.
  int triangleIndex = -1;
  Transform* transform() const;
};

// The collision world behind the `Physics` queries: every enabled collider on an active
// object, with poses taken from the transforms before each query and each trigger step, so
// a query always sees where things are now. Bullet does the geometry; nothing outside this
// folder sees it.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world the colliders of the scene join.
  static PhysicsWorld& Default();

  void Add(Collider& collider);
  // Takes the collider out at once. With `notify`, every trigger pair it was part of reports
  // its exit now (the collider is still alive to be handed to the callbacks).
  void Remove(Collider& collider, bool notify);
  bool Contains(const Collider& collider) const;
  int ColliderCount() const { return static_cast<int>(colliders_.size()); }

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
               float maxDistance, int layerMask, bool includeTriggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                       bool includeTriggers);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                    const Quaternion& rotation, int layerMask,
                                    bool includeTriggers);

  // Finds which colliders are inside which trigger volumes and reports each change once:
  // OnTriggerEnter / OnTriggerExit on the enabled components of both objects. Run once a
  // frame after LateUpdate.
  void UpdateTriggers();

  // Brings one collider's volume up to date with its transform and fields.
  void SyncCollider(Collider& collider);
  void WorldBounds(Collider& collider, Vector3& min, Vector3& max);

 private:
  void SyncAll(int layerMask, bool includeTriggers);
  void HookFrameLoop();
  std::vector<Collider*> Overlap(void* queryObject, int layerMask, bool includeTriggers);
  void Notify(Collider& self, Collider& other, bool enter);

  std::unique_ptr<PhysicsBackend> backend_;
  std::vector<Collider*> colliders_;
  struct Pair {
    const Collider* first;  // the trigger (the earlier one found when both are)
    const Collider* second;
    Ref<Collider> a, b;
    bool Is(const Collider* x, const Collider* y) const {
      return (first == x && second == y) || (first == y && second == x);
    }
  };
  // Trigger pairs whose entry has been reported, in the order they entered; few at a time.
  std::vector<Pair> pairs_;
  int hookToken_ = -1;
  int64_t hookFrame_ = -1;      // frame the hook was made in
  int64_t lastHookFrame_ = -2;  // frame the hook last ran in
};

}  // namespace sv
