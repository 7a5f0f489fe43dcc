/*
 * Ties a component to the object that owns it: the lookup templates declared here are defined in
 * GameObject.h and forward to the same call on that object.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to one game object.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  // Null until GameObject's constructor or Attach sets it, and gameObject() dereferences it
  // unchecked, so a component's own constructor can't use it.
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
