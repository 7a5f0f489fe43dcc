/*
 * Describes an axis-aligned box by its centre and half size, with overlap, growth, distance and
 * ray queries. Most operations derive the two corners from these fields, work on the corners, and
 * store a result back through SetMinMax.
 */
#pragma once

#include "engine/core/Mathf.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace engine {

// Axis-aligned box. Note the constructor takes the full size; extents are half of it.
struct Bounds {
  Vector3 center;
  // Half the size on each axis; the containment and overlap tests need it to be non-negative.
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
    // Corners 0 and 4 on an axis give extent 2 and centre 2. Each mn must not exceed its mx, or
    // the extent turns negative.
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }

  // Inclusive of the faces.
  constexpr bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    // Boxes overlap when their ranges overlap on all three axes; boxes that merely touch count
    // too.
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  constexpr void Encapsulate(const Bounds& o) {
    SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
  }
  // The amount is added to the full size: 2 moves each face out by 1.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // Clamps each axis to the box, so a point inside is returned as it is and its SqrDistance is 0.
  constexpr Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

  // Slab test; on a hit, distance is where the ray enters (0 if it starts inside).
  bool IntersectRay(const Ray& ray, float& distance) const {
    // Starting at 0 leaves out whatever lies behind the origin: a box there has a negative tFar
    // and misses.
    float tNear = 0.0f, tFar = Mathf::Infinity;
    Vector3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
      float d = ray.direction[i], o = ray.origin[i];
      // The ray runs parallel to this pair of faces, so it either lies between them all the way or
      // misses; dividing by d would not give usable distances.
      if (d == 0.0f) {
        if (o < lo[i] || o > hi[i]) return false;
        continue;
      }
      float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
      // The ray is inside the box from the last entry to the first exit over the axes. With faces
      // at 2 and 4, origin 0 and direction 1, that is 2 to 4; from origin 3 it is -1 to 1, and
      // tNear stays 0.
      tNear = Mathf::Max(tNear, Mathf::Min(t1, t2));
      tFar = Mathf::Min(tFar, Mathf::Max(t1, t2));
      if (tNear > tFar) return false;
    }
    // Written on a hit only; a miss leaves the caller's value alone.
    distance = tNear;
    return true;
  }
};

}  // namespace engine
