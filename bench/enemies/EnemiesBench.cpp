// What the enemies ask of the engine each frame, over 600 frames: five path agents on a
// level-5 planet graph (20,480 triangles) that pick new destinations every few seconds, one
// of them chasing a moving target, and one agent sent to a place it cannot reach; then 32
// moving worm-part triggers over a 20,480-triangle planet collider among 200 static
// colliders. Counters: the 99th percentile and the worst frame, in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "TestIcosphere.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGraphs.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"

namespace sv {
namespace {

constexpr float kRadius = 20;
constexpr int kFrames = 600;
// As the red sphere's template sets it: a long search goes on over the next frames.
constexpr int kEnemySearchBudget = 1500;
using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void Report(benchmark::State& state, std::vector<double>& frames) {
  std::sort(frames.begin(), frames.end());
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["max_ms"] = frames.back();
}

// Graph 0: the planet, and an island (a small sphere far off) that no path reaches.
void EnsureGraph() {
  static bool made = [] {
    test::FlatMesh planet = test::Icosphere(5);
    for (Vector3& v : planet.vertices) v *= kRadius;
    test::FlatMesh island = test::Icosphere(2);
    const int base = static_cast<int>(planet.vertices.size());
    for (Vector3 v : island.vertices) planet.vertices.push_back(v * 4.0f + Vector3(200, 0, 0));
    for (int i : island.triangles) planet.triangles.push_back(base + i);
    NavGraph& g = NavGraphs::Get(0);
    g.SetSourceMesh(planet.vertices, planet.triangles);
    g.Scan();
    return true;
  }();
  (void)made;
}

NavAgent* Agent(const Vector3& at) {
  GameObject* go = GameObject::Create("agent", nullptr, false);
  go->transform().SetPosition(at);
  auto* agent = go->AddComponent<NavAgent>();
  agent->speed = 2.5f;
  agent->updateRotation = false;
  agent->searchBudget = kEnemySearchBudget;
  go->SetActive(true);
  return agent;
}

void BM_FiveAgentsRetargeting(benchmark::State& state) {
  EnsureGraph();
  for (auto _ : state) {
    state.PauseTiming();
    FrameLoop::Reset();
    RandomGenerator rng(17);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 5; ++i) agents.push_back(Agent(rng.OnUnitSphere() * kRadius));
    GameObject* prey = GameObject::Create("prey");
    Vector3 preyDir = Vec3::Normalize(agents[0]->transform().position() + Vector3(3, 0, 0));
    prey->transform().SetPosition(preyDir * kRadius);
    agents[0]->SetTarget(&prey->transform());
    std::vector<double> frames;
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      // The prey walks on; the others pick a new point every 2.5 s, staggered.
      preyDir = Vec3::Normalize(preyDir + Vector3(0.002f, 0.001f, 0));
      prey->transform().SetPosition(preyDir * kRadius);
      for (int i = 1; i < 5; ++i)
        if ((f + 30 * i) % 150 == 0) agents[i]->SetDestination(rng.OnUnitSphere() * kRadius);
      const auto start = Clock::now();
      FrameLoop::RunFrame(1.0 / 60.0);
      frames.push_back(Millis(Clock::now() - start));
    }
    Report(state, frames);
  }
}
BENCHMARK(BM_FiveAgentsRetargeting)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnreachableAndFarTargets(benchmark::State& state) {
  EnsureGraph();
  for (auto _ : state) {
    state.PauseTiming();
    FrameLoop::Reset();
    NavAgent* agent = Agent(Vector3(0, 1, 0) * kRadius);
    std::vector<double> frames;
    int searchFrames = 0;
    state.ResumeTiming();
    agent->SetDestination({200, 4, 0});  // on the island
    for (int f = 0; f < 60 && !agent->pathFailed(); ++f) {
      const auto start = Clock::now();
      FrameLoop::RunFrame(1.0 / 60.0);
      frames.push_back(Millis(Clock::now() - start));
      ++searchFrames;
    }
    state.counters["unreachable_frames"] = searchFrames;
    state.counters["failed"] = agent->pathFailed() ? 1 : 0;
    // The far side of the planet: the longest search there is, spread over frames.
    agent->SetDestination(Vector3(0, -1, 0) * kRadius);
    int farFrames = 0;
    for (int f = 0; f < 120 && (agent->pathPending() || !agent->hasPath() || farFrames == 0); ++f) {
      const auto start = Clock::now();
      FrameLoop::RunFrame(1.0 / 60.0);
      frames.push_back(Millis(Clock::now() - start));
      ++farFrames;
    }
    state.counters["antipode_frames"] = farFrames;
    Report(state, frames);
  }
}
BENCHMARK(BM_UnreachableAndFarTargets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WormPartTriggers(benchmark::State& state) {
  FrameLoop::Reset();
  test::FlatMesh m = test::Icosphere(5);
  GameObject* planet = GameObject::Create("planet", nullptr, false);
  planet->layer = Layers::kPlanet;
  planet->transform().SetLocalScale({kRadius, kRadius, kRadius});
  auto* mc = planet->AddComponent<MeshCollider>();
  mc->sharedMesh = std::make_shared<CollisionMesh>(m.vertices, m.triangles);
  planet->SetActive(true);
  RandomGenerator rng(5);
  for (int i = 0; i < 200; ++i) {
    GameObject* thing = GameObject::Create("thing", nullptr, false);
    thing->layer = 8;
    thing->transform().SetPosition(rng.OnUnitSphere() * (kRadius + 0.5f));
    thing->AddComponent<SphereCollider>()->radius = 0.5f;
    thing->SetActive(true);
  }
  // Four worms of eight parts, diving through the surface along great circles.
  std::vector<Transform*> parts;
  for (int i = 0; i < 32; ++i) {
    GameObject* part = GameObject::Create("part", nullptr, false);
    part->layer = 10;
    auto* volume = part->AddComponent<SphereCollider>();
    volume->radius = 0.55f;
    volume->isTrigger = true;
    volume->triggerLayers = Layers::Mask(11);  // as the worm's: the astronaut's layer only
    part->SetActive(true);
    parts.push_back(&part->transform());
  }
  const Vector3 axes[4] = {{0, 0, 1}, {1, 0, 0}, {0.6f, 0.8f, 0}, {0, 0.6f, 0.8f}};
  float t = 0;
  std::vector<double> frames;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (int i = 0; i < 32; ++i) {
      const int worm = i / 8, k = i % 8;
      const float angle = t * 0.25f + worm - k * 0.05f;
      const Vector3 dir = Quat::AngleAxis(glm::degrees(angle), axes[worm]) *
                          Vec3::Normalize(glm::cross(axes[worm], Vector3(0.3f, 0.5f, 0.7f)));
      parts[i]->SetPosition(dir * (kRadius + 2.0f * std::sin(angle * 3.0f)));
    }
    const auto start = Clock::now();
    Physics::Step();
    frames.push_back(Millis(Clock::now() - start));
  }
  Report(state, frames);
}
BENCHMARK(BM_WormPartTriggers)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
}  // namespace sv

BENCHMARK_MAIN();
