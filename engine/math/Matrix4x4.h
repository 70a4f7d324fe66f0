#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row]) so it can be handed to
// the GPU as is. Points are column vectors: M * p, and A * B applies B first.
//
// Camera conventions: world space is left-handed, y up, +z forward. View
// space (what LookAt produces) is right-handed with the camera looking down
// -z, +y up, +x right. Projection matrices (Perspective, Ortho) map view
// space to clip space with z in [-w, w] (near -> -1, far -> +1 after divide).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};  // all zeros by default; use identity() for "no transform"

  static Matrix4x4 identity();
  static Matrix4x4 zero() { return {}; }

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
  void SetColumn(int col, const Vector4& v) {
    m[col * 4] = v.x; m[col * 4 + 1] = v.y; m[col * 4 + 2] = v.z; m[col * 4 + 3] = v.w;
  }
  Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
  void SetRow(int row, const Vector4& v) { m[row] = v.x; m[4 + row] = v.y; m[8 + row] = v.z; m[12 + row] = v.w; }
  // Translation part of an affine matrix.
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
  // Rotation of a TRS matrix (scale removed); identity for degenerate axes.
  Quaternion GetRotation() const;
  // Length of each basis column; sign of reflections is not recovered.
  Vector3 GetLossyScale() const;

  // Translation * Rotation * Scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);

  // Vertical field of view in degrees, aspect = width / height.
  static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // World-to-view matrix for a camera at eye looking at target (see top of
  // file for the view-space convention).
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up());

  Matrix4x4 operator*(const Matrix4x4& b) const;
  // The product with `b` when both have (0, 0, 0, 1) as their last row (a
  // pose, never a projection): the same upper rows as operator*, for less.
  Matrix4x4 ComposeAffine(const Matrix4x4& b) const;
  Vector4 operator*(const Vector4& v) const;
  // Full transform including the projective divide by w.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform: ignores the bottom row (faster, for TRS matrices).
  Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Direction transform: no translation.
  Vector3 MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  float determinant() const;
  // Zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  bool isIdentity() const;

  // Exact comparison.
  bool operator==(const Matrix4x4& o) const;
  bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
};

}  // namespace engine
