/*
 * Builds the circle shape of the 2D world; the axes go unused because turning a circle changes
 * nothing.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>
#include "engine/data/Reflector.h"

namespace engine {

WorldShape2D CircleCollider2D::MakeWorldShape(const Vector2& worldCenter, const Vector2&, const Vector2&,
                                              const Vector3& scale) const {
  WorldShape2D s;
  s.kind = WorldShape2D::Kind::Circle;
  s.center = worldCenter;
  // A circle cannot become an ellipse, so one factor serves both axes: radius 0.5 with scale (2,
  // -3) gives 1.5.
  s.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return s;
}

void CircleCollider2D::Reflect(Reflector<CircleCollider2D>& r) {
  r.template Base<Collider2D>();
  r.Field("radius", &CircleCollider2D::radius_);
}

}  // namespace engine
