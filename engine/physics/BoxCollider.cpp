/*
 * Turns a local box size and the object's scale into a world-space box, and reports size changes
 * so the physics world re-reads the shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include "engine/data/Reflector.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
  if (Vector3::ExactlyEqual(value, size_)) return;
  size_ = value;
  ShapeChanged();
}

WorldShape BoxCollider::MakeWorldShape(const Vector3& worldCenter, const Quaternion& rotation,
                                       const Vector3& scale) const {
  // Mirrored scale must not give negative extents: size 2 with scale -3 gives 6, halved below to
  // 3.
  Vector3 half(std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y), std::fabs(size_.z * scale.z));
  return WorldShape::Box(worldCenter, rotation, half * 0.5f);
}

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
  r.template Base<Collider>();
  r.Field("size", &BoxCollider::size_);
}

}  // namespace engine
