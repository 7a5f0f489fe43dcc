/*
 * Stateless arithmetic on floats and vectors; the two line helpers derive slope and intercept from
 * the points and solve for the missing coordinate.
 */
#include "game/util/MathUtils.h"

#include <cmath>

namespace Larkspur {

float MathUtils::Difference(float value1, float value2) { return std::fabs(value1 - value2); }

engine::Vector3 MathUtils::MultiplyVector3sByAxes(engine::Vector3 a, engine::Vector3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

float MathUtils::GetYValueFromLine(float x, engine::Vector2 p1, engine::Vector2 p2) {
  float m = (p2.y - p1.y) / (p2.x - p1.x);
  return m * x + (p1.y - p1.x * m);
}

// Inverse of GetYValueFromLine: points (0, 1) and (2, 5) give m = 2 and intercept 1, so y = 7
// yields x = 3.
float MathUtils::GetXValueFromLine(float y, engine::Vector2 p1, engine::Vector2 p2) {
  float m = (p2.y - p1.y) / (p2.x - p1.x);
  return (y - (p1.y - p1.x * m)) / m;
}

}  // namespace Larkspur
