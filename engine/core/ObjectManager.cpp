/*
 * Carries game objects and their behaviours from creation through waking, starting and updating to
 * destruction. A woken behaviour enters pending_ and startQueue_ together; RunStarts calls its
 * Start once it is enabled and active, and the update passes merge pending_ into behaviours_ but
 * skip it until it has started. Delayed destroys wait in destroyQueue_ for ProcessDestroys, while
 * the immediate path runs the hooks and then frees. Hooks may create, move or destroy objects
 * midway, so much of the code walks copied lists of Refs and tests them before use. Cloning builds
 * the hierarchy first and copies fields second.
 */
#include "engine/core/ObjectManager.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Lower execution order goes first and the serial breaks ties: order -5 with serial 9 runs before
// order 0 with serial 2. Serials are unique, so two different behaviours never compare equal.
bool RunsBefore(const Behaviour* a, const Behaviour* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->creationSerial() < b->creationSerial();
}

// Pre-order: an object, then its children in order.
void CollectHierarchy(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectHierarchy(child->gameObject(), out);
}

// Takes a snapshot of Refs before the first call, since f may add or remove components. A
// behaviour destroyed by an earlier call is skipped, and one added meanwhile is not visited.
template <class F>
void ForEachBehaviour(GameObject& object, F&& f) {
  std::vector<Ref<Behaviour>> list;
  for (auto& c : object.components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
  }
  for (auto& b : list) {
    if (b) f(*b);
  }
}

// Added to the current time in ProcessDestroys, so a due time that rounding left slightly high
// still counts: 2.0000005 is due at 2.0.
constexpr double kDueSlack = 1e-6;
// Bounds the loop in ProcessDestroys when destroy hooks keep queueing further destroys; what is
// left stays queued for the next call.
constexpr int kMaxDestroyRounds = 64;
}  // namespace

ObjectManager::ObjectManager() = default;

ObjectManager::~ObjectManager() {
  // Behaviours may still hold events or routines of each other; free children first so
  // no transform points at freed memory while destructors run.
  roots_.clear();
  // These lists hold raw pointers that would dangle as soon as the objects below are released.
  behaviours_.clear();
  pending_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

ObjectManager& ObjectManager::Current() { return World::Current().objects(); }

// A new object has no parent yet, so it is listed as a root unless it is a template. An open batch
// records it for EndBatch.
GameObject* ObjectManager::CreateObject(const std::string& name, int sceneHandle) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(name, sceneHandle)));
  GameObject* object = objects_.back().get();
  if (sceneHandle != GameObject::kTemplateScene) roots_.push_back(object);
  if (batchDepth_ > 0) batchCreated_.emplace_back(object);
  return object;
}

// The serial is assigned even inside a batch, so ties in execution order follow the order of
// attachment rather than of waking. On an inactive object the behaviour stays asleep until
// activation reaches it through Wake.
void ObjectManager::OnComponentAttached(Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (!behaviour) return;
  behaviour->serial_ = ++nextSerial_;
  GameObject& object = component.gameObject();
  if (batchDepth_ > 0) {
    batchCreated_.emplace_back(&object);
    return;
  }
  if (object.activeInHierarchy()) WakeBehaviour(*behaviour);
}

void ObjectManager::BeginBatch() { ++batchDepth_; }

void ObjectManager::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<Ref<GameObject>> created;
  // Swapping first lets a hook open its own batch, which then records into an empty list.
  created.swap(batchCreated_);
  std::unordered_set<const GameObject*> made;
  for (auto& r : created) {
    if (r) made.insert(r.Get());
  }
  // Wake from the topmost new object of each new hierarchy, so parents wake before children;
  // each hierarchy once (waking it again per member made big batches quadratic).
  std::unordered_set<const GameObject*> woken;
  for (auto& r : created) {
    if (!r) continue;
    GameObject* top = r.Get();
    // Climbs only through parents made in this batch. With new A above new B, B leads to A and the
    // pair wakes once; a new C under an existing object is its own top.
    while (top->transform().parent() && made.count(&top->transform().parent()->gameObject())) {
      top = &top->transform().parent()->gameObject();
    }
    if (woken.insert(top).second) Wake(*top);
  }
}

void ObjectManager::List(Behaviour& behaviour) {
  behaviour.listed_ = true;
  pending_.push_back(&behaviour);
  startQueue_.emplace_back(&behaviour);
}

