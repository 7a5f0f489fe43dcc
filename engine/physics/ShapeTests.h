#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// Exact overlap and ray tests between world shapes. Touching counts as overlapping; the
// only slack is kTouchTolerance, far below any gap a game lays out on purpose.
class ShapeTests {
 public:
  static constexpr float kTouchTolerance = 1e-5f;

  static bool Overlap(const WorldShape& a, const WorldShape& b);

  // Ray from origin along a unit direction. A ray starting inside the shape does not hit it.
  static bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                      float maxDistance, float& distance, Vector3& normal);

  static bool BoxBox(const WorldShape& a, const WorldShape& b);
  static Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& point);
  static Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point);
  static float SegmentBoxDistanceSq(const WorldShape& box, const Vector3& a, const Vector3& b);
  static float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                                        const Vector3& q2);
};

}  // namespace engine
