#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A collider's shape in world space, scale applied: what the exact tests work on.
struct WorldShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  Vector3 center;
  Quaternion rotation = Quaternion::identity();
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box axes
  Vector3 halfExtents;                                                      // box
  float radius = 0.0f;                                                      // sphere, capsule
  Vector3 segmentA, segmentB;                                               // capsule core
  int direction = 1;                                                        // capsule axis

  static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
  static WorldShape Sphere(const Vector3& center, float radius);
  static WorldShape Capsule(const Vector3& center, const Quaternion& rotation, int direction, float radius,
                            float halfSegment);

  // Exact axis-aligned bounds, no margin.
  Bounds bounds() const;
  bool SameGeometry(const WorldShape& other) const;
};

}  // namespace engine
