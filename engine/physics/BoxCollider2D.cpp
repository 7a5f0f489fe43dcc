/*
 * Builds the box shape of the 2D world from a centre and two in-plane axes, and lists the size for
 * reflection.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include "engine/data/Reflector.h"

namespace engine {

WorldShape2D BoxCollider2D::MakeWorldShape(const Vector2& worldCenter, const Vector2& axisX, const Vector2& axisY,
                                           const Vector3& scale) const {
  WorldShape2D s;
  s.kind = WorldShape2D::Kind::Box;
  s.center = worldCenter;
  s.axis[0] = axisX;
  s.axis[1] = axisY;
  // Only x and y scale count; size 2 with x scale -3 gives a half extent of 3.
  s.halfExtents = Vector2(std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f);
  return s;
}

void BoxCollider2D::Reflect(Reflector<BoxCollider2D>& r) {
  r.template Base<Collider2D>();
  r.Field("size", &BoxCollider2D::size_);
}

}  // namespace engine
