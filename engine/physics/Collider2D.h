#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/WorldShape2D.h"

namespace engine {

template <class T>
class Reflector;

// A shape of the separate 2D world (the x-y plane): 2D colliders meet only 2D colliders,
// whatever their z. While enabled and active it raises OnTriggerEnter2D.
class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void SetOffset(const Vector2& value);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  WorldShape2D ComputeWorldShape() const;
  bool OverlapPoint(const Vector2& point) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Collider2D>& r);

 protected:
  virtual WorldShape2D MakeWorldShape(const Vector2& worldCenter, const Vector2& axisX, const Vector2& axisY,
                                      const Vector3& scale) const = 0;

 private:
  friend class PhysicsWorld;
  Vector2 offset_;
  bool isTrigger_ = false;
  int entry_ = -1;
};

}  // namespace engine
