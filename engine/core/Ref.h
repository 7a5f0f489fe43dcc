#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an engine object: reads as null once its target has been freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  explicit operator bool() const { return life_ && life_->target; }
  T* Get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    assert(*this && "dereferenced a null or destroyed Ref");
    return ptr_;
  }
  T& operator*() const {
    assert(*this && "dereferenced a null or destroyed Ref");
    return *ptr_;
  }

  // Equality follows the engine's notion: two handles to freed objects are both null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Reset(T* target) {
    ptr_ = target;
    life_ = target ? static_cast<const Object*>(target)->Life() : nullptr;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<T*>()(r.Get()); }
};
