/*
 * Defines a two-float value type with its arithmetic. Simple operations are constexpr and inline,
 * and those for unit length, stepping and angles live in Vector2.cpp. Results are returned as new
 * values, except that Normalize and the compound operators change the vector in place. Equality
 * with == has a tolerance, which ExactlyEqual leaves out.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Out-of-range indices map to y; callers index 0..1.
  constexpr float& operator[](int i) { return i == 0 ? x : y; }
  constexpr float operator[](int i) const { return i == 0 ? x : y; }

  // Needs no square root, so it suits comparisons of lengths.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const;
  // A vector of length 1e-5 or less becomes zero, so the result is not always of length 1.
  void Normalize() { *this = normalized(); }

  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may equal neither input: Min of (1, 4) and (3, 2) is (1,
  // 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  // Values of t outside 0..1 extrapolate: from x 0 to x 10, t 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // Counter-clockwise perpendicular (rotated +90 degrees).
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // normal must have length 1. For (1, -1) off (0, 1) the dot product is -1, k is 2 and the result
  // is (1, 1).
  static constexpr Vector2 Reflect(Vector2 dir, Vector2 normal) {
    float k = -2.0f * Dot(normal, dir);
    return {dir.x + k * normal.x, dir.y + k * normal.y};
  }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  // Lands on target instead of passing it; a negative step moves away from it.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // Shortens a vector that is longer than maxLength and keeps its direction; others come back
  // unchanged.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  static float Angle(Vector2 from, Vector2 to);        // unsigned, degrees
  static float SignedAngle(Vector2 from, Vector2 to);  // positive counter-clockwise
  static constexpr bool ExactlyEqual(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// Follows the tolerance of ==, so (0, 0) and (0.000001, 0) do not count as different.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace engine
