#pragma once

#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

// Unit quaternion rotation. Angles at the API are in degrees; a positive angle turns clockwise
// seen from the tip of the axis (left-handed frame), e.g. +90 about y takes forward to right.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Applies z first, then x, then y: Euler(x,y,z) == AngleAxis(y,up) * AngleAxis(x,right) * AngleAxis(z,fwd).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // Angles that rebuild this rotation via Euler, each in [0, 360).
  Vector3 eulerAngles() const;

  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  // Angle in [0, 360]; axis is (1,0,0) for the identity.
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;
  // Rotation whose +z points along forward and +y towards up, as far as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Quaternion Inverse(Quaternion q);
  static Quaternion Normalize(Quaternion q);
  void Normalize() { *this = Normalize(*this); }
  Quaternion normalized() const { return Normalize(*this); }
  static float Angle(Quaternion a, Quaternion b);  // degrees, in [0, 180]

  // Normalised lerp along the short way.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  static constexpr bool ExactlyEqual(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }

  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

// a * b applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v (q assumed unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  Vector3 u(q.x, q.y, q.z);
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// Same rotation (q and -q included).
constexpr bool operator==(Quaternion a, Quaternion b) {
  float d = Quaternion::Dot(a, b);
  return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
