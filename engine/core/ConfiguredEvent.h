#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// A listener wired in scene data: a call bound to its target and fixed argument.
struct WiredListener {
  std::function<void()> call;
  std::string description;  // "object/Component.Method(argument)", for error messages
};

// What scene data needs of any configured event, whatever its arguments.
class ConfiguredEventBase {
 public:
  virtual ~ConfiguredEventBase() = default;
  void AddWiredListener(WiredListener listener) { wired_.push_back(std::move(listener)); }
  const std::vector<WiredListener>& wiredListeners() const { return wired_; }
  void ClearWiredListeners() { wired_.clear(); }

 protected:
  void InvokeWired() const {
    auto snapshot = wired_;
    for (auto& l : snapshot) l.call();
  }
  std::vector<WiredListener> wired_;
};

// An event whose listeners are wired in scene data and/or added by code. Wired listeners
// run first, then code listeners, each in the order they were added.
template <class... Args>
class ConfiguredEvent : public ConfiguredEventBase {
 public:
  template <class F>
  EventToken AddListener(F&& callable) {
    return code_.Subscribe(std::forward<F>(callable));
  }
  template <class T>
  void AddListener(T* owner, void (T::*method)(Args...)) {
    code_.Subscribe(owner, method);
  }
  void RemoveListener(EventToken token) { code_.Unsubscribe(token); }
  template <class T>
  void RemoveListener(T* owner, void (T::*method)(Args...)) {
    code_.Unsubscribe(owner, method);
  }
  // Removes the listeners added by code; the wired ones stay.
  void RemoveAllListeners() { code_.Clear(); }

  void Invoke(Args... args) {
    InvokeWired();
    code_.Invoke(args...);
  }

  size_t codeListenerCount() const { return code_.Count(); }

 private:
  Event<Args...> code_;
};

}  // namespace engine
