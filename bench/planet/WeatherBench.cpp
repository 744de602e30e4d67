// The cost of rain per frame: a weather planet's rain at its content rate (2000 a second,
// some 900 streaks alive), simulated and collected for the screen camera.
#include <benchmark/benchmark.h>

#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"

namespace sv {
namespace {

void BM_RainFrame(benchmark::State& state) {
  FrameLoop::Reset();
  GameObject* go = GameObject::Create("Rain");
  go->transform().SetPositionAndRotation({0, 27, 0}, Quat::LookRotation({0, -1, 0}, {1, 0, 0}));
  auto* rain = go->AddComponent<ParticleSystem>();
  rain->main.maxParticles = 4000;
  rain->shape.shape = ParticleShape::Cone;
  rain->shape.angle = 0.0f;
  rain->shape.radius = 14.0f;
  rain->main.startSpeed = 16.0f;
  rain->main.startLifetime = 0.45f;
  rain->main.startSize = 0.12f;
  rain->stretch.enabled = true;
  rain->stretch.lengthScale = 10.0f;
  rain->emission.rateOverTime = 2000.0f;
  rain->Play();
  for (int i = 0; i < 60; ++i) rain->Simulate(1.0f / 60.0f);  // to its steady count
  const CameraView view{nullptr, {0, 30, -60}, {1, 0, 0}, {0, 0.9f, 0.44f}, {0, -0.44f, 0.9f}};
  for (auto _ : state) {
    rain->Simulate(1.0f / 60.0f);
    CameraPass pass;
    rain->Collect(view, pass);
    benchmark::DoNotOptimize(pass.dynamic.data());
  }
  state.counters["particles"] = rain->particleCount();
  FrameLoop::Reset();
}
BENCHMARK(BM_RainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv
