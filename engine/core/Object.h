#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// Shared by an object and every Ref to it; cleared when the object is freed.
struct ObjectLife {
  Object* target = nullptr;
};

// Base of everything a Ref can point at: game objects and their components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

  // True once Destroy was called; the object lives on until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  static GameObject* Instantiate(const GameObject& original);
  static GameObject* Instantiate(const GameObject& original, Transform* parent,
                                 bool instantiateInWorldSpace = false);
  static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent = nullptr);
  // Clones the component's whole object and returns the copy's matching component.
  template <class T>
  static T* Instantiate(const T& component, Transform* parent = nullptr);

  static void Destroy(Object* object, float delay = 0.0f);
  static void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
  static void DestroyImmediate(Object* object);
  static void DontDestroyOnLoad(Object* object);

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class ObjectManager;
  // Objects of loaded scenes in creation order (templates excluded).
  static std::vector<GameObject*> SceneObjects(bool includeInactive);

  std::shared_ptr<ObjectLife> life_;
  int instanceId_;
  bool destroyPending_ = false;
};

}  // namespace engine
