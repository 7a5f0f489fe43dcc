#pragma once

#include <functional>
#include <string>

#include "engine/core/ComponentTypes.h"
#include "engine/core/ConfiguredEvent.h"
#include "engine/core/Ref.h"
#include "engine/data/Json.h"

namespace engine {

class GameObject;
class ReadContext;

// The call behind a listener wired in data: kept as the WiredListener's callable, so cloning
// can find the target and argument again and point them into the copied hierarchy.
struct WiredCall {
  Ref<Object> target;            // a game object or one of its components
  Ref<Object> argumentObject;    // for object / component arguments
  bool hasObjectArgument = false;
  std::function<void(Object& target, Object* argument)> invoke;
  std::string component;         // empty when the target is the object itself
  std::string method;
  Json argument;                 // the fixed value argument as authored (null for none)

  // A destroyed target makes the call do nothing.
  void operator()() const {
    if (Object* t = target.Get()) invoke(*t, argumentObject.Get());
  }

  // Binds a data-callable method of the object's component named `component`, or of the
  // object itself when `component` is empty (SetActive(bool), Destroy()). Every Behaviour
  // also offers SetEnabled(bool) and every component Destroy(). False after reporting to ctx.
  static bool Make(GameObject& object, const std::string& component, const std::string& method,
                   const Json& argument, ReadContext& ctx, WiredCall& out);
  // The first component of the object that has the method, else the object's own (animation
  // events name only a method).
  static bool MakeOnObject(GameObject& object, const std::string& method, const Json& argument, ReadContext& ctx,
                           WiredCall& out);

  static const WiredCall* Of(const WiredListener& listener) { return listener.call.target<WiredCall>(); }
  WiredListener ToListener() const;
  // The same call with its target and argument remapped into a cloned hierarchy.
  WiredListener Remapped(const CloneMap& map) const;
};

}  // namespace engine
