/*
 * Describes one contact to a collision handler by pointing at the other collider and forwarding
 * object lookups to it.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

// The other collider is held by plain pointer and not owned, so a Collision must not be used after
// that collider is gone.
Collision::Collision(Collider& other, std::vector<ContactPoint> contacts, const Vector3& relativeVelocity)
    : collider_(&other), contacts_(std::move(contacts)), relativeVelocity_(relativeVelocity) {}

Rigidbody* Collision::rigidbody() const { return collider_->attachedRigidbody(); }
GameObject& Collision::gameObject() const { return collider_->gameObject(); }
Transform& Collision::transform() const { return collider_->transform(); }

}  // namespace engine
