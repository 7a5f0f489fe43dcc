/*
 * Builds a world-space capsule from radius, height and axis under non-uniform scale. The setters
 * skip unchanged values, since ShapeChanged can cause a rebuild of the simulation.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include "engine/data/Reflector.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
  if (value == radius_) return;
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  if (value == height_) return;
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
  value = std::clamp(value, 0, 2);
  if (value == direction_) return;
  direction_ = value;
  ShapeChanged();
}

WorldShape CapsuleCollider::MakeWorldShape(const Vector3& worldCenter, const Quaternion& rotation,
                                           const Vector3& scale) const {
  // Reflection binds the field directly, bypassing the clamp in SetDirection, so the index is
  // clamped again before it is used on scale.
  int dir = std::clamp(direction_, 0, 2);
  float along = std::fabs(scale[dir]);
  float across = std::max(std::fabs(scale[(dir + 1) % 3]), std::fabs(scale[(dir + 2) % 3]));
  float r = std::fabs(radius_) * across;
  // Half the distance between cap centres. Radius 0.5, height 2, direction 1 and scale (1, 3, 2)
  // give r = 1 and half = 3 - 1 = 2; a capsule shorter than its caps gets 0.
  float half = std::max(std::fabs(height_) * along * 0.5f - r, 0.0f);
  return WorldShape::Capsule(worldCenter, rotation, dir, r, half);
}

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
  r.template Base<Collider>();
  r.Field("radius", &CapsuleCollider::radius_);
  r.Field("height", &CapsuleCollider::height_);
  r.Field("direction", &CapsuleCollider::direction_);
}

}  // namespace engine
