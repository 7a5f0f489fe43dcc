/*
 * Registers 2D colliders with the current physics world and projects their transform onto the x-y
 * plane. The setters notify nobody, because the world recomputes every 2D shape in each fixed
 * step.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/data/Reflector.h"

namespace engine {

namespace {
Vector2 PlanarAxis(const Quaternion& rotation, const Vector3& axis) {
  Vector3 v = rotation * axis;
  Vector2 p(v.x, v.y);
  float len = p.magnitude();
  // An axis turned to point along z has no direction left in the plane, so the unrotated axis
  // stands in: a quarter turn about y sends right onto z, and the result is (1, 0).
  return len > 1e-7f ? p / len : Vector2(axis.x, axis.y);
}
}  // namespace

Collider2D::~Collider2D() {
  if (entry_ >= 0) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider2D(*this);
  }
}

void Collider2D::SetOffset(const Vector2& value) { offset_ = value; }

void Collider2D::SetIsTrigger(bool value) { isTrigger_ = value; }

WorldShape2D Collider2D::ComputeWorldShape() const {
  const Transform& t = transform();
  // The offset goes through the full 3D transform first and z is dropped afterwards, so tilted
  // parents still move the centre correctly in x and y.
  Vector3 c = t.TransformPoint(Vector3(offset_.x, offset_.y, 0.0f));
  Quaternion q = t.rotation();
  return MakeWorldShape(Vector2(c.x, c.y), PlanarAxis(q, Vector3::right()), PlanarAxis(q, Vector3::up()),
                        t.lossyScale());
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  WorldShape2D dot;
  // The point is tested as a circle whose radius stays at the shape's default.
  dot.kind = WorldShape2D::Kind::Circle;
  dot.center = point;
  return WorldShape2D::Overlap(ComputeWorldShape(), dot);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider2D(*this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider2D(*this);
}

void Collider2D::Reflect(Reflector<Collider2D>& r) {
  r.Field("offset", &Collider2D::offset_);
  r.Field("isTrigger", &Collider2D::isTrigger_);
}

}  // namespace engine
