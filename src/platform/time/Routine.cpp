/*
 * Runs coroutines and delayed calls from one shared scheduler state. A started routine runs at
 * once up to its first wait; the wait functions record on its task what it waits for, and the
 * frame or end-of-frame phase resumes the innermost coroutine once that holds. Awaiting another
 * routine moves the task's leaf inward, and the end of that routine moves it back out. Finished or
 * stopped entries stay in the lists as dead until no phase is walking them.
 */
#include "platform/time/Routine.h"

#include <cassert>
#include <exception>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

enum class Wait { None, Frame, EndOfFrame, GameTime, RealTime, Until };

struct Task {
  uint64_t id = 0;
  Component* owner = nullptr;
  // The outermost coroutine, owned by the task; null marks the task as dead.
  Routine::Handle root;
  // The innermost coroutine, the one to resume; it equals root while no nested routine is being
  // awaited.
  std::coroutine_handle<> leaf;
  Wait wait = Wait::None;
  double until = 0.0;
  // The earliest frame in which a phase may resume the task, whatever else it waits for.
  int64_t minFrame = 0;
  std::function<bool()> condition;
  bool running = false;
  bool killed = false;
  bool dead() const { return !root; }
};

struct Invocation {
  Component* owner = nullptr;
  std::string name;
  double due = 0.0;
  // Seconds between repeats; zero or less means a single call.
  float rate = 0.0f;
  std::function<void()> fn;
  bool dead = false;
};

struct SchedulerState {
  std::vector<std::unique_ptr<Task>> tasks;
  std::vector<Invocation> invocations;
  Task* current = nullptr;
  uint64_t nextId = 1;
  bool inEndOfFrame = false;
  // Above zero while a phase or a routine's first run is under way; Compact() then removes
  // nothing, which keeps indexes and Task references valid.
  int phaseDepth = 0;
};

SchedulerState& S() {
  static SchedulerState s;
  return s;
}

void Kill(Task& t) {
  if (!t.root) return;
  Routine::Handle root = t.root;
  // The fields are cleared before the frame is destroyed, so destructors running inside it that
  // call the scheduler find this task already dead. Destroying the root also destroys the Routine
  // objects held in its frame, and with them the nested coroutines.
  t.root = nullptr;
  t.leaf = nullptr;
  t.condition = nullptr;
  root.destroy();
}

void Resume(Task& t) {
  auto& s = S();
  // A running routine may start another, which comes through here again, so the outer task is put
  // back afterwards.
  Task* previous = s.current;
  s.current = &t;
  t.running = true;
  t.wait = Wait::None;
  // Copied because awaiting or finishing a nested routine changes t.leaf while this call is still
  // running.
  std::coroutine_handle<> leaf = t.leaf;
  leaf.resume();
  t.running = false;
  s.current = previous;
  // A coroutine must be suspended before it can be destroyed, so a stop requested during its own
  // run is carried out here.
  if (t.killed || (t.root && t.root.done())) Kill(t);
}

void Compact() {
  auto& s = S();
  if (s.phaseDepth > 0) return;
  std::erase_if(s.tasks, [](const std::unique_ptr<Task>& t) { return t->dead(); });
  std::erase_if(s.invocations, [](const Invocation& i) { return i.dead; });
}

Task* Find(uint64_t id) {
  for (auto& t : S().tasks)
    if (t->id == id && !t->dead()) return t.get();
  return nullptr;
}

Task& Current() {
  Task* t = S().current;
  assert(t && "a routine waited outside the routine scheduler");
  return *t;
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  std::coroutine_handle<> parent = h.promise().parent;
  if (parent) {
    // Hand control straight back to the awaiting routine; it becomes the innermost again.
    if (S().current) S().current->leaf = parent;
    return parent;
  }
  // An outermost routine has no parent; the no-op coroutine returns control to the resume() call
  // in Resume().
  return std::noop_coroutine();
}

// The exception is logged and goes no further, so it does not reach the scheduler or the other
// tasks.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
  // The parent link is what the final awaiter follows back. Returning the nested handle starts it
  // at once, without waiting for a phase.
  handle_.promise().parent = awaiting;
  if (S().current) S().current->leaf = handle_;
  return handle_;
}

bool RoutineHandle::IsRunning() const { return Routines::IsRunning(*this); }

RoutineHandle Routines::Start(Component* owner, Routine routine) {
  auto& s = S();
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto task = std::make_unique<Task>();
  task->id = s.nextId++;
  task->owner = owner;
  task->root = h;
  task->leaf = h;
  Task& t = *task;
  // The list owns tasks by pointer, so `t` stays valid when the vector grows.
  s.tasks.push_back(std::move(task));
  RoutineHandle handle{t.id};
  ++s.phaseDepth;  // keep `t` in place while it first runs
  Resume(t);
  --s.phaseDepth;
  Compact();
  // A routine that ended without waiting is already gone here, and IsRunning() gives false for its
  // handle.
  return handle;
}

void Routines::Stop(RoutineHandle handle) {
  if (Task* t = Find(handle.id)) {
    if (t->running)
      t->killed = true;  // stopping itself: finish once it has suspended
    else
      Kill(*t);
  }
  Compact();
}

void Routines::StopAllOf(const Component* owner) {
  // Routines without an owner are not matched here; Stop() with their handle or Clear() ends them.
  if (!owner) return;
  for (auto& t : S().tasks) {
    if (t->owner != owner || t->dead()) continue;
    if (t->running)
      t->killed = true;
    else
      Kill(*t);
  }
  Compact();
}

