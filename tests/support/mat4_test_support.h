// Exact comparisons of the four-dimensional types and the quaternions, as
// test_support.h's for the others.
#ifndef LINALG_TESTS_MAT4_TEST_SUPPORT_H
#define LINALG_TESTS_MAT4_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include "linalg/linalg.h"
#include "support/test_support.h"

namespace linalg_test {

// Each comparison ends in SameElements over two float arrays: a Mat4 hands over its own m, a Vec4
// is first copied into an array, and a Quat goes through Vec4.
inline ::testing::AssertionResult SameMatrix(const Mat4& actual, const Mat4& expected) {
  return SameElements(actual.m, expected.m);
}

inline ::testing::AssertionResult SameVector(const Vec4& actual, const Vec4& expected) {
  // Both arrays take the order x, y, z, w, so index 3 is w on either side.
  const float a[4] = {actual.x, actual.y, actual.z, actual.w};
  const float e[4] = {expected.x, expected.y, expected.z, expected.w};
  return SameElements(a, e);
}

// Signs count: (0, 0, 0, 1) and (0, 0, 0, -1) differ here, though both represent the same
// rotation.
inline ::testing::AssertionResult SameQuat(const Quat& actual, const Quat& expected) {
  return SameVector(Vec4{actual.x, actual.y, actual.z, actual.w},
                    Vec4{expected.x, expected.y, expected.z, expected.w});
}

// Overload resolution picks the comparison by type; a is passed on as actual, b as expected.
inline ::testing::AssertionResult Same(const Vec4& a, const Vec4& b) { return SameVector(a, b); }
inline ::testing::AssertionResult Same(const Mat4& a, const Mat4& b) { return SameMatrix(a, b); }
inline ::testing::AssertionResult Same(const Quat& a, const Quat& b) { return SameQuat(a, b); }

}  // namespace linalg_test

#endif  // LINALG_TESTS_MAT4_TEST_SUPPORT_H