// Awake runs once, even for a disabled behaviour; OnEnable also needs it enabled and active. The
// flags are set before the hooks so that a nested call does not run them twice. Listing precedes
// Awake so that Unlist finds the entry if Awake destroys the behaviour.
void ObjectManager::WakeBehaviour(Behaviour& behaviour) {
  Ref<Behaviour> alive(&behaviour);
  if (!behaviour.awoken_) {
    behaviour.awoken_ = true;
    List(behaviour);
    behaviour.Awake();
  }
  // Awake may have destroyed the behaviour, or begun destroying its object.
  if (!alive || behaviour.gameObject().destroying_) return;
  if (behaviour.enabled_ && !behaviour.enableHooked_ && behaviour.gameObject().activeInHierarchy()) {
    behaviour.enableHooked_ = true;
    behaviour.OnEnable();
  }
}

void ObjectManager::Wake(GameObject& object) {
  if (!object.activeInHierarchy() || object.destroying_) return;
  Ref<GameObject> alive(&object);
  // Indexing with a fresh size check copes with hooks that add components, which could invalidate
  // iterators. Behaviours already awake pass through without a second Awake.
  for (size_t i = 0; alive && i < object.components().size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(object.components()[i].get())) WakeBehaviour(*b);
  }
  if (!alive) return;
  std::vector<Ref<GameObject>> children;
  for (Transform* t : object.transform().children()) children.emplace_back(&t->gameObject());
  for (auto& child : children) {
    // A child that a hook moved to another parent is no longer this object's to wake.
    if (child && child->transform().parent() == &object.transform()) Wake(*child);
  }
}

// Works from the object down to its children. Routines stop for disabled behaviours too, but
// OnDisable goes only to those whose OnEnable ran. Children that are switched off themselves were
// already inactive, so their branch is skipped.
void ObjectManager::Deactivate(GameObject& object) {
  RoutineScheduler& routines = World::Current().routines();
  ForEachBehaviour(object, [&](Behaviour& b) {
    routines.StopAll(b);
    if (b.enableHooked_) {
      b.enableHooked_ = false;
      b.OnDisable();
    }
  });
  std::vector<Ref<GameObject>> children;
  for (Transform* t : object.transform().children()) children.emplace_back(&t->gameObject());
  for (auto& child : children) {
    if (child && child->activeSelf()) Deactivate(*child);
  }
}

// The caller passes the state from before the change. Switching on a child of an inactive parent
// is false before and after, so nothing runs. In a batch waking is postponed, but deactivation
// still happens at once.
void ObjectManager::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  bool now = object.activeInHierarchy();
  if (wasActiveInHierarchy && !now) {
    Deactivate(object);
  } else if (!wasActiveInHierarchy && now) {
    if (batchDepth_ > 0) {
      batchCreated_.emplace_back(&object);
    } else {
      Wake(object);
    }
  }
}

// A behaviour not yet awake is left alone, since WakeBehaviour reads enabled_ later. enableHooked_
// keeps OnEnable and OnDisable strictly alternating. Unlike Deactivate, this leaves routines
// running.
void ObjectManager::OnEnabledChanged(Behaviour& b) {
  if (!b.awoken_ || !b.gameObject().activeInHierarchy() || b.gameObject().destroying_) return;
  if (b.enabled_ && !b.enableHooked_) {
    b.enableHooked_ = true;
    b.OnEnable();
  } else if (!b.enabled_ && b.enableHooked_) {
    b.enableHooked_ = false;
    b.OnDisable();
  }
}

// Newly woken behaviours are merged at the start of a pass, not while one is walking the vector.
// One that was created early but woken late has a low serial and so lands ahead of its equals in
// execution order.
void ObjectManager::MergePending() {
  if (pending_.empty()) return;
  for (Behaviour* b : pending_) {
    behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), b,
                                        [](const Behaviour* x, const Behaviour* y) {
                                          if (!y) return true;
                                          return RunsBefore(x, y);
                                        }),
                       b);
  }
  pending_.clear();
}

