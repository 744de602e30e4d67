#include "scenes/models/AstronautModel.h"

#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "scenes/models/Primitives.h"

namespace sv {
namespace {

// An axis-aligned box from `min` to `max`, turned by `tiltX` degrees about x around the
// middle of its top face (an arm swinging from the shoulder).
void Box(ModelBuilder& b, int slot, const Vector3& min, const Vector3& max, Color32 colour,
         float tiltX = 0.0f) {
  const Vector3 pivot{(min.x + max.x) * 0.5f, max.y, (min.z + max.z) * 0.5f};
  b.Box(Pose(pivot, {tiltX, 0.0f, 0.0f}) * Pose((min + max) * 0.5f - pivot, {0, 0, 0}, max - min),
        colour, slot);
}

// A low-poly ellipsoid: `segments` around y, `rings` from pole to pole. With `frontOnly`
// only the half facing +z is made (a visor).
void Ellipsoid(ModelBuilder& b, int slot, const Vector3& centre, const Vector3& radii, int segments,
               int rings, Color32 colour, bool frontOnly = false) {
  auto point = [&](int ring, int seg) {
    const float theta = kPi * ring / rings;  // from the top
    const float phi = (frontOnly ? kPi * seg / segments : 2.0f * kPi * seg / segments);
    const Vector3 unit{std::sin(theta) * std::cos(phi), std::cos(theta),
                       std::sin(theta) * std::sin(phi)};
    return centre + unit * radii;
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vector3 p0 = point(r, s), p1 = point(r, s + 1), p2 = point(r + 1, s + 1),
                    p3 = point(r + 1, s);
      if (r != 0) b.Triangle(p0, p1, p2, centre, colour, slot);
      if (r != rings - 1) b.Triangle(p0, p2, p3, centre, colour, slot);
    }
}

const Color32 kWhite{255, 255, 255};
const Color32 kShell{236, 238, 242};
const Color32 kGrey{120, 126, 138};
const Color32 kDark{52, 56, 66};
const Color32 kLamp{255, 214, 120};

// Each jointed part is built about its joint, so turning the part's object turns it there.
struct Part {
  const char* name;
  Vector3 joint;
};
constexpr Part kParts[] = {
    {AstronautModel::kLeftLeg, {-0.15f, 0.78f, 0.0f}},  {AstronautModel::kRightLeg, {0.15f, 0.78f, 0.0f}},
    {AstronautModel::kLeftArm, {-0.44f, 1.36f, 0.0f}},  {AstronautModel::kRightArm, {0.44f, 1.36f, 0.0f}},
    {AstronautModel::kHead, {0.0f, 1.4f, 0.0f}},
};

// The fixed parts of the body: torso, belt, chest panel and backpack.
void BuildTorso(ModelBuilder& b) {
  const int fixed = AstronautModel::kFixedSlot, body = AstronautModel::kBodySlot;
  Box(b, body, {-0.32f, 0.74f, -0.2f}, {0.32f, 1.4f, 0.2f}, kWhite);
  Box(b, fixed, {-0.33f, 0.76f, -0.21f}, {0.33f, 0.86f, 0.21f}, kGrey);
  Box(b, fixed, {-0.14f, 1.02f, 0.19f}, {0.14f, 1.22f, 0.25f}, kGrey);
  Box(b, fixed, {0.03f, 1.14f, 0.245f}, {0.1f, 1.19f, 0.26f}, kLamp);
  Box(b, fixed, {-0.27f, 0.82f, -0.42f}, {0.27f, 1.42f, -0.19f}, kShell);
  for (float side : {-1.0f, 1.0f})
    Ellipsoid(b, fixed, {side * 0.13f, 1.12f, -0.44f}, {0.09f, 0.28f, 0.06f}, 6, 4, kGrey);
}

// One part, its vertices relative to `j` (its joint for a part of its own, zero for the
// whole figure).
void BuildPart(ModelBuilder& b, const Part& part, const Vector3& j) {
  const int fixed = AstronautModel::kFixedSlot, body = AstronautModel::kBodySlot,
            visor = AstronautModel::kVisorSlot;
  const std::string name = part.name;
  if (name == AstronautModel::kHead) {
    Box(b, fixed, Vector3(-0.2f, 1.38f, -0.17f) - j, Vector3(0.2f, 1.46f, 0.17f) - j, kGrey);
    Ellipsoid(b, fixed, Vector3(0.0f, 1.68f, 0.0f) - j, {0.3f, 0.28f, 0.3f}, 10, 6, kShell);
    Ellipsoid(b, visor, Vector3(0.0f, 1.69f, 0.1f) - j, {0.25f, 0.19f, 0.24f}, 8, 5, kWhite, true);
  } else if (name == AstronautModel::kLeftLeg || name == AstronautModel::kRightLeg) {
    const float x = part.joint.x;
    Box(b, body, Vector3(x - 0.12f, 0.14f, -0.13f) - j, Vector3(x + 0.12f, 0.78f, 0.13f) - j, kWhite);
    Box(b, fixed, Vector3(x - 0.14f, 0.0f, -0.15f) - j, Vector3(x + 0.14f, 0.16f, 0.19f) - j, kDark);
    Box(b, fixed, Vector3(x - 0.13f, 0.42f, 0.1f) - j, Vector3(x + 0.13f, 0.52f, 0.15f) - j, kGrey);
  } else {
    // Arms hang slightly forward from the shoulders; gloves at their ends.
    const float x = part.joint.x;
    Box(b, body, Vector3(x - 0.1f, 0.8f, -0.1f) - j, Vector3(x + 0.1f, 1.38f, 0.1f) - j, kWhite, -8.0f);
    Box(b, fixed, Vector3(x - 0.11f, 0.66f, -0.07f) - j, Vector3(x + 0.11f, 0.82f, 0.15f) - j, kGrey, -8.0f);
  }
}

// The whole figure in one mesh, for icons and pictures.
std::shared_ptr<Mesh> BuildMesh() {
  ModelBuilder b(3);
  BuildTorso(b);
  for (const Part& part : kParts) BuildPart(b, part, Vector3(0));
  return b.Finish("Astronaut");
}

// Keeps a part dressed like the body: a skin change replaces the body's materials.
class DressLikeBody : public Component {
 public:
  MeshRenderer* body = nullptr;
  MeshRenderer* self = nullptr;
  void LateUpdate() override {
    if (body && self && self->sharedMaterials != body->sharedMaterials)
      self->SetSharedMaterials(body->sharedMaterials);
  }
};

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
  static const std::shared_ptr<Mesh> torso = [] {
    ModelBuilder b(3);
    BuildTorso(b);
    return b.Finish("AstronautTorso");
  }();
  static const std::vector<std::shared_ptr<Mesh>> parts = [] {
    std::vector<std::shared_ptr<Mesh>> out;
    for (const Part& part : kParts) {
      ModelBuilder b(3);
      BuildPart(b, part, part.joint);
      out.push_back(b.Finish(std::string("Astronaut") + part.name));
    }
    return out;
  }();
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshFilter>(torso);
  auto* renderer = go->AddComponent<MeshRenderer>();
  auto fixedMaterial = Material::Create(ShaderKind::Lit);
  fixedMaterial->name = "AstronautFixed";
  renderer->SetSharedMaterials(
      {fixedMaterial, ColorMaterial(Color::white()), ColorMaterial({1.0f, 0.55f, 0.1f, 1.0f})});
  for (size_t i = 0; i < std::size(kParts); ++i) {
    GameObject* part = GameObject::Create(kParts[i].name, &go->transform());
    part->transform().SetLocalPosition(kParts[i].joint);
    part->AddComponent<MeshFilter>(parts[i]);
    auto* partRenderer = part->AddComponent<MeshRenderer>();
    partRenderer->SetSharedMaterials(renderer->sharedMaterials);
    auto* dress = part->AddComponent<DressLikeBody>();
    dress->body = renderer;
    dress->self = partRenderer;
  }
  return renderer;
}

}  // namespace sv
