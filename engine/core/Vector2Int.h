/*
 * Defines an integer pair with arithmetic like that of Vector2 but exact equality. It turns into a
 * Vector2 without a cast, while the way back goes through a named rounding function. The std::hash
 * specialisation at the end lets it be a key in unordered containers.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace engine {

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

  // Lossless, so implicit.
  constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  static constexpr Vector2Int up() { return {0, 1}; }
  static constexpr Vector2Int down() { return {0, -1}; }
  static constexpr Vector2Int left() { return {-1, 0}; }
  static constexpr Vector2Int right() { return {1, 0}; }

  constexpr int& operator[](int i) { return i == 0 ? x : y; }
  constexpr int operator[](int i) const { return i == 0 ? x : y; }

  // The sum must fit an int, which holds while both components stay within 32767 of zero.
  constexpr int sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }

  constexpr Vector2Int& operator+=(Vector2Int o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2Int& operator-=(Vector2Int o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2Int& operator*=(int s) {
    x *= s;
    y *= s;
    return *this;
  }

  static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
  // Min and Max of two opposite corners give the box around them: (3, 1) and (0, 2) give (0, 1)
  // and (3, 2).
  static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  // Straight-line length, not a count of grid steps: (0, 0) to (3, 4) is 5.
  static float Distance(Vector2Int a, Vector2Int b) { return Vector2Int(a.x - b.x, a.y - b.y).magnitude(); }
  // These three pass each component to the Mathf function of the same name, which decides how
  // negative values and halves come out.
  static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
  static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2Int operator-(Vector2Int v) { return {-v.x, -v.y}; }
constexpr Vector2Int operator*(Vector2Int v, int s) { return {v.x * s, v.y * s}; }
constexpr Vector2Int operator*(int s, Vector2Int v) { return {v.x * s, v.y * s}; }
// Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return Vector2Int::Scale(a, b); }
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

}  // namespace engine

namespace std {
template <>
struct hash<engine::Vector2Int> {
  std::size_t operator()(engine::Vector2Int v) const noexcept {
    // x fills the high 32 bits and y the low, so different pairs pack differently. The cast to 32
    // unsigned bits stops a negative y from spreading its sign over x: (1, -1) packs as
    // 0x00000001FFFFFFFF.
    auto packed =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) | static_cast<std::uint32_t>(v.y);
    return std::hash<std::uint64_t>{}(packed);
  }
};
}  // namespace std
