// The cost of rain per frame: a weather planet's rain at its content rate (1300 a second,
// some 600 streaks alive), simulated and collected for the screen camera.
#include <benchmark/benchmark.h>

#include "planet/RainOverCamera.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"

namespace sv {
namespace {

void BM_RainFrame(benchmark::State& state) {
  FrameLoop::Reset();
  GameObject* planet = GameObject::Create("Planet");
  planet->transform().SetLocalScale(Vector3(22));
  ParticleSystem* rain = RainOverCamera::Build(*planet, 1300.0f, 1.22f);
  // Where the follower puts it under the planet camera: over the top, 14 units across.
  rain->transform().SetPositionAndRotation({0, 27, 0}, Quat::LookRotation({0, -1, 0}, {1, 0, 0}));
  rain->shape.radius = 14.0f;
  rain->Play();
  for (int i = 0; i < 60; ++i) rain->Simulate(1.0f / 60.0f);  // to its steady count
  const CameraView view{nullptr, {0, 35, -8}, {1, 0, 0}, {0, 0.24f, 0.97f}, {0, -0.97f, 0.24f}};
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
