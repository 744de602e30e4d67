#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace sv {

class Component;

// What a timed routine can wait for. Routines are C++20 coroutines returning `Routine`:
//
//   Routine Blink() {
//     while (true) { Toggle(); co_await Seconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first wait when started.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
  float seconds;
};  // game time: stops while the time scale is 0
struct RealSeconds {
  float seconds;
};
struct Until {
  std::function<bool()> condition;
};  // checked once a frame

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> parent;  // the routine awaiting this one, if nested
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it to its end inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

// Identifies a started routine; stopping an ended one is harmless.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
  bool IsRunning() const;
};

// Runs every started routine at its phase of the frame. Owned by the frame loop.
class Routines {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAllOf(const Component* owner);
  static bool IsRunning(RoutineHandle handle);
  static size_t Count();

  // Named delayed calls (game time). A repeat rate of 0 calls once.
  static void Invoke(Component* owner, const std::string& name, float delay,
                     std::function<void()> fn, float repeatRate = 0.0f);
  static void CancelInvoke(const Component* owner, const std::string& name);
  static void CancelAllInvokes(const Component* owner);
  static bool IsInvoking(const Component* owner, const std::string& name);

  // Frame loop side.
  static void RunFramePhase();  // after Update
  static void RunEndOfFramePhase();
  static void Clear();

  // Awaitable side.
  static void WaitNextFrame(std::coroutine_handle<> h);
  static void WaitEndOfFrame(std::coroutine_handle<> h);
  static void WaitGameTime(std::coroutine_handle<> h, float seconds);
  static void WaitRealTime(std::coroutine_handle<> h, float seconds);
  static void WaitUntil(std::coroutine_handle<> h, std::function<bool()> condition);
  static void SetLeaf(std::coroutine_handle<> h);
};

// Awaiter glue: the wait kinds are plain structs, so routines read naturally.
inline auto operator co_await(NextFrame) noexcept {
  struct A {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { Routines::WaitNextFrame(h); }
    void await_resume() noexcept {}
  };
  return A{};
}
inline auto operator co_await(EndOfFrame) noexcept {
  struct A {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { Routines::WaitEndOfFrame(h); }
    void await_resume() noexcept {}
  };
  return A{};
}
inline auto operator co_await(Seconds s) noexcept {
  struct A {
    float t;
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { Routines::WaitGameTime(h, t); }
    void await_resume() noexcept {}
  };
  return A{s.seconds};
}
inline auto operator co_await(RealSeconds s) noexcept {
  struct A {
    float t;
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { Routines::WaitRealTime(h, t); }
    void await_resume() noexcept {}
  };
  return A{s.seconds};
}
inline auto operator co_await(Until u) noexcept {
  struct A {
    std::function<bool()> c;
    bool await_ready() { return c && c(); }
    void await_suspend(std::coroutine_handle<> h) { Routines::WaitUntil(h, std::move(c)); }
    void await_resume() noexcept {}
  };
  return A{std::move(u.condition)};
}

}  // namespace sv