// A pending entry is erased directly. A merged one is only nulled, and the destroy entry points
// sweep the nulls out together, so freeing a big hierarchy does not shift the vector once per
// behaviour. startQueue_ needs no care here because it holds Refs.
void ObjectManager::Unlist(Behaviour& b) {
  if (!b.listed_) return;
  b.listed_ = false;
  auto p = std::find(pending_.begin(), pending_.end(), &b);
  if (p != pending_.end()) {
    pending_.erase(p);
    return;
  }
  auto it = std::find(behaviours_.begin(), behaviours_.end(), &b);
  if (it != behaviours_.end()) {
    *it = nullptr;
    compactNeeded_ = true;
  }
}

// The state is tested just before each call, so a behaviour that an earlier one disabled in this
// pass is skipped.
template <class F>
void ObjectManager::ForEachRunnable(F&& hook) {
  MergePending();
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy()) hook(*b);
  }
}

void ObjectManager::RunStarts() {
  if (startQueue_.empty()) return;
  std::vector<Ref<Behaviour>> queue;
  queue.swap(startQueue_);
  std::stable_sort(queue.begin(), queue.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
    // Dead Refs sort behind live ones, which keeps the ordering valid without dereferencing them.
    if (!a || !b) return static_cast<bool>(a) && !b;
    return RunsBefore(a.Get(), b.Get());
  });
  std::vector<Ref<Behaviour>> waiting;
  for (auto& ref : queue) {
    // Marking started_ before the call keeps Start to one run per behaviour. Those disabled or
    // inactive now go to waiting and are tried again on the next pass.
    if (!ref || ref->started_) continue;
    Behaviour& b = *ref;
    if (b.enabled_ && b.gameObject().activeInHierarchy()) {
      b.started_ = true;
      b.Start();
    } else {
      waiting.push_back(ref);
    }
  }
  // Behaviours made during these Starts wait for the next pass.
  waiting.insert(waiting.end(), startQueue_.begin(), startQueue_.end());
  startQueue_.swap(waiting);
}

void ObjectManager::RunFixedUpdates() {
  ForEachRunnable([](Behaviour& b) { b.FixedUpdate(); });
}
void ObjectManager::RunUpdates() {
  ForEachRunnable([](Behaviour& b) { b.Update(); });
}
void ObjectManager::RunLateUpdates() {
  ForEachRunnable([](Behaviour& b) { b.LateUpdate(); });
}

// Behaviours that are disabled, inactive or not yet started do not receive this.
void ObjectManager::BroadcastApplicationPause(bool paused) {
  ForEachRunnable([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

// Nothing is freed here. A delay of 2.5 at time 10 is due at 12.5, and a negative delay counts as
// zero. With a positive delay the object is not marked pending. The queue holds the life record,
// not the object, so an earlier destruction is noticed.
void ObjectManager::Destroy(Object& object, float delay) {
  if (dynamic_cast<Transform*>(&object)) {
    Log::Error("Destroying a Transform component is not permitted; destroy its game object instead");
    return;
  }
  if (delay <= 0.0f) object.destroyPending_ = true;
  destroyQueue_.push_back({object.Life(), Time::timeAsDouble() + std::max(delay, 0.0f)});
}

void ObjectManager::DestroyImmediate(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*c);
  }
  if (compactNeeded_) {
    std::erase(behaviours_, nullptr);
    compactNeeded_ = false;
  }
}

// Each round puts the undue entries back before destroying, so hooks can append to the queue
// safely. A zero-delay Destroy made in OnDestroy is therefore handled in the next round of the
// same call. If an object was queued twice, the first entry clears its life target and the second
// is skipped.
void ObjectManager::ProcessDestroys() {
  for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
    double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroyQueue_) {
      if (!d.life->target) continue;
      (d.dueTime <= now + kDueSlack ? due : later).push_back(d);
    }
    destroyQueue_.swap(later);
    if (due.empty()) break;
    for (auto& d : due) {
      if (d.life->target) DestroyImmediate(*d.life->target);
    }
  }
  if (compactNeeded_) {
    std::erase(behaviours_, nullptr);
    compactNeeded_ = false;
  }
}

void ObjectManager::RunDisableHooks(GameObject& object) {
  ForEachBehaviour(object, [](Behaviour& b) {
    if (b.enableHooked_) {
      b.enableHooked_ = false;
      b.OnDisable();
    }
  });
}

