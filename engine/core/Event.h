/*
 * Keeps handlers in a shared list that is never edited in place: Modify copies it, changes the
 * copy and swaps that in, so a running Invoke keeps walking the list it started with. A handler is
 * identified either by its token or by owner, type and raw pointer bytes. Entries owned by an
 * engine object also carry its life record, which Invoke tests before the call. Nothing here
 * locks.
 */
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using EventToken = uint64_t;

// A multicast callback list. Invoking runs a snapshot taken when the call starts, so
// handlers added or removed meanwhile take effect from the next call. A handler whose
// owning engine object has been freed is skipped and dropped.
template <class... Args>
class Event {
 public:
  template <class T>
  void Subscribe(T* owner, void (T::*method)(Args...)) {
    Entry e = MakeOwned(owner, method);
    e.call = [owner, method](Args... args) { (owner->*method)(args...); };
    Add(std::move(e));
  }
  template <class T>
  void Unsubscribe(T* owner, void (T::*method)(Args...)) {
    // Builds the same key as Subscribe, without a call. Only the newest match goes, so a handler
    // subscribed twice must be removed twice.
    RemoveLast(MakeOwned(owner, method));
  }
  // A free or static function.
  void Subscribe(void (*function)(Args...)) {
    Entry e = MakeFunction(function);
    e.call = function;
    Add(std::move(e));
  }
  void Unsubscribe(void (*function)(Args...)) { RemoveLast(MakeFunction(function)); }

  // Callables that convert to a plain function pointer, such as captureless lambdas, are excluded
  // here and take the overload without a token.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_convertible_v<F, void (*)(Args...)>>>
  EventToken Subscribe(F&& callable) {
    Entry e;
    // The first token is 1, which leaves 0 to mark entries that have none.
    e.token = ++nextToken_;
    e.call = std::forward<F>(callable);
    EventToken token = e.token;
    Add(std::move(e));
    return token;
  }
  void Unsubscribe(EventToken token) {
    Modify([token](std::vector<Entry>& list) {
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->token == token) {
          list.erase(it);
          return;
        }
      }
    });
  }

  void Invoke(Args... args) {
    std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    if (!snapshot) return;
    bool sawDead = false;
    for (const Entry& e : *snapshot) {
      // Tested just before each call, because an earlier handler in this same run may free a later
      // one's owner.
      if (e.life && !e.life->target) {
        sawDead = true;
        continue;
      }
      e.call(args...);
    }
    if (sawDead) DropDead();
  }
  void operator()(Args... args) { Invoke(args...); }

  void Clear() { entries_.reset(); }
  size_t Count() const { return entries_ ? entries_->size() : 0; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    std::function<void(Args...)> call;
    std::shared_ptr<ObjectLife> life;  // set when the owner is an engine object
    const void* owner = nullptr;
    std::type_index ownerType = typeid(void);
    // Zero-filled, so bytes that a shorter pointer leaves unused still compare equal.
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    EventToken token = 0;
    bool Matches(const Entry& o) const {
      return token == 0 && o.token == 0 && owner == o.owner && ownerType == o.ownerType && method == o.method;
    }
  };

  template <class T, class M>
  static Entry MakeOwned(T* owner, M method) {
    Entry e;
    e.owner = owner;
    e.ownerType = typeid(T);
    static_assert(sizeof(M) <= sizeof(e.method), "member pointer too large");
    std::memcpy(e.method.data(), &method, sizeof(M));
    // Other owners leave life null and are called unchecked, so they must unsubscribe before they
    // are destroyed.
    if constexpr (std::is_base_of_v<Object, T>) e.life = static_cast<const Object*>(owner)->Life();
    return e;
  }
  static Entry MakeFunction(void (*function)(Args...)) {
    Entry e;
    e.ownerType = typeid(void (*)(Args...));
    std::memcpy(e.method.data(), &function, sizeof(function));
    return e;
  }

  template <class F>
  void Modify(F&& change) {
    auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
    change(*next);
    entries_ = std::move(next);
  }
  void Add(Entry e) {
    Modify([&](std::vector<Entry>& list) { list.push_back(std::move(e)); });
  }
  void RemoveLast(const Entry& key) {
    Modify([&](std::vector<Entry>& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->Matches(key)) {
          // A reverse iterator's base() lies one past its element. With three entries and a match
          // on the last, next(it).base() is index 2, the entry to erase.
          list.erase(std::next(it).base());
          return;
        }
      }
    });
  }
  void DropDead() {
    Modify([](std::vector<Entry>& list) {
      std::erase_if(list, [](const Entry& e) { return e.life && !e.life->target; });
    });
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
  // Clear leaves this alone, so an old token can't remove a newer handler.
  EventToken nextToken_ = 0;
};

}  // namespace engine
