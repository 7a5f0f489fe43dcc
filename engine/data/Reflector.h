/*
 * Turns a type's Reflect function into a TypeInfo whose closures work on untyped pointers and
 * JSON. Registration or InfoOf calls Build, which runs T::Reflect on a fresh TypeInfo and inserts
 * it into the registry when it is filled. Field, Property and Base store closures that cast the
 * pointer back to T and leave the conversion to Codec, while Method stores a binder that decodes
 * its argument once and leaves a ready call in a WiredCall. RegisterComponent also gives the
 * component type a field-copying hook for cloning.
 */
#pragma once

// Reflection of components, data assets and plain records. Each reflected type T declares
//     static void Reflect(engine::Reflector<T>& r);   // public
// and describes itself with r.Field / r.Property / r.Base / r.Method. A folder's registration
// function calls Reflection::RegisterComponent<T>("Name") (or RegisterAsset / RegisterRecord).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Codec.h"
#include "engine/data/DataAsset.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Json.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Reflection.h"
#include "engine/data/TemplateRef.h"
#include "engine/data/WiredCall.h"
#include "engine/data/WriteContext.h"

namespace engine {

// A declaration is enough here because Codec is used only inside template bodies. Its definition
// must be visible where a Field or Property is instantiated.
template <class M>
struct Codec;

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  // A data field backed by a member (of T or one of its bases).
  template <class M, class C>
  Reflector& Field(const std::string& name, M C::*member);
  // A data field behind a getter and a setter (e.g. one that keeps other state in step).
  template <class G, class S>
  Reflector& Property(const std::string& name, G getter, S setter);
  // Includes the fields and methods of base class B (which has its own Reflect).
  template <class B>
  Reflector& Base();
  // A method callable from data: no argument, or one of bool, int, float, std::string,
  // an enum, GameObject* or a component pointer. A return value is ignored.
  template <class R, class C, class... A>
  Reflector& Method(const std::string& name, R (C::*method)(A...));
  template <class R, class C, class... A>
  Reflector& Method(const std::string& name, R (C::*method)(A...) const);

  TypeInfo& info() { return info_; }

 private:
  template <class A, class Invoke>
  static MethodInfo MakeMethod(const std::string& name, Invoke invoke);
  template <class... A, class Call>
  Reflector& AddMethod(const std::string& name, Call call);
  void Add(FieldInfo field);

  // Borrowed from the caller. During Build this description is not in the registry yet.
  TypeInfo& info_;
};

// The last field added under a name wins and keeps the position of the one it replaces. Call Base
// before Field or Property when a derived type redefines a field, otherwise the base version
// replaces the derived one.
template <class T>
void Reflector<T>::Add(FieldInfo field) {
  for (auto& f : info_.fields) {
    if (f.name == field.name) {
      f = std::move(field);  // a derived type's field hides the base's
      return;
    }
  }
  info_.fields.push_back(std::move(field));
}

// The closures cast void* straight to T*, so callers must pass a pointer that was a T* when it
// became void*. A pointer to a base or derived class could have a different address.
template <class T>
template <class M, class C>
Reflector<T>& Reflector<T>::Field(const std::string& name, M C::*member) {
  static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "Field must be a member of the type or a base");
  FieldInfo f;
  f.name = name;
  f.read = [member](void* self, const Json& value, ReadContext& ctx) {
    Codec<M>::Read(static_cast<T*>(self)->*member, value, ctx);
  };
  f.write = [member](const void* self, WriteContext& ctx) {
    return Codec<M>::Write(static_cast<const T*>(self)->*member, ctx);
  };
  f.copy = [member](const void* from, void* to, const CloneMap& map) {
    Codec<M>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, map);
  };
  Add(std::move(f));
  return *this;
}

// The value type is what the getter returns, without reference or const, and it must be default
// constructible because reading and copying start from an empty value.
template <class T>
template <class G, class S>
Reflector<T>& Reflector<T>::Property(const std::string& name, G getter, S setter) {
  using M = std::decay_t<std::invoke_result_t<G, const T&>>;
  FieldInfo f;
  f.name = name;
  f.read = [setter](void* self, const Json& value, ReadContext& ctx) {
    M v{};
    // The setter runs only after a successful read, so bad data leaves the instance unchanged.
    if (Codec<M>::Read(v, value, ctx)) std::invoke(setter, *static_cast<T*>(self), std::move(v));
  };
  f.write = [getter](const void* self, WriteContext& ctx) {
    return Codec<M>::Write(std::invoke(getter, *static_cast<const T*>(self)), ctx);
  };
  // Copying goes through the setter as well, so whatever the setter keeps in step is also updated
  // on the copy.
  f.copy = [getter, setter](const void* from, void* to, const CloneMap& map) {
    M v{};
    Codec<M>::Copy(std::invoke(getter, *static_cast<const T*>(from)), v, map);
    std::invoke(setter, *static_cast<T*>(to), std::move(v));
  };
  Add(std::move(f));
  return *this;
}

