#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace engine {

template <class T>
class Reflector;
class Rigidbody;

// A 3D collision shape on a game object. It follows the object's world transform (scale
// included) and takes part in queries and contacts while enabled and active.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& value);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  // The rigid body this collider moves with: on its object or the nearest ancestor.
  Rigidbody* attachedRigidbody() const;
  // World-space axis-aligned bounds of the current shape.
  Bounds bounds() const { return ComputeWorldShape().bounds(); }
  // The shape as it stands now in world space.
  WorldShape ComputeWorldShape() const;
  Vector3 ClosestPoint(const Vector3& position) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Collider>& r);

 protected:
  virtual WorldShape MakeWorldShape(const Vector3& worldCenter, const Quaternion& rotation,
                                    const Vector3& scale) const = 0;
  // Shape parameters changed: the physics world re-reads them.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Vector3 center_;
  bool isTrigger_ = false;
  int entry_ = -1;  // slot in the physics world while registered
};

}  // namespace engine
