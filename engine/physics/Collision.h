#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch; the normal points from the other towards this.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Exit report: the other side of the contact.
class Collision {
 public:
  Collision(Collider& other, std::vector<ContactPoint> contacts, const Vector3& relativeVelocity);

  Collider* collider() const { return collider_; }
  Rigidbody* rigidbody() const;
  GameObject& gameObject() const;
  Transform& transform() const;
  // Velocity of the other side relative to this one.
  Vector3 relativeVelocity() const { return relativeVelocity_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  const ContactPoint& GetContact(int index) const { return contacts_.at(static_cast<size_t>(index)); }
  const std::vector<ContactPoint>& contacts() const { return contacts_; }

 private:
  Collider* collider_;
  std::vector<ContactPoint> contacts_;
  Vector3 relativeVelocity_;
};

}  // namespace engine
