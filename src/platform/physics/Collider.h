#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

class CollisionMesh;
struct ColliderBody;

// A collision volume on a scene object, for ray casts, overlap tests and trigger volumes
// (there is no rigid-body simulation). It follows its object's transform, scale included,
// and is in the physics world exactly while it is enabled on an active object.
//
// The layer is the owning object's `layer` (0 to 31), as in the common engines, so every
// volume of an object moves with it when the object changes layer.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger takes part in no solid test: it reports objects entering and leaving it
  // (OnTriggerEnter / OnTriggerExit on the components of both objects), and queries skip
  // it unless asked to include triggers.
  bool isTrigger = false;
  // For a trigger: the layers whose volumes it reports (a mask). What it is never meant to
  // meet (the ground under a burrowing enemy) then costs no contact test.
  int triggerLayers = -1;
  // Offset of the volume in the object's local space.
  Vector3 center{0, 0, 0};

  int layer() const;
  // World-space bounding box of the volume (as of the last pose sync, refreshed here).
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  void OnEnable() override;
  void OnDisable() override;

  // What the physics world builds from. Each kind fills what it uses.
  enum class Kind { Sphere, Box, Capsule, Mesh };
  struct Shape {
    Kind kind = Kind::Sphere;
    Vector3 size{0, 0, 0};  // box: full size
    float radius = 0;       // sphere, capsule
    float height = 0;       // capsule: end to end, caps included
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    const CollisionMesh* mesh = nullptr;
    bool operator==(const Shape&) const = default;
  };
  virtual Shape shape() const = 0;
  // Keeps a shared mesh alive while the world uses it.
  virtual std::shared_ptr<CollisionMesh> meshHandle() const { return nullptr; }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<ColliderBody> body_;
};

}  // namespace sv
