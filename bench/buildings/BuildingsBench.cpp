// Building speed: restoring a camp of 300 powered buildings (100 solar panels, 100 batteries,
// 100 mechanisms in a 20 x 20 area, the content's own templates and models), a frame of that camp,
// the save of 500 buildings (text, atomic write, load), and one placement tap (ray onto a
// planet surface, free-room test among the camp, preview moved).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "buildings/BuildSystem.h"
#include "buildings/BuildingBase.h"
#include "buildings/ElectricityBase.h"
#include "buildings/SolarPanel.h"
#include "fixture/BenchEngine.h"
#include "persistence/SaveSystem.h"
#include "persistence/WorldDataFile.h"
#include "platform/math/Icosphere.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneObjects.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Json.h"
#include "platform/time/FrameLoop.h"
#include "scenes/BuildingTemplates.h"

namespace sv {
namespace {

constexpr float kRadius = 22.0f;

// A fresh engine with the content's building templates, a building mode that knows them,
// and a planet: a unit icosphere of level 5 scaled to the first planet's radius, on the planet
// layer, centred at the origin.
struct World : bench::BenchEngine {
  BuildSystem* build = nullptr;
  World() {
    RegisterBuildingTemplates(content);
    const UnitIcosphere sphere = UnitIcosphere::Build(5);
    std::vector<Vector3> vertices;
    for (const Vector3& v : sphere.vertices) vertices.push_back(v * kRadius);
    std::vector<int> triangles;
    for (const auto& f : sphere.faces)
      for (uint32_t i : f) triangles.push_back(static_cast<int>(i));
    GameObject* planet = GameObject::Create("Planet");
    planet->layer = Layers::kPlanet;
    planet->AddComponent<MeshCollider>()->sharedMesh =
        std::make_shared<CollisionMesh>(std::move(vertices), std::move(triangles));
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>();
    camera->transform().SetPositionAndRotation({0, kRadius + 13, -8},
                                               Quat::LookRotation({0, -13, 8}, {0, 0, 1}));
    GameObject* go = GameObject::Create("BuildSystem", nullptr, false);
    build = go->AddComponent<BuildSystem>();
    for (const BuildingDef& def : content.Buildings())
      build->buildObjects.push_back(Templates::Get(BuildingTemplateName(def)));
    build->buildLayer = Layers::Mask(Layers::kPlanet);
    go->SetActive(true);
  }

