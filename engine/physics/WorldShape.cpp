/*
 * Builds shapes and derives their bounds. The factories precompute what the overlap and ray tests
 * read, such as rotated box axes and capsule core ends, so changing center or rotation afterwards
 * leaves those stale.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>

namespace engine {

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.rotation = rotation;
  s.axis[0] = rotation * Vector3::right();
  s.axis[1] = rotation * Vector3::up();
  s.axis[2] = rotation * Vector3::forward();
  s.halfExtents = halfExtents;
  return s;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
  WorldShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

// halfSegment runs from the centre to each core end and excludes the round caps, so the full
// length is 2 * (halfSegment + radius). Directions other than 0 and 2 mean the y axis.
WorldShape WorldShape::Capsule(const Vector3& center, const Quaternion& rotation, int direction, float radius,
                               float halfSegment) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.center = center;
  s.rotation = rotation;
  s.direction = direction;
  s.radius = radius;
  Vector3 local = direction == 0 ? Vector3::right() : (direction == 2 ? Vector3::forward() : Vector3::up());
  Vector3 along = rotation * local * halfSegment;
  s.segmentA = center - along;
  s.segmentB = center + along;
  return s;
}

Bounds WorldShape::bounds() const {
  switch (kind) {
    case Kind::Sphere:
      // Bounds is given the full size here, not half of it, hence the doubling.
      return Bounds(center, Vector3(radius, radius, radius) * 2.0f);
    case Kind::Capsule: {
      Vector3 r(radius, radius, radius);
      return Bounds::FromMinMax(Vector3::Min(segmentA, segmentB) - r, Vector3::Max(segmentA, segmentB) + r);
    }
    case Kind::Box:
      break;
  }
  Vector3 e;
  for (int j = 0; j < 3; ++j) {
    // Adds each box axis's reach along world axis j. Half extents of 1 turned 45 degrees about z
    // reach about 1.414 in x and y, and 1 in z.
    e[j] = std::fabs(axis[0][j]) * halfExtents.x + std::fabs(axis[1][j]) * halfExtents.y +
           std::fabs(axis[2][j]) * halfExtents.z;
  }
  return Bounds(center, e * 2.0f);
}

bool WorldShape::SameGeometry(const WorldShape& o) const {
  return kind == o.kind && direction == o.direction && radius == o.radius &&
         Vector3::ExactlyEqual(halfExtents, o.halfExtents) && Vector3::ExactlyEqual(center, o.center) &&
         Quaternion::ExactlyEqual(rotation, o.rotation);
}

}  // namespace engine
