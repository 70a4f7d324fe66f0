#pragma once
// Tolerant comparisons for float math results in tests.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::test {

inline testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  if (Vector3::Distance(a, b) <= tol) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                     << ", " << b.z << ")";
}

// Same rotation (q and -q count as equal), within tolDeg degrees.
inline testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDeg = 0.05f) {
  float angle = Quaternion::Angle(a, b);
  if (angle <= tolDeg) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "rotations differ by " << angle << " degrees: (" << a.x << ", " << a.y << ", "
                                     << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y << ", " << b.z << ", "
                                     << b.w << ")";
}

}  // namespace engine::test
