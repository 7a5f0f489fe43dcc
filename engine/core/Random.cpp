/*
 * Draws all its numbers from one shared Mersenne Twister with a fixed starting seed, so a run
 * repeats the same sequence unless InitState reseeds it. Each draw advances that shared state, so
 * adding a call changes the results of later ones.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
  static std::mt19937 g(12345u);
  return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { generator().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The span is taken in 64 bits because max - min can exceed the int range.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(min + static_cast<int64_t>(d(generator())));
}

float Random::Value() {
  // Dividing by the largest draw makes both 0 and 1 reachable.
  uint32_t draw = generator()();
  return static_cast<float>(static_cast<double>(draw) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

Vector2 Random::insideUnitCircle() {
  float angle = Value() * 6.2831853f;
  // The square root spreads points evenly over the area: a quarter of the draws land within radius
  // 0.5, which covers a quarter of the disc.
  float radius = std::sqrt(Value());
  return Vector2(radius * std::cos(angle), radius * std::sin(angle));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points outside the ball are redrawn; it fills about 52% of the cube, so two tries are
    // typical.
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

}  // namespace engine
