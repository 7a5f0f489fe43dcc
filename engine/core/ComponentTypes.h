#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

// Original object -> its copy, for remapping references while cloning a hierarchy.
using CloneMap = std::unordered_map<const Object*, Object*>;

// A reference into the cloned hierarchy points at the copy; one outside stays as it is.
template <class T>
Ref<T> RemapRef(const Ref<T>& ref, const CloneMap& map) {
  T* target = ref.Get();
  if (!target) return ref;
  auto it = map.find(static_cast<const Object*>(target));
  return it == map.end() ? ref : Ref<T>(dynamic_cast<T*>(it->second));
}

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  // Copies authored field values from one instance onto another (set by scene data).
  std::function<void(const Component& from, Component& to, const CloneMap& map)> copyFields;
  int executionOrder = 0;
};

// Every component type that can be created by name or cloned.
class ComponentTypes {
 public:
  template <class T>
  static ComponentType& Register(const std::string& name);
  // Registers T under its compiler name when nobody registered it yet.
  template <class T>
  static ComponentType& Ensure();

  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(std::type_index type);
  static std::vector<const ComponentType*> All();

 private:
  static ComponentType& Insert(ComponentType type);
};

template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::ExecutionOrder; }) {
    return T::ExecutionOrder;
  } else {
    return 0;
  }
}

template <class T>
ComponentType& ComponentTypes::Register(const std::string& name) {
  ComponentType type;
  type.name = name;
  type.type = typeid(T);
  if constexpr (std::is_default_constructible_v<T>) {
    type.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  type.executionOrder = ExecutionOrderOf<T>();
  return Insert(std::move(type));
}

template <class T>
ComponentType& ComponentTypes::Ensure() {
  if (const ComponentType* found = Find(std::type_index(typeid(T)))) {
    return const_cast<ComponentType&>(*found);
  }
  return Register<T>(typeid(T).name());
}

}  // namespace engine
