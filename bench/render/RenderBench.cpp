// CPU side of a frame: culling and pass building, particle simulation, line ribbons, mesh
// normals. The GPU side is measured by `starvane --bench-frames`.
#include <benchmark/benchmark.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "scenes/ShowcaseScene.h"

namespace sv {
namespace {

// Times whole calls of RenderFrame over n objects that share one mesh and one material, so the
// cost grows with the object count and not with the variety of assets.
void BM_CullAndBuildPasses(benchmark::State& state) {
  Log::SetEcho(false);
  FrameLoop::Reset();
  Graphics::Reset();
  Screen::SetSize(1280, 720);
  auto mesh = BuildShowcasePlanetMesh(1, 1.0f);
  auto mat = Material::Create(ShaderKind::Lit);
  GameObject::Create("cam")->AddComponent<Camera>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("thing");
    // A ring around the camera: about a third of them in view.
    float a = i * 0.618f * 6.2831f;
    // Steps of 0.618 of a turn spread the objects evenly round the ring for any n, and i % 7 gives
    // heights from -3 to 3.
    go->transform().SetPosition({std::cos(a) * 50, (i % 7) - 3.0f, std::sin(a) * 50});
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  }
  for (auto _ : state) Graphics::RenderFrame();
  // Taken from the last frame rendered.
  state.counters["drawn"] = Graphics::stats().drawn;
  state.SetItemsProcessed(state.iterations() * n);
  FrameLoop::Reset();
}
BENCHMARK(BM_CullAndBuildPasses)->Arg(1000)->Arg(10000);

void BM_ParticleSimulation(benchmark::State& state) {
  FrameLoop::Reset();
  GameObject* go = GameObject::Create("ps", nullptr, false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  // Well above the largest argument of 10,000, so Emit is not cut short.
  ps->main.maxParticles = 100000;
  // At 1/60 s a step, particles would need 60 million steps to expire, so the number simulated
  // stays constant through the run.
  ps->main.startLifetime = 1e6f;
  ParticleForceField* field = GameObject::Create("field")->AddComponent<ParticleForceField>();
  field->killRadius = 0.0f;
  ps->SetForceField(field);
  go->SetActive(true);
  ps->Emit(static_cast<int>(state.range(0)));
  for (auto _ : state) ps->Simulate(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  FrameLoop::Reset();
}
BENCHMARK(BM_ParticleSimulation)->Arg(1000)->Arg(10000);

void BM_LineRibbon(benchmark::State& state) {
  FrameLoop::Reset();
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  std::vector<Vector3> pts;
  // A sine wave with points 0.1 apart in x, at z = 10, in front of the view built below, which
  // looks along +z.
  for (int i = 0; i < state.range(0); ++i) pts.push_back({i * 0.1f, std::sin(i * 0.1f), 10});
  line->SetPositions(pts);
  CameraView view{cam, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (auto _ : state) {
    // A fresh pass each time keeps the ribbon's geometry from piling up over the iterations.
    CameraPass pass;
    line->Collect(view, pass);
    benchmark::DoNotOptimize(pass.dynamic.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  FrameLoop::Reset();
}
BENCHMARK(BM_LineRibbon)->Arg(100)->Arg(2000);

// Recalculates the normals of the same mesh again and again; the positions do not change, so each
// iteration does equal work. The rate is in triangles per second.
void BM_PlanetMeshNormals(benchmark::State& state) {
  auto mesh = BuildShowcasePlanetMesh(5, 20.0f);
  for (auto _ : state) mesh->RecalculateNormals();
  state.SetItemsProcessed(state.iterations() * mesh->triangleCount());
}
BENCHMARK(BM_PlanetMeshNormals);

}  // namespace
}  // namespace sv

BENCHMARK_MAIN();
