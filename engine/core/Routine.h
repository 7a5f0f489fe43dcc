#pragma once

#include <functional>

#include "engine/core/Coroutine.h"

namespace engine {

// A timed routine: a coroutine started with Behaviour::StartCoroutine. Awaiting another
// Routine runs it at once and resumes the caller when it ends.
class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    coro::coroutine_handle<> continuation;
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine transfers control into it; it hands control back when it ends.
  bool await_ready() const noexcept { return done(); }
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> caller) noexcept {
    handle_.promise().continuation = caller;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_ = nullptr;
};

// Each wait below resumes no earlier than the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Game time: stands still while the time scale is 0.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Resumes inside the next physics step, after the FixedUpdates.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
