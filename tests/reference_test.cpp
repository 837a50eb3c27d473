// Every arithmetic operation against the step-by-step reference over
// thousands of generated operands of every kind, compared to the bit. A fused
// multiply-add, a reordered sum or a wrong index shows up here.
#include "reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "linalg/linalg.h"
#include "test_support.h"

namespace {

using linalg_reference::ReferenceApproxEq;
using linalg_reference::ReferenceCross;
using linalg_reference::ReferenceMat2Mul;
using linalg_reference::ReferenceMat3Det;
using linalg_reference::ReferenceMat3Mul;
using linalg_reference::Sub;
using linalg_test::Describe;
using linalg_test::FromBits;
using linalg_test::kInf;
using linalg_test::kNaN;
using linalg_test::SameBits;
using linalg_test::SameMatrix;
using linalg_test::SameVector;

// A fixed-seed source of floats of every kind. Seeded, never time-based, so
// a failure reproduces.
class FloatSource {
 public:
  explicit FloatSource(std::uint64_t seed) : state_(seed) {}

  std::uint32_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }

  enum Kind { kSmallInteger, kUnitRange, kAnyFinite, kSubnormal, kSpecial, kMixed };

  float Draw(Kind kind) {
    const std::uint32_t u = Next();
    const std::uint32_t sign = u & 0x80000000u;
    const std::uint32_t mantissa = Next() & 0x7fffffu;
    switch (kind) {
      case kSmallInteger:
        return static_cast<float>(static_cast<int>(u % 17) - 8);
      case kUnitRange:  // magnitudes in [2^-20, 1)
        return FromBits(sign | (127u - 1u - u % 20u) << 23 | mantissa);
      case kAnyFinite:  // every exponent but the one of infinity and NaN
        return FromBits(sign | (u % 255u) << 23 | mantissa);
      case kSubnormal:
        return FromBits(sign | mantissa);
      case kSpecial: {
        static constexpr float kSpecials[] = {0.0f,
                                              -0.0f,
                                              kInf,
                                              -kInf,
                                              kNaN,
                                              1.0f,
                                              -1.0f,
                                              std::numeric_limits<float>::max(),
                                              -std::numeric_limits<float>::max(),
                                              std::numeric_limits<float>::min(),
                                              std::numeric_limits<float>::denorm_min()};
        return kSpecials[u % (sizeof kSpecials / sizeof kSpecials[0])];
      }
      case kMixed:
        break;
    }
    return Draw(static_cast<Kind>(u % kMixed));
  }

  // Operands of one case share a kind, so that whole products of small
  // integers, of unit-range values, of extremes, ... all occur.
  template <int N>
  void Fill(float (&out)[N], Kind kind) {
    for (float& f : out) f = Draw(kind);
  }

 private:
  std::uint64_t state_;
};

// Checks the library's functions on generated operands: most tests compute the expected result
// with the stepwise reference, while the Consistency tests compare library results with each other
// or with the plain formula. Each test makes its own source from a constant seed and draws from it
// case by case, so an added, removed or reordered draw changes the operands of what follows in
// that test. Checks are ASSERTs, so a test ends at its first mismatch and the message carries the
// case number. With six kinds taken in turn, 6000 cases give 1000 of each kind.
constexpr int kCases = 6000;

// Cases 0 to 5 take the kinds numbered 0 to 5, case 6 starts again at 0, and so on. A kind
// numbered 6 or higher would not be reached until the modulus is raised, and kCases divides evenly
// by 6, so the kinds are equally covered.
FloatSource::Kind KindOfCase(int i) { return static_cast<FloatSource::Kind>(i % 6); }

// Both factors of a case are of one kind, so products of two huge or two tiny matrices occur
// instead of being averaged out by a mix.
TEST(Reference, Mat3Mul) {
  FloatSource source(1);
  for (int i = 0; i < kCases; ++i) {
    Mat3 a, b;
    source.Fill(a.m, KindOfCase(i));
    source.Fill(b.m, KindOfCase(i));
    ASSERT_TRUE(SameMatrix(mat3_mul(&a, &b), ReferenceMat3Mul(a, b))) << "case " << i;
    // Passing one matrix as both operands checks that the product doesn't depend on the two
    // pointers being distinct. It also squares the operands, which two independent draws would
    // hardly ever do.
    ASSERT_TRUE(SameMatrix(mat3_mul(&a, &a), ReferenceMat3Mul(a, a))) << "aliased case " << i;
  }
}

