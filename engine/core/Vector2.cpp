/*
 * Implements the Vector2 operations for unit length, stepping, clamping and angles, with guards
 * for lengths near zero.
 */
#include "engine/core/Vector2.h"

#include "engine/core/Mathf.h"

namespace engine {

Vector2 Vector2::normalized() const {
  float m = magnitude();
  // A length of 1e-5 or less has no dependable direction, so the result is zero.
  return m > 1e-5f ? *this / m : zero();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 diff = target - current;
  float dist = diff.magnitude();
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + diff / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would give NaN.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  float cross = from.x * to.y - from.y * to.x;
  return Angle(from, to) * (cross < 0.0f ? -1.0f : 1.0f);
}

}  // namespace engine
