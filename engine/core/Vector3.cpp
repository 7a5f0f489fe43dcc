/*
 * Implements unit length, stepping, angles, projection and reflection for Vector3, with near-zero
 * lengths caught before a division.
 */
#include "engine/core/Vector3.h"

#include "engine/core/Mathf.h"

namespace engine {

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 diff = target - current;
  float dist = diff.magnitude();
  // The zero test matters for a negative step, where the first test fails and 0 / 0 would follow.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + diff / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // The cross product points along axis for one sense of turning and against it for the other.
  return Angle(from, to) * (Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqr = onNormal.sqrMagnitude();
  if (sqr < 1e-15f) return zero();
  // Dividing by the squared length lets onNormal have other lengths than 1: (3, 4, 0) onto (2, 0,
  // 0) is 2 * 6 / 4 = 3 along x.
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }

}  // namespace engine
