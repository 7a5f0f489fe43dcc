/*
 * Holds a body's motion state and registers it with the current PhysicsWorld while enabled. Forces
 * either alter velocity_ at once or pile up in two pending sums, which TakePendingAcceleration
 * turns into one acceleration and clears. Mass and kinematic changes are reported to the world
 * only while entry_ is non-negative.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/data/Reflector.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (entry_ >= 0) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
  }
}

void Rigidbody::SetMass(float value) {
  // Keeps mass_ above zero, since impulses and pending forces are divided by it; SetMass(0) stores
  // 1e-7.
  value = std::max(value, 1e-7f);
  if (value == mass_) return;
  mass_ = value;
  if (entry_ >= 0) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyChanged(*this);
  }
}

void Rigidbody::SetIsKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  if (entry_ >= 0) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyChanged(*this);
  }
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::MovePosition(const Vector3& position) { transform().SetPosition(position); }
void Rigidbody::MoveRotation(const Quaternion& rotation) { transform().SetRotation(rotation); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      // Mass is divided out when the sum is taken, so a SetMass before then still affects forces
      // already queued.
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  Vector3 body = position();
  float distance = Vector3::Distance(body, explosionPosition);
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  // A radius of zero or less reaches everywhere at full strength. With radius 10 and distance 4
  // the falloff is 0.6, so a force of 100 pushes with 60.
  float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  // Only the direction uses the lowered origin; distance and falloff were measured from the real
  // one.
  Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
  Vector3 dir = body - from;
  // A body sitting on the origin has no direction to normalise, so it is pushed straight up.
  dir = dir.sqrMagnitude() > 1e-12f ? dir.normalized() : Vector3::up();
  AddForce(dir * (explosionForce * falloff), mode);
}

Vector3 Rigidbody::TakePendingAcceleration() {
  // Force 10 on mass 2 plus acceleration 3 gives 8.
  Vector3 a = pendingForce_ / mass_ + pendingAcceleration_;
  pendingForce_ = Vector3::zero();
  pendingAcceleration_ = Vector3::zero();
  return a;
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

void Rigidbody::Reflect(Reflector<Rigidbody>& r) {
  r.Field("mass", &Rigidbody::mass_);
  r.Field("drag", &Rigidbody::drag_);
  r.Field("angularDrag", &Rigidbody::angularDrag_);
  r.Field("useGravity", &Rigidbody::useGravity_);
  r.Field("isKinematic", &Rigidbody::isKinematic_);
  r.Field("constraints", &Rigidbody::constraints_);
  r.Field("velocity", &Rigidbody::velocity_);
  r.Field("angularVelocity", &Rigidbody::angularVelocity_);
}

}  // namespace engine
