// Ray casts against a planet-sized mesh collider (a level-5 icosphere, 20,480 triangles),
// as every tap and placement does, and a sphere overlap among scattered small colliders.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/log/Log.h"
#include "platform/nav/TestIcosphere.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

namespace sv {
namespace {

constexpr float kRadius = 20;

void EnsurePlanet() {
  static bool made = [] {
    test::FlatMesh m = test::Icosphere(5);
    GameObject* go = GameObject::Create("planet", nullptr, false);
    go->layer = Layers::kPlanet;
    go->transform().SetLocalScale({kRadius, kRadius, kRadius});
    auto* mc = go->AddComponent<MeshCollider>();
    mc->sharedMesh = std::make_shared<CollisionMesh>(m.vertices, m.triangles);
    go->SetActive(true);
    return true;
  }();
  (void)made;
}

// Scattered small things on the surface, as buildings and ores are: every query first brings
// the poses of what it could meet up to date, so these cost something even when missed.
void EnsureThings() {
  EnsurePlanet();
  static bool made = [] {
    RandomGenerator rng(5);
    for (int i = 0; i < 200; ++i) {
      GameObject* thing = GameObject::Create("thing", nullptr, false);
      thing->transform().SetPosition(rng.OnUnitSphere() * (kRadius + 0.5f));
      thing->AddComponent<SphereCollider>()->radius = 0.5f;
      thing->SetActive(true);
    }
    return true;
  }();
  (void)made;
}

void RaycastPlanet(benchmark::State& state, int mask) {
  RandomGenerator rng(9);
  // From the camera's distance toward points near the planet, as taps are.
  std::vector<std::pair<Vector3, Vector3>> rays(1024);
  for (auto& r : rays) {
    r.first = rng.OnUnitSphere() * (kRadius + 40);
    r.second = glm::normalize(rng.OnUnitSphere() * (kRadius * 0.7f) - r.first);
  }
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const auto& r = rays[i++ & 1023];
    hits += Physics::Raycast(r.first, r.second, hit, 100, mask);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}

void BM_RaycastPlanet(benchmark::State& state) {
  EnsurePlanet();
  RaycastPlanet(state, Layers::Mask(Layers::kPlanet));
}
BENCHMARK(BM_RaycastPlanet)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// With 200 more colliders on the mask (a tap ray that could hit buildings and ores).
void BM_RaycastPlanetAmong200(benchmark::State& state) {
  EnsureThings();
  RaycastPlanet(state, Layers::kAll);
}
BENCHMARK(BM_RaycastPlanetAmong200)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OverlapSphere(benchmark::State& state) {
  EnsureThings();
  RandomGenerator rng(10);
  std::vector<Vector3> centres(1024);
  for (auto& c : centres) c = rng.OnUnitSphere() * kRadius;
  size_t i = 0;
  for (auto _ : state) {
    auto found = Physics::OverlapSphere(centres[i++ & 1023], 3, ~Layers::Mask(Layers::kPlanet));
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sv

int main(int argc, char** argv) {
  sv::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
