#pragma once

#include <memory>

#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Collider.h"

namespace sv {

// A triangle surface (hit from either side). Many colliders can share one mesh.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<CollisionMesh> sharedMesh;
  Shape shape() const override { return {Kind::Mesh, {0, 0, 0}, 0, 0, 1, sharedMesh.get()}; }
  std::shared_ptr<CollisionMesh> meshHandle() const override { return sharedMesh; }
};

}  // namespace sv
