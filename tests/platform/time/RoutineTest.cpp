/*
 * Checks when coroutines started on a component run, wait and end. Host provides routines that
 * leave marks in its fields or in the shared trace; a test starts one, steps the engine with
 * RunFrames and compares the marks. A started routine runs at once up to its first wait, and the
 * kind of wait then decides when it goes on. The trace outlives a single test, so it is cleared
 * before each use.
 */
#include "platform/time/Routine.h"

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

std::vector<std::string> trace;

class Host : public Component {
 public:
  int ticks = 0;
  bool finished = false;
  bool tracePhases = false;

  // The tick comes before the wait, so n ticks need n - 1 frames after the start, and finishing
  // takes one more.
  Routine CountFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++ticks;
      co_await NextFrame{};
    }
    finished = true;
  }
  Routine WaitGame(float s) {
    co_await Seconds{s};
    finished = true;
  }
  Routine WaitReal(float s) {
    co_await RealSeconds{s};
    finished = true;
  }
  Routine Inner() {
    trace.push_back("inner.begin");
    co_await NextFrame{};
    trace.push_back("inner.end");
  }
  Routine Outer() {
    trace.push_back("outer.begin");
    // Awaiting a routine holds this one until the inner one has ended, including the inner one's
    // own waits.
    co_await Inner();
    trace.push_back("outer.after");
    co_await Inner();
    trace.push_back("outer.end");
  }
  Routine StopsItself() {
    trace.push_back("before");
    gameObject().SetActive(false);  // kills this very routine once it suspends
    co_await NextFrame{};
    trace.push_back("never");
  }
  // The condition reads the flag again on later frames, so the flag must outlive the routine.
  Routine WaitFlag(bool* flag) {
    co_await Until{[flag] { return *flag; }};
    finished = true;
  }
  void Update() override {
    if (tracePhases) trace.push_back("Update");
  }
  void LateUpdate() override {
    if (tracePhases) trace.push_back("LateUpdate");
  }
  // Has no end of its own and runs until it is stopped from outside. It waits first, so starting
  // it leaves no mark.
  Routine Phases() {
    while (true) {
      co_await NextFrame{};
      trace.push_back("routine");
      co_await EndOfFrame{};
      trace.push_back("endOfFrame");
    }
  }
};

class RoutineTest : public EngineTest {
 protected:
  Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, RunsToFirstWaitThenOncePerFrame) {
  Host* h = MakeHost();
  auto handle = h->StartCoroutine(h->CountFrames(3));
  EXPECT_EQ(h->ticks, 1);  // started synchronously
  EXPECT_TRUE(handle.IsRunning());
  RunFrames(1);
  EXPECT_EQ(h->ticks, 2);
  // The third tick comes in the second frame, and the loop ends in the third.
  RunFrames(2);
  EXPECT_TRUE(h->finished);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, GameSecondsStopWithTheClockRealSecondsDoNot) {
  Host* a = MakeHost();
  Host* b = MakeHost();
  a->StartCoroutine(a->WaitGame(1.0f));
  b->StartCoroutine(b->WaitReal(1.0f));
  // Both waits are already running when the clock stops, so the new time scale has to affect a
  // wait in progress.
  Time::SetTimeScale(0.0f);
  RunFrames(70);  // 1.17 s of real time, none of game time
  EXPECT_FALSE(a->finished);
  EXPECT_TRUE(b->finished);
  Time::SetTimeScale(2.0f);
  RunFrames(29);  // 0.97 s of game time
  EXPECT_FALSE(a->finished);
  // 31 frames at double speed make 31 x 2/60 = 1.03 s of game time, just past the one second asked
  // for.
  RunFrames(2);
  EXPECT_TRUE(a->finished);
}

