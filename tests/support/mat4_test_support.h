// Exact comparisons of the four-dimensional types, as test_support.h's for
// the others.
#ifndef LINALG_TESTS_MAT4_TEST_SUPPORT_H
#define LINALG_TESTS_MAT4_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include "linalg/linalg.h"
#include "support/test_support.h"

namespace linalg_test {

inline ::testing::AssertionResult SameMatrix(const Mat4& actual, const Mat4& expected) {
  return SameElements(actual.m, expected.m);
}

inline ::testing::AssertionResult SameVector(const Vec4& actual, const Vec4& expected) {
  const float a[4] = {actual.x, actual.y, actual.z, actual.w};
  const float e[4] = {expected.x, expected.y, expected.z, expected.w};
  return SameElements(a, e);
}

}  // namespace linalg_test

#endif  // LINALG_TESTS_MAT4_TEST_SUPPORT_H
