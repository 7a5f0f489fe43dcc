#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;
class Transform;

// Where a ray met a collider. `collider` reads as null once that collider is gone.
struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;

  // The hit rigid body's transform when the collider has one, else the collider's.
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace engine
