/*
 * Builds and combines 4x4 transforms stored by column, element (row, col) at m[col * 4 + row].
 * They apply to column vectors, so in a * b the right-hand b acts first, and translation sits in
 * m[12] to m[14]. Several factories write only some elements of a default-constructed matrix and
 * count on the rest being zero. determinant and inverse share one cofactor computation, and
 * GetRotation and GetLossyScale read the axes back from the columns.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r = identity();
  r.m[12] = v.x;
  r.m[13] = v.y;
  r.m[14] = v.z;
  return r;
}

// q has to be of unit length, or the result is no pure rotation. A quarter turn about z, (0, 0,
// 0.7071, 0.7071), makes zz and wz 1, so column 0 becomes (0, 1, 0): x turns into y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r;
  r(0, 0) = 1.0f - (yy + zz); r(0, 1) = xy - wz;          r(0, 2) = xz + wy;
  r(1, 0) = xy + wz;          r(1, 1) = 1.0f - (xx + zz); r(1, 2) = yz - wx;
  r(2, 0) = xz - wy;          r(2, 1) = yz + wx;          r(2, 2) = 1.0f - (xx + yy);
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 r;
  r.m[0] = v.x;
  r.m[5] = v.y;
  r.m[10] = v.z;
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
  Matrix4x4 r = Rotate(rot);
  // Scaling the rotation's columns equals Translate * Rotate * Scale without the two products:
  // points are scaled, then turned, then moved.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r.m[12] = pos.x;
  r.m[13] = pos.y;
  r.m[14] = pos.z;
  return r;
}

// fovDeg is the full vertical angle, and the camera looks down -z. With zNear 1 and zFar 3 the
// depth terms are -2 and -3, and w is -z, so z = -1 gives (2 - 3) / 1 = -1 and z = -3 gives (6 -
// 3) / 3 = 1. The planes must differ and aspect must not be 0.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
  float depth = zNear - zFar;
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (zFar + zNear) / depth;
  r(2, 3) = 2.0f * zFar * zNear / depth;
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (zFar - zNear);
  // Moves the middle of the box to 0: left 0 and right 800 give scale 1/400 and offset -1, so 0
  // maps to -1 and 800 to 1.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  Vector3 f = (target - eye).normalized();
  // A zero direction, as when eye equals target, would leave empty rows, so a fixed one stands in.
  if (f.sqrMagnitude() == 0.0f) f = Vector3::forward();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // An up parallel to f has a zero cross product, so another axis replaces it; the 0.9 test avoids
  // picking one that is itself nearly parallel.
  if (r.sqrMagnitude() == 0.0f) r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f).normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rows r, u, -f: camera right to +x, up to +y, forward to -z.
  Matrix4x4 v = identity();
  // The last column is minus the eye's position along each row, which takes the eye to the origin.
  v(0, 0) = r.x;  v(0, 1) = r.y;  v(0, 2) = r.z;  v(0, 3) = -Vector3::Dot(r, eye);
  v(1, 0) = u.x;  v(1, 1) = u.y;  v(1, 2) = u.z;  v(1, 3) = -Vector3::Dot(u, eye);
  v(2, 0) = -f.x; v(2, 1) = -f.y; v(2, 2) = -f.z; v(2, 3) = Vector3::Dot(f, eye);
  return v;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      r.m[col * 4 + row] = m[row] * b.m[col * 4] + m[4 + row] * b.m[col * 4 + 1] + m[8 + row] * b.m[col * 4 + 2] +
                           m[12 + row] * b.m[col * 4 + 3];
  return r;
}

Matrix4x4 Matrix4x4::ComposeAffine(const Matrix4x4& b) const {
  // Whole columns of four, as operator* does them (the compiler keeps each in
  // one vector register, and a later read of a column never waits on a
  // single lane written apart); the bottom row of `b` is (0, 0, 0, 1), so
  // only its terms go. Adding +0 keeps the bottom row +0 as the full
  // product has it.
  Matrix4x4 r;
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 4; ++row)
      r.m[col * 4 + row] =
          m[row] * b.m[col * 4] + m[4 + row] * b.m[col * 4 + 1] + m[8 + row] * b.m[col * 4 + 2] + 0.0f;
  // b.m[15] counts as 1, so this matrix's last column is added whole. A projection may stand on
  // the left; only b has to be affine.
  for (int row = 0; row < 4; ++row)
    r.m[12 + row] = m[row] * b.m[12] + m[4 + row] * b.m[13] + m[8 + row] * b.m[14] + m[12 + row];
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  // w is 1 for affine matrices, so the divide matters only for projections; at w = 0 the result is
  // the zero vector.
  float invW = r.w != 0.0f ? 1.0f / r.w : 0.0f;
  return {r.x * invW, r.y * invW, r.z * invW};
}

// Columns 2 and 1 are where z and y end up. The x column is not read, so a mirrored x leaves no
// trace here.
Quaternion Matrix4x4::GetRotation() const {
  Vector3 forward(m[8], m[9], m[10]);
  Vector3 up(m[4], m[5], m[6]);
  return Quaternion::LookRotation(forward, up);
}

// These are column lengths, so signs are lost: Scale(-2, 1, 1) reports 2 for x.
Vector3 Matrix4x4::GetLossyScale() const {
  return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
          Vector3(m[8], m[9], m[10]).magnitude()};
}

namespace {

// Cofactor expansion shared by determinant and inverse.
struct Cofactors {
  // Already transposed (the adjugate) and in the same layout as the input, so c / det is the
  // inverse.
  float c[16];
  float det;
};

Cofactors ComputeCofactors(const float* a) {
  Cofactors r;
  float* inv = r.c;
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
  // Expands along a[0] to a[3], the first column, reusing four cofactors. For Scale(2, 3, 4),
  // inv[0] is 12 and det 2 * 12 = 24, so inverse gives 12 / 24 = 0.5 for x.
  r.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  return r;
}

}  // namespace

float Matrix4x4::determinant() const { return ComputeCofactors(m).det; }

Matrix4x4 Matrix4x4::inverse() const {
  Cofactors c = ComputeCofactors(m);
  Matrix4x4 r;
  // A singular or overflowing matrix yields the default-constructed one. Only an exact 0 counts as
  // singular, so a tiny determinant is still divided by.
  if (c.det == 0.0f || !std::isfinite(c.det)) return r;
  float invDet = 1.0f / c.det;
  for (int i = 0; i < 16; ++i) r.m[i] = c.c[i] * invDet;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  return r;
}

bool Matrix4x4::isIdentity() const { return *this == identity(); }

bool Matrix4x4::operator==(const Matrix4x4& o) const {
  // Exact comparison, unlike Color's; a matrix holding a NaN does not even equal itself.
  for (int i = 0; i < 16; ++i)
    if (m[i] != o.m[i]) return false;
  return true;
}

}  // namespace engine
