// Facts about each operation on exact inputs, compared to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linalg/linalg.h"
#include "reference/reference_mat4.h"
#include "reference/reference_quat.h"
#include "support/float_source.h"
#include "support/mat4_test_support.h"
#include "support/test_support.h"

namespace {

using namespace linalg_test;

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

TEST(VectorApproxEq, ElementPairsAtEveryComponent) {
  for (const auto& c : kElementPairCases) {
    for (int i = 0; i < 3; ++i) {
      float a[3] = {1, 2, 3}, b[3] = {1, 2, 3};
      a[i] = c.a;
      b[i] = c.b;
      const Vec3 u = {a[0], a[1], a[2]}, v = {b[0], b[1], b[2]};
      EXPECT_EQ(vec3_approx_eq(&u, &v, c.tolerance), c.equal) << c.what << " at " << i;
      EXPECT_EQ(vec3_approx_eq(&v, &u, c.tolerance), c.equal) << c.what << " swapped at " << i;
      if (i == 2) continue;
      const Vec2 p = {a[0], a[1]}, q = {b[0], b[1]};
      EXPECT_EQ(vec2_approx_eq(&p, &q, c.tolerance), c.equal) << c.what << " at " << i;
      EXPECT_EQ(vec2_approx_eq(&q, &p, c.tolerance), c.equal) << c.what << " swapped at " << i;
    }
  }
}

TEST(Mat2ApproxEq, ComparesOnlyItsFourElements) {
  struct Padded {
    Mat2 m;
    float next;
  };
  const Padded a = {{{1, 2, 3, 4}}, 100}, b = {{{1, 2, 3, 4}}, -100};
  EXPECT_TRUE(mat2_approx_eq(&a.m, &b.m, 0));
}

TEST(VectorArithmetic, Table) {
  const Vec3 a = {1, 2, 3}, b = {4, -5, 0.5f};
  EXPECT_TRUE(SameVector(vec3_add(&a, &b), {5, -3, 3.5f}));
  EXPECT_TRUE(SameVector(vec3_sub(&a, &b), {-3, 7, 2.5f}));
  EXPECT_TRUE(SameVector(vec3_scale(&a, -2), {-2, -4, -6}));
  EXPECT_TRUE(SameVector(vec3_neg(&a), {-1, -2, -3}));
  EXPECT_TRUE(SameVector(vec3_lerp(&a, &b, 0), a));
  EXPECT_TRUE(SameVector(vec3_lerp(&a, &b, 1), b));
  EXPECT_TRUE(SameVector(vec3_lerp(&a, &b, 0.5f), {2.5f, -1.5f, 1.75f}));
  EXPECT_TRUE(SameVector(vec3_add(&a, &a), {2, 4, 6}));  // the same object twice
  EXPECT_TRUE(SameBits(vec3_dot(&a, &b), -4.5f));

  const Vec2 p = {1, 2}, q = {3, -4};
  EXPECT_TRUE(SameVector(vec2_add(&p, &q), {4, -2}));
  EXPECT_TRUE(SameVector(vec2_sub(&p, &q), {-2, 6}));
  EXPECT_TRUE(SameVector(vec2_scale(&p, 0.5f), {0.5f, 1}));
  EXPECT_TRUE(SameVector(vec2_neg(&p), {-1, -2}));
  EXPECT_TRUE(SameVector(vec2_lerp(&p, &q, 0.25f), {1.5f, 0.5f}));
  EXPECT_TRUE(SameBits(vec2_dot(&p, &q), -5));
  EXPECT_TRUE(SameBits(vec2_cross(&p, &q), -10));
  EXPECT_TRUE(SameBits(vec2_cross(&q, &p), 10));
}

// a + b·s, the reflection by a unit normal, the projection onto a line and
// the rest, on exact values; the projection onto a zero vector (a line that
// is a point, b·b = 0, as for a vector whose squares underflow) is zeros,
// where the formula alone would give NaN.
TEST(VectorArithmetic, AddScaledReflectProjectReject) {
  const Vec3 a = {1, 2, 3}, b = {4, -5, 0.5f}, up = {0, 0, 1}, zero = {0, 0, 0};
  const Vec3 tiny = {0x1p-80f, -0x1p-80f, 0};  // b·b underflows to +0
  EXPECT_TRUE(SameVector(vec3_add_scaled(&a, &b, 2), {9, -8, 4}));
  EXPECT_TRUE(SameVector(vec3_add_scaled(&a, &b, 0), a));
  EXPECT_TRUE(SameVector(vec3_reflect(&b, &up), {4, -5, -0.5f}));
  EXPECT_TRUE(SameVector(vec3_reflect(&up, &up), {0, 0, -1}));
  EXPECT_TRUE(SameVector(vec3_project(&a, &up), {0, 0, 3}));
  EXPECT_TRUE(SameVector(vec3_reject(&a, &up), {1, 2, 0}));
  EXPECT_TRUE(SameVector(vec3_project(&b, &b), b));
  EXPECT_TRUE(SameVector(vec3_project(&a, &zero), {0, 0, 0}));
  EXPECT_TRUE(SameVector(vec3_project(&a, &tiny), {0, 0, 0}));
  EXPECT_TRUE(SameVector(vec3_reject(&a, &zero), a));

  const Vec2 p = {1, 2}, q = {3, -4}, x = {1, 0}, zero2 = {0, 0};
  EXPECT_TRUE(SameVector(vec2_add_scaled(&p, &q, 0.5f), {2.5f, 0}));
  EXPECT_TRUE(SameVector(vec2_reflect(&q, &x), {-3, -4}));
  EXPECT_TRUE(SameVector(vec2_project(&q, &x), {3, 0}));
  EXPECT_TRUE(SameVector(vec2_reject(&q, &x), {0, -4}));
  EXPECT_TRUE(SameVector(vec2_project(&p, &zero2), {0, 0}));
}

// Each helper rounds once per operation; mul_add rounds its product first,
// so where the exact product lies halfway between two floats the sum sees the
// rounded one: (1 + 2^-12)² = 1 + 2^-11 + 2^-24 rounds to 1 + 2^-11 (ties to
// even), and the sum is exactly 0, where a fused multiply-add gives 2^-24.
TEST(Scalars, Table) {
  const float a = 0x1.001p0f, c = -0x1.002p0f;
  EXPECT_TRUE(SameBits(linalg_mul_addf(a, a, c), 0.0f));
  EXPECT_TRUE(SameBits(std::fma(a, a, c), 0x1p-24f));  // what fusing would give
  EXPECT_TRUE(SameBits(linalg_mulf(a, a), 0x1.002p0f));
  EXPECT_TRUE(SameBits(linalg_addf(1e8f, 1), 1e8f));
  EXPECT_TRUE(SameBits(linalg_subf(1, 1), 0.0f));
  EXPECT_TRUE(SameBits(linalg_subf(-0.0f, 0.0f), -0.0f));
  EXPECT_TRUE(SameBits(linalg_divf(1, 3), 1.0f / 3.0f));
  EXPECT_TRUE(SameBits(linalg_divf(1, -0.0f), -kInf));
  EXPECT_TRUE(std::isnan(linalg_divf(0, 0)));
  EXPECT_TRUE(SameBits(linalg_sqrtf(2), 0x1.6a09e6p0f));
  EXPECT_TRUE(SameBits(linalg_sqrtf(-0.0f), -0.0f));
  EXPECT_TRUE(std::isnan(linalg_sqrtf(-1)));
  EXPECT_TRUE(SameBits(linalg_sqrtf(kInf), kInf));
}

// lerp, min, max and clamp of one float, by the vectors' rules: t = 0 gives
// a exactly, the IEEE minimum puts −0 below +0 whichever comes first, and a
// NaN anywhere gives NaN.
TEST(Scalars, LerpMinMaxClamp) {
  EXPECT_TRUE(SameBits(linalg_lerpf(1e8f, 1, 0), 1e8f));
  EXPECT_TRUE(SameBits(linalg_lerpf(1, 3, 0.5f), 2));
  EXPECT_TRUE(SameBits(linalg_lerpf(1, 3, 2), 5));  // extrapolates
  EXPECT_TRUE(SameBits(linalg_minf(0.0f, -0.0f), -0.0f));
  EXPECT_TRUE(SameBits(linalg_minf(-0.0f, 0.0f), -0.0f));
  EXPECT_TRUE(SameBits(linalg_maxf(-0.0f, 0.0f), 0.0f));
  EXPECT_TRUE(std::isnan(linalg_minf(kNaN, 1)));
  EXPECT_TRUE(std::isnan(linalg_maxf(1, kNaN)));
  EXPECT_TRUE(SameBits(linalg_clampf(5, 0, 1), 1));
  EXPECT_TRUE(SameBits(linalg_clampf(-5, 0, 1), 0));
  EXPECT_TRUE(SameBits(linalg_clampf(0.25f, 0, 1), 0.25f));
  EXPECT_TRUE(SameBits(linalg_clampf(0.5f, 1, 0), 0));  // lo above hi gives hi
  EXPECT_TRUE(std::isnan(linalg_clampf(kNaN, 0, 1)));
}

// The documented groupings, on sums where another grouping gives another
// answer: 1e8 + 1 rounds to 1e8 in float.
TEST(SumOrder, IsTheDocumentedOne) {
  const Vec3 big = {1, 1e8f, -1e8f}, ones = {1, 1, 1};
  EXPECT_TRUE(SameBits(vec3_dot(&big, &ones), 0));  // ((0 + 1) + 1e8) − 1e8
  const Mat3 m = {{1, 0, 0, 0, 1e8f, 0, 0, 0, -1e8f}};
  EXPECT_TRUE(SameBits(mat3_trace(&m), 0));  // (1 + 1e8) − 1e8
  EXPECT_TRUE(SameVector(mat3_mul_vec3(&m, &ones), {1, 1e8f, -1e8f}));
  const Mat3 rows = {{1, 0, 0, 1e8f, 0, 0, -1e8f, 0, 0}};
  EXPECT_TRUE(SameVector(mat3_mul_vec3(&rows, &ones), {0, 0, 0}));
}

TEST(SignedZeros, FollowTheSumRule) {
  const Vec3 nz3 = {-0.0f, -0.0f, -0.0f}, ones3 = {1, 1, 1};
  const Vec2 nz2 = {-0.0f, -0.0f}, ones2 = {1, 1};
  const Mat3 nzm3 = {{-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f}};
  const Mat2 nzm2 = {{-0.0f, -0.0f, -0.0f, -0.0f}};
  // Three-product sums start at +0.0; two-product sums keep -0.0.
  EXPECT_TRUE(SameBits(vec3_dot(&nz3, &ones3), 0.0f));
  EXPECT_TRUE(SameVector(mat3_mul_vec3(&nzm3, &ones3), {0, 0, 0}));
  EXPECT_TRUE(SameBits(vec2_dot(&nz2, &ones2), -0.0f));
  EXPECT_TRUE(SameVector(mat2_mul_vec2(&nzm2, &ones2), nz2));
  EXPECT_TRUE(SameBits(vec2_cross(&nz2, &ones2), 0.0f));  // -0 − -0 is +0
  EXPECT_TRUE(SameVector(vec3_neg(&ones3), {-1, -1, -1}));
  EXPECT_TRUE(SameVector(vec3_neg(&nz3), {0, 0, 0}));
  EXPECT_TRUE(SameMatrix(mat3_transpose(&nzm3), nzm3));
  EXPECT_TRUE(SameBits(mat3_trace(&nzm3), -0.0f));
  EXPECT_TRUE(SameBits(mat2_det(&nzm2), 0.0f));
}

TEST(MatrixArithmetic, Table) {
  const Mat3 a = kOneToNine;
  EXPECT_TRUE(SameMatrix(mat3_identity(), kIdentity3));
  EXPECT_TRUE(SameMatrix(mat3_add(&a, &kIdentity3), {{2, 2, 3, 4, 6, 6, 7, 8, 10}}));
  EXPECT_TRUE(SameMatrix(mat3_sub(&a, &a), {{0, 0, 0, 0, 0, 0, 0, 0, 0}}));
  EXPECT_TRUE(SameMatrix(mat3_scale(&a, 0.5f), {{0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f}}));
  EXPECT_TRUE(SameMatrix(mat3_transpose(&a), {{1, 4, 7, 2, 5, 8, 3, 6, 9}}));
  EXPECT_TRUE(SameBits(mat3_trace(&a), 15));

  const Mat2 p = {{1, 2, 3, 4}};
  EXPECT_TRUE(SameMatrix(mat2_identity(), kIdentity2));
  EXPECT_TRUE(SameMatrix(mat2_add(&p, &p), {{2, 4, 6, 8}}));
  EXPECT_TRUE(SameMatrix(mat2_sub(&p, &kIdentity2), {{0, 2, 3, 3}}));
  EXPECT_TRUE(SameMatrix(mat2_scale(&p, -1), {{-1, -2, -3, -4}}));
  EXPECT_TRUE(SameMatrix(mat2_transpose(&p), {{1, 3, 2, 4}}));
  EXPECT_TRUE(SameBits(mat2_trace(&p), 5));
  EXPECT_TRUE(SameBits(mat2_det(&p), -2));  // 1·4 − 3·2
  const Vec2 v = {1, 1};
  EXPECT_TRUE(SameVector(mat2_mul_vec2(&p, &v), {4, 6}));  // columns (1,2) + (3,4)
  const Vec3 e1 = {0, 1, 0};
  EXPECT_TRUE(SameVector(mat3_mul_vec3(&a, &e1), {4, 5, 6}));  // the second column
}

// Small integer matrices whose inverses are exact in float: the inverse is
// known to the bit, and the inverse times the matrix is the identity.
TEST(Inverse, ExactForSmallIntegerMatrices) {
  const struct {
    const char* what;
    Mat3 m, inverse;
  } cases3[] = {
      {"identity", kIdentity3, kIdentity3},
      {"diagonal", {{2, 0, 0, 0, 4, 0, 0, 0, 0.5f}}, {{0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 2}}},
      {"shear", {{1, 0, 0, 2, 1, 0, 0, 0, 1}}, {{1, 0, 0, -2, 1, 0, 0, 0, 1}}},
      {"permutation", {{0, 1, 0, 0, 0, 1, 1, 0, 0}}, {{0, 0, 1, 1, 0, 0, 0, 1, 0}}},
      {"det 2", {{2, 1, 0, 0, 1, 0, 0, 0, 1}}, {{0.5f, -0.5f, 0, 0, 1, 0, 0, 0, 1}}},
  };
  for (const auto& c : cases3) {
    // Zero elements are quotients ±0/d, whose signs vary: compared by value.
    const Mat3 inverse = mat3_inverse(&c.m);
    EXPECT_TRUE(mat3_approx_eq(&inverse, &c.inverse, 0)) << c.what;
    const Mat3 product = mat3_mul(&inverse, &c.m);
    EXPECT_TRUE(mat3_approx_eq(&product, &kIdentity3, 0)) << c.what;
  }
  const Mat2 p = {{1, 2, 3, 4}};
  EXPECT_TRUE(SameMatrix(mat2_inverse(&p), {{-2, 1, 1.5f, -0.5f}}));
  const Mat2 p_inverse = mat2_inverse(&p);
  EXPECT_TRUE(SameMatrix(mat2_mul(&p_inverse, &p), kIdentity2));
  // (−m[1]) / d and (−m[2]) / d: negated zeros stay negative.
  EXPECT_TRUE(SameMatrix(mat2_inverse(&kIdentity2), {{1, -0.0f, -0.0f, 1}}));
}

TEST(Inverse, SingularGivesInfinitiesAndNaNs) {
  ASSERT_TRUE(SameBits(mat3_det(&kOneToNine), 0));
  const Mat3 inverse = mat3_inverse(&kOneToNine);
  // Cofactor 0 of 1..9 is 5·9 − 8·6 = −3: −3/0 is −inf; a zero cofactor
  // would give NaN.
  EXPECT_TRUE(SameBits(inverse.m[0], -kInf));
  for (float e : inverse.m) EXPECT_FALSE(std::isfinite(e));
  const Mat2 singular = {{1, 2, 2, 4}};
  const Mat2 inverse2 = mat2_inverse(&singular);
  EXPECT_TRUE(SameMatrix(inverse2, {{kInf, -kInf, -kInf, kInf}}));
  const Mat2 zero = {{0, 0, 0, 0}};
  const Mat2 inverse_of_zero = mat2_inverse(&zero);
  for (float e : inverse_of_zero.m) EXPECT_TRUE(std::isnan(e));
}

// Lengths and directions: exact cases, the ranges where the plain
// sqrt(dot(v, v)) fails, and the special values.
TEST(Length, Table) {
  const float tiny = std::ldexp(1.0f, -100), huge = std::ldexp(1.0f, 100);
  const struct {
    const char* what;
    Vec3 v;
    float length;
    Vec3 direction;
  } cases[] = {
      {"3-4-5", {3, 4, 0}, 5, {0.6f, 0.8f, 0}},
      {"negative components", {0, -3, -4}, 5, {0, -0.6f, -0.8f}},
      {"axis", {0, 0, -2}, 2, {0, 0, -1}},
      {"near 1e-30", {3 * tiny, 4 * tiny, 0}, 5 * tiny, {0.6f, 0.8f, 0}},
      {"near 1e30", {3 * huge, 0, 4 * huge}, 5 * huge, {0.6f, 0, 0.8f}},
      {"largest float",
       {std::numeric_limits<float>::max(), 0, 0},
       std::numeric_limits<float>::max(),
       {1, 0, 0}},
      {"smallest subnormal",
       {0, std::numeric_limits<float>::denorm_min(), 0},
       std::numeric_limits<float>::denorm_min(),
       {0, 1, 0}},
      {"length beyond FLT_MAX", {3e38f, 3e38f, 0}, kInf, {0.70710677f, 0.70710677f, 0}},
      // No direction: zeros, not NaNs, whatever the signs.
      {"zero", {0, 0, 0}, 0, {0, 0, 0}},
      {"negative zeros", {-0.0f, -0.0f, -0.0f}, 0, {0, 0, 0}},
      {"infinite component", {kInf, 1, 0}, kInf, {kNaN, kNaN, kNaN}},
      {"NaN beside an infinity", {kInf, kNaN, 0}, kNaN, {kNaN, kNaN, kNaN}},
      {"NaN component", {1, kNaN, 0}, kNaN, {kNaN, kNaN, kNaN}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(vec3_length(&c.v), c.length)) << c.what << ": " << vec3_length(&c.v);
    EXPECT_TRUE(SameVector(vec3_normalize(&c.v), c.direction)) << c.what;
    if (c.v.z != 0) continue;
    // With z = 0 the same facts hold in the plane.
    const Vec2 v2 = {c.v.x, c.v.y};
    EXPECT_TRUE(SameBits(vec2_length(&v2), c.length)) << c.what;
    EXPECT_TRUE(SameVector(vec2_normalize(&v2), {c.direction.x, c.direction.y})) << c.what;
  }
  // Where the plain formula overflows or underflows, it is wrong: these are
  // the cases the scaling is for.
  const Vec3 small = {3 * tiny, 4 * tiny, 0}, large = {3 * huge, 0, 4 * huge};
  EXPECT_EQ(std::sqrt(vec3_dot(&small, &small)), 0.0f);
  EXPECT_EQ(std::sqrt(vec3_dot(&large, &large)), kInf);
}

// The lengths and directions take the plain sqrt(dot(v, v)) where it is the
// scaled rule to the bit: a squared length in [2^-62, 2^62] and, for the
// directions of a squared length of 4 or more, no component below 2^-94
// (Vec2, Vec3); for Vec4 and Quat every component zero or at least 2^-63.
// Each vector is taken as a Vec2 (x, y), a Vec3 (x, y, z), a Vec4 and a
// Quat, just inside and just outside each bound, beside zeros and tiny
// components, against the reference's scaled rule.
TEST(Length, AtTheBoundsOfThePlainFormula) {
  const struct {
    const char* what;
    Vec4 v;
  } cases[] = {
      {"squared length 2^-62", {0x1p-31f, 0, 0, 0}},
      {"squared length just below 2^-62", {0x1.fffffep-32f, -0.0f, 0, 0}},
      {"squared length just below 2^-62 from two", {0x1.6a09e6p-32f, 0x1.6a09e6p-32f, 0, 0}},
      {"squared length 2^62", {0, 0x1p31f, 0, 0}},
      {"squared length just above 2^62", {0x1.000002p31f, 0, 0, 0}},
      {"squared length just above 2^62 from two", {0x1.6a09e8p30f, 0x1.6a09e8p30f, 0, 0}},
      {"squared length just below 4, a tiny component", {0x1.fffffep0f, 0x1p-100f, 0, 0}},
      {"squared length 4, a tiny component", {-2, 0x1p-100f, 0x1p-100f, 0}},
      {"2^-94 beside a large component", {0x1.8p30f, 0x1p-94f, -0.0f, 0x1p-94f}},
      {"just below 2^-94 beside a large component", {0x1.8p30f, 0x1.fffffep-95f, 0, 0}},
      // Scaled by 2^-30, y rounds to a subnormal, and its quotient with it:
      // the plain y / |v| is one ulp away.
      {"a component scaled to a subnormal", {0x1.8p30f, 0x1.000008p-100f, 0, 0}},
      {"2^-63 beside the shortest plain length", {0x1p-31f, 0x1p-63f, 0, -0x1p-63f}},
      {"just below 2^-63 beside it", {0x1p-31f, 0, -0x1.fffffep-64f, 0}},
      {"subnormal squares beside it", {0x1p-31f, 0x1p-70f, 0x1p-75f, 0x1p-80f}},
      {"two subnormal squares added first", {0x1.8p-70f, 0x1.4p-71f, 0x1p-31f, 0}},
      {"a subnormal square then small ones", {0x1.3988e2p-64f, 0x1.deeeap-53f, 0x1p-31f, 0}},
      // x² is subnormal, rounded to a tie that each of the three sums breaks
      // the other way from the scaled form's: the plain length is an ulp off.
      {"a subnormal square carried to the last bit",
       {0x1.3988e2p-64f, 0x1.deeeap-53f, 0x1.94c58p-42f, 0x1.6a09ecp-31f}},
      {"a subnormal squared length", {0x1p-70f, -0x1p-70f, 0x1p-70f, 0x1p-70f}},
      {"large and tiny, in range", {0x1p-60f, 0x1.4p30f, -0x1p-60f, 0x1p20f}},
  };
  using linalg_reference::ReferenceLength;
  using linalg_reference::ReferenceNormalize;
  for (const auto& c : cases) {
    const float xyzw[4] = {c.v.x, c.v.y, c.v.z, c.v.w};
    float d2[2], d3[3];
    ReferenceNormalize(xyzw, 2, d2);
    ReferenceNormalize(xyzw, 3, d3);
    const Vec2 v2 = {c.v.x, c.v.y};
    const Vec3 v3 = {c.v.x, c.v.y, c.v.z};
    EXPECT_TRUE(SameBits(vec2_length(&v2), ReferenceLength(xyzw, 2))) << c.what;
    EXPECT_TRUE(SameVector(vec2_normalize(&v2), {d2[0], d2[1]})) << c.what;
    EXPECT_TRUE(SameBits(vec3_length(&v3), ReferenceLength(xyzw, 3))) << c.what;
    EXPECT_TRUE(SameVector(vec3_normalize(&v3), {d3[0], d3[1], d3[2]})) << c.what;
    EXPECT_TRUE(SameBits(vec4_length(&c.v), linalg_reference::ReferenceVec4Length(c.v))) << c.what;
    EXPECT_TRUE(SameVector(vec4_normalize(&c.v), linalg_reference::ReferenceVec4Normalize(c.v)))
        << c.what;
    const Quat q = {c.v.x, c.v.y, c.v.z, c.v.w};
    EXPECT_TRUE(SameBits(quat_length(&q), linalg_reference::ReferenceQuatLength(q))) << c.what;
    const Quat n = quat_normalize(&q), expected = linalg_reference::ReferenceQuatNormalize(q);
    EXPECT_TRUE(SameVector({n.x, n.y, n.z, n.w}, {expected.x, expected.y, expected.z, expected.w}))
        << c.what;
  }
  // The two cases the bounds are for: there the plain formula is not the
  // scaled rule.
  const Vec3 scaled = {0x1.8p30f, 0x1.000008p-100f, 0};
  EXPECT_FALSE(SameBits(linalg_divf(scaled.y, linalg_sqrtf(vec3_dot(&scaled, &scaled))),
                        vec3_normalize(&scaled).y));
  const Vec4 carried = {0x1.3988e2p-64f, 0x1.deeeap-53f, 0x1.94c58p-42f, 0x1.6a09ecp-31f};
  EXPECT_FALSE(SameBits(linalg_sqrtf(vec4_dot(&carried, &carried)), vec4_length(&carried)));
}

// ---- Component-wise operations, distances, matrices from vectors, solves ----

// The IEEE minimum and maximum: NaN on either side gives NaN, −0 is below
// +0, and the answer does not depend on the operand order; every case is
// checked both ways round, in each of the three components and in Vec2.
TEST(MinMax, Table) {
  const struct {
    const char* what;
    float a, b, min, max;
  } cases[] = {
      {"ordered", 1, 2, 1, 2},
      {"negative", -3, 0.5f, -3, 0.5f},
      {"equal", 7, 7, 7, 7},
      {"zeros of both signs", 0.0f, -0.0f, -0.0f, 0.0f},
      {"two negative zeros", -0.0f, -0.0f, -0.0f, -0.0f},
      {"two positive zeros", 0.0f, 0.0f, 0.0f, 0.0f},
      {"NaN and a number", kNaN, 1, kNaN, kNaN},
      {"NaN and zero", kNaN, -0.0f, kNaN, kNaN},
      {"two NaNs", kNaN, kNaN, kNaN, kNaN},
      {"NaN and infinity", kNaN, -kInf, kNaN, kNaN},
      {"infinities", -kInf, kInf, -kInf, kInf},
      {"subnormal and zero", -1e-45f, 0.0f, -1e-45f, 0.0f},
  };
  for (const auto& c : cases) {
    for (const bool swapped : {false, true}) {
      const float a = swapped ? c.b : c.a, b = swapped ? c.a : c.b;
      for (int at = 0; at < 3; ++at) {
        Vec3 u = {5, 6, 7}, v = {5, 6, 7};
        const Vec3 base = u;
        float* uc[3] = {&u.x, &u.y, &u.z};
        float* vc[3] = {&v.x, &v.y, &v.z};
        *uc[at] = a;
        *vc[at] = b;
        Vec3 min = base, max = base;
        float* minc[3] = {&min.x, &min.y, &min.z};
        float* maxc[3] = {&max.x, &max.y, &max.z};
        *minc[at] = c.min;
        *maxc[at] = c.max;
        EXPECT_TRUE(SameVector(vec3_min(&u, &v), min)) << c.what << ", component " << at;
        EXPECT_TRUE(SameVector(vec3_max(&u, &v), max)) << c.what << ", component " << at;
      }
      const Vec2 p = {a, 1}, q = {b, 1};
      EXPECT_TRUE(SameVector(vec2_min(&p, &q), {c.min, 1})) << c.what;
      EXPECT_TRUE(SameVector(vec2_max(&p, &q), {c.max, 1})) << c.what;
      for (int at = 0; at < 4; ++at) {
        Vec4 u = {5, 6, 7, 8}, v = u, min = u, max = u;
        u[at] = a;
        v[at] = b;
        min[at] = c.min;
        max[at] = c.max;
        EXPECT_TRUE(SameVector(vec4_min(&u, &v), min)) << c.what << ", component " << at;
        EXPECT_TRUE(SameVector(vec4_max(&u, &v), max)) << c.what << ", component " << at;
      }
    }
  }
}

TEST(Clamp, Table) {
  const struct {
    const char* what;
    float v, lo, hi, clamped;
  } cases[] = {
      {"inside", 0.5f, 0, 1, 0.5f},
      {"below", -2, 0, 1, 0},
      {"above", 3, 0, 1, 1},
      {"at the bounds", 1, 1, 1, 1},
      {"−0 against a +0 bound below", -0.0f, 0.0f, 1, 0.0f},
      {"+0 against a −0 bound above", 0.0f, -1, -0.0f, -0.0f},
      {"NaN value", kNaN, 0, 1, kNaN},
      {"NaN lower bound", 0.5f, kNaN, 1, kNaN},
      {"NaN upper bound", 0.5f, 0, kNaN, kNaN},
      {"bounds crossed gives hi", 0.5f, 2, 1, 1},
      {"infinite value", -kInf, -1, 1, -1},
  };
  for (const auto& c : cases) {
    const Vec3 v = {c.v, c.v, c.v}, lo = {c.lo, c.lo, c.lo}, hi = {c.hi, c.hi, c.hi};
    EXPECT_TRUE(SameVector(vec3_clamp(&v, &lo, &hi), {c.clamped, c.clamped, c.clamped})) << c.what;
    const Vec2 p = {c.v, 0.5f}, plo = {c.lo, 0}, phi = {c.hi, 1};
    EXPECT_TRUE(SameVector(vec2_clamp(&p, &plo, &phi), {c.clamped, 0.5f})) << c.what;
    const Vec4 v4 = {0.5f, c.v, 0.5f, c.v}, lo4 = {0, c.lo, 0, c.lo}, hi4 = {1, c.hi, 1, c.hi};
    EXPECT_TRUE(SameVector(vec4_clamp(&v4, &lo4, &hi4), {0.5f, c.clamped, 0.5f, c.clamped}))
        << c.what;
  }
}

TEST(ComponentWise, MulAndAbs) {
  const Vec3 a = {1.5f, -2, 0.0f}, b = {4, 0.25f, -3};
  EXPECT_TRUE(SameVector(vec3_mul(&a, &b), {6, -0.5f, -0.0f}));
  const Vec3 inf_zero = {kInf, 0, 1}, zero_inf = {0, kInf, kNaN};
  EXPECT_TRUE(SameVector(vec3_mul(&inf_zero, &zero_inf), {kNaN, kNaN, kNaN}));
  const Vec2 p = {3, -0.5f}, q = {-2, -2};
  EXPECT_TRUE(SameVector(vec2_mul(&p, &q), {-6, 1}));

  // abs clears the sign bit and nothing else, NaN's payload included.
  const float negative_nan = linalg_test::FromBits(0xffc00001u);
  const Vec3 v = {-0.0f, -kInf, negative_nan};
  const Vec3 magnitudes = vec3_abs(&v);
  EXPECT_TRUE(SameBits(magnitudes.x, 0.0f));
  EXPECT_TRUE(SameBits(magnitudes.y, kInf));
  EXPECT_EQ(linalg_test::Bits(magnitudes.z), 0x7fc00001u);
  const Vec2 w = {-1e-45f, 2};
  EXPECT_TRUE(SameVector(vec2_abs(&w), {1e-45f, 2}));
  const Vec4 a4 = {1.5f, -2, 0.0f, kInf}, b4 = {4, 0.25f, -3, 0};
  EXPECT_TRUE(SameVector(vec4_mul(&a4, &b4), {6, -0.5f, -0.0f, kNaN}));
  const Vec4 v4 = {-0.0f, -kInf, negative_nan, -1e-45f};
  const Vec4 magnitudes4 = vec4_abs(&v4);
  EXPECT_TRUE(SameVector(magnitudes4, {0.0f, kInf, kNaN, 1e-45f}));
  EXPECT_EQ(linalg_test::Bits(magnitudes4.z), 0x7fc00001u);
}

// The squared forms are the plain dot products and so overflow and
// underflow; the distance is the safe length of b − a.
TEST(Distance, Table) {
  const struct {
    const char* what;
    Vec3 a, b;
    float distance, squared;
  } cases[] = {
      {"3-4-5", {1, 1, 1}, {4, 5, 1}, 5, 25},
      {"the same point", {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, 0, 0},
      {"huge", {0, 0, 0}, {0x3p100f, 0x4p100f, 0}, 0x5p100f, kInf},
      {"tiny (subnormal)", {0x3p-140f, 0, 0}, {0, 0x4p-140f, 0}, 0x5p-140f, 0},
      {"difference overflows", {-3e38f, 0, 0}, {3e38f, 0, 0}, kInf, kInf},
      {"NaN", {kNaN, 0, 0}, {1, 1, 1}, kNaN, kNaN},
      {"infinite", {kInf, 0, 0}, {1, 1, 1}, kInf, kInf},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(vec3_distance(&c.a, &c.b), c.distance)) << c.what;
    EXPECT_TRUE(SameBits(vec3_distance(&c.b, &c.a), c.distance)) << c.what << ", swapped";
    EXPECT_TRUE(SameBits(vec3_distance_squared(&c.a, &c.b), c.squared)) << c.what;
    const Vec3 d = vec3_sub(&c.b, &c.a);
    EXPECT_TRUE(SameBits(vec3_length_squared(&d), c.squared)) << c.what;
    const Vec2 a2 = {c.a.x, c.a.y}, b2 = {c.b.x, c.b.y};
    EXPECT_TRUE(SameBits(vec2_distance(&a2, &b2), c.distance)) << c.what;
    EXPECT_TRUE(SameBits(vec2_distance_squared(&a2, &b2), c.squared)) << c.what;
    // In Vec4, with the difference spread over z and w and x, y equal.
    const Vec4 a4 = {7, -7, c.a.x, c.a.y}, b4 = {7, -7, c.b.x, c.b.y};
    EXPECT_TRUE(SameBits(vec4_distance(&a4, &b4), c.distance)) << c.what;
    EXPECT_TRUE(SameBits(vec4_distance(&b4, &a4), c.distance)) << c.what << ", swapped";
    EXPECT_TRUE(SameBits(vec4_distance_squared(&a4, &b4), c.squared)) << c.what;
    const Vec4 d4 = vec4_sub(&b4, &a4);
    EXPECT_TRUE(SameBits(vec4_length_squared(&d4), c.squared)) << c.what;
  }
  const Vec2 p = {3, 4};
  EXPECT_TRUE(SameBits(vec2_length_squared(&p), 25));
}

TEST(MatrixFromVectors, Table) {
  const Vec3 a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9};
  EXPECT_TRUE(SameMatrix(mat3_from_columns(&a, &b, &c), kOneToNine));
  for (int i = 0; i < 3; ++i) {
    const Vec3 column = mat3_column(&kOneToNine, i), row = mat3_row(&kOneToNine, i);
    const float f = static_cast<float>(i);
    EXPECT_TRUE(SameVector(column, {3 * f + 1, 3 * f + 2, 3 * f + 3})) << i;
    EXPECT_TRUE(SameVector(row, {f + 1, f + 4, f + 7})) << i;
  }
  const Vec3 signed_zeros = {-0.0f, 2, kNaN};
  EXPECT_TRUE(SameMatrix(mat3_diagonal(&signed_zeros), {{-0.0f, 0, 0, 0, 2, 0, 0, 0, kNaN}}));
  const Vec3 ones = {1, 1, 1};
  EXPECT_TRUE(SameMatrix(mat3_diagonal(&ones), kIdentity3));
  // Column c of a·bᵀ is a·b_c.
  EXPECT_TRUE(SameMatrix(mat3_outer(&a, &b), {{4, 8, 12, 5, 10, 15, 6, 12, 18}}));
  const Vec3 zero_inf = {0, kInf, 1};
  EXPECT_TRUE(SameMatrix(mat3_outer(&a, &zero_inf), {{0, 0, 0, kInf, kInf, kInf, 1, 2, 3}}));
  EXPECT_TRUE(SameMatrix(mat3_skew(&a), {{0, 3, -2, -3, 0, 1, 2, -1, 0}}));

