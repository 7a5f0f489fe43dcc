/*
 * Connects a 3D collider to the current physics world: enabling registers it, disabling or
 * destroying removes it, and a changed parameter marks its entry for re-reading. World shapes are
 * computed from the transform on request, with the subclass supplying the geometry through
 * MakeWorldShape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/data/Reflector.h"

namespace engine {

Collider::~Collider() {
  // A slot still held here would leave the world with a pointer to a dead collider.
  if (entry_ >= 0) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
  }
}

void Collider::SetCenter(const Vector3& value) {
  if (Vector3::ExactlyEqual(value, center_)) return;
  center_ = value;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  // Triggers are left out of the rigid-body simulation, so switching the flag has to reach the
  // world just as a new size does.
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

WorldShape Collider::ComputeWorldShape() const {
  const Transform& t = transform();
  return MakeWorldShape(t.TransformPoint(center_), t.rotation(), t.lossyScale());
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  WorldShape s = ComputeWorldShape();
  switch (s.kind) {
    case WorldShape::Kind::Box:
      return ShapeTests::ClosestPointOnBox(s, position);
    case WorldShape::Kind::Sphere:
    case WorldShape::Kind::Capsule: {
      Vector3 core = s.kind == WorldShape::Kind::Sphere
                         ? s.center
                         : ShapeTests::ClosestPointOnSegment(s.segmentA, s.segmentB, position);
      Vector3 d = position - core;
      // A point inside or on the surface is returned as it is, which also keeps a zero-length d
      // away from the normalization.
      return d.sqrMagnitude() <= s.radius * s.radius ? position : core + d.normalized() * s.radius;
    }
  }
  return position;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  // Without a slot there is nothing to update; AddCollider computes the shape afresh on
  // registration.
  if (entry_ < 0) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderChanged(*this);
}

void Collider::Reflect(Reflector<Collider>& r) {
  r.Field("center", &Collider::center_);
  r.Field("isTrigger", &Collider::isTrigger_);
}

}  // namespace engine
