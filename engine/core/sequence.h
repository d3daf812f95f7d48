// Timed sequences: C++20 coroutines owned by a component and resumed by the scene after Update.
//   Sequence Blink() { co_await Wait(0.3f); ... }   StartSequence(Blink());
#pragma once
#include <exception>
#include <utility>

#include "engine/core/coroutine.h"

namespace eng {

class Sequence {
 public:
  struct promise_type {
    float waitSeconds = 0.0f;
    Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to its runner.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

// Suspends the sequence until `seconds` of game time have passed (at least until the next frame).
struct Wait {
  float seconds = 0.0f;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
  void await_resume() const noexcept {}
};

// Suspends the sequence until the next frame.
inline Wait NextFrame() { return Wait(0.0f); }

}  // namespace eng
