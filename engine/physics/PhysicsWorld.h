#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Collider2D;
class Rigidbody;

// The physics of one world. Colliders live in a Bullet broadphase tree (tight bounds,
// exact shape tests on its candidates) for queries and trigger volumes; solid colliders
// and rigid bodies also live in a Bullet dynamics world, built only while rigid bodies
// exist. Contact hooks are raised after each physics step.
class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics of the current world, or nullptr when none was installed.
  static PhysicsWorld* Current();

  void FixedStep() override;
  void BeforeSceneUnload() override;
  void EndOfFrame() override;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyChanged(Rigidbody& body);
  void AddCollider2D(Collider2D& collider);
  void RemoveCollider2D(Collider2D& collider);

  void SyncTransforms();
  void Overlap(const WorldShape& probe, int layerMask, std::vector<Collider*>& out);
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               RaycastHit& hit);
  void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                  std::vector<RaycastHit>& out);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& value) { gravity_ = value; }
  int colliderCount() const;
  bool simulating() const;

  struct Impl;  // Bullet objects and contact bookkeeping

 private:
  std::unique_ptr<Impl> impl_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  PhysicsWorld* previous_ = nullptr;
};

}  // namespace engine
