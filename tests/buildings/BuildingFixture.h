/*
 * Provides the scene and the builders that the building tests share. SetUp creates the planet,
 * ground, camera and materials, Make assembles one building by hand, and Power builds on Make to
 * give an electricity building with known limits. Tests reach the shared objects through protected
 * members. Static state such as the save list, the templates and the player position outlives a
 * scene, so it is reset around each test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "buildings/ElectricityBase.h"
#include "persistence/SaveSystem.h"
#include "planet/IPlanetWeather.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/WorldLabel.h"
#include "support/EngineTest.h"

namespace sv::test {

constexpr int kBuildingLayer = 12;

// Reports whatever number a test last stored in `weather`; the planet holds its address, so a
// change shows at the next query.
struct FixedWeather : IPlanetWeather {
  int weather = 0;
  int GetCurrentWeather() const override { return weather; }
};

// A flat world: one planet far below, ground as a wide box on the planet layer, and building
// templates made the way the game makes them (a "Model" child that is drawn, a box on the
// building layer, a hidden wire template, a battery label).
class BuildingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SaveSystem::buildings.clear();
    // Created inactive so that the planet list and the weather are filled in before the manager is
    // switched on.
    GameObject* planets = GameObject::Create("Planets", nullptr, false);
    manager = planets->AddComponent<PlanetManager>();
    GameObject* p = GameObject::Create("Planet", &planets->transform());
    p->transform().SetPosition({0, -100, 0});
    planet = p->AddComponent<Planet>();
    planet->weather = &weather;
    manager->planets.push_back(planet);
    planets->SetActive(true);
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = Layers::kPlanet;
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0, where buildings
    // stand.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    own = Material::Create(ShaderKind::Lit);
    own2 = Material::Create(ShaderKind::Lit);
  }
  void TearDown() override {
    BuildingBase::playerPosition = nullptr;
    EngineTest::TearDown();
    Templates::Clear();
    SaveSystem::buildings.clear();
  }

  // A building object with a 2 x 2 x 2 box (or `size`), not yet initialized.
  template <class T = BuildingBase>
  T* Make(const std::string& name, Vector3 at, Vector3 size = {2, 2, 2}) {
    // The root stays inactive until the end, so components are switched on only after their fields
    // are set.
    GameObject* root = GameObject::Create(name, nullptr, false);
    root->layer = kBuildingLayer;
    root->transform().SetPosition(at);
    auto* b = root->template AddComponent<T>();
    b->Name = name;
    GameObject* model = GameObject::Create("Model", &root->transform());
    model->layer = kBuildingLayer;
    model->AddComponent<MeshFilter>();
    auto* r = model->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({own, own2});
    b->renderers.emplace_back(r);
    b->model.Reset(model);
    auto* box = root->AddComponent<BoxCollider>();
    box->size = size;
    // Half the height up puts the bottom of the box at the root: a 2 high box spans y from 0 to 2.
    box->center = {0, size.y / 2, 0};
    b->BakeBounds();
    // The wire and label fields belong to ElectricityBase, so this branch must be discarded at
    // compile time for other building types.
    if constexpr (std::is_base_of_v<ElectricityBase, T>) {
      GameObject* wire = GameObject::Create("WireTemplate", &root->transform());
      b->wireTemplate.Reset(wire->AddComponent<LineRenderer>());
      wire->SetActive(false);
      GameObject* label = GameObject::Create("EnergyCanvas", &root->transform(), false);
      b->energyCanvas.Reset(label);
      b->energyText.Reset(label->AddComponent<WorldLabel>());
    }
    root->SetActive(true);
    return b;
  }

  ElectricityBase* Power(ElectricityBase::ElectricityType type, Vector3 at, float radius,
                         bool initialize = true) {
    // Indexed by the enum's value, so the names must stay in the order of ElectricityType.
    static const char* names[] = {"Source", "Battery", "Mechanism"};
    auto* e = Make<ElectricityBase>(names[static_cast<int>(type)], at);
    e->Type = type;
    e->wireRadius = radius;
    e->energyTime = 2;
    e->energyUnitsMax = 50;
    if (initialize) e->InitializeBuilding();
    return e;
  }

  // Wires that are drawn: live line objects other than the templates.
  static int LiveWireLines() {
    // Matches by name, which leaves out "WireTemplate", and skips lines already marked for
    // destruction that a search can still find.
    int n = 0;
    for (LineRenderer* line : FindObjectsOfType<LineRenderer>())
      if (line->gameObject().name == "Wire" && !line->gameObject().IsDestroyPending()) ++n;
    return n;
  }

  FixedWeather weather;
  PlanetManager* manager = nullptr;
  Planet* planet = nullptr;
  // Make puts these in the model's two slots; tests compare the pointers, so an equal-looking copy
  // would not pass.
  std::shared_ptr<Material> own, own2;
};

}  // namespace sv::test