// Base fields are wrapped, not shared, because their closures expect a B*. InfoOf describes B
// first if nobody has done so yet.
template <class T>
template <class B>
Reflector<T>& Reflector<T>::Base() {
  static_assert(std::is_base_of_v<B, T>, "Base needs a base class");
  const TypeInfo& base = Reflection::InfoOf<B>();
  for (const FieldInfo& bf : base.fields) {
    FieldInfo f;
    f.name = bf.name;
    auto read = bf.read;
    auto write = bf.write;
    auto copy = bf.copy;
    f.read = [read](void* self, const Json& v, ReadContext& ctx) {
      // Cast to T first and then to B. With multiple inheritance the B part may lie at an offset
      // inside T, and a direct cast from void* would miss it.
      read(static_cast<B*>(static_cast<T*>(self)), v, ctx);
    };
    f.write = [write](const void* self, WriteContext& ctx) {
      return write(static_cast<const B*>(static_cast<const T*>(self)), ctx);
    };
    f.copy = [copy](const void* from, void* to, const CloneMap& map) {
      copy(static_cast<const B*>(static_cast<const T*>(from)), static_cast<B*>(static_cast<T*>(to)), map);
    };
    Add(std::move(f));
  }
  // Methods bind through the target object, so they carry over unchanged.
  for (const MethodInfo& m : base.methods) {
    // A method already present is kept, and AddMethod replaces an inherited one, so the derived
    // version wins whichever order Reflect uses.
    if (!info_.FindMethod(m.name)) info_.methods.push_back(m);
  }
  return *this;
}

namespace reflect_detail {
// bool is tested before the integral types because it is one of them and would otherwise be named
// "int". Integers of other widths share the name "int", and pointers other than GameObject* end as
// "component".
template <class A>
std::string ArgumentName() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return "bool";
  else if constexpr (std::is_integral_v<D>) return "int";
  else if constexpr (std::is_floating_point_v<D>) return "float";
  else if constexpr (std::is_same_v<D, std::string>) return "string";
  else if constexpr (std::is_enum_v<D>) return EnumNames<D>::typeName();
  else if constexpr (std::is_same_v<D, GameObject*>) return "GameObject";
  else return "component";
}
}  // namespace reflect_detail

// Decoding happens in bind, not at call time, so a bad argument is reported while the data is
// being read and the stored call no longer needs the JSON.
template <class T>
template <class A, class Invoke>
MethodInfo Reflector<T>::MakeMethod(const std::string& name, Invoke invoke) {
  MethodInfo m;
  m.name = name;
  using D = std::decay_t<A>;
  m.argumentType = reflect_detail::ArgumentName<A>();
  m.bind = [invoke](const Json& argument, ReadContext& ctx, WiredCall& call) -> bool {
    if constexpr (std::is_pointer_v<D>) {
      using P = std::remove_pointer_t<D>;
      static_assert(std::is_base_of_v<Object, P>, "pointer arguments must be GameObject* or a component");
      call.hasObjectArgument = true;
      Ref<P> ref;
      if (!Codec<Ref<P>>::Read(ref, argument, ctx)) return false;
      // The object is kept as a Ref in the WiredCall and is handed to invoke as a parameter, so
      // the closure itself does not capture it.
      call.argumentObject = Ref<Object>(ref.Get());
      // An argument that is null or not a P reaches the method as nullptr.
      call.invoke = [invoke](Object& target, Object* arg) { invoke(target, dynamic_cast<P*>(arg)); };
    } else {
      D value{};
      if (!Codec<D>::Read(value, argument, ctx)) return false;
      call.argument = argument;
      // The decoded value is captured by copy, so repeated calls pass the same argument.
      call.invoke = [invoke, value](Object& target, Object*) { invoke(target, value); };
    }
    return true;
  };
  return m;
}

