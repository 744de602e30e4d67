#include <benchmark/benchmark.h>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Routine.h"

namespace sv {
namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  Routine Loop() {
    while (true) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

// 10,000 live routines advancing one frame each: the cost the scheduler adds to a frame.
void BM_RoutinesAdvanceOneFrame(benchmark::State& state) {
  Log::SetEcho(false);
  FrameLoop::Reset();
  const int count = static_cast<int>(state.range(0));
  GameObject* go = GameObject::Create("tickers");
  for (int i = 0; i < count / 100; ++i) {
    auto* t = go->AddComponent<Ticker>();
    for (int j = 0; j < 100; ++j) t->StartCoroutine(t->Loop());
  }
  // Each pass is one frame: every routine resumes once in the routine phase.
  for (auto _ : state) FrameLoop::RunFrame(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(Routines::Count());
  FrameLoop::Reset();
}
BENCHMARK(BM_RoutinesAdvanceOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Powered buildings wait on their timers (a source's seconds per unit, a drill's 2 s retry
// and its mining time): 1,000 routines waiting on the game clock, staggered so that a few
// wake in any frame, as a large base does.
class Waiter : public Component {
 public:
  Routine Loop(float seconds) {
    while (true) co_await Seconds{seconds};
  }
};
void BM_WaitingRoutinesOneFrame(benchmark::State& state) {
  Log::SetEcho(false);
  FrameLoop::Reset();
  const int count = static_cast<int>(state.range(0));
  GameObject* go = GameObject::Create("waiters");
  for (int i = 0; i < count; ++i) {
    auto* w = go->AddComponent<Waiter>();
    w->StartCoroutine(w->Loop(2.0f + 0.013f * static_cast<float>(i % 200)));
  }
  FrameLoop::RunFrame(1.0 / 60.0);
  for (auto _ : state) FrameLoop::RunFrame(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(Routines::Count());
  FrameLoop::Reset();
}
BENCHMARK(BM_WaitingRoutinesOneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole frame of an object-heavy scene with no routines: the Update walk itself.
void BM_FrameWith10kComponents(benchmark::State& state) {
  Log::SetEcho(false);
  FrameLoop::Reset();
  for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Ticker>();
  for (auto _ : state) FrameLoop::RunFrame(1.0 / 60.0);
  FrameLoop::Reset();
}
BENCHMARK(BM_FrameWith10kComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv

BENCHMARK_MAIN();
