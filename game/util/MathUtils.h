#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Larkspur {

// Small numeric helpers shared across the game.
class MathUtils {
 public:
  // Component-wise masks that drop one axis.
  struct Plane {
    static constexpr engine::Vector3 X{0.0f, 1.0f, 1.0f};
    static constexpr engine::Vector3 Y{1.0f, 0.0f, 1.0f};
    static constexpr engine::Vector3 Z{1.0f, 1.0f, 0.0f};
  };

  static float Difference(float value1, float value2);
  static engine::Vector3 MultiplyVector3sByAxes(engine::Vector3 firstVector, engine::Vector3 secondVector);
  // The straight line through both points, extended beyond them.
  static float GetYValueFromLine(float x, engine::Vector2 point1, engine::Vector2 point2);
  static float GetXValueFromLine(float y, engine::Vector2 point1, engine::Vector2 point2);
};

}  // namespace Larkspur
