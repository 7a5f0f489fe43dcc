/*
 * Defines a three-float value type for points, directions and per-axis scales. Simple arithmetic
 * is constexpr and inline, while unit length, stepping, angles, projection and reflection live in
 * Vector3.cpp. It converts to and from Vector2 without a cast, so passing one where a Vector2 is
 * expected loses z silently. Equality with == has a tolerance, which ExactlyEqual leaves out.
 */
#pragma once

#include <cmath>

#include "engine/core/Vector2.h"

namespace engine {

// Left-handed, Y-up: x right, y up, z forward (into the screen).
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // z keeps its default of 0.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
  // Implicit both ways, z = 0 / dropped; mixing both types in one expression is ambiguous on purpose.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
  constexpr operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Out-of-range indices map to z; callers index 0..2.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  // Compare it with a squared distance to avoid the square root.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const;
  // Changes this vector, whereas normalized() and the static Normalize return a copy. Lengths of
  // 1e-5 or less give zero.
  void Normalize() { *this = normalized(); }
  static Vector3 Normalize(Vector3 v) { return v.normalized(); }

  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  // Zero for perpendicular vectors and negative when they are more than 90 degrees apart.
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Usual formula; in a left-handed frame Cross(right, up) == forward.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Per component; Transform uses it to apply scales to points and to combine them up the
  // hierarchy.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // At t 0 this gives a exactly, but at t 1 rounding can leave it slightly off b.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // t is held to 0..1, so a t that runs past 1 stays at the end.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
  // Repeated calls approach at an even pace: from x 0 to x 10 with a step of 3 they give 3, 6, 9
  // and then 10.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Compares squared lengths, so a vector within the limit costs no square root.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static float Angle(Vector3 from, Vector3 to);  // unsigned, degrees
  // Sign follows the rotation about axis that takes from towards to.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // onNormal need not have length 1; one near zero gives a zero result.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // The part of v that lies in the plane; a zero normal leaves v as it is.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // normal must have length 1, as the formula does not divide by it: (1, -1, 0) off (0, 1, 0)
  // gives (1, 1, 0).
  static Vector3 Reflect(Vector3 dir, Vector3 normal);
  static constexpr bool ExactlyEqual(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// With the tolerance, equality does not chain: x values 0, 0.000009 and 0.000018 each equal their
// neighbour, yet the first and last differ.
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

}  // namespace engine
