#pragma once

// The one place that includes the coroutine header, so a toolchain that still ships it
// under <experimental/coroutine> can be mapped here.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

#include <cstdint>

namespace engine {

// Handle to a started routine, returned by StartCoroutine; empty when nothing was started.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(Coroutine, Coroutine) = default;

 private:
  uint64_t id_ = 0;
};

}  // namespace engine
