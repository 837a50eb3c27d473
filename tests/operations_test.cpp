// Facts about each operation on exact inputs, compared to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linalg/linalg.h"
#include "test_support.h"

namespace {

using linalg_test::kInf;
using linalg_test::kNaN;
using linalg_test::SameBits;
using linalg_test::SameMatrix;
using linalg_test::SameVector;

// Matrices are stored column by column, with element (row, column) at m[3 * column + row], so the
// literals in these tables read as one column after another.
const Mat3 kIdentity3 = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
// Nine distinct values, so an element taken from the wrong place changes a result. The third
// column is twice the second minus the first, which makes this the singular matrix of the
// determinant and inverse tests too.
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
  // The result lands on the object both operands point at, so a product that changed m before it
  // had read all of it would show here. Element 0 is 1·1 + 4·2 + 7·3 = 30.
  m = mat3_mul(&m, &m);
  EXPECT_TRUE(SameMatrix(m, {{30, 36, 42, 66, 81, 96, 102, 126, 150}}));
}

// The terms are t0 = m0·(m4·m8 − m7·m5), t1 = m3·(m1·m8 − m7·m2) and t2 = m6·(m1·m5 − m4·m2). For
// 1..9 they are −3, −24 and −21, and (−3 + 24) − 21 is exactly +0. With 10 as the last element
// they are 2, −16 and −21, which gives −3.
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

// The components are y·z' − z·y', z·x' − x·z' and x·y' − y·x'. For (1, 2, 3) × (4, 5, 6) that is
// 12 − 15 = −3, 12 − 6 = 6 and 5 − 8 = −3. The first three rows fix the right-handed orientation,
// the fourth its reversal.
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
  // The second pair has inexact products. Swapping the operands exchanges the two rounded
  // products, and rounding to nearest is symmetric about zero, so the negation still holds to the
  // bit. The third pair is parallel: its components are all zero and take the other branch of
  // expected.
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

// Element 0 of a·b is 1·5 + 3·6 = 23, and of b·a 5·1 + 7·2 = 19. In the infinity row element 2 is
// inf·0 + 0·1, which is NaN.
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
  // The tolerance is an absolute difference, not scaled by the size of the elements.
  float a, b, tolerance;
  bool equal;
};

// Two elements match when their float difference is a number no greater than the tolerance, or
// when they are the same infinity; the second rule is needed because inf − inf is NaN. The
// boundary counts as equal: 1.5 − 1 is exactly 0.5, which passes at 0.5 and fails at the float
// just below. A negative tolerance rejects even a difference of 0, and 3e38 − (−3e38) overflows to
// infinity, which exceeds 1e38.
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
    // Moving the pair through the nine positions catches a comparison that skips an element or
    // stops early, since at a tolerance of zero or more the other eight match. At the negative and
    // NaN tolerances those eight fail as well, so false is right wherever the pair sits.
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
  // One object is passed twice, so a shortcut that answered true for equal pointers would fail
  // here: a NaN does not match itself even at an infinite tolerance.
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
      // A Vec2 has no third component. With i at 2 the pair would lie outside p and q, which would
      // then compare equal at zero tolerance where the table says false.
      if (i == 2) continue;
      const Vec2 p = {a[0], a[1]}, q = {b[0], b[1]};
      EXPECT_EQ(vec2_approx_eq(&p, &q, c.tolerance), c.equal) << c.what << " at " << i;
      EXPECT_EQ(vec2_approx_eq(&q, &p, c.tolerance), c.equal) << c.what << " swapped at " << i;
    }
  }
}

TEST(Mat2ApproxEq, ComparesOnlyItsFourElements) {
  // next follows the matrix in memory and differs by 200 between a and b, so reading one float
  // past the four elements would break the match at zero tolerance.
  struct Padded {
    Mat2 m;
    float next;
  };
  const Padded a = {{{1, 2, 3, 4}}, 100}, b = {{{1, 2, 3, 4}}, -100};
  EXPECT_TRUE(mat2_approx_eq(&a.m, &b.m, 0));
}

TEST(VectorArithmetic, Table) {
  // Small integers and binary fractions keep the results exact in float, so they can be compared
  // to the bit. The dot product is 4 − 10 + 1.5 = −4.5, and x halfway between a and b is 1 + 0.5·3
  // = 2.5.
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
  // The sign of a zero divisor picks the sign of the infinity, and the root of −0 keeps its sign.
  // The NaN results go through std::isnan because their bits are not fixed.
  EXPECT_TRUE(SameBits(linalg_divf(1, -0.0f), -kInf));
  EXPECT_TRUE(std::isnan(linalg_divf(0, 0)));
  EXPECT_TRUE(SameBits(linalg_sqrtf(2), 0x1.6a09e6p0f));
  EXPECT_TRUE(SameBits(linalg_sqrtf(-0.0f), -0.0f));
  EXPECT_TRUE(std::isnan(linalg_sqrtf(-1)));
  EXPECT_TRUE(SameBits(linalg_sqrtf(kInf), kInf));
}

// The documented groupings, on sums where another grouping gives another
// answer: 1e8 + 1 rounds to 1e8 in float.
TEST(SumOrder, IsTheDocumentedOne) {
  // Adding the two large values first would give 1 + (1e8 − 1e8) = 1. In the stated order the 1 is
  // absorbed and the result is 0.
  const Vec3 big = {1, 1e8f, -1e8f}, ones = {1, 1, 1};
  EXPECT_TRUE(SameBits(vec3_dot(&big, &ones), 0));  // ((0 + 1) + 1e8) − 1e8
  const Mat3 m = {{1, 0, 0, 0, 1e8f, 0, 0, 0, -1e8f}};
  EXPECT_TRUE(SameBits(mat3_trace(&m), 0));  // (1 + 1e8) − 1e8
  // Each row of the diagonal matrix has a single non-zero product, so the order of adding does not
  // show. The matrix after it has 1, 1e8 and −1e8 in row 0, where it does.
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
  // Transposing moves elements without arithmetic, so the minus signs survive. The trace has no
  // starting +0.0, and (−0 + −0) + −0 is −0. The determinant multiplies first: (−0·−0) − (−0·−0)
  // is 0 − 0, which is +0.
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
  // The determinants are 1, 4, 1, 1 and 2, all powers of two, so dividing the cofactors by them is
  // exact and the checks can use a tolerance of zero.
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
  // The inverse is (m3, −m1, −m2, m0) / d with d = 1·4 − 3·2 = −2, so the elements are 4/−2 = −2,
  // −2/−2 = 1, −3/−2 = 1.5 and 1/−2 = −0.5.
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
  // The determinant is 1·4 − 2·2 = 0, and the numerators 4, −2, −2 and 1 pass their signs to the
  // infinities. For the zero matrix below the numerators are zeros too, and 0/0 is NaN.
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
  // Powers of two scale the 3-4-5 triangle without rounding. Their squares leave the float range:
  // 2^-200 is below the smallest subnormal, 2^-149, and becomes 0, while 2^200 becomes infinity.
  const float tiny = std::ldexp(1.0f, -100), huge = std::ldexp(1.0f, 100);
  const struct {
    const char* what;
    Vec3 v;
    // The direction can be finite where the length is not: (3e38, 3e38, 0) is about 4.24e38 long,
    // which becomes infinity, yet x and y of its direction are about 0.7071. A NaN component makes
    // the length NaN even beside an infinity, where std::hypot would give infinity.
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
    // -0.0 compares equal to 0, so the negative-zero case goes on to the plane checks too.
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

}  // namespace
