#pragma once

#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "scenes/models/Primitives.h"

namespace sv {

class GameObject;
class Mesh;
class Transform;

// The gameplay scene's markers and the opening cutscene's props, spelled by their extents
// over the shared ModelBuilder, plus the flat ring that the markers are made of.
class PropMesh {
 public:
  PropMesh& Box(const Vector3& min, const Vector3& max, Color32 colour);
  PropMesh& Ball(const Vector3& centre, const Vector3& radii, int subdivisions, Color32 colour);
  // Along +y from `base`; `radiusTop` 0 makes a cone.
  PropMesh& Cylinder(const Vector3& base, float height, float radius, float radiusTop, int sides,
                     Color32 colour);
  // Flat in the xz plane, facing up; `inner` 0 makes a disc.
  PropMesh& Ring(const Vector3& centre, float inner, float outer, int sides, Color32 colour);
  std::shared_ptr<Mesh> Finish(const char* name) const { return builder_.Finish(name); }

 private:
  ModelBuilder builder_;
};

std::shared_ptr<Material> Unlit(const Color& c, BlendMode blend = BlendMode::Opaque);
// An object under `parent` drawing `mesh` with `material`.
GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material);

}  // namespace sv