void ObjectManager::RunDestroyHooks(GameObject& object) {
  RoutineScheduler& routines = World::Current().routines();
  ForEachBehaviour(object, [&](Behaviour& b) {
    routines.StopAll(b);
    // A behaviour that never woke gets no OnDestroy, and the flag prevents a second one.
    if (b.awoken_ && !b.destroyHooked_) {
      b.destroyHooked_ = true;
      b.OnDestroy();
    }
  });
}

// Every object is marked before any hook runs, so destroying one of them again from a hook returns
// at once. OnDisable goes through the whole hierarchy before the first OnDestroy. Free then
// collects the hierarchy afresh, because hooks may have changed it.
void ObjectManager::DestroyObjectNow(GameObject& object) {
  if (object.destroying_) return;
  std::vector<GameObject*> hierarchy;
  CollectHierarchy(object, hierarchy);
  std::vector<Ref<GameObject>> refs(hierarchy.begin(), hierarchy.end());
  for (GameObject* go : hierarchy) go->destroying_ = true;
  for (auto& r : refs) {
    if (r) RunDisableHooks(*r);
  }
  for (auto& r : refs) {
    if (r) RunDestroyHooks(*r);
  }
  Free(object);
}

// Life targets are cleared across the hierarchy before any memory is released, so a destructor
// that looks through a Ref finds null instead of a half-freed neighbour.
void ObjectManager::Free(GameObject& object) {
  std::vector<GameObject*> hierarchy;
  CollectHierarchy(object, hierarchy);
  object.transform().DetachFromParent();
  std::erase(roots_, &object);
  std::unordered_set<const GameObject*> doomed(hierarchy.begin(), hierarchy.end());
  for (GameObject* go : hierarchy) {
    for (auto& c : go->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unlist(*b);
      c->life_->target = nullptr;
    }
    go->life_->target = nullptr;
  }
  // Owners go last: the hierarchy's objects are released together.
  std::vector<std::unique_ptr<GameObject>> released;
  for (auto& owned : objects_) {
    if (doomed.count(owned.get())) released.push_back(std::move(owned));
  }
  // The emptied slots go before the destructors run, so objects_ holds no null owners by then.
  // Release then goes from the newest object to the oldest.
  std::erase(objects_, nullptr);
  for (auto it = released.rbegin(); it != released.rend(); ++it) it->reset();
}

// Follows the same hook order as a whole object, but for one component. Either hook may destroy
// the component itself, hence the check after each. Transforms are refused because the object
// relies on having one.
void ObjectManager::DestroyComponentNow(Component& component) {
  if (dynamic_cast<Transform*>(&component)) return;
  GameObject& object = component.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    Ref<Behaviour> alive(b);
    if (b->enableHooked_) {
      b->enableHooked_ = false;
      b->OnDisable();
    }
    if (!alive) return;
    World::Current().routines().StopAll(*b);
    if (b->awoken_ && !b->destroyHooked_) {
      b->destroyHooked_ = true;
      b->OnDestroy();
    }
    if (!alive) return;
    Unlist(*b);
  }
  auto& list = object.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
  if (it == list.end()) return;
  // Ownership moves out before the erase, so the component is already off the list when its
  // destructor runs at the end of the function.
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  owned->life_->target = nullptr;
}

// Visiting the roots is enough, since destroying a root takes its children along. Roots returns a
// copy, so freeing objects does not disturb the loop.
void ObjectManager::DestroyScene(int sceneHandle) {
  for (GameObject* root : Roots(sceneHandle)) {
    Ref<GameObject> alive(root);
    if (alive) DestroyObjectNow(*root);
  }
  if (compactNeeded_) {
    std::erase(behaviours_, nullptr);
    compactNeeded_ = false;
  }
  std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.life->target; });
}

// Only the handles change; a root keeps its slot in roots_, which is shared by the scenes.
void ObjectManager::MoveToScene(GameObject& root, int sceneHandle) {
  std::vector<GameObject*> hierarchy;
  CollectHierarchy(root, hierarchy);
  for (GameObject* go : hierarchy) go->sceneHandle_ = sceneHandle;
}

// Objects merely queued for destruction are still returned; those whose destruction has begun are
// not.
std::vector<GameObject*> ObjectManager::Objects(bool includeInactive) const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_) {
    if (o->isTemplate() || o->destroying_) continue;
    if (includeInactive || o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

std::vector<GameObject*> ObjectManager::Roots(int sceneHandle) const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_) {
    if (r->sceneHandle_ == sceneHandle) out.push_back(r);
  }
  return out;
}

