/*
 * Builds rotations from Euler angles, axis and angle, or direction vectors, turns them back into
 * angles, and blends between them. Degrees are converted to half angles in radians on the way in
 * and back to degrees on the way out. Degenerate input, such as a zero axis or a near-zero
 * quaternion, gives the identity or zero angles instead of a division by zero. The blending
 * methods build on each other: RotateTowards uses SlerpUnclamped, which hands nearly parallel
 * inputs to LerpUnclamped.
 */
#include "engine/core/Quaternion.h"

#include "engine/core/Mathf.h"

namespace engine {
namespace {

constexpr float kNormEpsilon = 1e-12f;

Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion Added(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Wraps into [0, 360); tiny negatives would otherwise round up to exactly 360.
float WrapDegrees(float deg) {
  float r = Mathf::Repeat(deg, 360.0f);
  // Adding 0.0f turns a negative zero into plain zero.
  return r >= 360.0f ? 0.0f : r + 0.0f;
}

// Rotation matrix with columns right, up, forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  float trace = r.x + u.y + f.z;
  // The trace equals 4w² - 1, so a positive trace means |w| is above 0.5 and the divisor s = 4w is
  // well away from zero.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  }
  // With a small w, the largest diagonal entry picks the largest of x, y and z as the divisor. A
  // half turn about x has the diagonal (1, -1, -1): s is 4, x becomes 1 and w becomes 0.
  if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  }
  if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  }
  float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
  return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * Mathf::Deg2Rad * 0.5f;
  float hy = yDeg * Mathf::Deg2Rad * 0.5f;
  float hz = zDeg * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
  Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
  Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // Matrix of Ry*Rx*Rz, in double so the poles stay accurate.
  double qx = x, qy = y, qz = z, qw = w;
  double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n < kNormEpsilon) return Vector3::zero();
  // Scaling by 2/n instead of 2 gives a proper rotation matrix even when the quaternion is not
  // unit length.
  double s = 2.0 / n;
  double m02 = s * (qx * qz + qw * qy), m12 = s * (qy * qz - qw * qx), m22 = 1.0 - s * (qx * qx + qy * qy);
  double m10 = s * (qx * qy + qw * qz), m11 = 1.0 - s * (qx * qx + qz * qz);
  double m00 = 1.0 - s * (qy * qy + qz * qz), m20 = s * (qx * qz - qw * qy);
  // The root is never negative, so ax stays within -90 to 90 degrees before wrapping. Euler(100,
  // 0, 0) therefore comes back as (80, 180, 180), which is the same rotation.
  double cosX = std::sqrt(m10 * m10 + m11 * m11);
  double ax = std::atan2(-m12, cosX), ay, az;
  if (cosX > 1e-4) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: only y - z (or y + z) is defined, so put it all in y.
    ay = std::atan2(-m20, m00);
    az = 0.0;
  }
  const double toDeg = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(static_cast<float>(ax * toDeg)), WrapDegrees(static_cast<float>(ay * toDeg)),
          WrapDegrees(static_cast<float>(az * toDeg))};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  // Rounding can leave w just beyond 1, where acos would return NaN.
  float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angleDeg = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
  // This is the sine of the half angle. Near 0 or 360 degrees it vanishes and the axis is
  // undefined, so x is reported.
  float s = std::sqrt(1.0f - cw * cw);
  axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // Up parallel to forward: any roll is valid, take the shortest turn from +z.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  r.Normalize();
  // The given up need not be perpendicular to forward, so the real up is rebuilt from f and r to
  // keep the basis orthogonal.
  return Normalize(FromBasis(r, Vector3::Cross(f, r), f));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  // For opposite vectors both the cross product and 1 + d approach zero, leaving nothing to
  // normalise.
  if (d < -1.0f + 1e-6f) {
    // Opposite: half turn about any axis perpendicular to a.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // The first cross product vanishes when a lies along x, so y is crossed instead.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
  // quaternion scaled by 2cos(angle/2). At 90 degrees both are 1, and normalising makes each
  // 0.7071.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n < kNormEpsilon) return identity();
  // Dividing the conjugate by the squared length makes this a true inverse for non-unit input too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float n = std::sqrt(Dot(q, q));
  if (n < 1e-6f) return identity();
  return Scaled(q, 1.0f / n);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  // The absolute value treats q and -q as one rotation, which limits the result to 180 degrees.
  // Differences below about 0.16 degrees read as 0, so RotateTowards snaps to its target there.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Negating b keeps its rotation but puts it on the same side as a, so the blend takes the short
  // way.
  if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
  return Normalize(Added(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = Scaled(b, -1.0f);
    d = -d;
  }
  // Nearly parallel: sin(theta) vanishes, nlerp is exact enough.
  if (d > 0.9995f) return LerpUnclamped(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Normalize(Added(Scaled(a, wa), Scaled(b, wb)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3. The cap at 1 prevents overshoot, while a
  // negative step turns away from the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
