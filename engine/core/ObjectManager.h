#pragma once

#include <memory>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// Owns the game objects of a world and drives their behaviours' hooks.
class ObjectManager {
 public:
  ObjectManager();
  ~ObjectManager();

  GameObject* CreateObject(const std::string& name, int sceneHandle);
  // A component was attached: wake it now unless creation is being batched.
  void OnComponentAttached(Component& component);

  // While any batch is open, new behaviours wait; closing the last batch wakes every
  // object made meanwhile in hierarchy order (used by Instantiate and scene loading).
  void BeginBatch();
  void EndBatch();

  void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void OnEnabledChanged(Behaviour& behaviour);

  // Copies a hierarchy into the active scene, or as template objects; call inside a batch
  // so nothing wakes early. Authored fields are copied and references remapped.
  GameObject* Clone(const GameObject& original, bool asTemplate = false);
  void Destroy(Object& object, float delay);
  void DestroyImmediate(Object& object);
  void ProcessDestroys();
  // Destroys every object of a scene at once (scene unloading).
  void DestroyScene(int sceneHandle);
  void MoveToScene(GameObject& root, int sceneHandle);

  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void BroadcastApplicationPause(bool paused);

  std::vector<GameObject*> Objects(bool includeInactive) const;
  std::vector<GameObject*> Roots(int sceneHandle) const;
  int RootIndex(const GameObject& object) const;
  void SetRootIndex(GameObject& object, int index);
  void OnParentChanged(GameObject& object, bool wasActiveInHierarchy);
  int objectCount() const { return static_cast<int>(objects_.size()); }
  int behaviourCount() const;

  static ObjectManager& Current();

 private:
  struct CloneStep {
    const Component* from;
    Component* to;
    const ComponentType* type;
  };
  GameObject* CloneHierarchy(const GameObject& original, int sceneHandle, CloneMap& map,
                             std::vector<CloneStep>& steps);

  struct PendingDestroy {
    std::shared_ptr<ObjectLife> life;
    double dueTime;
  };

  void Wake(GameObject& object);
  void WakeBehaviour(Behaviour& behaviour);
  void Deactivate(GameObject& object);
  void List(Behaviour& behaviour);
  void MergePending();
  template <class F>
  void ForEachRunnable(F&& hook);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RunDisableHooks(GameObject& object);
  void RunDestroyHooks(GameObject& object);
  void Free(GameObject& object);
  void Unlist(Behaviour& behaviour);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;  // sorted by execution order, then creation
  std::vector<Behaviour*> pending_;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Ref<GameObject>> batchCreated_;
  int batchDepth_ = 0;
  uint64_t nextSerial_ = 0;
  bool compactNeeded_ = false;
};

}  // namespace engine