// Counts roots of the same scene only: in A1, B1, A2 the index of A2 is 1. An object that is not a
// root gives -1.
int ObjectManager::RootIndex(const GameObject& object) const {
  int index = 0;
  for (GameObject* r : roots_) {
    if (r == &object) return index;
    if (r->sceneHandle_ == object.sceneHandle_) ++index;
  }
  return -1;
}

// The object is taken out first, so index is its final position within its scene. Moving A1 to 1
// in A1, B1, A2, A3 gives B1, A2, A1, A3. A negative or too large index puts it last.
void ObjectManager::SetRootIndex(GameObject& object, int index) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it == roots_.end()) return;
  roots_.erase(it);
  int seen = 0;
  auto pos = roots_.begin();
  for (; pos != roots_.end(); ++pos) {
    if ((*pos)->sceneHandle_ != object.sceneHandle_) continue;
    if (seen == index) break;
    ++seen;
  }
  roots_.insert(pos, &object);
}

// Under a parent, the whole hierarchy takes over the parent's scene; a detached object keeps its
// scene and joins the end of the roots. The activity check comes last because a new parent can
// switch the object on or off.
void ObjectManager::OnParentChanged(GameObject& object, bool wasActiveInHierarchy) {
  Transform* parent = object.transform().parent();
  if (parent) {
    std::erase(roots_, &object);
    MoveToScene(object, parent->gameObject().sceneHandle_);
  } else if (!object.isTemplate() && std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) {
    roots_.push_back(&object);
  }
  OnActiveChanged(object, wasActiveInHierarchy);
}

// Skips nulled slots and includes behaviours that are disabled or still waiting to be merged.
int ObjectManager::behaviourCount() const {
  return static_cast<int>(std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }) +
                          pending_.size());
}

}  // namespace engine

namespace engine {

namespace {
void CopyTransform(const Transform& from, Transform& to) {
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
}
}  // namespace

// First pass of cloning: builds objects and components and records each original with its copy in
// map, leaving component fields to the steps. A component whose type has no create function is
// logged and left out of the copy.
GameObject* ObjectManager::CloneHierarchy(const GameObject& original, int sceneHandle, CloneMap& map,
                                          std::vector<CloneStep>& steps) {
  GameObject* copy = CreateObject(original.name(), sceneHandle);
  map[&original] = copy;
  map[&original.transform()] = &copy->transform();
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  CopyTransform(original.transform(), copy->transform());
  for (auto& c : original.components()) {
    if (c.get() == &original.transform()) continue;
    const Component& component = *c;
    const ComponentType* type = ComponentTypes::Find(std::type_index(typeid(component)));
    if (!type || !type->create) {
      Log::Error("Cannot clone component '" + std::string(type ? type->name : typeid(component).name()) + "' of '" +
                 original.name() + "': its type cannot be created");
      continue;
    }
    Component* made = copy->AddComponent(*type);
    if (auto* fromB = dynamic_cast<const Behaviour*>(c.get())) {
      // Set directly on the field, so no enable hook can fire while the copy is unfinished.
      static_cast<Behaviour*>(made)->enabled_ = fromB->enabled();
    }
    map[c.get()] = made;
    steps.push_back({c.get(), made, type});
  }
  for (Transform* child : original.transform().children()) {
    GameObject* childCopy = CloneHierarchy(child->gameObject(), sceneHandle, map, steps);
    // Keeps the local pose just copied, so the child sits under its new parent as the original
    // did.
    childCopy->transform().SetParent(&copy->transform(), false);
  }
  copy->activeSelf_ = original.activeSelf();
  return copy;
}

// Fields are copied only once the whole hierarchy exists, since a component on the root may refer
// to one on a child that is built later; map must already hold both. The copy goes to the active
// scene, which need not be the original's.
GameObject* ObjectManager::Clone(const GameObject& original, bool asTemplate) {
  CloneMap map;
  std::vector<CloneStep> steps;
  int scene = asTemplate ? GameObject::kTemplateScene : World::Current().scenes().activeHandle();
  GameObject* copy = CloneHierarchy(original, scene, map, steps);
  for (auto& step : steps) {
    if (step.type->copyFields) step.type->copyFields(*step.from, *step.to, map);
  }
  return copy;
}

}  // namespace engine
