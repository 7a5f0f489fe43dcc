#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` around `offset`, turned with the object's z rotation.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(const Vector2& value) { size_ = value; }

  static void Reflect(Reflector<BoxCollider2D>& r);

 protected:
  WorldShape2D MakeWorldShape(const Vector2& worldCenter, const Vector2& axisX, const Vector2& axisY,
                              const Vector3& scale) const override;

 private:
  Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
