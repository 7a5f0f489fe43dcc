#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Uniform random numbers from one seedable generator per world.
class Random {
 public:
  static void InitState(uint32_t seed);
  // min inclusive, max exclusive; returns min when max <= min.
  static int Range(int min, int max);
  // Both ends inclusive.
  static float Range(float a, float b);
  // In [0, 1], both ends inclusive.
  static float Value();
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
};

}  // namespace engine