  // A point of the 20 x 20 patch around the top of the planet, on its surface.
  static Vector3 Surface(float x, float z) {
    return glm::normalize(Vector3(x, kRadius, z)) * kRadius;
  }
  // The save record of a building standing at a surface point.
  static BuildingSaveData Record(const std::string& id, const Vector3& at, int energy) {
    BuildingSaveData r;
    r.id = id;
    r.SavePosition(at);
    r.SaveRotation(BuildSystem::SurfaceRotation(glm::normalize(at), {90, 0, 0}));
    r.Extras = energy >= 0 ? "{\"energy\":" + std::to_string(energy) + "}" : "";
    return r;
  }
  // 300 powered buildings on a 20 x 15 grid over the 20 x 20 patch: rows of panels,
  // batteries and mechanisms in turn.
  static std::vector<BuildingSaveData> Camp(const char* mechanism = "Workbench") {
    const char* kinds[] = {"SolarPanel", "Battery", mechanism};
    std::vector<BuildingSaveData> camp;
    for (int row = 0; row < 15; ++row)
      for (int col = 0; col < 20; ++col)
        camp.push_back(
            Record(kinds[row % 3], Surface(-10 + col * (20.0f / 19), -10 + row * (20.0f / 14)), 3));
    return camp;
  }
  // What the save game does with each record.
  void Restore(const std::vector<BuildingSaveData>& records) {
    for (const BuildingSaveData& r : records) {
      BuildingBase* b = build->InstantiateSaved(r.id, r.GetPosition(), r.GetRotation());
      if (!b) continue;
      b->InitializeBuilding();
      b->LoadExtraData(r.Extras);
    }
  }
  static void Clear() {
    for (ISavableBuilding* b : std::vector<ISavableBuilding*>(SaveSystem::buildings))
      if (auto* building = dynamic_cast<BuildingBase*>(b)) building->Demolish();
    FrameLoop::RunFrame(1.0 / 60.0);
  }
};

int LiveWireLines() {
  int n = 0;
  for (LineRenderer* line : FindObjectsOfType<LineRenderer>())
    if (line->gameObject().name == "Wire") ++n;
  return n;
}
int Wires() {
  int n = 0;
  for (const ElectricityBase* e : ElectricityBase::Live()) n += static_cast<int>(e->wires.size());
  return n;
}

// The mechanisms are workbenches; the drills' camp (range 1) adds each drill's survey of
// the deposits around it.
void BM_RestoreCamp300(benchmark::State& state) {
  World world;
  const std::vector<BuildingSaveData> camp = World::Camp(state.range(0) ? "Drill" : "Workbench");
  int wires = 0, lines = 0;
  for (auto _ : state) {
    world.Restore(camp);
    FrameLoop::RunFrame(1.0 / 60.0);
    state.PauseTiming();
    wires = Wires();
    lines = LiveWireLines();
    World::Clear();
    state.ResumeTiming();
  }
  if (wires != lines) state.SkipWithError("live wire lines differ from the wires");
  state.counters["wires"] = wires;
  state.counters["lines"] = lines;
}
BENCHMARK(BM_RestoreCamp300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FrameOfCamp300(benchmark::State& state) {
  World world;
  world.Restore(World::Camp());
  for (int i = 0; i < 3; ++i) FrameLoop::RunFrame(1.0 / 60.0);
  for (auto _ : state) FrameLoop::RunFrame(1.0 / 60.0);
  state.counters["buildings"] = static_cast<double>(ElectricityBase::Live().size());
}
BENCHMARK(BM_FrameOfCamp300)->Unit(benchmark::kMicrosecond);

// The buildings' own part of that frame: every building's and panel's per-frame code, without
// the engine's walk over every object (some 11,000 here, 8,000 of them wire lines).
void BM_BuildingScripts300(benchmark::State& state) {
  World world;
  world.Restore(World::Camp());
  for (int i = 0; i < 3; ++i) FrameLoop::RunFrame(1.0 / 60.0);
  std::vector<Component*> scripts;
  for (ElectricityBase* e : ElectricityBase::Live()) scripts.push_back(e);
  for (SolarPanel* p : FindObjectsOfType<SolarPanel>()) scripts.push_back(p);
  for (auto _ : state)
    for (Component* c : scripts) c->Update();
  state.counters["components"] = static_cast<double>(scripts.size());
  state.counters["objects"] = static_cast<double>(SceneObjects::All().size());
}
BENCHMARK(BM_BuildingScripts300)->Unit(benchmark::kMicrosecond);

// The same frame with no building: what the engine's frame costs by itself.
void BM_FrameEmpty(benchmark::State& state) {
  World world;
  for (auto _ : state) FrameLoop::RunFrame(1.0 / 60.0);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

// 500 buildings: the camp and 200 more of the unpowered and station kinds beside it.
std::vector<BuildingSaveData> Save500() {
  std::vector<BuildingSaveData> records = World::Camp();
  static const char* kinds[] = {"Workbench", "Beacon", "Assembler", "Smelter"};
  for (int i = 0; i < 200; ++i)
    records.push_back(World::Record(
        kinds[i % 4], World::Surface(-10 + (i % 20), 12 + (i / 20) * 1.5f), i % 4 == 1 ? -1 : 0));
  return records;
}

void BM_SaveText500(benchmark::State& state) {
  World world;
  world.Restore(Save500());
  FrameLoop::RunFrame(1.0 / 60.0);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = SaveSystem::BuildSaveText();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["buildings"] = static_cast<double>(SaveSystem::buildings.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText500)->Unit(benchmark::kMillisecond);

void BM_SaveWrite500(benchmark::State& state) {
  World world;
  world.Restore(Save500());
  const std::string text = SaveSystem::BuildSaveText();
  const auto folder =
      std::filesystem::temp_directory_path() / ("starvane-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "worlddata.txt";
  for (auto _ : state)
    if (!WorldDataFile::Write(file, text).ok) state.SkipWithError("write failed");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWrite500)->Unit(benchmark::kMillisecond);

void BM_Load500(benchmark::State& state) {
  World world;
  world.Restore(Save500());
  const std::string text = SaveSystem::BuildSaveText();
  World::Clear();
  for (auto _ : state) {
    Json raw;
    SaveData data = SaveData::GetNewData();
    if (!json::TryParse(text, raw) || !json::Read(raw, data)) state.SkipWithError("unreadable");
    world.Restore(data.buildingsData);
    FrameLoop::RunFrame(1.0 / 60.0);
    state.PauseTiming();
    if (SaveSystem::buildings.size() != 500) state.SkipWithError("not every building came back");
    World::Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Load500)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlacementTap(benchmark::State& state) {
  World world;
  world.Restore(World::Camp());
  FrameLoop::RunFrame(1.0 / 60.0);
  BuildSystem& build = *world.build;
  build.currentBuildObject = BuildSystem::GetBuildingByName("Battery");
  Camera* camera = Camera::main();
  int i = 0;
  int hits = 0;
  for (auto _ : state) {
    // Taps across the middle of the view, over the camp and beside it.
    const Vector2 pointer{400.0f + (i % 9) * 60.0f, 250.0f + (i % 5) * 40.0f};
    ++i;
    const Ray ray = camera->ScreenPointToRay(pointer + Vector2(0, BuildSystem::kPointerLift));
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::kInfinity, build.buildLayer))
      continue;
    ++hits;
    build.PlacePreview(hit.point, hit.normal);
  }
  state.counters["hit share"] = static_cast<double>(hits) / std::max(1, i);
}
BENCHMARK(BM_PlacementTap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv

BENCHMARK_MAIN();
