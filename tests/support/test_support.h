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

// The library's test hooks (its paths' switches, its rounding tests' spans)
// are declared weak by the tests, and a shared library does not export
// them: there a hook is null, and what needs it is skipped. With a static
// library (the tests' CMake defines LINALG_TESTS_SHARED_LIBRARY otherwise)
// a null hook is one renamed or removed, and the test fails.
#if defined(LINALG_TESTS_SHARED_LIBRARY)
constexpr bool kHooksMayBeMissing = true;
#else
constexpr bool kHooksMayBeMissing = false;
#endif

// A batched family's tests, run once on each of its instruction-set paths,
// forced through the library's hidden switch for the test's duration;
// "best" is the path the processor gets without it. Without the switch (a
// shared library) "best" still runs and the forced paths are skipped; so is
// a path this build or processor does not have.
class OnEveryPath : public ::testing::TestWithParam<const char*> {
 protected:
  using PathSwitch = bool (*)(const char* name);
  explicit OnEveryPath(PathSwitch select) : select_(select) {}
  void SetUp() override {
    const std::string path = GetParam();
    if (select_ == nullptr) {
      ASSERT_TRUE(kHooksMayBeMissing) << "the library's path switch is missing";
      if (path != "best") GTEST_SKIP() << "paths cannot be forced in a shared library";
      return;
    }
    if (!select_(path == "best" ? nullptr : path.c_str()))
      GTEST_SKIP() << "the " << path << " path is not compiled for or not run by this machine";
  }
  void TearDown() override {
    if (select_ != nullptr) select_(nullptr);
  }

 private:
  PathSwitch select_;
};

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

// The paths that the library has on this target (x86-64's SSE2 and AVX2,
// AArch64's NEON, the portable code everywhere), so that no test is
// registered for a path the build cannot have; one the processor lacks (AVX2)
// is skipped.
#if defined(__x86_64__)
#define LINALG_TEST_PATHS "best", "portable", "sse2", "avx2"
#elif defined(__aarch64__)
#define LINALG_TEST_PATHS "best", "portable", "neon"
#else
#define LINALG_TEST_PATHS "best", "portable"
#endif

// Instantiates SUITE, a fixture derived from linalg_test::OnEveryPath, once
// per path, each test named after its path.
#define LINALG_TEST_ON_EVERY_PATH(SUITE)                  \
  INSTANTIATE_TEST_SUITE_P(                               \
      Paths, SUITE, ::testing::Values(LINALG_TEST_PATHS), \
      [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); })

#endif  // LINALG_TESTS_TEST_SUPPORT_H
