/*
 * Binds a method name and a JSON argument from data to a callable on a live object. Make picks the
 * target, the object itself or one of its components, and a binder then checks the argument once
 * and stores a closure in invoke, so a call does no parsing. Reflected methods come before the
 * built-in SetActive, SetEnabled and Destroy. The finished WiredCall becomes a WiredListener,
 * which carries a copy of it, so that cloning can remap it and writing can read it back.
 */
#include "engine/data/WiredCall.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {
// Accepts only a JSON boolean: 1, "true" and a missing argument are all reported as errors.
bool ReadFlag(const Json& argument, ReadContext& ctx, bool& value) {
  if (argument.is_boolean()) {
    value = argument.get<bool>();
    return true;
  }
  ctx.Error("expected the argument true or false");
  return false;
}

bool BindSetActive(const Json& argument, ReadContext& ctx, WiredCall& call) {
  bool value = false;
  if (!ReadFlag(argument, ctx, value)) return false;
  // The authored JSON is kept beside the captured bool because the closure cannot be read back
  // when the listener is described or written.
  call.argument = argument;
  call.invoke = [value](Object& target, Object*) {
    if (auto* go = dynamic_cast<GameObject*>(&target)) go->SetActive(value);
  };
  return true;
}

bool BindSetEnabled(const Json& argument, ReadContext& ctx, WiredCall& call) {
  bool value = false;
  if (!ReadFlag(argument, ctx, value)) return false;
  call.argument = argument;
  // The closure captures the flag but not the target, which arrives with each call. That lets a
  // remapped copy reuse the same closure on another object.
  call.invoke = [value](Object& target, Object*) {
    if (auto* b = dynamic_cast<Behaviour*>(&target)) b->SetEnabled(value);
  };
  return true;
}

bool BindDestroy(const Json& argument, ReadContext& ctx, WiredCall& call) {
  // A stray argument is an error rather than ignored. On success call.argument stays null, which
  // is how "no argument" is recorded.
  if (!argument.is_null()) {
    ctx.Error("Destroy takes no argument");
    return false;
  }
  call.invoke = [](Object& target, Object*) { Object::Destroy(&target); };
  return true;
}

using Binder = bool (*)(const Json&, ReadContext&, WiredCall&);

Binder ObjectBuiltin(const std::string& method) {
  if (method == "SetActive") return BindSetActive;
  if (method == "Destroy") return BindDestroy;
  return nullptr;
}

Binder ComponentBuiltin(const Component& component, const std::string& method) {
  // SetEnabled depends on the component's runtime type: one that is not a Behaviour gets nullptr
  // here, and BindComponent reports the method as unknown.
  if (method == "SetEnabled" && dynamic_cast<const Behaviour*>(&component)) return BindSetEnabled;
  if (method == "Destroy") return BindDestroy;
  return nullptr;
}

const MethodInfo* FindMethod(const Component& component, const std::string& method) {
  // typeid on a reference yields the runtime type, so the lookup uses the most derived class. A
  // type without reflection info simply has no methods.
  const TypeInfo* info = Reflection::Find(std::type_index(typeid(component)));
  return info ? info->FindMethod(method) : nullptr;
}

Component* FindComponent(GameObject& object, const ComponentType& type) {
  // An exact type match wins over a derived one, whatever the order: with components [Derived,
  // Base], asking for Base returns the second. Only if this pass finds nothing does the next
  // accept a derived component, the first in order.
  for (auto& c : object.components()) {
    if (TypeOf(*c) == type.type) return c.get();
  }
  // A base type registered by name also finds the derived components.
  const TypeInfo* info = Reflection::Find(type.type);
  if (info && info->fromObject) {
    for (auto& c : object.components()) {
      if (info->fromObject(*c)) return c.get();
    }
  }
  return nullptr;
}

bool BindComponent(Component& target, const std::string& typeName, const std::string& method, const Json& argument,
                   ReadContext& ctx, WiredCall& out) {
  // The target and names are filled in before binding, so after a false return the call is partly
  // set and must not be used.
  out.target = Ref<Object>(&target);
  out.component = typeName;
  out.method = method;
  // A reflected method hides a built-in of the same name, so a component type can supply its own
  // Destroy or SetEnabled.
  if (const MethodInfo* m = FindMethod(target, method)) return m->bind(argument, ctx, out);
  if (Binder b = ComponentBuiltin(target, method)) return b(argument, ctx, out);
  ctx.Error("'" + typeName + "' has no data-callable method '" + method + "'");
  return false;
}
}  // namespace

bool WiredCall::Make(GameObject& object, const std::string& component, const std::string& method,
                     const Json& argument, ReadContext& ctx, WiredCall& out) {
  // Clears whatever an earlier use left in out, such as an object argument that the new binding
  // would not overwrite.
  out = WiredCall();
  if (component.empty()) {
    out.target = Ref<Object>(&object);
    out.method = method;
    if (Binder b = ObjectBuiltin(method)) return b(argument, ctx, out);
    ctx.Error("an object offers only SetActive and Destroy; name the component that has '" + method + "'");
    return false;
  }
  const ComponentType* type = ComponentTypes::Find(component);
  if (!type) {
    ctx.Error("unknown component type '" + component + "'");
    return false;
  }
  Component* target = FindComponent(object, *type);
  if (!target) {
    ctx.Error("object '" + object.name() + "' has no component '" + component + "'");
    return false;
  }
  return BindComponent(*target, component, method, argument, ctx, out);
}

bool WiredCall::MakeOnObject(GameObject& object, const std::string& method, const Json& argument, ReadContext& ctx,
                             WiredCall& out) {
  out = WiredCall();
  for (auto& c : object.components()) {
    // Only reflected methods count in this search. The name "Destroy" therefore reaches the
    // object's built-in, not that of its first component, unless a component reflects a method of
    // that name.
    if (FindMethod(*c, method)) {
      const ComponentType* type = ComponentTypes::Find(TypeOf(*c));
      return BindComponent(*c, type ? type->name : std::string(), method, argument, ctx, out);
    }
  }
  return Make(object, "", method, argument, ctx, out);
}

WiredListener WiredCall::ToListener() const {
  std::string who;
  if (Object* t = target.Get()) {
    if (auto* go = dynamic_cast<GameObject*>(t)) who = go->name();
    if (auto* c = dynamic_cast<Component*>(t)) who = c->gameObject().name() + "/" + component;
  }
  // Yields descriptions such as Lamp.SetActive(false) or Lamp.Destroy(). With a destroyed target
  // the part before the dot is empty.
  std::string arg = hasObjectArgument ? "object" : (argument.is_null() ? "" : argument.dump());
  return WiredListener{*this, who + "." + method + "(" + arg + ")"};
}

WiredListener WiredCall::Remapped(const CloneMap& map) const {
  WiredCall copy = *this;
  copy.target = RemapRef(target, map);
  copy.argumentObject = RemapRef(argumentObject, map);
  // Going through ToListener rebuilds the description, so it names the remapped target instead of
  // the original.
  return copy.ToListener();
}

}  // namespace engine
