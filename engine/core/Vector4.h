/*
 * Does float arithmetic on four components at a time: products, clamped and unclamped blending,
 * lengths and bounded steps. The functions build on one another: normalized(), Distance and
 * MoveTowards go through magnitude(), the root of sqrMagnitude(), and Lerp clamps before calling
 * LerpUnclamped. Operands are passed by value and results come back as new vectors, apart from
 * Normalize, the compound operators and the mutable index, which work on the object itself.
 */
#pragma once

#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w keeps its member initializer, so three arguments give w = 0.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Implicit both ways (w = 0 / dropped), like Vector2 <-> Vector3.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr operator Vector3() const { return {x, y, z}; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Out-of-range indices map to w; callers index 0..3.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Lengths of 1e-5 or less, and a NaN length, give the zero vector instead of a division by
  // almost nothing. (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8).
  Vector4 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  constexpr Vector4& operator+=(Vector4 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(Vector4 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  constexpr Vector4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
  }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  // t is held to 0..1 first, so t = 1.5 gives the same result as t = 1.
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  static float Distance(Vector4 a, Vector4 b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  // Moves by at most maxDistanceDelta and returns target itself once it is within reach. From (0,
  // 0, 0, 0) to (10, 0, 0, 0) with a step of 4 the ratio is 0.4 and the result (4, 0, 0, 0). A
  // negative step gives a negative ratio and moves away from target.
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 diff(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
    float dist = diff.magnitude();
    // The zero test matters when the step is negative: without it equal points would divide by
    // zero below.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return LerpUnclamped(current, target, maxDistanceDelta / dist);
  }
  // Compares without tolerance, unlike operator==, which treats (0, 0, 0, 0) and (0.000001, 0, 0,
  // 0) as equal.
  static constexpr bool ExactlyEqual(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace engine
