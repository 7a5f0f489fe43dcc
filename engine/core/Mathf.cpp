/*
 * Implements the longer scalar helpers: rounding, saturating conversion, angle arithmetic in
 * degrees and spring smoothing. The angle functions build on DeltaAngle, which builds on Repeat.
 */
#include "engine/core/Mathf.h"

namespace engine {

float Mathf::Round(float v) {
  float r = std::floor(v);
  float frac = v - r;  // exact for floats
  // Ties go to the even neighbour: 2.5 has the even floor 2 and stays there, while 3.5 has floor 3
  // and becomes 4.
  if (frac > 0.5f || (frac == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
  return r;
}

int Mathf::ToInt(float v) {
  if (!(v == v)) return 0;
  // This bound is 2^31, which a float holds exactly; the largest int would round up to it.
  if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // Folds the upper half to the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340,
  // then -20.
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// The caller must keep velocity between calls, one per smoothed value.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // approximates exp(-x)
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = (current - change) + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

bool Mathf::Approximately(float a, float b) {
  // The tiny second term lets two zeros pass the strict comparison.
  return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

}  // namespace engine
