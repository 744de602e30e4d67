#include "scenes/models/AstronautModel.h"

#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace sv {
namespace {

// Flat-shaded parts: every triangle has its own three vertices, so the normals the mesh
// recalculates are face normals and the figure keeps its faceted look.
class PartBuilder {
 public:
  explicit PartBuilder(int submeshes) : triangles_(submeshes) {}

  // A triangle of a convex part around `centre`; the winding is fixed so the face looks
  // away from the centre (front faces: (b - a) x (c - a) points outward).
  void Triangle(int slot, Vector3 a, Vector3 b, Vector3 c, const Vector3& centre, Color32 colour) {
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) < 0) std::swap(b, c);
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    positions_.insert(positions_.end(), {a, b, c});
    colours_.insert(colours_.end(), {colour, colour, colour});
    triangles_[slot].insert(triangles_[slot].end(), {base, base + 1, base + 2});
  }

  void Quad(int slot, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
            const Vector3& centre, Color32 colour) {
    Triangle(slot, a, b, c, centre, colour);
    Triangle(slot, a, c, d, centre, colour);
  }

  // An axis-aligned box from `min` to `max`, turned by `tilt` degrees about x around its top.
  void Box(int slot, Vector3 min, Vector3 max, Color32 colour, float tiltX = 0.0f) {
    const Vector3 pivot{(min.x + max.x) * 0.5f, max.y, (min.z + max.z) * 0.5f};
    const Quaternion turn = Quat::Euler(tiltX, 0.0f, 0.0f);
    Vector3 p[8];
    for (int i = 0; i < 8; ++i) {
      Vector3 v{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
      p[i] = pivot + turn * (v - pivot);
    }
    const Vector3 centre = pivot + turn * ((min + max) * 0.5f - pivot);
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) Quad(slot, p[f[0]], p[f[1]], p[f[2]], p[f[3]], centre, colour);
  }

  // A low-poly ellipsoid: `segments` around y, `rings` from pole to pole. With `frontOnly`
  // only the part facing +z is made (a visor), closed by a flat back.
  void Ellipsoid(int slot, const Vector3& centre, const Vector3& radii, int segments, int rings,
                 Color32 colour, bool frontOnly = false) {
    auto point = [&](int ring, int seg) {
      const float theta = kPi * ring / rings;  // from the top
      const float phi = (frontOnly ? kPi * seg / segments : 2.0f * kPi * seg / segments);
      const Vector3 unit{std::sin(theta) * std::cos(phi), std::cos(theta),
                         std::sin(theta) * std::sin(phi)};
      return centre + unit * radii;
    };
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        const Vector3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1),
                      d = point(r + 1, s);
        if (r != 0) Triangle(slot, a, b, c, centre, colour);
        if (r != rings - 1) Triangle(slot, a, c, d, centre, colour);
      }
  }

  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(positions_));
    mesh->SetColors(std::move(colours_));
    mesh->SetSubMeshCount(static_cast<int>(triangles_.size()));
    for (size_t i = 0; i < triangles_.size(); ++i)
      mesh->SetTriangles(std::move(triangles_[i]), static_cast<int>(i));
    mesh->RecalculateNormals();
    return mesh;
  }

 private:
  std::vector<Vector3> positions_;
  std::vector<Color32> colours_;
  std::vector<std::vector<uint32_t>> triangles_;
};

const Color32 kWhite{255, 255, 255};
const Color32 kShell{236, 238, 242};
const Color32 kGrey{120, 126, 138};
const Color32 kDark{52, 56, 66};
const Color32 kLamp{255, 214, 120};

std::shared_ptr<Mesh> BuildMesh() {
  PartBuilder b(3);
  const int fixed = AstronautModel::kFixedSlot, body = AstronautModel::kBodySlot,
            visor = AstronautModel::kVisorSlot;
  // Legs and boots.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.15f;
    b.Box(body, {x - 0.12f, 0.14f, -0.13f}, {x + 0.12f, 0.78f, 0.13f}, kWhite);
    b.Box(fixed, {x - 0.14f, 0.0f, -0.15f}, {x + 0.14f, 0.16f, 0.19f}, kDark);
    b.Box(fixed, {x - 0.13f, 0.42f, 0.1f}, {x + 0.13f, 0.52f, 0.15f}, kGrey);  // knee pad
  }
  // Torso, belt and chest panel.
  b.Box(body, {-0.32f, 0.74f, -0.2f}, {0.32f, 1.4f, 0.2f}, kWhite);
  b.Box(fixed, {-0.33f, 0.76f, -0.21f}, {0.33f, 0.86f, 0.21f}, kGrey);
  b.Box(fixed, {-0.14f, 1.02f, 0.19f}, {0.14f, 1.22f, 0.25f}, kGrey);
  b.Box(fixed, {0.03f, 1.14f, 0.245f}, {0.1f, 1.19f, 0.26f}, kLamp);
  // Arms hang slightly forward from the shoulders; gloves at their ends.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.44f;
    b.Box(body, {x - 0.1f, 0.8f, -0.1f}, {x + 0.1f, 1.38f, 0.1f}, kWhite, -8.0f);
    b.Box(fixed, {x - 0.11f, 0.66f, -0.07f}, {x + 0.11f, 0.82f, 0.15f}, kGrey, -8.0f);
  }
  // Backpack with two tanks.
  b.Box(fixed, {-0.27f, 0.82f, -0.42f}, {0.27f, 1.42f, -0.19f}, kShell);
  for (float side : {-1.0f, 1.0f})
    b.Ellipsoid(fixed, {side * 0.13f, 1.12f, -0.44f}, {0.09f, 0.28f, 0.06f}, 6, 4, kGrey);
  // Neck ring, helmet and visor.
  b.Box(fixed, {-0.2f, 1.38f, -0.17f}, {0.2f, 1.46f, 0.17f}, kGrey);
  b.Ellipsoid(fixed, {0.0f, 1.68f, 0.0f}, {0.3f, 0.28f, 0.3f}, 10, 6, kShell);
  b.Ellipsoid(visor, {0.0f, 1.69f, 0.1f}, {0.25f, 0.19f, 0.24f}, 8, 5, kWhite, true);
  return b.Finish("Astronaut");
}

}  // namespace

std::shared_ptr<Mesh> AstronautModel::SharedMesh() {
  static std::shared_ptr<Mesh> mesh = BuildMesh();
  return mesh;
}

std::shared_ptr<Material> AstronautModel::ColorMaterial(const Color& color) {
  auto material = Material::Create(ShaderKind::Lit, BlendMode::Opaque, color);
  material->name = "AstronautColor";
  return material;
}

MeshRenderer* AstronautModel::Create(Transform* parent, const char* name) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshFilter>(SharedMesh());
  auto* renderer = go->AddComponent<MeshRenderer>();
  auto fixedMaterial = Material::Create(ShaderKind::Lit);
  fixedMaterial->name = "AstronautFixed";
  renderer->SetSharedMaterials({fixedMaterial, ColorMaterial(Color::white()),
                                ColorMaterial({1.0f, 0.55f, 0.1f, 1.0f})});
  return renderer;
}

}  // namespace sv
