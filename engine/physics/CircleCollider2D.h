#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around `offset`; the larger of the x and y scales scales the radius.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value) { radius_ = value; }

  static void Reflect(Reflector<CircleCollider2D>& r);

 protected:
  WorldShape2D MakeWorldShape(const Vector2& worldCenter, const Vector2& axisX, const Vector2& axisY,
                              const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