// With no parameters the binder is written here, otherwise MakeMethod builds it for the single
// parameter type. Both kinds check the target with dynamic_cast and do nothing when it is not a T.
template <class T>
template <class... A, class Call>
Reflector<T>& Reflector<T>::AddMethod(const std::string& name, Call call) {
  static_assert(sizeof...(A) <= 1, "data-callable methods take at most one argument");
  MethodInfo m;
  if constexpr (sizeof...(A) == 0) {
    m.name = name;
    m.bind = [call](const Json& argument, ReadContext& ctx, WiredCall& wired) -> bool {
      // Only a null argument is accepted. The message takes its name from wired.method, so that
      // must be set before bind is called.
      if (!argument.is_null()) {
        ctx.Error("method '" + wired.method + "' takes no argument");
        return false;
      }
      wired.invoke = [call](Object& target, Object*) {
        if (auto* self = dynamic_cast<T*>(&target)) call(*self);
      };
      return true;
    };
  } else {
    m = MakeMethod<A...>(name, [call](Object& target, auto arg) {
      if (auto* self = dynamic_cast<T*>(&target)) call(*self, arg);
    });
  }
  // Names are unique within a type, so adding a second overload under the same name replaces the
  // first.
  for (auto& existing : info_.methods) {
    if (existing.name == name) {
      existing = std::move(m);
      return *this;
    }
  }
  info_.methods.push_back(std::move(m));
  return *this;
}

// The parameter types are deduced from the member pointer and choose the decoder. The wrapper
// receives its arguments by value and drops the return value.
template <class T>
template <class R, class C, class... A>
Reflector<T>& Reflector<T>::Method(const std::string& name, R (C::*method)(A...)) {
  static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "Method must belong to the type or a base");
  return AddMethod<A...>(name, [method](T& self, auto... args) { (self.*method)(args...); });
}

template <class T>
template <class R, class C, class... A>
Reflector<T>& Reflector<T>::Method(const std::string& name, R (C::*method)(A...) const) {
  static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "Method must belong to the type or a base");
  return AddMethod<A...>(name, [method](T& self, auto... args) { (self.*method)(args...); });
}

// Registry templates.

template <class T>
TypeInfo& Reflection::Build(TypeKind kind) {
  // An existing description is returned as it is and kind is ignored. The Register functions
  // correct the kind afterwards through Rename.
  if (TypeInfo* existing = FindMutable(typeid(T))) return *existing;
  auto info = std::make_unique<TypeInfo>();
  info->type = typeid(T);
  info->kind = kind;
  if constexpr (std::is_base_of_v<Object, T>) {
    // The cast yields a T* before it becomes void*, which is the address the field closures rely
    // on.
    info->fromObject = [](Object& o) -> void* { return dynamic_cast<T*>(&o); };
  }
  if constexpr (std::is_base_of_v<DataAsset, T>) {
    // For abstract types and those without a default constructor, createAsset stays empty, so test
    // it before calling.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info->createAsset = []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); };
    }
    info->fromAsset = [](DataAsset& a) -> void* { return dynamic_cast<T*>(&a); };
  }
  // Reflect may look up other types (bases, nested records); fill before inserting.
  if constexpr (ReflectedType<T>) {
    Reflector<T> r(*info);
    T::Reflect(r);
  }
  return Insert(std::move(info));
}

// A type described here first has no name, so lookup by name does not find it until it is
// registered. Its existing description is then named in place.
template <class T>
const TypeInfo& Reflection::InfoOf() {
  if (const TypeInfo* found = Find(std::type_index(typeid(T)))) return *found;
  return Build<T>(std::is_base_of_v<Component, T> ? TypeKind::Component
                  : std::is_base_of_v<DataAsset, T> ? TypeKind::Asset
                                                    : TypeKind::Record);
}

template <class T>
const TypeInfo& Reflection::RegisterComponent(const std::string& name) {
  static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a component type");
  TypeInfo& info = Build<T>(TypeKind::Component);
  Rename(info, name, TypeKind::Component);
  const ComponentType* existing = ComponentTypes::Find(std::type_index(typeid(T)));
  // Registering again under the same name changes nothing once the copy hook is set. A new name,
  // or a component type known without a hook, goes through ComponentTypes again.
  if (!existing || existing->name != name || !existing->copyFields) {
    ComponentType& type = ComponentTypes::Register<T>(name);
    type.copyFields = [](const Component& from, Component& to, const CloneMap& map) {
      const T* src = dynamic_cast<const T*>(&from);
      T* dst = dynamic_cast<T*>(&to);
      // The description is looked up when a copy is made, so the hook holds no pointer to it.
      if (src && dst) CopyFields(InfoOf<T>(), src, dst, map);
    };
  }
  return info;
}

template <class T>
const TypeInfo& Reflection::RegisterAsset(const std::string& name) {
  static_assert(std::is_base_of_v<DataAsset, T>, "RegisterAsset needs a type derived from engine::DataAsset");
  TypeInfo& info = Build<T>(TypeKind::Asset);
  Rename(info, name, TypeKind::Asset);
  return info;
}

template <class T>
const TypeInfo& Reflection::RegisterRecord(const std::string& name) {
  TypeInfo& info = Build<T>(TypeKind::Record);
  Rename(info, name, TypeKind::Record);
  return info;
}

}  // namespace engine