  const Vec2 p = {1, 2}, q = {3, 4};
  EXPECT_TRUE(SameMatrix(mat2_from_columns(&p, &q), {{1, 2, 3, 4}}));
  EXPECT_TRUE(SameVector(mat2_column(&kIdentity2, 1), {0, 1}));
  const Mat2 m = {{1, 2, 3, 4}};
  EXPECT_TRUE(SameVector(mat2_column(&m, 0), {1, 2}));
  EXPECT_TRUE(SameVector(mat2_row(&m, 0), {1, 3}));
  EXPECT_TRUE(SameVector(mat2_row(&m, 1), {2, 4}));
  EXPECT_TRUE(SameMatrix(mat2_diagonal(&q), {{3, 0, 0, 4}}));
  EXPECT_TRUE(SameMatrix(mat2_outer(&p, &q), {{3, 6, 4, 8}}));

  const Mat4 counting = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
  const Vec4 k0 = {1, 2, 3, 4}, k1 = {5, 6, 7, 8}, k2 = {9, 10, 11, 12}, k3 = {13, 14, 15, 16};
  EXPECT_TRUE(SameMatrix(mat4_from_columns(&k0, &k1, &k2, &k3), counting));
  for (int i = 0; i < 4; ++i) {
    const float f = static_cast<float>(i);
    EXPECT_TRUE(SameVector(mat4_column(&counting, i), {4 * f + 1, 4 * f + 2, 4 * f + 3, 4 * f + 4}))
        << i;
    EXPECT_TRUE(SameVector(mat4_row(&counting, i), {f + 1, f + 5, f + 9, f + 13})) << i;
  }
  const Vec4 signed_zeros4 = {-0.0f, 2, kNaN, 1};
  EXPECT_TRUE(SameMatrix(mat4_diagonal(&signed_zeros4),
                         {{-0.0f, 0, 0, 0, 0, 2, 0, 0, 0, 0, kNaN, 0, 0, 0, 0, 1}}));
  const Vec4 ones4 = {1, 1, 1, 1};
  EXPECT_TRUE(SameMatrix(mat4_diagonal(&ones4), mat4_identity()));
  const Vec4 zero_inf4 = {0, kInf, 1, -0.0f};
  EXPECT_TRUE(SameMatrix(mat4_outer(&k0, &zero_inf4), {{0, 0, 0, 0, kInf, kInf, kInf, kInf, 1, 2, 3,
                                                        4, -0.0f, -0.0f, -0.0f, -0.0f}}));
}

