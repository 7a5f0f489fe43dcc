/*
 * Builds, combines and inverts 4x4 matrices stored column by column, so m[12] to m[14] hold the
 * translation and vectors multiply from the right. Rotate and LookAt go through TRS, which writes
 * the rotated, scaled axes as columns. The projections use the OpenGL convention: the view looks
 * down negative z and depth maps to -1..1. determinant and Inverse share one cofactor expansion.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r = MultiplyPoint3x4(p);
  // The bottom row times (p, 1). It is 1 for translate, rotate and scale matrices, so the divide
  // changes nothing; for Perspective it is -p.z. Points that make it 0 must be kept out, as the
  // divide has no finite result.
  float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  return r / w;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r = identity();
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r = identity();
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Columns are the rotated, scaled basis axes.
  Matrix4x4 r;
  // Scaling the already rotated axes equals translate * rotate * scale, so scale acts first, along
  // the object's own axes. The last components, 0 for axes and 1 for position, keep the bottom row
  // at 0 0 0 1.
  r.SetColumn(0, Vector4(rotation * Vector3::right() * scale.x, 0.0f));
  r.SetColumn(1, Vector4(rotation * Vector3::up() * scale.y, 0.0f));
  r.SetColumn(2, Vector4(rotation * Vector3::forward() * scale.z, 0.0f));
  r.SetColumn(3, Vector4(position, 1.0f));
  return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  // Places something at from, turned towards to. It is not inverted, so it isn't a view matrix by
  // itself.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = identity();
  // Scale and offset map each range to -1..1: left 0 and right 10 give 0.2 and -1, so x = 10 lands
  // on 1. Opposite bounds must differ.
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  // Negative because visible points have negative z: z = -zNear maps to -1 and z = -zFar to 1.
  r(2, 2) = -2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  // The cotangent of half the vertical angle; 90 degrees gives 1.
  float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  // Only five cells are written below, so the others must start at zero, which is left to the
  // default constructor.
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With zNear 1 and zFar 3 this cell is -2 and the next -3: z = -1 gives (2 - 3) / 1 = -1, and z
  // = -3 gives (6 - 3) / 3 = 1.
  r(2, 2) = (zFar + zNear) / (zNear - zFar);
  r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  // Puts -z into w, so the later divide shrinks distant points.
  r(3, 2) = -1.0f;
  return r;
}

namespace {

// Cofactor expansion of the inverse: returns the adjugate and the determinant.
float Adjugate(const float* a, float* inv) {
  // Each cell is a signed 3x3 minor taken from the transposed position, so dividing by the
  // determinant gives the inverse. inv must not overlap a, which is read until the last line.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The adjugate's first row times the first column of a equals the determinant, so no further
  // minors are needed.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Matrix4x4::determinant() const {
  float inv[16];
  return Adjugate(m, inv);
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
  Matrix4x4 r;
  float det = Adjugate(a.m, r.m);
  // A singular or overflowing matrix gives the zero matrix. The test against 0 is exact, so a
  // nearly singular one is still inverted, with very large values.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  for (float& v : r.m) v /= det;
  return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& a) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = a(col, row);
  return r;
}

// Has no tolerance: a NaN makes a matrix unequal even to itself, while 0 and -0 count as equal.
bool Matrix4x4::ExactlyEqual(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

// The right operand acts first: Translate by 5 times Scale by 2 takes x = 1 to 7, and the reverse
// order takes it to 12.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
      r(row, col) = s;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  // A sum of columns weighted by v, so w = 0 leaves out the translation and w = 1 adds it in full.
  return a.GetColumn(0) * v.x + a.GetColumn(1) * v.y + a.GetColumn(2) * v.z + a.GetColumn(3) * v.w;
}

}  // namespace engine
