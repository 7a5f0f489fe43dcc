/*
 * Decides whether two world shapes overlap and where a ray enters one. Overlap reduces every pair
 * except box against box to a squared distance between points or segments and the other shape's
 * core, then compares it with the radii; box pairs use separating axes instead. Raycast dispatches
 * by kind to a slab test, a sphere quadratic, or a cylinder side plus two end spheres. Box work is
 * done in the box's own axes, so axis[] must be orthonormal. The functions keep no state.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

using Kind = WorldShape::Kind;

// Board cells and probes are mostly unturned boxes: their bounds test is already exact.
bool Unrotated(const WorldShape& s) {
  // Testing only the vector part accepts both w = 1 and w = -1, which are the same rotation.
  return s.rotation.x == 0.0f && s.rotation.y == 0.0f && s.rotation.z == 0.0f;
}

bool WithinSq(float distanceSq, float reach) {
  // The tolerance is added to the length before squaring, which keeps the slack the same at any
  // reach and avoids a square root.
  float r = reach + ShapeTests::kTouchTolerance;
  return distanceSq <= r * r;
}

Vector3 ToLocal(const WorldShape& box, const Vector3& p) {
  Vector3 d = p - box.center;
  return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

// Sums the squared overshoot on each axis, so a point inside gives 0. Half extents (1,1,1) and
// point (3,2,0) overshoot by 2 and 1, giving 5.
float PointBoxDistanceSqLocal(const Vector3& local, const Vector3& half) {
  float sq = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float excess = std::fabs(local[i]) - half[i];
    if (excess > 0.0f) sq += excess * excess;
  }
  return sq;
}

bool SphereCapsuleLike(const Vector3& c, float r, const Vector3& a, const Vector3& b, float r2) {
  Vector3 p = ShapeTests::ClosestPointOnSegment(a, b, c);
  return WithinSq((p - c).sqrMagnitude(), r + r2);
}

// Solves t*t + 2*b*t + c = 0, which needs a unit d. From (-3,0,0) along +x at a unit sphere on the
// origin, c is 8, b is -3 and disc is 1, so t is 2. A start on the surface heading inwards gives
// 0.
bool RaySphere(const Vector3& center, float radius, const Vector3& o, const Vector3& d, float& t) {
  Vector3 m = o - center;
  float c = m.sqrMagnitude() - radius * radius;
  if (c < 0.0f) return false;  // starts inside
  float b = Vector3::Dot(m, d);
  // Outside the sphere and moving away from its centre, so both roots lie behind the origin.
  if (b > 0.0f) return false;
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
            Vector3& normal) {
  Vector3 o = ToLocal(box, origin);
  Vector3 d{Vector3::Dot(dir, box.axis[0]), Vector3::Dot(dir, box.axis[1]), Vector3::Dot(dir, box.axis[2])};
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    float e = box.halfExtents[i];
    // A ray parallel to this pair of faces can't be divided by d[i]; it either stays between them
    // for its whole length or misses the box.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > e) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-e - o[i]) * inv;
    float t2 = (e - o[i]) * inv;
    // A negative direction reaches the far face first, so the swap keeps t1 as entry and t2 as
    // exit.
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box only once it has entered all three slabs, so the latest entry is
    // the hit and its axis names the face.
    if (t1 > tmin) {
      tmin = t1;
      enterAxis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // Starting inside (or no entering face) is not a hit.
  if (enterAxis < 0 || tmin < 0.0f || tmin > maxDistance) return false;
  distance = tmin;
  // The entered face looks against the ray: travelling along +axis hits the negative side.
  normal = box.axis[enterAxis] * (d[enterAxis] > 0.0f ? -1.0f : 1.0f);
  return true;
}

// Takes the nearest of the side hit and the two end sphere hits. The spheres may also be met
// inside the capsule, but then the side was crossed earlier and the minimum discards them.
bool RayCapsule(const WorldShape& cap, const Vector3& o, const Vector3& d, float maxDistance, float& distance,
                Vector3& normal) {
  const Vector3& a = cap.segmentA;
  const Vector3& b = cap.segmentB;
  float r = cap.radius;
  if ((ShapeTests::ClosestPointOnSegment(a, b, o) - o).sqrMagnitude() < r * r) return false;
  float best = std::numeric_limits<float>::infinity();
  Vector3 axis = b - a;
  float len = axis.magnitude();
  if (len > 1e-7f) {
    Vector3 u = axis / len;
    Vector3 m = o - a;
    // Removing the part along the axis turns the side into a circle in a plane, leaving a
    // quadratic in t.
    Vector3 dp = d - u * Vector3::Dot(d, u);
    Vector3 mp = m - u * Vector3::Dot(m, u);
    float qa = dp.sqrMagnitude();
    float qb = Vector3::Dot(mp, dp);
    float qc = mp.sqrMagnitude() - r * r;
    float disc = qb * qb - qa * qc;
    // With qa near zero the ray runs along the axis and can only enter through an end sphere.
    if (qa > 1e-12f && disc >= 0.0f) {
      float t = (-qb - std::sqrt(disc)) / qa;
      // Position of the hit along the core; outside 0..len it lies on the endless cylinder but not
      // on this capsule's side.
      float s = Vector3::Dot(m + d * t, u);
      if (t >= 0.0f && s >= 0.0f && s <= len) best = t;
    }
  }
  float t = 0.0f;
  if (RaySphere(a, r, o, d, t)) best = std::min(best, t);
  if (RaySphere(b, r, o, d, t)) best = std::min(best, t);
  if (!(best <= maxDistance)) return false;
  distance = best;
  Vector3 p = o + d * best;
  normal = (p - ShapeTests::ClosestPointOnSegment(a, b, p)).normalized();
  return true;
}

}  // namespace

Vector3 ShapeTests::ClosestPointOnBox(const WorldShape& box, const Vector3& point) {
  Vector3 local = ToLocal(box, point);
  Vector3 p = box.center;
  for (int i = 0; i < 3; ++i) {
    // Clamping each local coordinate leaves a point inside the box unchanged, so its distance is
    // 0.
    float v = std::clamp(local[i], -box.halfExtents[i], box.halfExtents[i]);
    p += box.axis[i] * v;
  }
  return p;
}

Vector3 ShapeTests::ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
  Vector3 ab = b - a;
  float lenSq = ab.sqrMagnitude();
  // Equal ends would divide by zero below; the segment is then just the point a.
  if (lenSq <= 0.0f) return a;
  float t = std::clamp(Vector3::Dot(point - a, ab) / lenSq, 0.0f, 1.0f);
  return a + ab * t;
}

float ShapeTests::SegmentBoxDistanceSq(const WorldShape& box, const Vector3& a, const Vector3& b) {
  // Distance to a convex box is convex along the segment: a golden-section search finds
  // its minimum to well below the touch tolerance.
  Vector3 la = ToLocal(box, a);
  Vector3 lb = ToLocal(box, b);
  auto f = [&](float t) { return PointBoxDistanceSqLocal(Vector3::LerpUnclamped(la, lb, t), box.halfExtents); };
  constexpr float kInvPhi = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  // Each step shrinks the bracket by about 0.618 and reuses one old sample, so f runs once per
  // step. Two zero samples mean the segment is already in the box, and the search stops early.
  for (int i = 0; i < 48 && f1 + f2 > 0.0f; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kInvPhi * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kInvPhi * (hi - lo);
      f2 = f(x2);
    }
  }
  // The search never samples the ends of the segment, so they are added here for a minimum at t =
  // 0 or 1.
  return std::min({f1, f2, f(0.0f), f(1.0f)});
}

float ShapeTests::SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                                           const Vector3& q2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  constexpr float kEps = 1e-12f;
  // Segments shorter than about 1e-6 are treated as points, which keeps a and e out of the
  // divisions below.
  if (a <= kEps && e <= kEps) return r.sqrMagnitude();
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no unique closest pair, so s starts at 0 and t follows from it.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves 0..1 it is pinned to that end, and s must be solved again for the pinned
      // point.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

bool ShapeTests::BoxBox(const WorldShape& a, const WorldShape& b) {
  if (Unrotated(a) && Unrotated(b)) {
    Vector3 d = b.center - a.center;
    for (int i = 0; i < 3; ++i) {
      // One separated axis is enough to rule out contact. Half extents of 1 and centres 2 apart
      // still count as touching.
      if (std::fabs(d[i]) > a.halfExtents[i] + b.halfExtents[i] + kTouchTolerance) return false;
    }
    return true;
  }
  // Separating axes: 3 + 3 face normals and 9 edge cross products.
  constexpr float kParallel = 1e-6f;
  const float tol = kTouchTolerance;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
      // Parallel edges have a cross product near zero, where rounding could report a false gap;
      // the small addition widens the radii to prevent that.
      AbsR[i][j] = std::fabs(R[i][j]) + kParallel;
    }
  }
  Vector3 d = b.center - a.center;
  float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    // Half-width of b projected on this axis of a.
    float rb = eb.x * AbsR[i][0] + eb.y * AbsR[i][1] + eb.z * AbsR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb + tol) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea.x * AbsR[0][j] + ea.y * AbsR[1][j] + ea.z * AbsR[2][j];
    float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(dist) > ra + eb[j] + tol) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      // Projects the centre offset on a.axis[i] x b.axis[j], written out through R so that no
      // cross product is computed.
      float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(dist) > ra + rb + tol) return false;
    }
  }
  return true;
}

bool ShapeTests::Overlap(const WorldShape& a, const WorldShape& b) {
  // Puts the lower kind first, so the cases below need each mixed pair in one order only. It
  // relies on Kind being declared Box, Sphere, Capsule.
  if (a.kind > b.kind) return Overlap(b, a);
  switch (a.kind) {
    case Kind::Box:
      if (b.kind == Kind::Box) return BoxBox(a, b);
      if (b.kind == Kind::Sphere) return WithinSq((ClosestPointOnBox(a, b.center) - b.center).sqrMagnitude(), b.radius);
      return WithinSq(SegmentBoxDistanceSq(a, b.segmentA, b.segmentB), b.radius);
    case Kind::Sphere:
      if (b.kind == Kind::Sphere) return WithinSq((a.center - b.center).sqrMagnitude(), a.radius + b.radius);
      return SphereCapsuleLike(a.center, a.radius, b.segmentA, b.segmentB, b.radius);
    case Kind::Capsule:
      return WithinSq(SegmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB), a.radius + b.radius);
  }
  return false;
}

// distance and normal are written only on a hit, so callers must not read them after false.
bool ShapeTests::Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                         float maxDistance, float& distance, Vector3& normal) {
  switch (shape.kind) {
    case Kind::Box:
      return RayBox(shape, origin, direction, maxDistance, distance, normal);
    case Kind::Sphere: {
      float t = 0.0f;
      if (!RaySphere(shape.center, shape.radius, origin, direction, t) || t > maxDistance) return false;
      distance = t;
      normal = (origin + direction * t - shape.center).normalized();
      return true;
    }
    case Kind::Capsule:
      return RayCapsule(shape, origin, direction, maxDistance, distance, normal);
  }
  return false;
}

}  // namespace engine