// skew(v)·u is v × u: to the bit on finite operands but for the sign of a
// zero component, which the running sum from +0 makes +0.
TEST(Skew, ProductIsTheCrossProduct) {
  const Vec3 pairs[][2] = {{{1, 2, 3}, {4, 5, 6}},
                           {{0.1f, -0.7f, 1.3f}, {2.5f, 0.3f, -0.9f}},
                           {{1e30f, -2, 1e-30f}, {3, 1e20f, -7}},
                           {{1, 2, 3}, {2, 4, 6}}};
  for (const auto& p : pairs) {
    const Mat3 skew = mat3_skew(&p[0]);
    EXPECT_TRUE(SameVector(mat3_mul_vec3(&skew, &p[1]), vec3_cross(&p[0], &p[1])));
  }
  // y·u.z − z·u.y = (−0) − (+0): vec3_cross gives −0, the product +0.
  const Vec3 v = {0, -1, 1}, u = {0, 0, 0};
  const Mat3 skew = mat3_skew(&v);
  EXPECT_TRUE(SameBits(vec3_cross(&v, &u).x, -0.0f));
  EXPECT_TRUE(SameBits(mat3_mul_vec3(&skew, &u).x, 0.0f));
}

float MaxAbs(float a, float b) { return std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b); }

// Drifted rotations come back with unit, orthogonal columns within a few
// ulps, and a determinant of 1 as nearly.
TEST(Orthonormalize, DriftedRotationsBecomeOrthonormal) {
  linalg_test::FloatSource source(99);
  const float ulp = 0x1p-23f;
  for (int i = 0; i < 1000; ++i) {
    const Mat3 drifted = linalg_test::DriftedRotation(source);
    const Mat3 r = mat3_orthonormalize(&drifted);
    float worst = 0;
    for (int a = 0; a < 3; ++a) {
      const Vec3 ca = mat3_column(&r, a);
      worst = MaxAbs(worst, vec3_dot(&ca, &ca) - 1);
      for (int b = a + 1; b < 3; ++b) {
        const Vec3 cb = mat3_column(&r, b);
        worst = MaxAbs(worst, vec3_dot(&ca, &cb));
      }
    }
    ASSERT_LE(worst, 4 * ulp) << "case " << i;
    ASSERT_LE(std::fabs(mat3_det(&r) - 1), 4 * ulp) << "case " << i;
    ASSERT_TRUE(mat3_approx_eq(&r, &drifted, 16 * ulp)) << "case " << i;
  }
}

