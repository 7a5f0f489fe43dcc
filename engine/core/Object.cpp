/*
 * Turns the static calls on Object into work for the current world's ObjectManager, and gives each
 * object its id and life record. The Instantiate overloads meet in one helper that clones, names,
 * parents and places the copy inside a batch. The destroy calls ignore null and pass on the rest.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

namespace {
int nextInstanceId = 0;

// The batch holds back Awake and OnEnable until the copy has its name, parent and pose, so those
// hooks see the finished placement. Parenting comes before placing, because a later SetParent
// could alter a pose already set. Null position or rotation keeps the cloned value.
GameObject* InstantiatePlaced(const GameObject& original, Transform* parent, bool worldSpace,
                              const Vector3* position, const Quaternion* rotation) {
  ObjectManager& objects = World::Current().objects();
  objects.BeginBatch();
  GameObject* copy = objects.Clone(original);
  copy->SetName(original.name() + "(Clone)");
  Transform& t = copy->transform();
  if (parent) t.SetParent(parent, worldSpace);
  if (position) t.SetPosition(*position);
  if (rotation) t.SetRotation(*rotation);
  objects.EndBatch();
  return copy;
}
}  // namespace

// Pre-increment makes the first id 1, so 0 is not handed out at the start.
Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(++nextInstanceId) { life_->target = this; }

Object::~Object() { life_->target = nullptr; }

GameObject* Object::Instantiate(const GameObject& original) {
  return InstantiatePlaced(original, nullptr, false, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
  return InstantiatePlaced(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  return InstantiatePlaced(original, parent, true, &position, &rotation);
}

void Object::Destroy(Object* object, float delay) {
  if (object) World::Current().objects().Destroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (object) World::Current().objects().DestroyImmediate(*object);
}

// A component stands for its game object here. Templates are ignored silently, while a child is
// refused with a warning.
void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
  }
  if (!go || go->isTemplate()) return;
  if (go->transform().parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects ('" + go->name() + "')");
    return;
  }
  World& world = World::Current();
  world.objects().MoveToScene(*go, world.scenes().dontDestroyOnLoadHandle());
}

std::vector<GameObject*> Object::SceneObjects(bool includeInactive) {
  return World::Current().objects().Objects(includeInactive);
}

}  // namespace engine
