/*
 * Maps an easing choice and a progress value to eased progress. Evaluate clamps the input to 0..1,
 * then computes the linear and sine curves itself or hands over to a helper for the other
 * families. The helpers keep no state and rely on that clamp. In-out helpers switch formula at t =
 * 0.5, where both halves give 0.5.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;

float Pow(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// Polynomial family: in = t^n, out = 1 - (1-t)^n, in-out joins both halves.
float PolyIn(float t, int n) { return Pow(t, n); }
float PolyOut(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float PolyInOut(float t, int n) {
  // The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125. In the
  // second half t = 0.75 gives 1 - 0.5^3 / 2 = 0.9375.
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// At t = 0 the power is 2^-10, about 0.001, so the exact 0 needs its own case. The other two pin
// their ends for the same reason.
float ExpoIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float ExpoOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float ExpoInOut(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// The max keeps the root's argument from dropping below zero, which would give NaN.
float CircIn(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float CircOut(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float CircInOut(float t) {
  float u = 2.0f * t;
  return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u))) / 2.0f
                  : (std::sqrt(std::max(0.0f, 1.0f - (u - 2.0f) * (u - 2.0f))) + 1.0f) / 2.0f;
}

float BackIn(float t) {
  // Because c3 - c1 = 1, the curve ends at exactly 1 whatever the overshoot. At t = 0.5 it is
  // about 0.338 - 0.425 = -0.088, below the start.
  const float c1 = Easing::kBackOvershoot, c3 = c1 + 1.0f;
  return c3 * t * t * t - c1 * t * t;
}
float BackOut(float t) {
  const float c1 = Easing::kBackOvershoot, c3 = c1 + 1.0f;
  float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}
float BackInOut(float t) {
  const float c2 = Easing::kBackOvershoot * 1.525f;
  float u = 2.0f * t;
  return t < 0.5f ? (u * u * ((c2 + 1.0f) * u - c2)) / 2.0f
                  : ((u - 2.0f) * (u - 2.0f) * ((c2 + 1.0f) * (u - 2.0f) + c2) + 2.0f) / 2.0f;
}

float ElasticIn(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float c4 = 2.0f * kPi / 3.0f;
  // The wave repeats every 0.3 of t under a growing envelope. Its phase makes the sine -1 at t =
  // 1, so the value arrives at 1.
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
}
float ElasticOut(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float c4 = 2.0f * kPi / 3.0f;
  // Here the sine is -1 at t = 0, so the curve leaves from 0 and settles on 1 as the envelope
  // shrinks.
  return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
}
float ElasticInOut(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float c5 = 2.0f * kPi / 4.5f;
  // At t = 0.5 the sine is -1, which makes both branches give 0.5.
  float s = std::sin((20.0f * t - 11.125f) * c5);
  return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                  : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

// Four parabolas of equal steepness, which meet at height 1. For t = 0.5 the second applies: t
// becomes about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
float BounceOut(float t) {
  const float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}
// BounceOut mirrored in both time and value, so the small bounces come first.
float BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }
float BounceInOut(float t) {
  return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  // Overrunning progress such as 1.2 counts as 1; unclamped, BounceOut would climb past 1.
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return PolyIn(t, 2);
    case Ease::OutQuad: return PolyOut(t, 2);
    case Ease::InOutQuad: return PolyInOut(t, 2);
    case Ease::InCubic: return PolyIn(t, 3);
    case Ease::OutCubic: return PolyOut(t, 3);
    case Ease::InOutCubic: return PolyInOut(t, 3);
    case Ease::InQuart: return PolyIn(t, 4);
    case Ease::OutQuart: return PolyOut(t, 4);
    case Ease::InOutQuart: return PolyInOut(t, 4);
    case Ease::InQuint: return PolyIn(t, 5);
    case Ease::OutQuint: return PolyOut(t, 5);
    case Ease::InOutQuint: return PolyInOut(t, 5);
    case Ease::InExpo: return ExpoIn(t);
    case Ease::OutExpo: return ExpoOut(t);
    case Ease::InOutExpo: return ExpoInOut(t);
    case Ease::InCirc: return CircIn(t);
    case Ease::OutCirc: return CircOut(t);
    case Ease::InOutCirc: return CircInOut(t);
    case Ease::InBack: return BackIn(t);
    case Ease::OutBack: return BackOut(t);
    case Ease::InOutBack: return BackInOut(t);
    case Ease::InElastic: return ElasticIn(t);
    case Ease::OutElastic: return ElasticOut(t);
    case Ease::InOutElastic: return ElasticInOut(t);
    case Ease::InBounce: return BounceIn(t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return BounceInOut(t);
  }
  // Reached only by a value that is not one of the enumerators, which is then treated as linear.
  return t;
}

}  // namespace engine