TEST(Orthonormalize, Table) {
  EXPECT_TRUE(SameMatrix(mat3_orthonormalize(&kIdentity3), kIdentity3));
  // Column 0 scaled, column 1 sheared along it, column 2 ignored.
  const Mat3 sheared = {{2, 0, 0, 1, 3, 0, kNaN, 5, 6}};
  EXPECT_TRUE(SameMatrix(mat3_orthonormalize(&sheared), kIdentity3));
  const Mat3 swapped = {{0, 1, 0, 1, 0, 0, 0, 0, 1}};  // a reflection: column 2 flips
  EXPECT_TRUE(SameMatrix(mat3_orthonormalize(&swapped), {{0, 1, 0, 1, 0, 0, 0, 0, -1}}));
}

TEST(Orthonormalize, DegenerateGivesNaNEverywhere) {
  const struct {
    const char* what;
    Mat3 m;
  } cases[] = {
      {"column 0 zero", {{0, 0, 0, 1, 0, 0, 0, 0, 1}}},
      {"column 0 negative zeros", {{-0.0f, -0.0f, -0.0f, 0, 1, 0, 0, 0, 1}}},
      {"column 1 zero", {{1, 0, 0, 0, 0, 0, 0, 0, 1}}},
      {"column 1 a multiple of column 0", {{1, 0, 0, -2, 0, 0, 0, 0, 1}}},
      // w is rounding error, far below |c1|·2^-12, and would point anywhere.
      {"column 1 parallel but for rounding", {{1, 1, 0, 3, 3, 0, 0, 0, 1}}},
      {"nearly parallel", {{1, 0, 0, 1, 0x1p-13f, 0, 0, 0, 1}}},
      {"infinite column 0", {{kInf, 0, 0, 0, 1, 0, 0, 0, 1}}},
      {"NaN in column 1", {{1, 0, 0, 0, kNaN, 0, 0, 0, 1}}},
      {"infinite column 1", {{1, 0, 0, 0, kInf, 0, 0, 0, 1}}},
  };
  for (const auto& c : cases) {
    const Mat3 r = mat3_orthonormalize(&c.m);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(std::isnan(r.m[i])) << c.what << ", element " << i;
  }
  // Just beyond the threshold the columns are orthonormal again.
  const Mat3 apart = {{1, 0, 0, 1, 0x1p-11f, 0, 0, 0, 1}};
  EXPECT_TRUE(SameMatrix(mat3_orthonormalize(&apart), kIdentity3));
}

