// Routines: C++20 coroutines that a component starts and that resume in later frames.
//   Routine Fly() { while (...) { step(); co_await NextFrame{}; } }
//   StartRoutine(Fly());
// They end when their component's object is deactivated or destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Routine {
 public:
  enum class Wait { None, Frame, ScaledSeconds, RealSeconds, Until };

  struct promise_type {
    Wait wait = Wait::None;
    float remaining = 0.0f;
    std::function<bool()> until;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a pool of reused memory blocks: routines start in the middle of
    // play, often every few frames, and a steady frame must not allocate.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_{};
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::Frame; }
  void await_resume() const noexcept {}
};

// Scaled seconds: stops while the time scale is zero.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return seconds <= 0.0f; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::ScaledSeconds;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return seconds <= 0.0f; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::RealSeconds;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = Routine::Wait::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

}  // namespace engine
