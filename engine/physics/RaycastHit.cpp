/*
 * Resolves a hit's body and transform through the collider at each call, storing neither; both are
 * null without a collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
  if (!collider) return nullptr;
  if (Rigidbody* body = collider->attachedRigidbody()) return &body->transform();
  return &collider->transform();
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