// Small integer systems whose every determinant is exact, so x is exact.
TEST(Solve, SmallIntegerSystems) {
  const struct {
    Mat3 m;
    Vec3 x;
  } cases3[] = {
      {kIdentity3, {1, -2, 3}},
      {{{2, 1, 0, 1, 3, 1, 0, 1, 4}}, {1, 2, 3}},
      {{{0, 1, 0, 1, 0, 0, 0, 0, 1}}, {5, -7, 0.5f}},  // rows swapped: no pivoting needed
      // A zero component is the quotient +0 / det: −0 here, where det is −3.
      {{{1, 2, 3, 4, 5, 6, 7, 8, 10}}, {-1, -0.0f, 2}},
      {{{4, -2, 1, 3, 6, -4, 2, 1, 8}}, {0.25f, -0.5f, 1}},
  };
  for (const auto& c : cases3) {
    const Vec3 b = mat3_mul_vec3(&c.m, &c.x);
    EXPECT_TRUE(SameVector(mat3_solve(&c.m, &b), c.x)) << c.x.x << ", " << c.x.y;
  }
  const struct {
    Mat2 m;
    Vec2 x;
  } cases2[] = {
      {kIdentity2, {3, -4}},
      {{{4, 2, 1, 3}}, {1, -2}},
      {{{0, 1, 1, 0}}, {0.5f, 8}},
  };
  for (const auto& c : cases2) {
    const Vec2 b = mat2_mul_vec2(&c.m, &c.x);
    EXPECT_TRUE(SameVector(mat2_solve(&c.m, &b), c.x)) << c.x.x << ", " << c.x.y;
  }
  const struct {
    Mat4 m;
    Vec4 x;
  } cases4[] = {
      {mat4_identity(), {1, -2, 3, -4}},
      {{{2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 0, 0, 1, 5}}, {1, 2, 3, 4}},
      // A four-cycle of the axes: no pivoting needed.
      {{{0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0}}, {5, -7, 0.5f, 8}},
      // A translation, as a transform is: x is the point it moved.
      {{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, -8, 9, 1}}, {1, 2, 3, 1}},
      {{{4, -2, 1, 0, 3, 6, -4, 1, 2, 1, 8, -1, 0, 1, -1, 3}}, {0.25f, -0.5f, 1, 2}},
  };
  for (const auto& c : cases4) {
    const Vec4 b = mat4_mul_vec4(&c.m, &c.x);
    EXPECT_TRUE(SameVector(mat4_solve(&c.m, &b), c.x)) << c.x.x << ", " << c.x.y;
  }
}

