#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center`: `height` end to end along local axis `direction`
// (0 = x, 1 = y, 2 = z), with hemispherical caps of `radius`.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  void SetDirection(int value);

  static void Reflect(Reflector<CapsuleCollider>& r);

 protected:
  WorldShape MakeWorldShape(const Vector3& worldCenter, const Quaternion& rotation,
                            const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