bool Routines::IsRunning(RoutineHandle handle) { return Find(handle.id) != nullptr; }

size_t Routines::Count() {
  size_t n = 0;
  for (auto& t : S().tasks)
    if (!t->dead()) ++n;
  return n;
}

// Entries with the same owner and name are all kept, and CancelInvoke() ends them together.
void Routines::Invoke(Component* owner, const std::string& name, float delay,
                      std::function<void()> fn, float repeatRate) {
  Invocation inv;
  inv.owner = owner;
  inv.name = name;
  inv.due = Time::timeAsDouble() + delay;
  inv.rate = repeatRate;
  inv.fn = std::move(fn);
  S().invocations.push_back(std::move(inv));
}

void Routines::CancelInvoke(const Component* owner, const std::string& name) {
  // Entries are only marked, because a delayed call may cancel itself or others while the frame
  // phase is walking this list by index.
  for (auto& i : S().invocations)
    if (i.owner == owner && i.name == name) i.dead = true;
  Compact();
}

void Routines::CancelAllInvokes(const Component* owner) {
  for (auto& i : S().invocations)
    if (i.owner == owner) i.dead = true;
  Compact();
}

bool Routines::IsInvoking(const Component* owner, const std::string& name) {
  for (auto& i : S().invocations)
    if (!i.dead && i.owner == owner && i.name == name) return true;
  return false;
}

void Routines::RunFramePhase() {
  auto& s = S();
  ++s.phaseDepth;
  const int64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  const double realNow = Time::unscaledTimeAsDouble();
  // The count is fixed up front: a routine started during the walk has already had its first run
  // and is next looked at in a later phase. Indexes are used because the vector may grow.
  const size_t n = s.tasks.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = *s.tasks[i];
    if (t.dead() || t.running || frame < t.minFrame) continue;
    bool ready = false;
    switch (t.wait) {
      case Wait::Frame:
        ready = true;
        break;
      case Wait::GameTime:
        ready = now >= t.until;
        break;
      case Wait::RealTime:
        ready = realNow >= t.until;
        break;
      case Wait::Until:
        // An empty condition counts as met.
        ready = !t.condition || t.condition();
        break;
      default:
        break;
    }
    if (ready && !t.dead()) Resume(t);
  }
  const size_t m = s.invocations.size();
  for (size_t i = 0; i < m; ++i) {
    if (s.invocations[i].dead || now < s.invocations[i].due) continue;
    auto fn = s.invocations[i].fn;  // the list may grow while it runs
    // Updated before the call, so the call may cancel its own entry. The next time counts from the
    // old due time, so lateness does not add up: due 1.0 at rate 0.5, run at 1.02, is due again at
    // 1.5. An entry runs at most once per frame and catches up over later frames.
    if (s.invocations[i].rate > 0.0f)
      s.invocations[i].due += s.invocations[i].rate;
    else
      s.invocations[i].dead = true;
    if (fn) fn();
  }
  --s.phaseDepth;
  Compact();
}

void Routines::RunEndOfFramePhase() {
  auto& s = S();
  ++s.phaseDepth;
  s.inEndOfFrame = true;
  const int64_t frame = Time::frameCount();
  const size_t n = s.tasks.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = *s.tasks[i];
    if (t.dead() || t.running || t.wait != Wait::EndOfFrame || frame < t.minFrame) continue;
    Resume(t);
  }
  s.inEndOfFrame = false;
  --s.phaseDepth;
  Compact();
}

// nextId keeps counting, so a handle from before does not match a routine started afterwards.
void Routines::Clear() {
  auto& s = S();
  for (auto& t : s.tasks) Kill(*t);
  s.tasks.clear();
  s.invocations.clear();
}

void Routines::WaitNextFrame(std::coroutine_handle<> h) {
  Task& t = Current();
  t.leaf = h;
  t.wait = Wait::Frame;
  // A wait begun during Update in frame 10 ends in frame 11 at the earliest, although the routine
  // phase of frame 10 is still to come.
  t.minFrame = Time::frameCount() + 1;
}

void Routines::WaitEndOfFrame(std::coroutine_handle<> h) {
  Task& t = Current();
  t.leaf = h;
  t.wait = Wait::EndOfFrame;
  // Asked for before the end-of-frame phase of frame 10, the wait ends in that phase; asked for
  // inside it, in frame 11.
  t.minFrame = Time::frameCount() + (S().inEndOfFrame ? 1 : 0);
}

void Routines::WaitGameTime(std::coroutine_handle<> h, float seconds) {
  Task& t = Current();
  t.leaf = h;
  t.wait = Wait::GameTime;
  t.until = Time::timeAsDouble() + seconds;
  // Even a wait of zero or negative seconds lasts until the next frame.
  t.minFrame = Time::frameCount() + 1;
}

void Routines::WaitRealTime(std::coroutine_handle<> h, float seconds) {
  Task& t = Current();
  t.leaf = h;
  t.wait = Wait::RealTime;
  t.until = Time::unscaledTimeAsDouble() + seconds;
  t.minFrame = Time::frameCount() + 1;
}

void Routines::WaitUntil(std::coroutine_handle<> h, std::function<bool()> condition) {
  Task& t = Current();
  t.leaf = h;
  t.wait = Wait::Until;
  t.condition = std::move(condition);
  t.minFrame = Time::frameCount() + 1;
}

void Routines::SetLeaf(std::coroutine_handle<> h) {
  if (S().current) S().current->leaf = h;
}

}  // namespace sv