// A singular matrix: every quotient divides by zero, as the inverses do;
// b in the column space gives 0/0 where b's determinant is zero too.
TEST(Solve, SingularGivesInfinitiesAndNaNs) {
  const Vec3 b = {1, 0, 0};
  const Vec3 x = mat3_solve(&kOneToNine, &b);
  // det of 1..9 with column 0 replaced by b is 5·9 − 8·6 = −3, over +0.
  EXPECT_TRUE(SameVector(x, {-kInf, kInf, -kInf}));
  const Vec3 in_range = {1, 2, 3};
  const Vec3 y = mat3_solve(&kOneToNine, &in_range);
  EXPECT_TRUE(std::isnan(y.x) && std::isnan(y.y) && std::isnan(y.z));
  const Mat2 singular = {{1, 2, 2, 4}};
  const Vec2 c = {1, 0};
  EXPECT_TRUE(SameVector(mat2_solve(&singular, &c), {kInf, -kInf}));
  // det of 1..16 is 0, and so is every determinant with one column
  // replaced, since any three of its columns span only a plane: 0/0.
  const Mat4 counting = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
  const Vec4 e0 = {1, 0, 0, 0};
  const Vec4 z = mat4_solve(&counting, &e0);
  EXPECT_TRUE(std::isnan(z.x) && std::isnan(z.y) && std::isnan(z.z) && std::isnan(z.w));
  // diag(1, 2, 0, 4) with b = e2: only the third determinant is non-zero.
  const Mat4 flat = {{1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}};
  const Vec4 e2 = {0, 0, 1, 0};
  const Vec4 w = mat4_solve(&flat, &e2);
  EXPECT_TRUE(std::isnan(w.x) && std::isnan(w.y) && w.z == kInf && std::isnan(w.w));
}

