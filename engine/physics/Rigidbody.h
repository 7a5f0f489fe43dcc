#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

template <class T>
class Reflector;

// How AddForce applies its vector: continuous forces act over the next physics step,
// impulses and velocity changes at once; the Acceleration/VelocityChange modes ignore mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::constraints (freeze motion along/about world axes).
enum RigidbodyConstraints : int {
  RigidbodyConstraintsNone = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

// Puts its object under the simulation: the solid colliders on the object and its
// descendants (up to another rigid body) move with it. A kinematic body is moved by its
// transform and pushes others; gravity (0, -9.81, 0) acts when useGravity is set.
class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float value);
  float drag() const { return drag_; }
  void SetDrag(float value) { drag_ = value; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value) { angularDrag_ = value; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value) { useGravity_ = value; }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  int constraints() const { return constraints_; }
  void SetConstraints(int value) { constraints_ = value; }

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& value) { velocity_ = value; }
  // Radians per second about world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& value) { angularVelocity_ = value; }

  Vector3 position() const;
  Quaternion rotation() const;
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Pushes away from origin, falling off linearly to nothing at radius (0: no falloff).
  // upwardsModifier lowers the apparent origin, lifting the push.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Rigidbody>& r);

 private:
  friend class PhysicsWorld;
  // Velocity change owed to continuous forces, applied over the next step.
  Vector3 TakePendingAcceleration();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = 0;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 pendingForce_;
  Vector3 pendingAcceleration_;
  int entry_ = -1;
};

}  // namespace engine
