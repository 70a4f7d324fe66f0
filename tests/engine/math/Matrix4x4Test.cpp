/*
 * Checks 4x4 transforms: storage layout, composition, inversion, and the projection and view
 * matrices. Most tests push known points through a matrix and compare the outcome with a value
 * worked out separately, or compare whole matrices element by element. Together they pin down the
 * conventions: column vectors, a camera looking down -z, and clip coordinates from -1 to 1 on each
 * axis.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include "MathTestUtil.h"

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

// The tolerance is absolute and applies to each element, and the first element beyond it is
// reported by its storage index. With tol 0 any finite difference fails.
testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol) {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(a.m[i] - b.m[i]) > tol)
      return testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
  return testing::AssertionSuccess();
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
  Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
  // The storage index is row + 4 * column, so row 0 of column 3 is element 12.
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  Vector3 pos(1, -2, 5), scale(2, 3, 0.5f);
  Quaternion rot = Quaternion::Euler(20, 75, -10);
  Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  Vector3 p(0.3f, -1, 4);
  // Built without the matrix, as the reference for the order: scale in local axes, then rotate,
  // then move. Scaling after the rotation would give another point, because the scale is not
  // uniform.
  Vector3 expected = rot * Vector3::Scale(scale, p) + pos;
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
  EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
  // A direction has no position, so the translation must drop out.
  EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
  EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), 1e-5f));
  EXPECT_TRUE(SameRotation(m.GetRotation(), rot));
  EXPECT_TRUE(Near(m.GetLossyScale(), scale));
}

struct InverseCase {
  const char* name;
  Matrix4x4 m;
};

class InverseTest : public testing::TestWithParam<InverseCase> {};

TEST_P(InverseTest, ProductWithInverseIsIdentity) {
  Matrix4x4 m = GetParam().m;
  Matrix4x4 inv = m.inverse();
  // Both orders are multiplied out because rounding errors differ between them.
  EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity(), 1e-4f));
  EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity(), 1e-4f));
}

// An asymmetric matrix that no affine shortcut can invert, because its bottom row is not 0, 0, 0,
// 1. Its determinant is 1 + 0.5 * 4 * 0.1 * 0.25 = 1.05, so an inverse does exist.
Matrix4x4 Sheared() {
  Matrix4x4 m = Matrix4x4::identity();
  m(0, 1) = 0.5f;
  m(2, 0) = -0.25f;
  m(3, 2) = 0.1f;  // non-affine bottom row
  m(1, 3) = 4.0f;
  return m;
}

// Mirrored has a negative determinant, and Perspective, like Sheared, needs its bottom row taken
// into account.
INSTANTIATE_TEST_SUITE_P(
    Table, InverseTest,
    testing::Values(InverseCase{"Identity", Matrix4x4::identity()},
                    InverseCase{"MovedTurnedScaled",
                                Matrix4x4::TRS({3, -4, 10}, Quaternion::Euler(30, 60, 90), {1, 2, 3})},
                    InverseCase{"Mirrored", Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 180, 0), {-1, 1, 1})},
                    InverseCase{"Perspective", Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000)},
                    InverseCase{"LookAt", Matrix4x4::LookAt({1, 2, 3}, {4, 0, -2})},
                    InverseCase{"ShearedNonAffine", Sheared()}),
    testing_support::ByName());

// Poses compose without the bottom row; the result must be the full product.
TEST(Matrix4x4Test, ComposeAffineOfTwoPosesIsTheirProduct) {
  const Matrix4x4 parent = Matrix4x4::TRS({3, -4, 10}, Quaternion::Euler(30, 60, 90), {1, 2, 3});
  const Matrix4x4 child = Matrix4x4::TRS({-1, 0.5f, 2}, Quaternion::Euler(-20, 10, 45), {0.5f, -1, 4});
  // Zero tolerance: the shorter path must yield the same values as the full product, not merely
  // close ones. Swapping the operands puts the negative scale on either side.
  EXPECT_TRUE(NearMatrix(parent.ComposeAffine(child), parent * child, 0));
  EXPECT_TRUE(NearMatrix(child.ComposeAffine(parent), child * parent, 0));
}

// Flattening y makes the determinant 0. The inverse is then the zero matrix, so callers get no
// infinities but must not take the result for a usable transform.
TEST(Matrix4x4Test, SingularInverseIsZero) {
  Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
  EXPECT_EQ(flat.determinant(), 0.0f);
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
  // A symmetric matrix would pass even if transpose did nothing.
  Matrix4x4 m = Sheared();
  Matrix4x4 t = m.transpose();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
}

// The near plane lands on z = -1 and the far plane on +1 after the divide by w in MultiplyPoint.
// The field of view is vertical: 60 degrees at distance 10 gives a half height of about 5.77, and
// aspect 2 doubles that for the half width.
TEST(Matrix4x4Test, PerspectiveMapsNearAndFarToClipRange) {
  float fov = 60, aspect = 2, zNear = 0.5f, zFar = 100;
  Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zNear)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zFar)).z, 1.0f, 1e-4f);
  // The top and right edges of the view at distance 10.
  float halfHeight = std::tan(fov * 0.5f * 0.017453292f) * 10;
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, -10)),
                   Vector3(1, 1, p.MultiplyPoint(Vector3(0, 0, -10)).z)));
}

TEST(Matrix4x4Test, OrthoMapsBoxToClipCube) {
  // The last two arguments are distances in front of the camera, so near 1 is the plane z = -1 and
  // far 11 is z = -11.
  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-4, -2, -1)), Vector3(-1, -1, -1)));
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, 2, -11)), Vector3(1, 1, 1)));
}

TEST(Matrix4x4Test, LookAtPutsTargetDownMinusZAndWorldRightOnPlusX) {
  // Camera behind the origin looking along world forward (+z).
  Matrix4x4 view = Matrix4x4::LookAt(Vector3(0, 1, -10), Vector3(0, 1, 0));
  // The target is 10 units ahead in world +z and comes out at -10. With x and y unchanged below,
  // the view matrix flips one axis and so changes handedness.
  EXPECT_TRUE(Near(view.MultiplyPoint3x4(Vector3(0, 1, 0)), Vector3(0, 0, -10)));
  EXPECT_TRUE(Near(view.MultiplyPoint3x4(Vector3(1, 1, -10)), Vector3(1, 0, 0)));
  EXPECT_TRUE(Near(view.MultiplyPoint3x4(Vector3(0, 2, -10)), Vector3(0, 1, 0)));
  // The inverse view takes the view-space origin back to the camera position.
  EXPECT_TRUE(Near(view.inverse().MultiplyPoint3x4(Vector3::zero()), Vector3(0, 1, -10)));
}

}  // namespace
}  // namespace engine
