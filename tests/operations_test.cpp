// Facts about each operation on exact inputs, compared to the bit.
#include <gtest/gtest.h>

#include <vector>

#include "linalg/linalg.h"
#include "test_support.h"

namespace {

using linalg_test::kInf;
using linalg_test::kNaN;
using linalg_test::SameBits;
using linalg_test::SameMatrix;
using linalg_test::SameVector;

const Mat3 kIdentity3 = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
const Mat3 kOneToNine = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
const Mat2 kIdentity2 = {{1, 0, 0, 1}};

struct Mat3ProductCase {
  const char* what;
  Mat3 a, b, product;
};

TEST(Mat3Mul, Table) {
  const Mat3 shear = {{1, 0, 0, 2, 1, 0, 0, 0, 1}};
  const Mat3 other_shear = {{1, 3, 0, 0, 1, 0, 0, 0, 1}};
  const Mat3 negative_zeros = {{-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f}};
  const Mat3 ones = {{1, 1, 1, 1, 1, 1, 1, 1, 1}};
  const Mat3 infinite_corner = {{kInf, 0, 0, 0, 1, 0, 0, 0, 1}};
  const std::vector<Mat3ProductCase> cases = {
      {"identity squared", kIdentity3, kIdentity3, kIdentity3},
      {"identity on the left", kIdentity3, kOneToNine, kOneToNine},
      {"identity on the right", kOneToNine, kIdentity3, kOneToNine},
      {"1..9 times 9..1",
       kOneToNine,
       {{9, 8, 7, 6, 5, 4, 3, 2, 1}},
       {{90, 114, 138, 54, 69, 84, 18, 24, 30}}},
      {"a·b", shear, other_shear, {{7, 3, 0, 2, 1, 0, 0, 0, 1}}},
      {"b·a differs", other_shear, shear, {{1, 3, 0, 2, 7, 0, 0, 0, 1}}},
      // The running sum starts at +0.0, so three -0.0 products give +0.0.
      {"negative zeros", negative_zeros, ones, {{0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      // 0·inf is NaN and poisons every sum it enters; inf·1 stays inf.
      {"infinity", kIdentity3, infinite_corner, {{kInf, kNaN, kNaN, 0, 1, 0, 0, 0, 1}}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameMatrix(mat3_mul(&c.a, &c.b), c.product)) << c.what;
  }
}

TEST(Mat3Mul, OperandsMayBeTheSameObject) {
  const Mat3 copy = kOneToNine;
  EXPECT_TRUE(SameMatrix(mat3_mul(&kOneToNine, &kOneToNine), mat3_mul(&kOneToNine, &copy)));

  Mat3 m = kOneToNine;
  m = mat3_mul(&m, &m);
  EXPECT_TRUE(SameMatrix(m, {{30, 36, 42, 66, 81, 96, 102, 126, 150}}));
}

TEST(Mat3Det, Table) {
  // The expansion ((t0 - t1) + t2) keeps the 1 that (t0 + t2) - t1 would
  // lose: t0 = t1 = 1e8, t2 = 1.
  const Mat3 cancelling = {{1e8f, 1, 0, 1e8f, 1, 1, 1, 0, 1}};
  const struct {
    const char* what;
    Mat3 m;
    float det;
  } cases[] = {
      {"identity", kIdentity3, 1},
      {"scaled first column", {{2, 0, 0, 0, 1, 0, 0, 0, 1}}, 2},
      {"singular 1..9 gives +0", kOneToNine, 0},
      {"1..8 then 10", {{1, 2, 3, 4, 5, 6, 7, 8, 10}}, -3},
      {"first two columns swapped", {{0, 1, 0, 1, 0, 0, 0, 0, 1}}, -1},
      {"cancellation in the documented order", cancelling, 1},
      {"infinite element", {{kInf, 0, 0, 0, 1, 0, 0, 0, 1}}, kInf},
      {"NaN element", {{kNaN, 0, 0, 0, 1, 0, 0, 0, 1}}, kNaN},
  };
  for (const auto& c : cases) {
    const float det = mat3_det(&c.m);
    EXPECT_TRUE(SameBits(det, c.det)) << c.what << ": " << det;
  }
}

TEST(Vec3Cross, Table) {
  const Vec3 x = {1, 0, 0}, y = {0, 1, 0}, z = {0, 0, 1};
  const struct {
    const char* what;
    Vec3 a, b, cross;
  } cases[] = {
      {"x × y", x, y, z},
      {"y × z", y, z, x},
      {"z × x", z, x, y},
      {"y × x", y, x, {0, 0, -1}},
      {"x × x", x, x, {0, 0, 0}},
      {"general", {1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
      // Each component subtracts two identically rounded products: exactly
      // +0.0. A fused multiply-add would leave the rounding error instead.
      {"inexact vector with itself", {0.1f, 0.7f, 1.3f}, {0.1f, 0.7f, 1.3f}, {0, 0, 0}},
      // 0·0 − 0·1 stays +0.0; 0·0 − inf·0 is NaN.
      {"infinity", {kInf, 0, 0}, y, {0, kNaN, kInf}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameVector(vec3_cross(&c.a, &c.b), c.cross)) << c.what;
  }
}

TEST(Vec3Cross, SwappingOperandsNegatesEveryNonZeroComponent) {
  const Vec3 pairs[][2] = {
      {{1, 2, 3}, {4, 5, 6}}, {{0.1f, -0.7f, 1.3f}, {2.5f, 0.3f, -0.9f}}, {{1, 2, 3}, {2, 4, 6}}};
  for (const auto& p : pairs) {
    const Vec3 ab = vec3_cross(&p[0], &p[1]);
    const Vec3 ba = vec3_cross(&p[1], &p[0]);
    const float forward[] = {ab.x, ab.y, ab.z}, backward[] = {ba.x, ba.y, ba.z};
    for (int i = 0; i < 3; ++i) {
      // A zero difference is +0.0 both ways round.
      const float expected = forward[i] == 0.0f ? 0.0f : -forward[i];
      EXPECT_TRUE(SameBits(backward[i], expected)) << "component " << i;
    }
  }
}

TEST(Mat2Mul, Table) {
  const Mat2 a = {{1, 2, 3, 4}};
  const Mat2 negative_zeros = {{-0.0f, -0.0f, -0.0f, -0.0f}};
  const Mat2 ones = {{1, 1, 1, 1}};
  const struct {
    const char* what;
    Mat2 a, b, product;
  } cases[] = {
      {"a·b", a, {{5, 6, 7, 8}}, {{23, 34, 31, 46}}},
      {"b·a", {{5, 6, 7, 8}}, a, {{19, 22, 43, 50}}},
      {"identity on the left", kIdentity2, a, a},
      {"identity on the right", a, kIdentity2, a},
      // No running sum from +0.0: two -0.0 products add to -0.0.
      {"negative zeros", negative_zeros, ones, negative_zeros},
      {"infinity", {{kInf, 0, 0, 1}}, kIdentity2, {{kInf, 0, kNaN, 1}}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameMatrix(mat2_mul(&c.a, &c.b), c.product)) << c.what;
  }
}

TEST(Mat2Mul, OperandsMayBeTheSameObject) {
  Mat2 m = {{1, 2, 3, 4}};
  m = mat2_mul(&m, &m);
  EXPECT_TRUE(SameMatrix(m, {{7, 10, 15, 22}}));
}

// The comparison rule, the same for both sizes: each case is a pair of
// elements placed at one position of otherwise identical matrices.
struct ElementPairCase {
  const char* what;
  float a, b, tolerance;
  bool equal;
};

const ElementPairCase kElementPairCases[] = {
    {"identical, zero tolerance", 2, 2, 0, true},
    {"-0.0 and +0.0, zero tolerance", -0.0f, 0.0f, 0, true},
    {"tiny difference, zero tolerance", 1, 1.0000001f, 0, false},
    {"difference equal to the tolerance", 1, 1.5f, 0.5f, true},
    {"difference just above the tolerance", 1, 1.5f, 0.49999997f, false},
    {"negative tolerance, identical", 2, 2, -1, false},
    {"NaN tolerance", 2, 2, kNaN, false},
    {"NaN on one side", kNaN, 2, 1e30f, false},
    {"NaN on both sides", kNaN, kNaN, kInf, false},
    {"same infinity", kInf, kInf, 0, true},
    {"same negative infinity", -kInf, -kInf, 0, true},
    {"opposite infinities", kInf, -kInf, 1e38f, false},
    {"infinity and a finite value", kInf, 1e38f, 1e38f, false},
    {"overflowing difference", 3e38f, -3e38f, 1e38f, false},
};

TEST(Mat3ApproxEq, ElementPairsAtEveryPosition) {
  for (const auto& c : kElementPairCases) {
    for (int i = 0; i < 9; ++i) {
      Mat3 a = kOneToNine, b = kOneToNine;
      a.m[i] = c.a;
      b.m[i] = c.b;
      EXPECT_EQ(mat3_approx_eq(&a, &b, c.tolerance), c.equal) << c.what << " at " << i;
      EXPECT_EQ(mat3_approx_eq(&b, &a, c.tolerance), c.equal) << c.what << " swapped at " << i;
    }
  }
}

TEST(Mat2ApproxEq, ElementPairsAtEveryPosition) {
  for (const auto& c : kElementPairCases) {
    for (int i = 0; i < 4; ++i) {
      Mat2 a = {{1, 2, 3, 4}}, b = a;
      a.m[i] = c.a;
      b.m[i] = c.b;
      EXPECT_EQ(mat2_approx_eq(&a, &b, c.tolerance), c.equal) << c.what << " at " << i;
      EXPECT_EQ(mat2_approx_eq(&b, &a, c.tolerance), c.equal) << c.what << " swapped at " << i;
    }
  }
}

TEST(ApproxEq, WholeMatrices) {
  const Mat3 nans = {{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}};
  EXPECT_TRUE(mat3_approx_eq(&kOneToNine, &kOneToNine, 0));
  EXPECT_TRUE(mat3_approx_eq(&kOneToNine, &kOneToNine, kInf));
  EXPECT_FALSE(mat3_approx_eq(&nans, &nans, kInf));
  EXPECT_FALSE(mat3_approx_eq(&nans, &kIdentity3, 0.01f));

  const Mat3 off_by_a_hundredth = {{1, 0, 0, 0, 1.01f, 0, 0, 0, 1}};
  EXPECT_TRUE(mat3_approx_eq(&off_by_a_hundredth, &kIdentity3, 0.02f));
  EXPECT_FALSE(mat3_approx_eq(&off_by_a_hundredth, &kIdentity3, 0.005f));
}

TEST(Mat2ApproxEq, ComparesOnlyItsFourElements) {
  struct Padded {
    Mat2 m;
    float next;
  };
  const Padded a = {{{1, 2, 3, 4}}, 100}, b = {{{1, 2, 3, 4}}, -100};
  EXPECT_TRUE(mat2_approx_eq(&a.m, &b.m, 0));
}

}  // namespace
