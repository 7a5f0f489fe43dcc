/*
 * Keeps the colliders of one world, answers overlap and ray queries, runs rigid bodies through
 * Bullet and reports contacts. A bounding-box tree of all 3D colliders serves queries and
 * triggers, while a separate Bullet dynamics world is built on demand once a body exists.
 * SyncTransforms brings the tree up to date before it is read. FixedStep syncs, rebuilds and
 * simulates if needed, writes poses back, compares touching pairs with the previous step and then
 * calls the hooks. Hooks run last because handlers may add, remove or destroy the objects being
 * walked.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

namespace {

// The most recently constructed world that is still alive; each world remembers its predecessor
// and restores it on destruction.
PhysicsWorld* currentWorld = nullptr;

// Contact points closer than this count as touching (Bullet keeps points a little apart).
constexpr float kContactDistance = 0.01f;
// Serves both as a distance in world units and as the allowed deviation of a quaternion dot
// product from 1.
constexpr float kPoseTolerance = 1e-5f;
constexpr float kBulletMargin = 0.04f;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform PoseOf(const WorldShape& s) { return btTransform(Bt(s.rotation), Bt(s.center)); }

// Sorting the two IDs makes the key independent of argument order: IDs 7 and 3 give 3 in the high
// half and 7 in the low half either way.
uint64_t PairKey(const Object& a, const Object& b) {
  uint32_t x = static_cast<uint32_t>(a.GetInstanceID());
  uint32_t y = static_cast<uint32_t>(b.GetInstanceID());
  if (x > y) std::swap(x, y);
  return (static_cast<uint64_t>(x) << 32) | y;
}

bool InMask(int mask, int layer) {
  // The range check comes before the shift, since shifting by a negative count or by 32 and more
  // is undefined.
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

bool Finite(const Bounds& b) {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(b.center[i]) || !std::isfinite(b.extents[i])) return false;
  }
  return true;
}

Bounds Grow(const Bounds& b, float amount) {
  Vector3 d(amount, amount, amount);
  return Bounds::FromMinMax(b.min() - d, b.max() + d);
}

// Compares size and kind but not pose. Segment length gets a tolerance because the end points are
// world positions, whose rounding shifts as a capsule moves.
bool SameDimensions(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && a.direction == b.direction && a.radius == b.radius &&
         Vector3::ExactlyEqual(a.halfExtents, b.halfExtents) &&
         std::fabs((a.segmentB - a.segmentA).sqrMagnitude() - (b.segmentB - b.segmentA).sqrMagnitude()) < 1e-10f;
}

bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < kPoseTolerance * kPoseTolerance &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < kPoseTolerance;
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& s) {
  switch (s.kind) {
    case WorldShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case WorldShape::Kind::Capsule: {
      // Bullet's capsule height is the distance between the cap centres, without the caps, which
      // is the length of this segment.
      float h = (s.segmentB - s.segmentA).magnitude();
      if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(s.radius, h);
      if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, h);
      return std::make_unique<btCapsuleShape>(s.radius, h);
    }
    case WorldShape::Kind::Box:
      break;
  }
  auto box = std::make_unique<btBoxShape>(Bt(s.halfExtents));
  // The margin lies inside the box; thin boxes need a thinner one.
  float thinnest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  // A thinnest half extent of 0.05 gives a margin of 0.025, while 1.0 gives the cap of 0.04.
  box->setMargin(std::clamp(thinnest * 0.5f, 0.0f, kBulletMargin));
  return box;
}

// Collisions have no stay hook; a lasting contact just refreshes the points stored in its pair.
enum class Hook { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

}  // namespace

// Storage behind PhysicsWorld. Colliders, bodies and 2D colliders each sit in a dense array, and
// the object's own entry_ is its index there, so every move inside an array must update that
// index.
struct PhysicsWorld::Impl {
  // Lives by value in a vector, so a reference to it is lost when a collider is added or removed.
  struct ColliderEntry {
    Collider* collider = nullptr;
    // Null until the collider first has finite bounds.
    btBroadphaseProxy* proxy = nullptr;
    WorldShape shape;
    Bounds bounds;
    // Join number that survives the reshuffling of the array on removal; query results are ordered
    // by it.
    uint64_t order = 0;
    // False while the bounds are not finite. The old proxy may stay in the tree, so readers of the
    // tree must check this flag.
    bool valid = false;
    bool dirty = true;
    // Set by Refresh and cleared by PreStep, so a static Bullet object is moved only when its
    // collider was.
    bool poseMoved = false;
    Rigidbody* attached = nullptr;
    // Owned here, while compounds and static objects point to it without owning it; they have to
    // go first.
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> staticObject;
  };
  struct BodyEntry {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    // Index i here matches child i of the compound, which UpdateChildren relies on.
    std::vector<Collider*> children;
    std::unique_ptr<btRigidBody> rigid;
    // The pose last exchanged with the Transform. A different pose at the next step means
    // something else moved the object.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    // Velocity going into the step, before the solver changes it, so hooks report the speed of the
    // approach and not that of the rebound.
    Vector3 stepVelocity;
  };
  // Two touching colliders, with a the one whose instance ID is lower as an unsigned number. The
  // stamp tells which detection pass last saw them.
  struct Pair {
    Ref<Collider> a, b;
    uint64_t stamp = 0;
    std::vector<ContactPoint> contacts;  // seen from a: normals point towards a
  };
  // A hook recorded during detection and called later, carrying copies of what it reports since
  // its pair may be erased by then.
  struct PendingHook {
    Hook hook;
    uint64_t key;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;
    Vector3 velocityA, velocityB;
  };
  struct Pair2D {
    Ref<Collider2D> a, b;
    uint64_t stamp = 0;
  };

  btDbvtBroadphase tree;
  std::vector<ColliderEntry> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<Collider2D*> colliders2D;
  std::map<uint64_t, Pair> triggerPairs;
  std::map<uint64_t, Pair> collisionPairs;
  std::map<uint64_t, Pair2D> pairs2D;
  uint64_t nextOrder = 0;
  // Starts at the largest value so that the first sync sees a difference and refreshes everything.
  uint64_t syncedChange = ~0ull;
  uint64_t stamp = 0;
  bool anyDirty = false;
  bool dynamicsDirty = true;
  // Set from BeforeSceneUnload to EndOfFrame; colliders removed meanwhile drop their pairs without
  // exit hooks.
  bool suppressExits = false;
  // Shared by Overlap and DetectTriggers. Neither calls a handler while reading it, so a query
  // made from a hook cannot overwrite a list in use.
  std::vector<void*> scratchFound;
  std::vector<const ColliderEntry*> scratchHits;

  // Declared in this order so the dynamics world goes first.
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  btNodeStack treeStack;

  // With deferral on, creating or moving a proxy does not search for overlapping pairs; this tree
  // is used for lookups alone.
  Impl() { tree.m_deferedcollide = true; }

  int reinserted = 0;  // leaves placed since the tree was last rebuilt

  // Many leaves placed one by one make a deep tree: rebuild it top-down then; otherwise a
  // few incremental passes keep it shallow, as the broadphase's own pair pass would.
  void Rebalance() {
    btDbvt& set = tree.m_sets[0];
    if (set.m_leaves == 0) return;
    // With 100 leaves, 26 placements (104 > 100) cause a full rebuild, while 20 (80) lead to 1 +
    // 100 / 8 = 13 incremental passes. The floor of 16 spares small trees the full rebuild.
    if (reinserted > 16 && reinserted * 4 > set.m_leaves) {
      set.optimizeTopDown();
    } else {
      set.optimizeIncremental(1 + set.m_leaves / 8);
    }
    reinserted = 0;
  }

  // Broadphase candidates whose (margin-fattened) leaf boxes meet the bounds. Pairs are
  // never collected in this tree, so every proxy stays in its first set.
  void Candidates(const Bounds& b, std::vector<void*>& out) {
    // Appends to the list without clearing it, so callers empty it first.
    struct Collector : btDbvt::ICollide {
      std::vector<void*>* out = nullptr;
      void Process(const btDbvtNode* leaf) override {
        out->push_back(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
      }
    } collector;
    collector.out = &out;
    btDbvt& set = tree.m_sets[0];
    set.collideTVNoStackAlloc(set.m_root, btDbvtVolume::FromMM(Bt(b.min()), Bt(b.max())), treeStack, collector);
  }

  // Needs a registered collider: an entry_ of -1 would index far out of range.
  ColliderEntry& EntryOf(const Collider& c) { return colliders[static_cast<size_t>(c.entry_)]; }

  // --- tree --------------------------------------------------------------------------
  void Refresh(ColliderEntry& e) {
    e.dirty = false;
    WorldShape s = e.collider->ComputeWorldShape();
    // Leaving here keeps the tree and the moved flag untouched, which makes a refresh of all
    // colliders cheap when few have moved.
    if (e.proxy && e.valid && s.SameGeometry(e.shape)) return;
    Bounds b = s.bounds();
    // Infinite or NaN bounds must not enter the tree; the entry keeps its last shape and is
    // skipped until its geometry is finite again.
    if (!Finite(b)) {
      e.valid = false;
      return;
    }
    // A new size needs a new Bullet shape and thus a rebuild. Mere movement does not: PreStep
    // moves static objects and UpdateChildren moves the children of bodies.
    if (e.valid && !SameDimensions(s, e.shape) && e.bulletShape) dynamicsDirty = true;
    e.shape = s;
    e.bounds = b;
    e.valid = true;
    e.poseMoved = true;
    ++reinserted;
    if (!e.proxy) {
      // The leaf stores the collider rather than its entry, because entries change place in the
      // vector.
      e.proxy = tree.createProxy(Bt(b.min()), Bt(b.max()), 0, e.collider, 1, 0, nullptr);
    } else {
      tree.setAabb(e.proxy, Bt(b.min()), Bt(b.max()), nullptr);
    }
  }

  // Nearest body on the object or an ancestor that is registered with the world. Unregistered ones
  // are passed over and the walk goes on, unlike in Collider::attachedRigidbody, which accepts
  // any.
  static Rigidbody* RegisteredBodyAbove(const Collider& c) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
      for (const auto& comp : t->gameObject().components()) {
        auto* body = dynamic_cast<Rigidbody*>(comp.get());
        if (body && body->entry_ >= 0) return body;
      }
    }
    return nullptr;
  }

  // Catches colliders whose owner changed without a shape change, such as by re-parenting; any
  // difference calls for a rebuild of the compounds.
  void RefreshAttachments() {
    for (auto& e : colliders) {
      Rigidbody* now = bodies.empty() ? nullptr : RegisteredBodyAbove(*e.collider);
      if (now != e.attached) {
        e.attached = now;
        dynamicsDirty = true;
      }
    }
  }

  // --- dynamics ------------------------------------------------------------------------
  void EnsureWorld() {
    // Built with the first body and then kept, even when the last body leaves; a world without
    // bodies does not pay for it.
    if (world) return;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  }

  // Takes objects out of the Bullet world before freeing them, and frees bodies and compounds
  // before the shapes they point to. It leaves dynamicsDirty alone, so callers that still want a
  // simulation must set it.
  void ClearDynamics() {
    for (auto& b : bodies) {
      if (b->rigid && world) world->removeRigidBody(b->rigid.get());
      b->rigid.reset();
      b->compound.reset();
      b->children.clear();
    }
    for (auto& e : colliders) {
      if (e.staticObject && world) world->removeCollisionObject(e.staticObject.get());
      e.staticObject.reset();
      e.bulletShape.reset();
    }
  }

  void Rebuild(const Vector3& gravity) {
    ClearDynamics();
    dynamicsDirty = false;
    // Without bodies nothing can move, so no Bullet objects are made; queries and triggers work
    // from the tree.
    if (bodies.empty()) return;
    EnsureWorld();
    world->setGravity(Bt(gravity));
    // Ownership is settled for all colliders first, since it decides below between a static object
    // and a compound child.
    for (auto& e : colliders) e.attached = RegisteredBodyAbove(*e.collider);
    for (auto& e : colliders) {
      // Triggers stay out of the simulation and so push nothing; DetectTriggers finds them by
      // shape.
      if (!e.valid || e.collider->isTrigger()) continue;
      e.bulletShape = MakeBulletShape(e.shape);
      e.bulletShape->setUserPointer(e.collider);
      if (e.attached) continue;
      e.staticObject = std::make_unique<btCollisionObject>();
      e.staticObject->setCollisionShape(e.bulletShape.get());
      e.staticObject->setWorldTransform(PoseOf(e.shape));
      // Masking out the static group keeps fixed objects from being paired with each other.
      world->addCollisionObject(e.staticObject.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    for (auto& b : bodies) BuildBody(*b);
  }

  void BuildBody(BodyEntry& be) {
    Rigidbody& rb = *be.body;
    Transform& t = rb.transform();
    btTransform pose(Bt(t.rotation()), Bt(t.position()));
    btTransform inverse = pose.inverse();
    be.compound = std::make_unique<btCompoundShape>();
    for (auto& e : colliders) {
      if (e.attached != &rb || !e.bulletShape) continue;
      // Children are stored relative to the body: with an unrotated body at x = 5 and a collider
      // at x = 7, the local x is 2. The body's origin, and with it Bullet's centre of mass, is the
      // object's position and not the middle of its colliders.
      be.compound->addChildShape(inverse * PoseOf(e.shape), e.bulletShape.get());
      be.children.push_back(e.collider);
    }
    // Zero mass is Bullet's sign for a body that forces cannot move.
    float mass = rb.isKinematic() ? 0.0f : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f && be.compound->getNumChildShapes() > 0) be.compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, be.compound.get(), inertia);
    be.rigid = std::make_unique<btRigidBody>(info);
    be.rigid->setWorldTransform(pose);
    be.rigid->setInterpolationWorldTransform(pose);
    if (rb.isKinematic()) be.rigid->setCollisionFlags(be.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bodies are kept from falling asleep, so velocities written in each step take effect without
    // a wake-up.
    be.rigid->setActivationState(DISABLE_DEACTIVATION);
    // Otherwise Bullet would put the world's gravity on the body; PreStepBody sets it per body to
    // honour useGravity_.
    be.rigid->setFlags(be.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    be.rigid->setUserPointer(&rb);
    world->addRigidBody(be.rigid.get());
    be.writtenPosition = t.position();
    be.writtenRotation = t.rotation();
  }

  void PreStep(float dt, const Vector3& gravity) {
    for (auto& e : colliders) {
      if (e.staticObject && e.poseMoved) e.staticObject->setWorldTransform(PoseOf(e.shape));
      e.poseMoved = false;
    }
    for (auto& b : bodies) PreStepBody(*b, dt, gravity);
  }

  void PreStepBody(BodyEntry& be, float dt, const Vector3& gravity) {
    Rigidbody& rb = *be.body;
    Transform& t = rb.transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    btTransform pose(Bt(q), Bt(p));
    bool moved = Vector3::Distance(p, be.writtenPosition) > kPoseTolerance ||
                 std::fabs(std::fabs(Quaternion::Dot(q, be.writtenRotation)) - 1.0f) > kPoseTolerance;
    // A kinematic body gets just the new world pose. Bullet compares it with the older
    // interpolation pose to derive the velocity with which the body pushes others. A dynamic body
    // moved from outside gets both poses, so the jump does not count as motion.
    if (rb.isKinematic() || moved) be.rigid->setWorldTransform(pose);
    if (!rb.isKinematic() && moved) be.rigid->setInterpolationWorldTransform(pose);
    UpdateChildren(be, pose);
    if (rb.isKinematic()) {
      be.stepVelocity = Vector3::zero();
      return;
    }
    // Gravity is not added here, because Bullet applies it during the step.
    Vector3 v = rb.velocity_ + rb.TakePendingAcceleration() * dt;
    // Drag 2 at dt 0.02 keeps 0.96 of the speed. Drag 60 would give -0.2, and the clamp stops the
    // body instead of reversing it.
    v *= std::clamp(1.0f - rb.drag_ * dt, 0.0f, 1.0f);
    Vector3 w = rb.angularVelocity_ * std::clamp(1.0f - rb.angularDrag_ * dt, 0.0f, 1.0f);
    int c = rb.constraints_;
    btVector3 linear(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1);
    btVector3 angular(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1);
    be.rigid->setLinearFactor(linear);
    be.rigid->setAngularFactor(angular);
    // The factors hold back what the solver adds, but not velocity that is already there, so
    // frozen axes are zeroed here as well.
    be.rigid->setLinearVelocity(Bt(v) * linear);
    be.rigid->setAngularVelocity(Bt(w) * angular);
    be.rigid->setGravity(rb.useGravity_ ? Bt(gravity) : btVector3(0, 0, 0));
    be.stepVelocity = v;
  }

  // Colliders moved relative to their body follow it.
  void UpdateChildren(BodyEntry& be, const btTransform& pose) {
    btTransform inverse = pose.inverse();
    bool changed = false;
    for (size_t i = 0; i < be.children.size(); ++i) {
      const ColliderEntry& e = EntryOf(*be.children[i]);
      btTransform local = inverse * PoseOf(e.shape);
      if (SamePose(local, be.compound->getChildTransform(static_cast<int>(i)))) continue;
      // The false puts off the bounds update, which then runs once after the loop however many
      // children moved.
      be.compound->updateChildTransform(static_cast<int>(i), local, false);
      changed = true;
    }
    if (changed) be.compound->recalculateLocalAabb();
  }

  void WriteBack() {
    for (auto& b : bodies) {
      Rigidbody& rb = *b->body;
      // For kinematic bodies the Transform leads and Bullet follows, so nothing is copied back.
      if (rb.isKinematic()) continue;
      const btTransform& wt = b->rigid->getWorldTransform();
      Transform& t = rb.transform();
      t.SetPosition(FromBt(wt.getOrigin()));
      t.SetRotation(Quaternion::Normalize(FromBt(wt.getRotation())));
      // Read back from the Transform instead of reusing Bullet's values: rounding on the way
      // through parent transforms would otherwise look like an outside move in the next step.
      b->writtenPosition = t.position();
      b->writtenRotation = t.rotation();
      rb.velocity_ = FromBt(b->rigid->getLinearVelocity());
      rb.angularVelocity_ = FromBt(b->rigid->getAngularVelocity());
    }
  }

  // Colliders without a registered body count as standing still.
  Vector3 VelocityOf(const Collider& c) {
    Rigidbody* body = c.entry_ >= 0 ? EntryOf(c).attached : nullptr;
    if (!body || body->entry_ < 0) return Vector3::zero();
    return bodies[static_cast<size_t>(body->entry_)]->stepVelocity;
  }

  static Collider* ColliderOf(const btCollisionObject* object, int index) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape) return nullptr;
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      int n = compound->getNumChildShapes();
      if (n == 0) return nullptr;
      // An index that names no child falls back to the first, so the contact still reaches one of
      // the body's colliders.
      if (index < 0 || index >= n) index = 0;
      return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
    }
    return static_cast<Collider*>(shape->getUserPointer());
  }

  // --- contacts ----------------------------------------------------------------------
  void AddContact(Collider& a, Collider& b, const btManifoldPoint& p, std::vector<PendingHook>& hooks) {
    uint64_t key = PairKey(a, b);
    auto [it, fresh] = collisionPairs.try_emplace(key);
    Pair& pair = it->second;
    if (fresh) {
      bool aFirst = static_cast<uint32_t>(a.GetInstanceID()) < static_cast<uint32_t>(b.GetInstanceID());
      pair.a = aFirst ? &a : &b;
      pair.b = aFirst ? &b : &a;
    }
    // First point of this pair in the current pass: points of the previous step are dropped, and a
    // new pair queues its enter hook once however many points follow.
    if (pair.stamp != stamp) {
      pair.contacts.clear();
      if (fresh) hooks.push_back({Hook::CollisionEnter, key, pair.a, pair.b, {}, {}, {}});
    }
    pair.stamp = stamp;
    // Bullet's normal points towards its own first object, which may be pair.b; flipping keeps the
    // stored normal pointing at pair.a.
    bool flip = pair.a.Get() != &a;
    ContactPoint cp;
    cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
    cp.normal = FromBt(p.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);  // points towards pair.a
    cp.separation = p.getDistance();
    cp.thisCollider = pair.a.Get();
    cp.otherCollider = pair.b.Get();
    pair.contacts.push_back(cp);
  }

  void DetectCollisions(std::vector<PendingHook>& hooks) {
    ++stamp;
    size_t firstNew = hooks.size();
    // With no dynamics world there are no manifolds, so pairs left from earlier all end below with
    // an exit.
    int manifolds = dispatcher && world ? dispatcher->getNumManifolds() : 0;
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        if (p.getDistance() > kContactDistance) continue;
        Collider* a = ColliderOf(m->getBody0(), p.m_index0);
        Collider* b = ColliderOf(m->getBody1(), p.m_index1);
        if (a && b && a != b) AddContact(*a, *b, p, hooks);
      }
    }
    // Copied after the loop because an enter hook is queued at the pair's first point, before the
    // remaining points are known.
    for (size_t i = firstNew; i < hooks.size(); ++i) hooks[i].contacts = collisionPairs[hooks[i].key].contacts;
    for (auto it = collisionPairs.begin(); it != collisionPairs.end();) {
      // Pairs carrying the current stamp were seen in this pass; the others have parted.
      if (it->second.stamp == stamp) {
        ++it;
        continue;
      }
      hooks.push_back({Hook::CollisionExit, it->first, it->second.a, it->second.b, {}, {}, {}});
      it = collisionPairs.erase(it);
    }
    for (auto& h : hooks) {
      // Velocities are taken now, before handlers can remove a body or shift the entries.
      if (h.a) h.velocityA = VelocityOf(*h.a);
      if (h.b) h.velocityB = VelocityOf(*h.b);
    }
  }

  void TouchTrigger(Collider& a, Collider& b, std::vector<PendingHook>& hooks) {
    uint64_t key = PairKey(a, b);
    auto [it, fresh] = triggerPairs.try_emplace(key);
    Pair& pair = it->second;
    if (pair.stamp == stamp) return;  // a trigger-trigger pair is met from both sides
    if (fresh) {
      bool aFirst = static_cast<uint32_t>(a.GetInstanceID()) < static_cast<uint32_t>(b.GetInstanceID());
      pair.a = aFirst ? &a : &b;
      pair.b = aFirst ? &b : &a;
    }
    pair.stamp = stamp;
    // The first pass that finds the pair reports an enter and each later one a stay, until
    // DetectTriggers misses it and reports the exit.
    hooks.push_back({fresh ? Hook::TriggerEnter : Hook::TriggerStay, key, pair.a, pair.b, {}, {}, {}});
  }

  bool MayTouch(const ColliderEntry& a, const ColliderEntry& b) const {
    if (&a == &b || !b.valid) return false;
    if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
    // Parts of one body do not trigger each other. Two colliders without a body both have null
    // here, which must not count as sharing one.
    return !(a.attached && a.attached == b.attached);
  }

  void DetectTriggers(std::vector<PendingHook>& hooks);
  void Detect2D(std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& enters);
  void ScrubPairs(const Collider& c, std::vector<PendingHook>& hooks);
};

// Looks up each trigger's neighbours in the tree and then tests exact shapes, so triggers work
// without any rigid body. Pairs not stamped in this pass end with an exit hook.
void PhysicsWorld::Impl::DetectTriggers(std::vector<PendingHook>& hooks) {
  ++stamp;
  std::vector<void*>& found = scratchFound;
  for (size_t i = 0; i < colliders.size(); ++i) {
    if (!colliders[i].valid || !colliders[i].collider->isTrigger()) continue;
    found.clear();
    Bounds probe = Grow(colliders[i].bounds, ShapeTests::kTouchTolerance);
    Candidates(probe, found);
    for (void* client : found) {
      ColliderEntry& a = colliders[i];
      ColliderEntry& b = EntryOf(*static_cast<Collider*>(client));
      // Leaf boxes in the tree are fatter than the real bounds, so the real ones are compared
      // before the costlier shape test.
      if (!MayTouch(a, b) || !probe.Intersects(b.bounds)) continue;
      if (ShapeTests::Overlap(a.shape, b.shape)) TouchTrigger(*a.collider, *b.collider, hooks);
    }
  }
  for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
    if (it->second.stamp == stamp) {
      ++it;
      continue;
    }
    hooks.push_back({Hook::TriggerExit, it->first, it->second.a, it->second.b, {}, {}, {}});
    it = triggerPairs.erase(it);
  }
}

// Sweeps the 2D colliders from left to right by their lower x bound, so each one is compared just
// with those starting before it ends. New pairs are handed back for the enter hook; 2D has no stay
// or exit hooks.
void PhysicsWorld::Impl::Detect2D(std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& enters) {
  ++stamp;
  size_t n = colliders2D.size();
  std::vector<WorldShape2D> shapes(n);
  std::vector<Vector2> lo(n), hi(n);
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) {
    shapes[i] = colliders2D[i]->ComputeWorldShape();
    shapes[i].Bounds(lo[i], hi[i]);
    order[i] = i;
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lo[a].x < lo[b].x; });
  const float tol = ShapeTests::kTouchTolerance;
  for (size_t oi = 0; oi < n; ++oi) {
    size_t i = order[oi];
    // Sorting allows the early stop: if i ends at x = 2 and the next one starts at x = 5, all
    // later ones start at 5 or beyond.
    for (size_t oj = oi + 1; oj < n && lo[order[oj]].x <= hi[i].x + tol; ++oj) {
      size_t j = order[oj];
      Collider2D& a = *colliders2D[i];
      Collider2D& b = *colliders2D[j];
      if (!a.isTrigger() && !b.isTrigger()) continue;
      if (&a.gameObject() == &b.gameObject()) continue;
      if (lo[j].y > hi[i].y + tol || lo[i].y > hi[j].y + tol) continue;
      if (!WorldShape2D::Overlap(shapes[i], shapes[j])) continue;
      auto [it, fresh] = pairs2D.try_emplace(PairKey(a, b));
      it->second.stamp = stamp;
      if (!fresh) continue;
      it->second.a = &a;
      it->second.b = &b;
      enters.emplace_back(&a, &b);
    }
  }
  // Parted pairs are forgotten silently, so touching again counts as a new enter.
  std::erase_if(pairs2D, [this](const auto& kv) { return kv.second.stamp != stamp; });
}

// Ends each trigger and collision pair that involves the collider and queues the matching exit
// hooks.
void PhysicsWorld::Impl::ScrubPairs(const Collider& c, std::vector<PendingHook>& hooks) {
  auto scrub = [&](std::map<uint64_t, Pair>& pairs, Hook exit) {
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->second.a.Get() != &c && it->second.b.Get() != &c) {
        ++it;
        continue;
      }
      hooks.push_back({exit, it->first, it->second.a, it->second.b, {}, {}, {}});
      it = pairs.erase(it);
    }
  };
  scrub(triggerPairs, Hook::TriggerExit);
  scrub(collisionPairs, Hook::CollisionExit);
}

// --- PhysicsWorld ------------------------------------------------------------------------

namespace {

// Gathers the behaviours of the collider's object and of its body's object before calling any,
// because a handler may add or destroy components. Each is checked again right before its call.
template <class F>
void ForReceivers(Collider& self, F&& call) {
  std::vector<Ref<Behaviour>> targets;
  auto collect = [&](GameObject& go) {
    for (const auto& comp : go.components()) {
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
    }
  };
  collect(self.gameObject());
  Rigidbody* body = self.attachedRigidbody();
  // With the body on the same object, collecting twice would call every handler twice.
  if (body && &body->gameObject() != &self.gameObject()) collect(body->gameObject());
  for (auto& t : targets) {
    if (t && t->isActiveAndEnabled()) call(*t);
  }
}

// Contacts are stored from the first collider's side; for the second the normal turns round and
// the two colliders change places.
std::vector<ContactPoint> SeenFrom(const std::vector<ContactPoint>& contacts, bool flip) {
  std::vector<ContactPoint> out = contacts;
  if (!flip) return out;
  for (ContactPoint& c : out) {
    c.normal = -c.normal;
    std::swap(c.thisCollider, c.otherCollider);
  }
  return out;
}

void Deliver(Hook hook, Collider& self, const Ref<Collider>& other, const std::vector<ContactPoint>& contacts,
             const Vector3& relativeVelocity) {
  ForReceivers(self, [&](Behaviour& b) {
    // Checked for each receiver, as an earlier one may have destroyed the other collider.
    if (!other) return;
    switch (hook) {
      case Hook::TriggerEnter:
        b.OnTriggerEnter(*other);
        break;
      case Hook::TriggerStay:
        b.OnTriggerStay(*other);
        break;
      case Hook::TriggerExit:
        b.OnTriggerExit(*other);
        break;
      case Hook::CollisionEnter: {
        Collision collision(*other, contacts, relativeVelocity);
        b.OnCollisionEnter(collision);
        break;
      }
      case Hook::CollisionExit: {
        Collision collision(*other, {}, relativeVelocity);
        b.OnCollisionExit(collision);
        break;
      }
    }
  });
}

void DispatchHooks(PhysicsWorld::Impl& m, std::vector<PhysicsWorld::Impl::PendingHook>& hooks) {
  for (auto& h : hooks) {
    if (!h.a || !h.b) continue;
    // A pair ended by a hook earlier in this batch has already reported its exit.
    if (h.hook == Hook::TriggerEnter || h.hook == Hook::TriggerStay) {
      // An earlier handler may have removed a collider and so erased this pair; a late enter or
      // stay would then follow its exit. Exit hooks are not checked, since their pairs are gone
      // from the maps by design.
      if (!m.triggerPairs.count(h.key)) continue;
    } else if (h.hook == Hook::CollisionEnter && !m.collisionPairs.count(h.key)) {
      continue;
    }
    // Each side hears the other's velocity minus its own: with a moving at 3 and b at rest, a
    // receives -3 and b receives 3.
    Deliver(h.hook, *h.a, h.b, h.contacts, h.velocityB - h.velocityA);
    // Checked again because the handlers on the first side may have destroyed either collider.
    if (h.a && h.b) Deliver(h.hook, *h.b, h.a, SeenFrom(h.contacts, true), h.velocityA - h.velocityB);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()), previous_(currentWorld) { currentWorld = this; }

PhysicsWorld::~PhysicsWorld() {
  Impl& m = *impl_;
  m.ClearDynamics();
  for (auto& e : m.colliders) {
    if (e.proxy) m.tree.destroyProxy(e.proxy, nullptr);
    // Marks the collider as unregistered, so its own destructor does not later ask another world
    // to remove it.
    e.collider->entry_ = -1;
  }
  for (auto& b : m.bodies) b->body->entry_ = -1;
  for (Collider2D* c : m.colliders2D) c->entry_ = -1;
  if (currentWorld == this) currentWorld = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return currentWorld; }

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

// Both parts matter: the Bullet world outlives the last body.
bool PhysicsWorld::simulating() const { return impl_->world && !impl_->bodies.empty(); }

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.entry_ >= 0) return;
  Impl& m = *impl_;
  collider.entry_ = static_cast<int>(m.colliders.size());
  m.colliders.emplace_back();
  Impl::ColliderEntry& e = m.colliders.back();
  e.collider = &collider;
  e.order = m.nextOrder++;
  // Placed in the tree at once, so the collider has a shape and bounds before the next sync.
  m.Refresh(e);
  if (!m.bodies.empty()) {
    e.attached = Impl::RegisteredBodyAbove(collider);
    m.dynamicsDirty = true;
  }
}

// Fills the gap with the last entry, which keeps the array dense and makes entry order differ from
// join order. Exit hooks run inside this call, after the arrays are consistent again, so a handler
// may add or remove colliders itself.
void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.entry_ < 0) return;
  Impl& m = *impl_;
  Impl::ColliderEntry& e = m.EntryOf(collider);
  if (e.bulletShape) {
    // Bullet must not keep a shape that is about to go; the next step rebuilds.
    m.ClearDynamics();
    m.dynamicsDirty = true;
  }
  if (e.proxy) m.tree.destroyProxy(e.proxy, nullptr);
  size_t index = static_cast<size_t>(collider.entry_);
  if (index + 1 != m.colliders.size()) {
    m.colliders[index] = std::move(m.colliders.back());
    m.colliders[index].collider->entry_ = static_cast<int>(index);
  }
  m.colliders.pop_back();
  collider.entry_ = -1;
  std::vector<Impl::PendingHook> exits;
  // Pairs are dropped even when exits are suppressed, or they would keep referring to a collider
  // that has left.
  m.ScrubPairs(collider, exits);
  if (!m.suppressExits) DispatchHooks(m, exits);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider.entry_ < 0) return;
  Impl& m = *impl_;
  m.EntryOf(collider).dirty = true;
  m.anyDirty = true;
  // The Bullet objects stay valid until the next step, so marking them is enough and several
  // changes cost one rebuild.
  if (!m.bodies.empty()) m.dynamicsDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.entry_ >= 0) return;
  Impl& m = *impl_;
  body.entry_ = static_cast<int>(m.bodies.size());
  auto entry = std::make_unique<Impl::BodyEntry>();
  entry->body = &body;
  m.bodies.push_back(std::move(entry));
  // Simulation objects are rebuilt as a whole, because the new body may take over colliders that
  // were static or belonged to a body further up.
  m.ClearDynamics();
  m.dynamicsDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.entry_ < 0) return;
  Impl& m = *impl_;
  // Has to come before the entry goes, while the rigid body can still be taken out of the Bullet
  // world.
  m.ClearDynamics();
  size_t index = static_cast<size_t>(body.entry_);
  if (index + 1 != m.bodies.size()) {
    m.bodies[index] = std::move(m.bodies.back());
    m.bodies[index]->body->entry_ = static_cast<int>(index);
  }
  m.bodies.pop_back();
  body.entry_ = -1;
  for (auto& e : m.colliders) {
    // A pointer left here would dangle, since triggers and velocities read it before the next
    // rebuild.
    if (e.attached == &body) e.attached = nullptr;
  }
  m.dynamicsDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
  if (body.entry_ < 0) return;
  impl_->ClearDynamics();
  impl_->dynamicsDirty = true;
}

void PhysicsWorld::AddCollider2D(Collider2D& collider) {
  if (collider.entry_ >= 0) return;
  collider.entry_ = static_cast<int>(impl_->colliders2D.size());
  impl_->colliders2D.push_back(&collider);
}

void PhysicsWorld::RemoveCollider2D(Collider2D& collider) {
  if (collider.entry_ < 0) return;
  Impl& m = *impl_;
  size_t index = static_cast<size_t>(collider.entry_);
  m.colliders2D[index] = m.colliders2D.back();
  m.colliders2D[index]->entry_ = static_cast<int>(index);
  m.colliders2D.pop_back();
  // Must come after the index update above: when the collider is itself the last one, that line
  // writes its old index back.
  collider.entry_ = -1;
  std::erase_if(m.pairs2D, [&](const auto& kv) {
    return kv.second.a.Get() == &collider || kv.second.b.Get() == &collider;
  });
}

void PhysicsWorld::SyncTransforms() {
  Impl& m = *impl_;
  uint64_t change = Transform::changeCount();
  // The counter tells that some transform changed but not which, so all colliders are refreshed
  // and Refresh discards the unmoved ones.
  bool all = change != m.syncedChange;
  if (!all && !m.anyDirty) return;
  for (auto& e : m.colliders) {
    if (all || e.dirty) m.Refresh(e);
  }
  m.Rebalance();
  if (all && !m.bodies.empty()) m.RefreshAttachments();
  m.syncedChange = change;
  m.anyDirty = false;
}

// Simulation comes first, then detection, then hooks. Pairs are therefore complete before any
// handler runs, and handlers see the poses of the finished step.
void PhysicsWorld::FixedStep() {
  Impl& m = *impl_;
  float dt = Time::fixedDeltaTime();
  SyncTransforms();
  std::vector<Impl::PendingHook> hooks;
  // Comes after the sync, because building Bullet shapes uses the entries' current world shapes.
  if (m.dynamicsDirty) m.Rebuild(gravity_);
  if (simulating()) {
    m.world->setGravity(Bt(gravity_));
    m.PreStep(dt, gravity_);
    // With zero substeps Bullet advances by exactly dt in a single step, without splitting or
    // interpolating.
    m.world->stepSimulation(dt, 0);
    m.WriteBack();
  }
  m.DetectCollisions(hooks);
  // WriteBack has moved transforms, so the tree is brought up to date again before triggers are
  // tested.
  SyncTransforms();
  m.DetectTriggers(hooks);
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> enters2D;
  m.Detect2D(enters2D);
  DispatchHooks(m, hooks);
  for (auto& [a, b] : enters2D) {
    for (int side = 0; side < 2; ++side) {
      Ref<Collider2D>& self = side == 0 ? a : b;
      Ref<Collider2D>& other = side == 0 ? b : a;
      // Each side is checked anew, since the handlers called before may have destroyed either
      // collider.
      if (!self || !other) continue;
      std::vector<Ref<Behaviour>> targets;
      for (const auto& comp : self->gameObject().components()) {
        if (auto* beh = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(beh);
      }
      for (auto& t : targets) {
        if (t && other && t->isActiveAndEnabled()) t->OnTriggerEnter2D(*other);
      }
    }
  }
}

void PhysicsWorld::BeforeSceneUnload() { impl_->suppressExits = true; }

void PhysicsWorld::EndOfFrame() { impl_->suppressExits = false; }

namespace {

// Collects every leaf the ray meets without stopping at a hit, as leaf order says nothing about
// distance.
struct RayCallback : btBroadphaseRayCallback {
  std::vector<void*>* found = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    found->push_back(proxy->m_clientObject);
    return true;
  }
};

}  // namespace

void PhysicsWorld::Overlap(const WorldShape& probe, int layerMask, std::vector<Collider*>& out) {
  SyncTransforms();
  Impl& m = *impl_;
  Bounds pb = Grow(probe.bounds(), ShapeTests::kTouchTolerance);
  // A probe with infinite or NaN bounds finds nothing instead of upsetting the tree walk.
  if (!Finite(pb)) return;
  // Scratch lists are kept between queries: a board scan makes many small ones.
  std::vector<void*>& found = m.scratchFound;
  std::vector<const Impl::ColliderEntry*>& hits = m.scratchHits;
  found.clear();
  hits.clear();
  m.Candidates(pb, found);
  for (void* client : found) {
    const Impl::ColliderEntry& e = m.EntryOf(*static_cast<Collider*>(client));
    if (!e.valid || !InMask(layerMask, e.collider->gameObject().layer())) continue;
    if (pb.Intersects(e.bounds) && ShapeTests::Overlap(probe, e.shape)) hits.push_back(&e);
  }
  // The tree returns candidates in an order that depends on its layout; sorting by join number
  // makes results repeatable.
  std::sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (auto* e : hits) out.push_back(e->collider);
}

namespace {

template <class F>
void RayCandidates(btDbvtBroadphase& tree, const Vector3& origin, const Vector3& dir, float maxDistance, F&& visit) {
  const btDbvtNode* root = tree.m_sets[0].m_root;
  if (!root) return;
  // An unlimited ray only needs to reach past the farthest collider.
  Vector3 lo = FromBt(root->volume.Mins()), hi = FromBt(root->volume.Maxs());
  Vector3 far(std::max(std::fabs(lo.x - origin.x), std::fabs(hi.x - origin.x)),
              std::max(std::fabs(lo.y - origin.y), std::fabs(hi.y - origin.y)),
              std::max(std::fabs(lo.z - origin.z), std::fabs(hi.z - origin.z)));
  // Colliders spanning -10 to 10 on each axis and an origin at zero give about 17.3 + 1 = 18.3.
  // This keeps the end point finite when maxDistance is infinite.
  float length = std::min(maxDistance, far.magnitude() + 1.0f);
  // Written as a negation so that NaN is turned away along with negative lengths.
  if (!(length >= 0.0f)) return;
  std::vector<void*> found;
  RayCallback callback;
  callback.found = &found;
  for (int i = 0; i < 3; ++i) {
    // A zero component would divide to infinity, so Bullet's largest number takes its place.
    callback.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
    callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0.0f;
  }
  callback.m_lambda_max = length;
  // The tree's slab test drops rays running exactly along a face; widen its boxes a
  // little and let the exact test decide.
  const btVector3 slack(1e-3f, 1e-3f, 1e-3f);
  tree.rayTest(Bt(origin), Bt(origin + dir * length), callback, -slack, slack);
  for (void* client : found) visit(*static_cast<Collider*>(client));
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit) {
  std::vector<RaycastHit> all;
  // The closest hit is the front of the full sorted list, so ties are settled just as in
  // RaycastAll.
  RaycastAll(origin, direction, maxDistance, layerMask, all);
  if (all.empty()) return false;
  hit = all.front();
  return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              std::vector<RaycastHit>& out) {
  SyncTransforms();
  Impl& m = *impl_;
  Vector3 dir = direction.normalized();
  // A unit vector has squared length 1, so falling below 0.5 means the direction had no usable
  // length. The second test rejects negative and NaN distances.
  if (dir.sqrMagnitude() < 0.5f || !(maxDistance >= 0.0f)) return;
  std::vector<std::pair<uint64_t, RaycastHit>> hits;
  RayCandidates(m.tree, origin, dir, maxDistance, [&](Collider& c) {
    const Impl::ColliderEntry& e = m.EntryOf(c);
    if (!e.valid || !InMask(layerMask, c.gameObject().layer())) return;
    RaycastHit h;
    if (!ShapeTests::Raycast(e.shape, origin, dir, maxDistance, h.distance, h.normal)) return;
    h.point = origin + dir * h.distance;
    h.collider = &c;
    hits.emplace_back(e.order, std::move(h));
  });
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    // Nearest first; hits at equal distance keep the order in which their colliders joined,
    // whatever the layout of the tree.
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  for (auto& h : hits) out.push_back(std::move(h.second));
}

}  // namespace engine