TEST(Reference, Mat3Det) {
  FloatSource source(2);
  for (int i = 0; i < kCases; ++i) {
    Mat3 m;
    source.Fill(m.m, KindOfCase(i));
    // The determinant is held in a variable so that the failure message describes the very value
    // that was compared.
    const float det = mat3_det(&m), expected = ReferenceMat3Det(m);
    ASSERT_TRUE(SameBits(det, expected))
        << "case " << i << ": " << Describe(det) << ", expected " << Describe(expected);
  }
}

TEST(Reference, Vec3Cross) {
  FloatSource source(3);
  for (int i = 0; i < kCases; ++i) {
    float components[6];
    source.Fill(components, KindOfCase(i));
    const Vec3 a = {components[0], components[1], components[2]};
    const Vec3 b = {components[3], components[4], components[5]};
    ASSERT_TRUE(SameVector(vec3_cross(&a, &b), ReferenceCross(a, b))) << "case " << i;
    // For finite components whose products don't overflow, a × a is zero in every component,
    // because both products of a difference round alike. A fused multiply-add would leave the
    // rounding error of one product there, so this line is a sharp test for it.
    ASSERT_TRUE(SameVector(vec3_cross(&a, &a), ReferenceCross(a, a))) << "aliased case " << i;
  }
}

TEST(Reference, Mat2Mul) {
  FloatSource source(4);
  for (int i = 0; i < kCases; ++i) {
    Mat2 a, b;
    source.Fill(a.m, KindOfCase(i));
    source.Fill(b.m, KindOfCase(i));
    ASSERT_TRUE(SameMatrix(mat2_mul(&a, &b), ReferenceMat2Mul(a, b))) << "case " << i;
    ASSERT_TRUE(SameMatrix(mat2_mul(&a, &a), ReferenceMat2Mul(a, a))) << "aliased case " << i;
  }
}

// b is a with a few elements replaced, and the tolerance is often exactly one
// of the differences, so that the boundary is crossed both ways.
TEST(Reference, ApproxEq) {
  FloatSource source(5);
  for (int i = 0; i < kCases; ++i) {
    Mat3 a, b;
    source.Fill(a.m, KindOfCase(i));
    b = a;
    // Zero, one or two replacements are made. With none, b equals a bit for bit, which also puts
    // NaN and infinity opposite themselves; with two, the same element may be hit twice.
    for (int k = static_cast<int>(source.Next() % 3); k > 0; --k) {
      b.m[source.Next() % 9] = source.Draw(KindOfCase(i));
    }
    // The element is picked without regard to which ones were replaced, so for finite elements the
    // difference is often 0 and the boundary tolerance then coincides with the exact one.
    const int at = static_cast<int>(source.Next() % 9);
    const float difference = std::fabs(Sub(a.m[at], b.m[at]));
    // The second tolerance equals the difference and the third is the next float toward zero: a
    // difference of 0.5 gives 0.5 and about 0.49999997, one on each side of the boundary. A
    // difference of 0 stays 0 under nextafter. The negative tolerance is below any absolute
    // difference, even that of equal elements.
    const float tolerances[] = {0.0f, difference, std::nextafter(difference, 0.0f),
                                source.Draw(FloatSource::kMixed), -1.0f};
    for (const float tolerance : tolerances) {
      ASSERT_EQ(mat3_approx_eq(&a, &b, tolerance), ReferenceApproxEq(a.m, b.m, 9, tolerance))
          << "case " << i << ", tolerance " << Describe(tolerance);
      // The 2×2 operands are the first four stored elements of the 3×3 ones. When the chosen
      // element has index 4 or more, the tolerance comes from outside them and is just another
      // value.
      const Mat2 a2 = {{a.m[0], a.m[1], a.m[2], a.m[3]}};
      const Mat2 b2 = {{b.m[0], b.m[1], b.m[2], b.m[3]}};
      ASSERT_EQ(mat2_approx_eq(&a2, &b2, tolerance), ReferenceApproxEq(a2.m, b2.m, 4, tolerance))
          << "case " << i << ", tolerance " << Describe(tolerance);
    }
  }
}

}  // namespace
