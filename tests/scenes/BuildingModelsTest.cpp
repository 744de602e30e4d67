#include <gtest/gtest.h>

#include <set>

#include "content/ContentDatabase.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/models/BuildingModels.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class BuildingModels : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(content.Load(SV_ASSET_DIR).empty());
  }
  static BuildingDef Def(BuildingKind kind, const std::string& name = "Test") {
    BuildingDef d;
    d.Kind = kind;
    d.Name = name;
    d.Color = "#3366AA";
    return d;
  }
  static Bounds WorldBounds(GameObject& model) {
    std::vector<MeshRenderer*> renderers = model.GetComponentsInChildren<MeshRenderer>(true);
    Bounds b = renderers.front()->bounds();
    for (MeshRenderer* r : renderers) b.Encapsulate(r->bounds());
    return b;
  }
  // A part anywhere under `t`, by name.
  static Transform* FindDeep(Transform& t, const std::string& name) {
    for (Transform* child : t.children()) {
      if (child->gameObject().name == name) return child;
      if (Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
  }
  ContentDatabase content;
};

// Behaviour code finds the moving parts by name; a missing one would leave a turret that
// cannot aim or a drill that cannot turn.
TEST_F(BuildingModels, EachKindHasItsNamedPartsAndNoColliders) {
  const struct {
    BuildingKind kind;
    std::vector<std::string> parts;
  } cases[] = {
      {BuildingKind::CraftStation, {"Glow"}},
      {BuildingKind::SolarPanel, {"Panel"}},
      {BuildingKind::Generator, {}},
      {BuildingKind::Battery, {"LabelAnchor"}},
      {BuildingKind::Drill, {"Head"}},
      {BuildingKind::Turret, {"Yaw", "Barrel"}},
      {BuildingKind::Beacon, {"Glow", "LabelAnchor"}},
      {BuildingKind::Ship, {"Flame"}},
      {BuildingKind::Monument, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    GameObject* root = GameObject::Create("Building");
    root->layer = 11;
    GameObject* model = BuildBuildingModel(Def(c.kind), root->transform());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Model");
    EXPECT_EQ(&model->transform().parent()->gameObject(), root);
    EXPECT_EQ(model->layer, 11);
    for (const std::string& part : c.parts)
      EXPECT_NE(FindDeep(model->transform(), part), nullptr) << part;
    EXPECT_TRUE(root->GetComponentsInChildren<Collider>(true).empty());
  }
  // The turret's barrel turns with its housing.
  GameObject* turret =
      BuildBuildingModel(Def(BuildingKind::Turret), GameObject::Create("T")->transform());
  Transform* barrel = FindDeep(turret->transform(), "Barrel");
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->parent()->gameObject().name, "Yaw");
}

// Every shipped building has a model of its own, stands on the ground and is sized against
// the astronaut: nothing a speck or a tower over the planet.
TEST_F(BuildingModels, ShippedBuildingsAreDistinctAndSizedAgainstTheAstronaut) {
  std::set<std::vector<float>> shapes;
  for (const BuildingDef& def : content.Buildings()) {
    SCOPED_TRACE(def.Name);
    GameObject* model = BuildBuildingModel(def, GameObject::Create(def.Name)->transform());
    const Bounds b = WorldBounds(*model);
    EXPECT_GT(b.max().y, 0.5f * AstronautModel::kHeight);
    EXPECT_LT(b.max().y, 4.0f * AstronautModel::kHeight);
    EXPECT_GT(b.min().y, -0.6f);  // only a drill bit may reach into the ground
    EXPECT_LT(std::max(b.size().x, b.size().z), 3.5f);
    const BuildingModel described = DescribeBuildingModel(def);
    int triangles = described.body.triangleCount();
    for (const BuildingModelPart& p : described.parts) triangles += p.mesh.triangleCount();
    EXPECT_LE(triangles, 600);  // low-poly
    std::vector<float> shape;
    // Held: a range-for over a member of the temporary would outlive the mesh.
    const auto body = described.body.Finish(def.Name);
    for (const Vector3& v : body->vertices())
      shape.insert(shape.end(), {v.x, v.y, v.z});
    shapes.insert(shape);
  }
  EXPECT_EQ(shapes.size(), content.Buildings().size());
}

TEST_F(BuildingModels, CopiesShareTheirMeshes) {
  const BuildingDef def = Def(BuildingKind::Drill);
  GameObject* a = BuildBuildingModel(def, GameObject::Create("A")->transform());
  GameObject* b = BuildBuildingModel(def, GameObject::Create("B")->transform());
  EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh, b->GetComponent<MeshFilter>()->sharedMesh);
  EXPECT_EQ(FindDeep(a->transform(), "Head")->gameObject().GetComponent<MeshFilter>()->sharedMesh,
            FindDeep(b->transform(), "Head")->gameObject().GetComponent<MeshFilter>()->sharedMesh);
}

}  // namespace
}  // namespace sv
