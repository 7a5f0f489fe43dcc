/*
 * Connects a game object to the current World: creation, activation, attachment and searches go
 * through its object manager, while tags and layers are checked against the project settings
 * before they are stored. An object updates its own state first and notifies the manager
 * afterwards, passing along the earlier active state where that has changed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectManager.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

// The transform becomes the first component, so transform() works from here on. It bypasses
// Attach, so the manager gets no OnComponentAttached call for it.
GameObject::GameObject(const std::string& name, int sceneHandle) : name_(name), sceneHandle_(sceneHandle) {
  components_.push_back(std::unique_ptr<Component>(new Transform()));
  components_.back()->gameObject_ = this;
  transform_ = static_cast<Transform*>(components_.back().get());
}

GameObject* GameObject::Create(const std::string& name) {
  World& world = World::Current();
  return world.objects().CreateObject(name, world.scenes().activeHandle());
}

GameObject* GameObject::CreateTemplate(const std::string& name) {
  return World::Current().objects().CreateObject(name, kTemplateScene);
}

void GameObject::SetTag(const std::string& value) {
  if (value == tag_) return;
  if (!ProjectSettings::Current().HasTag(value)) {
    Log::Error("Tag: " + value + " is not defined (object '" + name_ + "')");
    return;
  }
  tag_ = value;
}

void GameObject::SetLayer(int value) {
  if (value < 0 || value >= ProjectSettings::kLayerCount) {
    Log::Error("Layer " + std::to_string(value) + " is out of range 0..31 (object '" + name_ + "')");
    return;
  }
  layer_ = value;
}

bool GameObject::activeInHierarchy() const {
  if (isTemplate()) return false;
  // One inactive ancestor is enough: a child and root that are both active still give false if the
  // parent between them is off. Nothing is cached, so the cost grows with depth.
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (value == activeSelf_) return;
  // Must be read before the flag changes, since the old state can't be worked out afterwards.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  if (!destroying_) World::Current().objects().OnActiveChanged(*this, was);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, int executionOrder) {
  // Owner and execution order are set before the manager is notified, so code it runs can already
  // use gameObject().
  component->gameObject_ = this;
  if (auto* b = dynamic_cast<Behaviour*>(component.get())) b->executionOrder_ = executionOrder;
  components_.push_back(std::move(component));
  Component* added = components_.back().get();
  World::Current().objects().OnComponentAttached(*added);
  return added;
}

Component* GameObject::AddComponent(const ComponentType& type) {
  // Register leaves create empty for types without a default constructor.
  if (!type.create) {
    Log::Error("Component type '" + type.name + "' cannot be created");
    return nullptr;
  }
  return Attach(type.create(), type.executionOrder);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  World::Current().objects().OnParentChanged(*this, wasActiveInHierarchy);
}

int GameObject::RootIndex() const { return World::Current().objects().RootIndex(*this); }
void GameObject::SetRootIndex(int index) { World::Current().objects().SetRootIndex(*this, index); }

GameObject* GameObject::Find(const std::string& name) {
  // A linear scan; with duplicate names the first in the manager's order wins.
  for (GameObject* go : World::Current().objects().Objects(false)) {
    if (go->name_ == name) return go;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : World::Current().objects().Objects(false)) {
    if (go->tag_ == tag) return go;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : World::Current().objects().Objects(false)) {
    if (go->tag_ == tag) out.push_back(go);
  }
  return out;
}

}  // namespace engine
