/*
 * A float RGBA colour with named constants, blending, arithmetic and conversion to and from bytes.
 * The arithmetic treats alpha like the other channels and clamps nothing, so results can leave the
 * 0 to 1 range; Lerp limits its blend factor, and ToRGBA8 limits the channels themselves.
 */
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Vector4.h"

namespace engine {

// Linear RGBA in [0, 1] (values outside are allowed, e.g. for HDR).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // A default colour is therefore fully transparent, whereas the constructor taking three channels
  // makes an opaque one.
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  // Implicit, so a colour can be passed wherever a Vector4 is expected; the way back has to be
  // written out.
  constexpr operator Vector4() const { return {r, g, b, a}; }

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // There is no range check: every index other than 0, 1 and 2 selects alpha.
  constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(Color x, Color y, float t) {
    // Limits t to 0 to 1, so the result stays between x and y; LerpUnclamped goes past them, for
    // example to twice the difference at t = 2.
    return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }

  // 8-bit channels in RGBA byte order, clamped and rounded.
  constexpr std::array<std::uint8_t, 4> ToRGBA8() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
  }
  // Byte 255 becomes exactly 1. Because ToByte rounds, converting back gives the same byte: 128
  // becomes about 0.502 and returns as 128.
  static constexpr Color FromRGBA8(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t a8 = 255) {
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }

  // Compares the stored floats without the tolerance of operator==, for when even tiny changes
  // matter.
  static constexpr bool ExactlyEqual(Color x, Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }

 private:
  static constexpr std::uint8_t ToByte(float v) {
    float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN maps to 0
    // Adding 0.5 before the cast rounds to nearest instead of cutting off: 0.5 gives 127.5 + 0.5 =
    // 128, and 1 gives 255.5, which is cut to 255.
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
  }
};

// Alpha is added too, so the sum of two opaque colours has alpha 2.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Multiplies channel by channel, which tints one colour by another; white leaves a colour
// unchanged.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Approximate: equal when the squared RGBA distance is below 1e-10.
constexpr bool operator==(Color x, Color y) {
  // A difference in one channel must stay below about 0.00001 to count as equal, so neighbouring
  // 8-bit values, about 0.004 apart, still differ. The relation is not transitive: many tiny steps
  // can add up to unequal colours.
  Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
// A colour with a NaN channel is unequal even to itself, because the comparison in operator== is
// then false.
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace engine
