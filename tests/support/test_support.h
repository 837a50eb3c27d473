// Helpers shared by the tests: exact comparison of floats by their bits, and
// capture of what a piece of code writes to standard output.
#ifndef LINALG_TESTS_TEST_SUPPORT_H
#define LINALG_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "linalg/linalg.h"
#include "reference/reference.h"

namespace linalg_test {

// Plain constexpr, not inline: the tests of the C++ face include this header
// as C++11 too.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

inline std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

inline float FromBits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

using linalg_reference::SameBits;

inline std::string Describe(float f) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (0x%08x)", static_cast<double>(f),
                static_cast<unsigned>(Bits(f)));
  return text;
}

template <int N>
::testing::AssertionResult SameElements(const float (&actual)[N], const float (&expected)[N]) {
  for (int i = 0; i < N; ++i) {
    if (!SameBits(actual[i], expected[i])) {
      return ::testing::AssertionFailure() << "element " << i << " is " << Describe(actual[i])
                                           << ", expected " << Describe(expected[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameMatrix(const Mat3& actual, const Mat3& expected) {
  return SameElements(actual.m, expected.m);
}

inline ::testing::AssertionResult SameMatrix(const Mat2& actual, const Mat2& expected) {
  return SameElements(actual.m, expected.m);
}

inline ::testing::AssertionResult SameVector(const Vec3& actual, const Vec3& expected) {
  const float a[3] = {actual.x, actual.y, actual.z};
  const float e[3] = {expected.x, expected.y, expected.z};
  return SameElements(a, e);
}

inline ::testing::AssertionResult SameVector(const Vec2& actual, const Vec2& expected) {
  const float a[2] = {actual.x, actual.y};
  const float e[2] = {expected.x, expected.y};
  return SameElements(a, e);
}

// One name for the bit comparison of each type, for the tests' templates.
inline ::testing::AssertionResult Same(float actual, float expected) {
  if (SameBits(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Describe(actual) << ", expected " << Describe(expected);
}
inline ::testing::AssertionResult Same(const Vec2& a, const Vec2& b) { return SameVector(a, b); }
inline ::testing::AssertionResult Same(const Vec3& a, const Vec3& b) { return SameVector(a, b); }
inline ::testing::AssertionResult Same(const Mat2& a, const Mat2& b) { return SameMatrix(a, b); }
inline ::testing::AssertionResult Same(const Mat3& a, const Mat3& b) { return SameMatrix(a, b); }

// Runs `write` with standard output sent to a temporary file and returns
// what it wrote.
inline std::string CaptureStdout(const std::function<void()>& write) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  write();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

}  // namespace linalg_test

// Fails the test, naming `what` and both floats, unless actual has the bits
// of expected.
#define EXPECT_SAME_FLOAT(actual, expected, what)                            \
  do {                                                                       \
    const float actual_ = (actual), expected_ = (expected);                  \
    ASSERT_TRUE(::linalg_test::SameBits(actual_, expected_))                 \
        << what << ": " << ::linalg_test::Describe(actual_) << ", expected " \
        << ::linalg_test::Describe(expected_);                               \
  } while (0)

#endif  // LINALG_TESTS_TEST_SUPPORT_H
