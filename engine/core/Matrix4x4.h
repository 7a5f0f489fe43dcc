#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

// Column-major (m[column * 4 + row]) so data() can be uploaded to GL as is.
// Column vectors: M * v, and A * B applies B first.
struct Matrix4x4 {
  float m[16] = {};

  constexpr Matrix4x4() = default;

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }

  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
  constexpr const float* data() const { return m; }

  constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
  constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
  constexpr void SetColumn(int c, Vector4 v) {
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = v.w;
  }
  constexpr void SetRow(int r, Vector4 v) {
    m[r] = v.x;
    m[4 + r] = v.y;
    m[8 + r] = v.z;
    m[12 + r] = v.w;
  }

  // Point with projective divide; MultiplyPoint3x4 ignores the bottom row (affine only).
  Vector3 MultiplyPoint(Vector3 p) const;
  constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  // Scale first, then rotate, then translate.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Object-to-world placement at from, +z towards to (not a view matrix: invert it for a camera).
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());
  // Standard GL forms, clip z in [-1, 1].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);

  float determinant() const;
  // Zero matrix when singular.
  static Matrix4x4 Inverse(const Matrix4x4& a);
  Matrix4x4 inverse() const { return Inverse(*this); }
  static Matrix4x4 Transpose(const Matrix4x4& a);
  Matrix4x4 transpose() const { return Transpose(*this); }

  static bool ExactlyEqual(const Matrix4x4& a, const Matrix4x4& b);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);

}  // namespace engine
