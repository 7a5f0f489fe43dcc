/*
 * Holds an object's state, owns its components and defines the typed lookups over them. Each
 * lookup tests components with dynamic_cast, so asking for a base class also finds derived
 * components. Child searches go down through the transforms and parent searches go up. The
 * templates declared by Component and Object are defined here too, because they need the complete
 * GameObject type, so code that uses them must include this header.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// An object of a scene: a name, tag, layer, active flag, transform and components.
class GameObject : public Object {
 public:
  // Creates an object in the active scene.
  static GameObject* Create(const std::string& name = "GameObject");
  // Creates a template object: it belongs to no scene, never wakes and is never found;
  // Instantiate copies it into the active scene.
  static GameObject* CreateTemplate(const std::string& name);

  const std::string& name() const { return name_; }
  void SetName(const std::string& value) { name_ = value; }
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& value);
  bool CompareTag(const std::string& value) const { return tag_ == value; }
  int layer() const { return layer_; }
  void SetLayer(int value);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  Scene scene() const { return Scene(sceneHandle_); }
  bool isTemplate() const { return sceneHandle_ == kTemplateScene; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(const ComponentType& type);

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
  // Attach appends, so the transform added by the constructor comes first.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  static constexpr int kTemplateScene = -1;

 private:
  friend class ObjectManager;
  friend class Transform;
  GameObject(const std::string& name, int sceneHandle);

  // Takes ownership. The returned pointer is borrowed and dies with its entry in components_.
  Component* Attach(std::unique_ptr<Component> component, int executionOrder);
  void OnParentChanged(bool wasActiveInHierarchy);
  int RootIndex() const;
  void SetRootIndex(int index);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // While set, SetActive still changes the flag but no longer tells the object manager.
  bool destroying_ = false;
  int sceneHandle_ = 0;
  // Points at an element owned by components_. Growth of the vector moves the unique_ptrs, not the
  // transform, so this stays valid.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  // Puts the type in the registry so it can be found by type_index later. The instance below is
  // made with new directly, so the record's create isn't used.
  ComponentTypes::Ensure<T>();
  return static_cast<T*>(Attach(std::unique_ptr<Component>(new T()), ExecutionOrderOf<T>()));
}

// Returns the first match in component order, so asking for Component itself gives the transform.
template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

// Walks depth first, each object before its children: a root R with children A and B, where A has
// a child A1, is visited as R, A, A1, B. With firstOnly, out must start empty, because a non-empty
// out is the signal to stop.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // An inactive object ends the search of its whole subtree, since nothing below it can be active.
  // Templates never count as active, so searching one needs includeInactive set to true.
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->children()) {
    child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
    // The recursion shares out, so an entry here means a deeper call has already found the match.
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

// Starts at the object itself and, unlike the child searches, ignores whether objects are active.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// Copies the whole object the component sits on, then picks the counterpart by position: an
// original at index 2 gives the copy's component at index 2.
template <class T>
T* Object::Instantiate(const T& component, Transform* parent) {
  GameObject* copy = Instantiate(component.gameObject(), parent, false);
  if (!copy) return nullptr;
  // The copy's components stand in the same order as the original's.
  const auto& from = component.gameObject().components();
  // Bounded by both lists, so a copy with fewer components leads to null instead of a read past
  // the end.
  for (size_t i = 0; i < from.size() && i < copy->components().size(); ++i) {
    // Compares addresses, not types, which tells apart two components of the same type on one
    // object.
    if (from[i].get() == &component) return dynamic_cast<T*>(copy->components()[i].get());
  }
  return nullptr;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (GameObject* go : SceneObjects(includeInactive)) {
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  // Results are grouped by object, and an object with several matches contributes them all, in
  // component order.
  for (GameObject* go : SceneObjects(includeInactive)) {
    for (T* found : go->GetComponents<T>()) out.push_back(found);
  }
  return out;
}

}  // namespace engine
