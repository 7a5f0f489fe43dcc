#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (local units) around `center`.
class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& value);

  static void Reflect(Reflector<BoxCollider>& r);

 protected:
  WorldShape MakeWorldShape(const Vector3& worldCenter, const Quaternion& rotation,
                            const Vector3& scale) const override;

 private:
  Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
