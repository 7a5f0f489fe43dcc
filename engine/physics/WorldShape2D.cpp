/*
 * Tests 2D boxes and circles for overlap and computes their bounds. Overlap picks a routine by
 * kind: projection on the box axes for two boxes, clamped distance for a box and a circle, and
 * centre distance for two circles.
 */
#include "engine/physics/WorldShape2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeTests.h"

namespace engine {

namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Half-width of the box's shadow on a unit axis: half extents (1,1) turned 45 degrees cast about
// 1.414 on x.
float Radius(const WorldShape2D& box, Vector2 axis) {
  return box.halfExtents.x * std::fabs(Dot(box.axis[0], axis)) + box.halfExtents.y * std::fabs(Dot(box.axis[1], axis));
}

// Two rectangles are apart exactly when one of their face directions separates them, so four axes
// suffice.
bool BoxBox(const WorldShape2D& a, const WorldShape2D& b) {
  Vector2 d(b.center.x - a.center.x, b.center.y - a.center.y);
  const Vector2 axes[4] = {a.axis[0], a.axis[1], b.axis[0], b.axis[1]};
  for (const Vector2& axis : axes) {
    if (std::fabs(Dot(d, axis)) > Radius(a, axis) + Radius(b, axis) + ShapeTests::kTouchTolerance) return false;
  }
  return true;
}

bool BoxCircle(const WorldShape2D& box, const WorldShape2D& circle) {
  Vector2 d(circle.center.x - box.center.x, circle.center.y - box.center.y);
  float sq = 0.0f;
  for (int i = 0; i < 2; ++i) {
    // Only the part beyond the box counts. Half extents (1,1) with the circle centre at (4,5)
    // leave 3 and 4, so a radius of 5 just touches.
    float excess = std::fabs(Dot(d, box.axis[i])) - (i == 0 ? box.halfExtents.x : box.halfExtents.y);
    if (excess > 0.0f) sq += excess * excess;
  }
  float r = circle.radius + ShapeTests::kTouchTolerance;
  return sq <= r * r;
}

}  // namespace

void WorldShape2D::Bounds(Vector2& min, Vector2& max) const {
  Vector2 e(radius, radius);
  if (kind == Kind::Box) {
    e = Vector2(std::fabs(axis[0].x) * halfExtents.x + std::fabs(axis[1].x) * halfExtents.y,
                std::fabs(axis[0].y) * halfExtents.x + std::fabs(axis[1].y) * halfExtents.y);
  }
  min = Vector2(center.x - e.x, center.y - e.y);
  max = Vector2(center.x + e.x, center.y + e.y);
}

bool WorldShape2D::Overlap(const WorldShape2D& a, const WorldShape2D& b) {
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b);
  // BoxCircle expects the box first, so the arguments swap when b is the box.
  if (a.kind == Kind::Box) return BoxCircle(a, b);
  if (b.kind == Kind::Box) return BoxCircle(b, a);
  float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y;
  float r = a.radius + b.radius + ShapeTests::kTouchTolerance;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace engine
