#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// A 2D collider's shape in the world's x-y plane, scale applied.
struct WorldShape2D {
  enum class Kind { Box, Circle };

  Kind kind = Kind::Box;
  Vector2 center;
  Vector2 axis[2] = {Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f)};
  Vector2 halfExtents;
  float radius = 0.0f;

  // Exact bounds as min/max corners.
  void Bounds(Vector2& min, Vector2& max) const;
  // Touching counts, as for 3D shapes.
  static bool Overlap(const WorldShape2D& a, const WorldShape2D& b);
};

}  // namespace engine
