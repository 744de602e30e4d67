/*
 * Turns shapes given by extents into the centre, scale and ratio that the shared builder takes,
 * and wraps finished meshes in scene objects. The shape methods append to one builder and return
 * the same object, so calls chain until the mesh is finished.
 */
#include "scenes/models/GameplayProps.h"

#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace sv {

PropMesh& PropMesh::Box(const Vector3& min, const Vector3& max, Color32 colour) {
  // Corners (0,0,0) and (2,1,4) give centre (1,0.5,2) and size (2,1,4).
  builder_.Box(Pose((min + max) * 0.5f, {0, 0, 0}, max - min), colour);
  return *this;
}

PropMesh& PropMesh::Ball(const Vector3& centre, const Vector3& radii, int subdivisions,
                         Color32 colour) {
  builder_.Icosphere(Pose(centre, {0, 0, 0}, radii), subdivisions, colour);
  return *this;
}

PropMesh& PropMesh::Cylinder(const Vector3& base, float height, float radius, float radiusTop,
                             int sides, Color32 colour) {
  // The builder takes the top as a ratio of the base: radius 2 with top 1 passes 0.5. A zero
  // radius passes 0 to avoid dividing by it.
  builder_.Cylinder(Pose(base, {0, 0, 0}, {radius, height, radius}), sides, colour,
                    radius > 0 ? radiusTop / radius : 0.0f);
  return *this;
}

PropMesh& PropMesh::Ring(const Vector3& centre, float inner, float outer, int sides,
                         Color32 colour) {
  const Vector3 below = centre - Vector3(0, 1, 0);  // faces look away from it: up
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * kPi * i / sides, a1 = 2.0f * kPi * (i + 1) / sides;
    const Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    builder_.Triangle(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, below, colour);
    // Each side is a quad of two triangles. With inner at 0 this second one would have two corners
    // on the centre and no area, so a disc skips it.
    if (inner > 0)
      builder_.Triangle(centre + d0 * inner, centre + d1 * outer, centre + d1 * inner, below,
                        colour);
  }
  return *this;
}

std::shared_ptr<Material> Unlit(const Color& c, BlendMode blend) {
  return Material::Create(ShaderKind::Unlit, blend, c);
}

GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

}  // namespace sv
