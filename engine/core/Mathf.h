/*
 * Offers stateless scalar maths as static functions. The integer conversions end in ToInt, which
 * saturates, and the periodic functions rest on Repeat. DeltaAngle and the functions built on it
 * work in degrees, whereas Sin, Cos and the other trigonometric wrappers use radians, so convert
 * with Deg2Rad or Rad2Deg between them.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

// Scalar helpers. Int overloads are constrained templates so that mixed calls such as
// Max(0, someFloat) pick the float version instead of being ambiguous.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive subnormal, not the machine epsilon: adding it to 1 leaves 1 unchanged.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // Needs lo <= hi. A NaN fails both comparisons and is returned as it is.
  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  template <std::same_as<int> I>
  static constexpr I Clamp(I v, I lo, I hi) {
    return v < lo ? lo : (v > hi ? hi : v);
  }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  // A NaN in either argument fails the comparison and yields b, so the argument order matters:
  // Min(NaN, 1) is 1 but Min(1, NaN) is NaN.
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  template <std::same_as<int> I>
  static constexpr I Min(I a, I b) {
    return a < b ? a : b;
  }
  template <std::same_as<int> I>
  static constexpr I Max(I a, I b) {
    return a > b ? a : b;
  }

  static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
  template <std::same_as<int> I>
  static constexpr I Abs(I v) {
    // The smallest int must not be passed, because its negation overflows.
    return v < 0 ? -v : v;
  }
  // Zero counts as positive and gives 1.
  static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static constexpr float InverseLerp(float a, float b, float v) {
    // Equal ends give 0 instead of a division by zero. Reversed ends work too: InverseLerp(20, 10,
    // 15) is -5 / -10 = 0.5.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
  }
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    // Lands exactly on the target once it is within reach, so it can't oscillate: from 8 towards
    // 10 by 3 gives 10. A negative maxDelta moves away from the target.
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
  }
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // This curve has zero slope at both ends; t = 0.25 gives 0.0625 * 2.5 = 0.15625.
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
  }

  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  static float Round(float v);  // half to even
  // Floors before converting, so -0.5 gives -1 where a plain cast gives 0.
  static int FloorToInt(float v) { return ToInt(std::floor(v)); }
  static int CeilToInt(float v) { return ToInt(std::ceil(v)); }
  static int RoundToInt(float v) { return ToInt(Round(v)); }

  static float Repeat(float t, float length) {
    // Flooring keeps negative input in range: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches
    // rounding that lands just outside. length must not be zero.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  static float PingPong(float t, float length);
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Critically damped spring towards target; deltaTime is explicit (no global clock here).
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = Infinity);
  static bool Approximately(float a, float b);

  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Log(float v, float base) { return std::log(v) / std::log(base); }
  static float Log10(float v) { return std::log10(v); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Tan(float v) { return std::tan(v); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

 private:
  // Saturating float-to-int: out-of-range casts are undefined behaviour; NaN maps to 0.
  static int ToInt(float v);
};

}  // namespace engine
