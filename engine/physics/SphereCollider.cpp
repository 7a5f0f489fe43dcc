/*
 * Gives the collider its sphere geometry and reports radius changes through ShapeChanged, skipping
 * calls that change nothing.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include "engine/data/Reflector.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
  if (value == radius_) return;
  radius_ = value;
  ShapeChanged();
}

WorldShape SphereCollider::MakeWorldShape(const Vector3& worldCenter, const Quaternion&,
                                          const Vector3& scale) const {
  // A sphere can't stretch unevenly, and mirrored scales are negative: radius 0.5 with scale
  // (1,-3,2) gives 1.5.
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return WorldShape::Sphere(worldCenter, std::fabs(radius_) * s);
}

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
  r.template Base<Collider>();
  r.Field("radius", &SphereCollider::radius_);
}

}  // namespace engine
