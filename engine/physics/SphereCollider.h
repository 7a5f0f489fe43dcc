#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

  static void Reflect(Reflector<SphereCollider>& r);

 protected:
  WorldShape MakeWorldShape(const Vector3& worldCenter, const Quaternion& rotation,
                            const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