// |a − b| <= abs_tol + rel_tol·max(|a|, |b|), at its thresholds.
TEST(ApproxEqRel, Table) {
  const struct {
    const char* what;
    float a, b, rel_tol, abs_tol;
    bool equal;
  } cases[] = {
      {"relative: 1 within 1% of 101", 100, 101, 0.01f, 0, true},
      {"relative: the larger magnitude counts", 101, 100, 0.01f, 0, true},
      {"relative: just short", 100, 101, 0.0099f, 0, false},
      {"relative bound exactly the difference", 3, 4, 0.25f, 0, true},
      {"relative bound one ulp short", 3, 4, 0x1.fffffep-3f, 0, false},
      {"absolute only", 100, 101, 0, 1, true},
      {"absolute just short", 100, 101, 0, 0x1.fffffep-1f, false},
      {"the two add", 100, 102, 0.01f, 1, true},
      {"zero against tiny, relative only", 0, 1e-30f, 0.5f, 0, false},
      {"zero against tiny, with an absolute floor", 0, 1e-30f, 0.5f, 1e-29f, true},
      {"equal, zero tolerances", 0.1f, 0.1f, 0, 0, true},
      {"signed zeros", 0.0f, -0.0f, 0, 0, true},
      {"the same infinity", kInf, kInf, 0, 0, true},
      {"opposite infinities", kInf, -kInf, 1, kInf, false},
      {"infinity against a finite, whatever rel_tol", kInf, 3e38f, 1, 0, false},
      {"infinity against a finite, infinite abs_tol", 1, -kInf, 0, kInf, false},
      {"finite pair, infinite abs_tol", -3e38f, 3e38f, 0, kInf, true},
      {"NaN element", kNaN, kNaN, 1, 1, false},
      {"NaN relative tolerance", 1, 1, kNaN, 0, false},
      {"NaN absolute tolerance", 1, 1, 0, kNaN, false},
      {"negative tolerances", 1, 1, -1, 0, false},
  };
  for (const auto& c : cases) {
    for (int at = 0; at < 9; ++at) {
      Mat3 a = kOneToNine, b = kOneToNine;
      a.m[at] = c.a;
      b.m[at] = c.b;
      // The other elements match at any tolerance that is not negative or NaN.
      const bool equal = c.equal;
      EXPECT_EQ(mat3_approx_eq_rel(&a, &b, c.rel_tol, c.abs_tol), equal) << c.what << " at " << at;
    }
    const Mat2 a2 = {{1, c.a, 3, 4}}, b2 = {{1, c.b, 3, 4}};
    EXPECT_EQ(mat2_approx_eq_rel(&a2, &b2, c.rel_tol, c.abs_tol), c.equal) << c.what;
    const Vec3 u = {0, 0, c.a}, v = {0, 0, c.b};
    EXPECT_EQ(vec3_approx_eq_rel(&u, &v, c.rel_tol, c.abs_tol), c.equal) << c.what;
    const Vec2 p = {c.a, 0}, q = {c.b, 0};
    EXPECT_EQ(vec2_approx_eq_rel(&p, &q, c.rel_tol, c.abs_tol), c.equal) << c.what;
    for (int at = 0; at < 4; ++at) {
      Vec4 u4 = {1, 2, 3, 4}, v4 = u4;
      u4[at] = c.a;
      v4[at] = c.b;
      EXPECT_EQ(vec4_approx_eq_rel(&u4, &v4, c.rel_tol, c.abs_tol), c.equal)
          << c.what << " at " << at;
    }
    for (int at = 0; at < 16; at += 5) {
      Mat4 a4 = mat4_identity(), b4 = a4;
      a4.m[at] = c.a;
      b4.m[at] = c.b;
      EXPECT_EQ(mat4_approx_eq_rel(&a4, &b4, c.rel_tol, c.abs_tol), c.equal)
          << c.what << " at " << at;
    }
  }
}

}  // namespace