TEST_F(RoutineTest, StopHandleAndDeactivationAndDestructionEndRoutines) {
  Host* h = MakeHost();
  auto handle = h->StartCoroutine(h->CountFrames(100));
  h->StopCoroutine(handle);
  RunFrames(3);
  // The one tick is from the start itself; the stopped routine never got a frame.
  EXPECT_EQ(h->ticks, 1);

  h->StartCoroutine(h->CountFrames(100));
  // Deactivation ends the routine for good and reactivation does not resume it. Its starting tick
  // is the only one added: 1 + 1 = 2.
  h->gameObject().SetActive(false);
  h->gameObject().SetActive(true);
  RunFrames(3);
  EXPECT_EQ(h->ticks, 2);
  h->StartCoroutine(h->CountFrames(1));

  Host* g = MakeHost();
  g->StartCoroutine(g->CountFrames(100));
  EXPECT_EQ(Routines::Count(), 2u);  // h's last one-frame routine is still waiting
  Destroy(&g->gameObject());
  // h's routine finishes in these frames, and g's goes with its object.
  RunFrames(2);
  EXPECT_EQ(Routines::Count(), 0u);

  trace.clear();
  Host* s = MakeHost();
  s->StartCoroutine(s->StopsItself());
  RunFrames(2);
  // Deactivating its own object does not cut the routine off in the middle of a step; it ends at
  // the next wait, so "never" is not reached.
  EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
  EXPECT_EQ(Routines::Count(), 0u);
  // An inactive object cannot start routines.
  EXPECT_FALSE(s->StartCoroutine(s->CountFrames(1)));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  trace.clear();
  Host* h = MakeHost();
  h->StartCoroutine(h->Outer());
  // The start alone runs through both routines, down to the wait inside the inner one.
  EXPECT_EQ(trace, (std::vector<std::string>{"outer.begin", "inner.begin"}));
  RunFrames(1);
  // A single frame ends the first inner routine, continues the outer one and begins the second
  // inner one; no frame is lost in the handover.
  EXPECT_EQ(trace.back(), "inner.begin");
  EXPECT_EQ(trace[2], "inner.end");
  EXPECT_EQ(trace[3], "outer.after");
  RunFrames(1);
  EXPECT_EQ(trace.back(), "outer.end");
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, WaitsSitInTheirPhasesOfTheFrame) {
  Host* h = MakeHost();
  h->tracePhases = true;
  h->StartCoroutine(h->Phases());
  FrameLoop::inputPhase.Subscribe([] { trace.push_back("input"); });
  FrameLoop::physicsPhase.Subscribe([] { trace.push_back("physics"); });
  FrameLoop::renderPhase.Subscribe([] { trace.push_back("render"); });
  trace.clear();
  RunFrames(1);
  // A routine waiting for the next frame goes on between Update and LateUpdate, so it sees what
  // Update did in this frame and LateUpdate sees what the routine did. EndOfFrame comes after
  // rendering.
  EXPECT_EQ(trace, (std::vector<std::string>{"input", "Update", "routine", "LateUpdate", "physics",
                                             "render", "endOfFrame"}));
}

TEST_F(RoutineTest, UntilAndNamedDelayedCalls) {
  Host* h = MakeHost();
  bool flag = false;
  h->StartCoroutine(h->WaitFlag(&flag));
  RunFrames(5);
  EXPECT_FALSE(h->finished);
  flag = true;
  RunFrames(1);
  EXPECT_TRUE(h->finished);

  int calls = 0;
  h->Invoke("Ping", 0.5f, [&] { ++calls; });
  EXPECT_TRUE(h->IsInvoking("Ping"));
  // 29 frames are 0.48 s, just short of the delay; two more make 0.52 s.
  RunFrames(29);
  EXPECT_EQ(calls, 0);
  RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(h->IsInvoking("Ping"));
  h->Invoke("Ping", 0.1f, [&] { ++calls; });
  h->CancelInvoke("Ping");
  // 0.1 s is about 6 frames, so a call that had not been cancelled would have come well within 20.
  RunFrames(20);
  EXPECT_EQ(calls, 1);
  h->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++calls; });
  RunFrames(60);  // one second: calls at 0, .25, .5, .75 and maybe 1.0
  // calls was already 1, so four or five repeats give 5 or 6. Whether the repeat at 1.0 s still
  // falls in the last frame depends on float rounding.
  EXPECT_GE(calls, 5);
  EXPECT_LE(calls, 6);
}

}  // namespace
}  // namespace sv
