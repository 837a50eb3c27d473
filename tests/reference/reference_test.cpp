// Every arithmetic operation against the step-by-step reference over
// thousands of generated operands of every kind, compared to the bit. A fused
// multiply-add, a reordered sum or a wrong index shows up here.
#include "reference/reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "linalg/linalg.h"
#include "reference/reference_cases.h"
#include "support/float_source.h"
#include "support/test_support.h"

namespace {

using namespace linalg_reference;
using namespace linalg_test;

// a·b, and a·a with one operand as both, against the reference.
template <typename Mat, typename Mul, typename Reference>
void ExpectProductsOfTheReference(std::uint64_t seed, Mul mul, Reference reference) {
  // Inside this template Mul names the type of the callable, not the reference's rounded product.
  // One source serves the whole loop, so the operands of case i depend on the draws made before
  // it, and adding or removing a Fill changes the later cases.
  FloatSource source(seed);
  for (int i = 0; i < kCases; ++i) {
    // Fill is given no count, so it is handed the array member itself rather than a pointer to its
    // first element. It has to run before either matrix is read, as both start uninitialized.
    Mat a, b;
    source.Fill(a.m, KindOfCase(i));
    source.Fill(b.m, KindOfCase(i));
    // A failed ASSERT returns from this helper and not from the test that called it. The tests
    // therefore make the call their whole body, and the helper has to keep returning void.
    ASSERT_TRUE(SameMatrix(mul(&a, &b), reference(a, b))) << "case " << i;
    // Both pointers name the same object here, so a product that depended on its operands being
    // distinct would differ from the reference, which only reads a.
    ASSERT_TRUE(SameMatrix(mul(&a, &a), reference(a, a))) << "aliased case " << i;
  }
}

// Mat appears in no parameter and so has to be spelled out, while the types of the two callables
// are deduced from the arguments.
TEST(Reference, Mat3Mul) { ExpectProductsOfTheReference<Mat3>(1, mat3_mul, ReferenceMat3Mul); }

TEST(Reference, Mat3Det) {
  // The determinant is compared by its bits, not with ==, which would take +0 and −0 as equal and
  // could never accept an expected NaN.
  FloatSource source(2);
  for (int i = 0; i < kCases; ++i) {
    Mat3 m;
    source.Fill(m.m, KindOfCase(i));
    const float det = mat3_det(&m), expected = ReferenceMat3Det(m);
    ASSERT_TRUE(SameBits(det, expected))
        << "case " << i << ": " << Describe(det) << ", expected " << Describe(expected);
  }
}

TEST(Reference, Vec3Cross) {
  FloatSource source(3);
  for (int i = 0; i < kCases; ++i) {
    // Vec3 has named members and no array to fill, so both vectors are cut from one filled block,
    // a from elements 0 to 2 and b from 3 to 5.
    float components[6];
    source.Fill(components, KindOfCase(i));
    const Vec3 a = {components[0], components[1], components[2]};
    const Vec3 b = {components[3], components[4], components[5]};
    ASSERT_TRUE(SameVector(vec3_cross(&a, &b), ReferenceCross(a, b))) << "case " << i;
    // Each component of a × a is a difference of two equal products, such as y·z − z·y. With
    // finite products, each rounded on its own, that is exactly +0, while a fused multiply-add
    // would leave the rounding error of one product behind.
    ASSERT_TRUE(SameVector(vec3_cross(&a, &a), ReferenceCross(a, a))) << "aliased case " << i;
  }
}

TEST(Reference, Mat2Mul) { ExpectProductsOfTheReference<Mat2>(4, mat2_mul, ReferenceMat2Mul); }

// b is a with a few elements replaced, and the tolerance is often exactly one
// of the differences, so that the boundary is crossed both ways.
TEST(Reference, ApproxEq) {
  FloatSource source(5);
  for (int i = 0; i < kCases; ++i) {
    Mat3 a, b;
    source.Fill(a.m, KindOfCase(i));
    // The returned index picks the pair of elements the tolerances are built from, so at least one
    // comparison sits near the limit for that pair. The call also writes b, which has no value
    // before it.
    const int at = WithAFewReplaced(source, KindOfCase(i), a.m, b.m, 9);
    for (const float tolerance : Tolerances(a.m[at], b.m[at], source)) {
      ASSERT_EQ(mat3_approx_eq(&a, &b, tolerance), ReferenceApproxEq(a.m, b.m, 9, tolerance))
          << "case " << i << ", tolerance " << Describe(tolerance);
      // These are the first four elements in storage order, the first column and the top of the
      // second, not the upper left block. Where at is 4 to 8, the pair that set the tolerance is
      // not among them, and the 2×2 comparison is then an ordinary case and not a boundary one.
      const Mat2 a2 = {{a.m[0], a.m[1], a.m[2], a.m[3]}};
      const Mat2 b2 = {{b.m[0], b.m[1], b.m[2], b.m[3]}};
      ASSERT_EQ(mat2_approx_eq(&a2, &b2, tolerance), ReferenceApproxEq(a2.m, b2.m, 4, tolerance))
          << "case " << i << ", tolerance " << Describe(tolerance);
    }
  }
}

// The operands of one case: two vectors and two matrices of each size and a
// scalar, all of the case's kind.
struct Operands {
  // The members are named by shape, so that a test can take two operands of any size from one
  // draw. A test that needs a third vector cuts it from one of the matrices.
  Vec2 p, q;
  Vec3 u, v;
  Mat2 a2, b2;
  Mat3 a3, b3;
  // The scalar is of the case's kind like the rest, so where it serves as the parameter of a lerp
  // it is not confined to 0 to 1.
  float s;
};

Operands Draw(FloatSource &source, FloatSource::Kind kind) {
  // The size is the sum of the members in the order they are handed out: 10 floats for the
  // vectors, 8 for the 2×2 matrices, 18 for the 3×3 and 1 for the scalar, 37 in all. A new member
  // needs its term here as well as its copy below, or the reads run past the end.
  float f[2 + 2 + 3 + 3 + 4 + 4 + 9 + 9 + 1];
  source.Fill(f, kind);
  const float *x = f;
  Operands o;
  o.p = {x[0], x[1]};
  o.q = {x[2], x[3]};
  o.u = {x[4], x[5], x[6]};
  o.v = {x[7], x[8], x[9]};
  // The vectors used f[0] to f[9] by index, and from here the pointer advances with each read: a2
  // takes f[10] to f[13], b2 f[14] to f[17], a3 f[18] to f[26] and b3 f[27] to f[35].
  x += 10;
  for (int i = 0; i < 4; ++i) o.a2.m[i] = *x++;
  for (int i = 0; i < 4; ++i) o.b2.m[i] = *x++;
  for (int i = 0; i < 9; ++i) o.a3.m[i] = *x++;
  for (int i = 0; i < 9; ++i) o.b3.m[i] = *x++;
  // After the 26 matrix elements x points at f[36], the last float, so it is read without another
  // step.
  o.s = *x;
  return o;
}

// Each scalar helper is the one rounded operation, over every kind of
// operand; mul_add is the product and the sum rounded apart.
TEST(Reference, Scalars) {
  FloatSource source(8);
  for (int i = 0; i < kCases; ++i) {
    float v[3];
    source.Fill(v, KindOfCase(i));
    const float a = v[0], b = v[1], c = v[2];
    EXPECT_SAME_FLOAT(linalg_addf(a, b), Add(a, b), "linalg_addf " << i);
    EXPECT_SAME_FLOAT(linalg_subf(a, b), Sub(a, b), "linalg_subf " << i);
    EXPECT_SAME_FLOAT(linalg_mulf(a, b), Mul(a, b), "linalg_mulf " << i);
    EXPECT_SAME_FLOAT(linalg_divf(a, b), Div(a, b), "linalg_divf " << i);
    EXPECT_SAME_FLOAT(linalg_sqrtf(a), Sqrt(a), "linalg_sqrtf " << i);
    // With a = b = 1 + 2^-12 and c = −(1 + 2^-11), the exact product is 1 + 2^-11 + 2^-24. Rounded
    // to float it loses the last term, a tie that goes to the even neighbor, and the sum is 0. A
    // fused operation would return 2^-24 instead.
    EXPECT_SAME_FLOAT(linalg_mul_addf(a, b, c), Add(Mul(a, b), c), "linalg_mul_addf " << i);
    EXPECT_SAME_FLOAT(linalg_lerpf(a, b, c), ReferenceLerp(a, b, c), "linalg_lerpf " << i);
    EXPECT_SAME_FLOAT(linalg_minf(a, b), Minimum(a, b), "linalg_minf " << i);
    // The expected value keeps the order (a, b) although the call swaps it. This requires the
    // minimum not to depend on which operand comes first, which matters for a NaN against a number
    // and for +0 against −0. The maximum is held to the same rule below.
    EXPECT_SAME_FLOAT(linalg_minf(b, a), Minimum(a, b), "linalg_minf swapped " << i);
    EXPECT_SAME_FLOAT(linalg_maxf(a, b), Maximum(a, b), "linalg_maxf " << i);
    EXPECT_SAME_FLOAT(linalg_maxf(b, a), Maximum(a, b), "linalg_maxf swapped " << i);
    // The value is c and the limits are a and b, drawn independently, so the lower limit often
    // exceeds the upper. Raising to the lower limit first and then cutting to the upper decides
    // that case: for c = 5, a = 3, b = 1 the steps give 5 and then 1, the upper limit.
    EXPECT_SAME_FLOAT(linalg_clampf(c, a, b), Minimum(Maximum(c, a), b), "linalg_clampf " << i);
  }
}

TEST(Reference, VectorOperations) {
  FloatSource source(6);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    const Vec3 &u = o.u, &v = o.v;
    const Vec2 &p = o.p, &q = o.q;
    ASSERT_TRUE(SameVector(vec3_add(&u, &v), ReferenceVec3Add(u, v))) << "vec3_add " << i;
    ASSERT_TRUE(SameVector(vec3_sub(&u, &v), ReferenceVec3Sub(u, v))) << "vec3_sub " << i;
    // A vector minus itself gives +0 in each finite component but NaN in an infinite one, so a
    // shortcut that returned zeros for equal pointers would fail here.
    ASSERT_TRUE(SameVector(vec3_sub(&u, &u), ReferenceVec3Sub(u, u))) << "vec3_sub aliased " << i;
    ASSERT_TRUE(SameVector(vec3_scale(&u, o.s), ReferenceVec3Scale(u, o.s))) << "vec3_scale " << i;
    ASSERT_TRUE(SameVector(vec3_lerp(&u, &v, o.s), ReferenceVec3Lerp(u, v, o.s)))
        << "vec3_lerp " << i;
    EXPECT_SAME_FLOAT(vec3_dot(&u, &v), ReferenceVec3Dot(u, v), "vec3_dot " << i);
    EXPECT_SAME_FLOAT(vec3_dot(&u, &u), ReferenceVec3Dot(u, u), "vec3_dot aliased " << i);
    ASSERT_TRUE(SameVector(vec3_add_scaled(&u, &v, o.s), ReferenceVec3AddScaled(u, v, o.s)))
        << "vec3_add_scaled " << i;
    ASSERT_TRUE(SameVector(vec3_reflect(&u, &v), ReferenceVec3Reflect(u, v)))
        << "vec3_reflect " << i;
    ASSERT_TRUE(SameVector(vec3_project(&u, &v), ReferenceVec3Project(u, v)))
        << "vec3_project " << i;
    ASSERT_TRUE(SameVector(vec3_reject(&u, &v), ReferenceVec3Reject(u, v))) << "vec3_reject " << i;
    ASSERT_TRUE(SameVector(vec3_project(&u, &u), ReferenceVec3Project(u, u)))
        << "vec3_project aliased " << i;

    ASSERT_TRUE(SameVector(vec2_add(&p, &q), ReferenceVec2Add(p, q))) << "vec2_add " << i;
    ASSERT_TRUE(SameVector(vec2_sub(&p, &q), ReferenceVec2Sub(p, q))) << "vec2_sub " << i;
    ASSERT_TRUE(SameVector(vec2_scale(&p, o.s), ReferenceVec2Scale(p, o.s))) << "vec2_scale " << i;
    ASSERT_TRUE(SameVector(vec2_lerp(&p, &q, o.s), ReferenceVec2Lerp(p, q, o.s)))
        << "vec2_lerp " << i;
    EXPECT_SAME_FLOAT(vec2_dot(&p, &q), ReferenceVec2Dot(p, q), "vec2_dot " << i);
    EXPECT_SAME_FLOAT(vec2_cross(&p, &q), ReferenceVec2Cross(p, q), "vec2_cross " << i);
    // The two products x·y and y·x are equal and cancel to +0 when finite and rounded separately.
    // As with the cross product of three components, a fused step would show up as a small
    // remainder.
    EXPECT_SAME_FLOAT(vec2_cross(&p, &p), ReferenceVec2Cross(p, p), "vec2_cross aliased " << i);
    ASSERT_TRUE(SameVector(vec2_add_scaled(&p, &q, o.s), ReferenceVec2AddScaled(p, q, o.s)))
        << "vec2_add_scaled " << i;
    ASSERT_TRUE(SameVector(vec2_reflect(&p, &q), ReferenceVec2Reflect(p, q)))
        << "vec2_reflect " << i;
    ASSERT_TRUE(SameVector(vec2_project(&p, &q), ReferenceVec2Project(p, q)))
        << "vec2_project " << i;
    ASSERT_TRUE(SameVector(vec2_reject(&p, &q), ReferenceVec2Reject(p, q))) << "vec2_reject " << i;

    // Negation flips the sign bit and nothing else, NaN included.
    const Vec3 minus_u = vec3_neg(&u);
    const Vec2 minus_p = vec2_neg(&p);
    // The components of both sizes are gathered in matching order, so that one loop can check all
    // five against the operand they came from.
    const float flipped[] = {minus_u.x, minus_u.y, minus_u.z, minus_p.x, minus_p.y};
    const float original[] = {u.x, u.y, u.z, p.x, p.y};
    for (int k = 0; k < 5; ++k) {
      // The exclusive or toggles bit 31 alone, and comparing integers keeps the check valid for
      // NaN and for zeros. For +0 the expected pattern is 0x80000000, which a negation written as
      // 0 − x would miss, since 0 − 0 is +0.
      ASSERT_EQ(linalg_test::Bits(flipped[k]), linalg_test::Bits(original[k]) ^ 0x80000000u)
          << "neg " << i << ", component " << k;
    }
  }
}

// Lengths and directions over every kind, which covers every scaling
// exponent: subnormal and huge largest components, components far smaller
// than the largest, zeros, infinities and NaNs.
TEST(Reference, LengthsAndDirections) {
  FloatSource source(7);
  for (int i = 0; i < kCases; ++i) {
    // Only u and p are used here, but drawing the full set keeps every operand of a case of one
    // kind, as in the other tests.
    const Operands o = Draw(source, KindOfCase(i));
    EXPECT_SAME_FLOAT(vec3_length(&o.u), ReferenceVec3Length(o.u), "vec3_length " << i);
    EXPECT_SAME_FLOAT(vec2_length(&o.p), ReferenceVec2Length(o.p), "vec2_length " << i);
    ASSERT_TRUE(SameVector(vec3_normalize(&o.u), ReferenceVec3Normalize(o.u)))
        << "vec3_normalize " << i;
    ASSERT_TRUE(SameVector(vec2_normalize(&o.p), ReferenceVec2Normalize(o.p)))
        << "vec2_normalize " << i;
  }
}

TEST(Reference, MatrixOperations) {
  FloatSource source(8);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    const Mat3 &a = o.a3, &b = o.b3;
    const Mat2 &p = o.a2, &q = o.b2;
    ASSERT_TRUE(SameMatrix(mat3_add(&a, &b), ReferenceMatAdd(a, b))) << "mat3_add " << i;
    ASSERT_TRUE(SameMatrix(mat3_sub(&a, &b), ReferenceMatSub(a, b))) << "mat3_sub " << i;
    ASSERT_TRUE(SameMatrix(mat3_scale(&a, o.s), ReferenceMatScale(a, o.s))) << "mat3_scale " << i;
    ASSERT_TRUE(SameMatrix(mat3_transpose(&a), ReferenceMat3Transpose(a))) << "transpose " << i;
    EXPECT_SAME_FLOAT(mat3_trace(&a), ReferenceMat3Trace(a), "mat3_trace " << i);
    ASSERT_TRUE(SameVector(mat3_mul_vec3(&a, &o.u), ReferenceMat3MulVec3(a, o.u)))
        << "mat3_mul_vec3 " << i;
    // The matrix is passed on without a look at its determinant, so whatever the inverse returns
    // for singular or non-finite elements is held to the reference too.
    ASSERT_TRUE(SameMatrix(mat3_inverse(&a), ReferenceMat3Inverse(a))) << "mat3_inverse " << i;

    ASSERT_TRUE(SameMatrix(mat2_add(&p, &q), ReferenceMatAdd(p, q))) << "mat2_add " << i;
    ASSERT_TRUE(SameMatrix(mat2_sub(&p, &q), ReferenceMatSub(p, q))) << "mat2_sub " << i;
    ASSERT_TRUE(SameMatrix(mat2_scale(&p, o.s), ReferenceMatScale(p, o.s))) << "mat2_scale " << i;
    ASSERT_TRUE(SameMatrix(mat2_transpose(&p), ReferenceMat2Transpose(p))) << "transpose2 " << i;
    EXPECT_SAME_FLOAT(mat2_trace(&p), ReferenceMat2Trace(p), "mat2_trace " << i);
    EXPECT_SAME_FLOAT(mat2_det(&p), ReferenceMat2Det(p), "mat2_det " << i);
    ASSERT_TRUE(SameVector(mat2_mul_vec2(&p, &o.p), ReferenceMat2MulVec2(p, o.p)))
        << "mat2_mul_vec2 " << i;
    ASSERT_TRUE(SameMatrix(mat2_inverse(&p), ReferenceMat2Inverse(p))) << "mat2_inverse " << i;
  }
}

// Inverses of matrices whose determinant is tiny or near zero relative to
// their elements, where each step's rounding shows.
TEST(Reference, NearlySingularInverses) {
  FloatSource source(9);
  for (int i = 0; i < kCases; ++i) {
    Mat3 a;
    source.Fill(a.m, FloatSource::kUnitRange);
    // The third column becomes a combination of the first two, so in exact arithmetic the
    // determinant would be zero. Only the rounding of these sums, and the nudge that follows, keep
    // it from vanishing.
    for (int k = 0; k < 3; ++k)
      a.m[6 + k] = Add(a.m[k], Mul(a.m[3 + k], 0.5f));  // col2 ≈ col0 + col1/2
    // One element of the third column moves by a single float step toward 2. The row cycles with
    // the case, m[6], m[7], m[8] for i = 0, 1, 2, so that the disturbance reaches each row's
    // cofactor in turn.
    a.m[6 + i % 3] = std::nextafter(a.m[6 + i % 3], 2.0f);
    ASSERT_TRUE(SameMatrix(mat3_inverse(&a), ReferenceMat3Inverse(a))) << "case " << i;
    // The second column is the first times a.m[3], with its lower element one step further. For a
    // first column (0.5, 0.25) and a factor of 0.5 it is (0.25, 0.125 + 2^-26), and the
    // determinant is 0.5·(0.125 + 2^-26) − 0.25·0.25 = 2^-27, all of it from the nudge.
    const Mat2 p = {
        {a.m[0], a.m[1], Mul(a.m[0], a.m[3]), std::nextafter(Mul(a.m[1], a.m[3]), 2.0f)}};
    ASSERT_TRUE(SameMatrix(mat2_inverse(&p), ReferenceMat2Inverse(p))) << "case " << i;
  }
}

// The agreements the sum rule promises, on operands of every kind.
TEST(Consistency, ProductsAgreeAcrossOperations) {
  // No reference takes part here: the library's operations are compared with each other, so a
  // change to the order of the sum in just one of them fails this test.
  FloatSource source(11);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    const Mat3 product = mat3_mul(&o.a3, &o.b3);
    const Mat2 product2 = mat2_mul(&o.a2, &o.b2);
    for (int c = 0; c < 3; ++c) {
      // Storage is column by column, element (r, c) at m[3c + r], so a column is three neighbors,
      // and column c of the product has to be a3 times column c of b3.
      const Vec3 column = {o.b3.m[3 * c], o.b3.m[3 * c + 1], o.b3.m[3 * c + 2]};
      const Vec3 expected = {product.m[3 * c], product.m[3 * c + 1], product.m[3 * c + 2]};
      ASSERT_TRUE(SameVector(mat3_mul_vec3(&o.a3, &column), expected)) << i << ", column " << c;
      for (int r = 0; r < 3; ++r) {
        // A row is read with a stride of 3. For r = 1 and c = 2 it is m[1], m[4], m[7] of a3, and
        // its dot product with column 2 of b3 has to equal product.m[7] to the bit.
        const Vec3 row = {o.a3.m[r], o.a3.m[3 + r], o.a3.m[6 + r]};
        EXPECT_SAME_FLOAT(vec3_dot(&row, &column), product.m[3 * c + r], i << ", " << r << c);
      }
    }
    for (int c = 0; c < 2; ++c) {
      const Vec2 column = {o.b2.m[2 * c], o.b2.m[2 * c + 1]};
      ASSERT_TRUE(
          SameVector(mat2_mul_vec2(&o.a2, &column), {product2.m[2 * c], product2.m[2 * c + 1]}))
          << i << ", column " << c;
      for (int r = 0; r < 2; ++r) {
        const Vec2 row = {o.a2.m[r], o.a2.m[2 + r]};
        EXPECT_SAME_FLOAT(vec2_dot(&row, &column), product2.m[2 * c + r], i << ", " << r << c);
      }
    }
    // The z components are drawn values and not zeros on purpose of the check: the z of a cross
    // product is u.x·v.y − u.y·v.x, so even a NaN in u.z or v.z must leave it equal to the
    // two-component result.
    const Vec3 u = {o.p.x, o.p.y, o.u.z}, v = {o.q.x, o.q.y, o.v.z};
    EXPECT_SAME_FLOAT(vec2_cross(&o.p, &o.q), vec3_cross(&u, &v).z, "vec2_cross " << i);
  }
}

// Where no step of sqrt(dot(v, v)) overflows or underflows, the scaled
// lengths and directions are exactly the plain formulas' bits.
TEST(Consistency, LengthsAreThePlainFormulaWhereItIsSafe) {
  FloatSource source(12);
  for (int i = 0; i < kCases; ++i) {
    // Just these two kinds are drawn, odd cases from the unit range and even ones from small
    // integers, because huge or tiny operands would make the squares in the plain formula overflow
    // or underflow.
    const auto kind = i % 2 ? FloatSource::kUnitRange : FloatSource::kSmallInteger;
    const Operands o = Draw(source, kind);
    // Both arguments are float, so std::sqrt takes its float overload and the plain value is
    // rounded once, with no detour through double.
    const float plain3 = std::sqrt(vec3_dot(&o.u, &o.u)), plain2 = std::sqrt(vec2_dot(&o.p, &o.p));
    // A zero length is skipped because the plain direction would be 0/0, a NaN. The two sizes are
    // guarded separately, since p can be zero in a case where u is not.
    if (plain3 != 0) {
      EXPECT_SAME_FLOAT(vec3_length(&o.u), plain3, "vec3_length " << i);
      // Each component is divided by the length. Multiplying by a reciprocal would round twice and
      // could differ in the last bit.
      ASSERT_TRUE(
          SameVector(vec3_normalize(&o.u), {o.u.x / plain3, o.u.y / plain3, o.u.z / plain3}))
          << "vec3_normalize " << i;
    }
    if (plain2 != 0) {
      EXPECT_SAME_FLOAT(vec2_length(&o.p), plain2, "vec2_length " << i);
      ASSERT_TRUE(SameVector(vec2_normalize(&o.p), {o.p.x / plain2, o.p.y / plain2}))
          << "vec2_normalize " << i;
    }
  }
}

TEST(Reference, VectorApproxEq) {
  FloatSource source(10);
  for (int i = 0; i < kCases; ++i) {
    float a[3], b[3];
    source.Fill(a, KindOfCase(i));
    // A draw decides for each component whether b keeps the value of a or gets a fresh one, so
    // that equal and unequal components mix within one vector.
    for (int k = 0; k < 3; ++k) b[k] = source.Next() % 2 ? a[k] : source.Draw(KindOfCase(i));
    const int at = static_cast<int>(source.Next() % 3);
    // The difference is taken with the reference's rounded subtraction, so the tolerance is a
    // float that the comparison can meet exactly.
    const float difference = std::fabs(Sub(a[at], b[at]));
    // The list holds zero, the difference itself, the next float below it, an unrelated value and
    // a negative one. For components 1 and 1.5 the second and third are 0.5 and 0.5 − 2^-25. A
    // difference of 0 stays 0 in the third, as nextafter has no step to take.
    const float tolerances[] = {0.0f, difference, std::nextafter(difference, 0.0f),
                                source.Draw(FloatSource::kMixed), -1.0f};
    const Vec3 u = {a[0], a[1], a[2]}, v = {b[0], b[1], b[2]};
    // The pairs share the first two components, so where at is 2 the tolerance comes from a
    // component that they leave out.
    const Vec2 p = {a[0], a[1]}, q = {b[0], b[1]};
    for (const float tolerance : tolerances) {
      ASSERT_EQ(vec3_approx_eq(&u, &v, tolerance), ReferenceApproxEq(a, b, 3, tolerance))
          << "case " << i << ", tolerance " << Describe(tolerance);
      ASSERT_EQ(vec2_approx_eq(&p, &q, tolerance), ReferenceApproxEq(a, b, 2, tolerance))
          << "case " << i << ", tolerance " << Describe(tolerance);
    }
  }
}

// The component-wise operations and the distances, over every kind: NaNs,
// signed zeros and infinities on either side of min, max and clamp, and
// huge and tiny differences for the distances.
TEST(Reference, ComponentWiseAndDistances) {
  FloatSource source(13);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    // The clamp needs a third vector, taken from the first column of a3, and r below likewise from
    // a2. They are of the same kind as the rest of the case.
    const Vec3 &u = o.u, &v = o.v, w = {o.a3.m[0], o.a3.m[1], o.a3.m[2]};
    const Vec2 &p = o.p, &q = o.q, r = {o.a2.m[0], o.a2.m[1]};
    ASSERT_TRUE(SameVector(vec3_mul(&u, &v), ReferenceVec3Mul(u, v))) << "vec3_mul " << i;
    ASSERT_TRUE(SameVector(vec3_min(&u, &v), ReferenceVec3Min(u, v))) << "vec3_min " << i;
    ASSERT_TRUE(SameVector(vec3_max(&u, &v), ReferenceVec3Max(u, v))) << "vec3_max " << i;
    ASSERT_TRUE(SameVector(vec3_min(&v, &u), ReferenceVec3Min(u, v))) << "vec3_min swapped " << i;
    ASSERT_TRUE(SameVector(vec3_max(&v, &u), ReferenceVec3Max(u, v))) << "vec3_max swapped " << i;
    ASSERT_TRUE(SameVector(vec3_abs(&u), ReferenceVec3Abs(u))) << "vec3_abs " << i;
    // The limits u and v are unordered draws, so a lower limit above its upper one occurs
    // component by component, and both sides have to resolve it alike.
    ASSERT_TRUE(SameVector(vec3_clamp(&w, &u, &v), ReferenceVec3Clamp(w, u, v)))
        << "vec3_clamp " << i;
    // The squared length is held to the plain dot product with no scaling, so it may overflow
    // where the length itself does not: a component of 1e20 squares to 1e40, beyond the largest
    // float.
    EXPECT_SAME_FLOAT(vec3_length_squared(&u), ReferenceVec3Dot(u, u), "vec3_length_squared " << i);
    EXPECT_SAME_FLOAT(vec3_distance(&u, &v), ReferenceVec3Distance(u, v), "vec3_distance " << i);
    EXPECT_SAME_FLOAT(vec3_distance_squared(&u, &v), ReferenceVec3DistanceSquared(u, v),
                      "vec3_distance_squared " << i);

    ASSERT_TRUE(SameVector(vec2_mul(&p, &q), ReferenceVec2Mul(p, q))) << "vec2_mul " << i;
    ASSERT_TRUE(SameVector(vec2_min(&p, &q), ReferenceVec2Min(p, q))) << "vec2_min " << i;
    ASSERT_TRUE(SameVector(vec2_max(&p, &q), ReferenceVec2Max(p, q))) << "vec2_max " << i;
    ASSERT_TRUE(SameVector(vec2_min(&q, &p), ReferenceVec2Min(p, q))) << "vec2_min swapped " << i;
    ASSERT_TRUE(SameVector(vec2_max(&q, &p), ReferenceVec2Max(p, q))) << "vec2_max swapped " << i;
    ASSERT_TRUE(SameVector(vec2_abs(&p), ReferenceVec2Abs(p))) << "vec2_abs " << i;
    ASSERT_TRUE(SameVector(vec2_clamp(&r, &p, &q), ReferenceVec2Clamp(r, p, q)))
        << "vec2_clamp " << i;
    EXPECT_SAME_FLOAT(vec2_length_squared(&p), ReferenceVec2Dot(p, p), "vec2_length_squared " << i);
    EXPECT_SAME_FLOAT(vec2_distance(&p, &q), ReferenceVec2Distance(p, q), "vec2_distance " << i);
    EXPECT_SAME_FLOAT(vec2_distance_squared(&p, &q), ReferenceVec2DistanceSquared(p, q),
                      "vec2_distance_squared " << i);
  }
}

TEST(Reference, MatricesFromVectorsAndBack) {
  FloatSource source(14);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    // The third column is cut from b3, because a3 is the matrix whose columns and rows are read
    // back below.
    const Vec3 &u = o.u, &v = o.v, w = {o.b3.m[0], o.b3.m[1], o.b3.m[2]};
    const Vec2 &p = o.p, &q = o.q;
    ASSERT_TRUE(SameMatrix(mat3_from_columns(&u, &v, &w), ReferenceMat3FromColumns(u, v, w)))
        << "mat3_from_columns " << i;
    ASSERT_TRUE(SameMatrix(mat3_diagonal(&u), ReferenceMat3Diagonal(u))) << "mat3_diagonal " << i;
    ASSERT_TRUE(SameMatrix(mat3_outer(&u, &v), ReferenceMat3Outer(u, v))) << "mat3_outer " << i;
    ASSERT_TRUE(SameMatrix(mat3_skew(&u), ReferenceMat3Skew(u))) << "mat3_skew " << i;
    // The index covers exactly the valid columns and rows, 0 to 2, and 0 to 1 for the smaller size
    // further down.
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(SameVector(mat3_column(&o.a3, k), ReferenceMat3Column(o.a3, k)))
          << "mat3_column " << i << ", " << k;
      ASSERT_TRUE(SameVector(mat3_row(&o.a3, k), ReferenceMat3Row(o.a3, k)))
          << "mat3_row " << i << ", " << k;
    }
    ASSERT_TRUE(SameMatrix(mat2_from_columns(&p, &q), ReferenceMat2FromColumns(p, q)))
        << "mat2_from_columns " << i;
    ASSERT_TRUE(SameMatrix(mat2_diagonal(&p), ReferenceMat2Diagonal(p))) << "mat2_diagonal " << i;
    ASSERT_TRUE(SameMatrix(mat2_outer(&p, &q), ReferenceMat2Outer(p, q))) << "mat2_outer " << i;
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(SameVector(mat2_column(&o.a2, k), ReferenceMat2Column(o.a2, k)))
          << "mat2_column " << i << ", " << k;
      ASSERT_TRUE(SameVector(mat2_row(&o.a2, k), ReferenceMat2Row(o.a2, k)))
          << "mat2_row " << i << ", " << k;
    }
  }
}

// General matrices of every kind, and nearly singular ones (as for the
// inverses), where each determinant's rounding shows.
TEST(Reference, Solve) {
  FloatSource source(15);
  for (int i = 0; i < kCases; ++i) {
    Operands o = Draw(source, KindOfCase(i));
    ASSERT_TRUE(SameVector(mat3_solve(&o.a3, &o.u), ReferenceMat3Solve(o.a3, o.u)))
        << "mat3_solve " << i;
    ASSERT_TRUE(SameVector(mat2_solve(&o.a2, &o.p), ReferenceMat2Solve(o.a2, o.p)))
        << "mat2_solve " << i;
    // The second system pairs a nearly singular matrix from the unit range with a right side that
    // keeps the case's kind, so extreme values in the vector also meet an ordinary matrix.
    Mat3 near;
    source.Fill(near.m, FloatSource::kUnitRange);
    // The third column is the first plus half the second, and one element then moves by a float
    // step, so the determinant is left to rounding and that nudge.
    for (int k = 0; k < 3; ++k) near.m[6 + k] = Add(near.m[k], Mul(near.m[3 + k], 0.5f));
    near.m[6 + i % 3] = std::nextafter(near.m[6 + i % 3], 2.0f);
    ASSERT_TRUE(SameVector(mat3_solve(&near, &o.v), ReferenceMat3Solve(near, o.v)))
        << "mat3_solve, nearly singular " << i;
  }
}

// Matrices of every kind (most degenerate or not finite), and drifted
// rotations: a rotation from an axis and angle with every element moved by
// a few ulps.
TEST(Reference, Orthonormalize) {
  FloatSource source(16);
  for (int i = 0; i < kCases; ++i) {
    Operands o = Draw(source, KindOfCase(i));
    ASSERT_TRUE(SameMatrix(mat3_orthonormalize(&o.a3), ReferenceMat3Orthonormalize(o.a3)))
        << "case " << i;
    // The rotation comes from the same source, after the operands of the case, so the order of
    // these two draws is part of what the seed determines.
    Mat3 drifted = linalg_test::DriftedRotation(source);
    ASSERT_TRUE(SameMatrix(mat3_orthonormalize(&drifted), ReferenceMat3Orthonormalize(drifted)))
        << "drifted " << i;
  }
}

// As for ApproxEq: b is a with a few elements replaced, and the tolerances
// are often exactly at the boundary of one pair.
TEST(Reference, ApproxEqRel) {
  FloatSource source(17);
  for (int i = 0; i < kCases; ++i) {
    Mat3 a, b;
    source.Fill(a.m, KindOfCase(i));
    const int at = WithAFewReplaced(source, KindOfCase(i), a.m, b.m, 9);
    // The list is a vector and not a fixed array because one more pair is appended to those built
    // around the chosen elements.
    std::vector<RelativeTolerance> tolerances = RelativeTolerances(a.m[at], b.m[at], source);
    // This pair is the same in every case. A relative 1e-6 is about eight float steps at 1, and
    // 1e-6 times a magnitude falls below the absolute 1e-30 only for magnitudes under 1e-24.
    tolerances.push_back({1e-6f, 1e-30f});
    for (const RelativeTolerance &t : tolerances) {
      const float rel = t.rel, abs = t.abs;
      ASSERT_EQ(mat3_approx_eq_rel(&a, &b, rel, abs), ReferenceApproxEqRel(a.m, b.m, 9, rel, abs))
          << "case " << i << ", tolerances " << Describe(rel) << ", " << Describe(abs);
      // As in ApproxEq, these are the first four stored elements, so they hold the pair behind the
      // tolerances only where at is 0 to 3.
      const Mat2 a2 = {{a.m[0], a.m[1], a.m[2], a.m[3]}};
      const Mat2 b2 = {{b.m[0], b.m[1], b.m[2], b.m[3]}};
      ASSERT_EQ(mat2_approx_eq_rel(&a2, &b2, rel, abs),
                ReferenceApproxEqRel(a2.m, b2.m, 4, rel, abs))
          << "case " << i;
      // Integer division finds the start of the column that holds the chosen element: for at = 7,
      // 7 / 3 * 3 is 6 and the vector is m[6] to m[8]. The pair that set the tolerances is
      // therefore always one of the three compared.
      const Vec3 u = {a.m[at / 3 * 3], a.m[at / 3 * 3 + 1], a.m[at / 3 * 3 + 2]};
      const Vec3 v = {b.m[at / 3 * 3], b.m[at / 3 * 3 + 1], b.m[at / 3 * 3 + 2]};
      // The reference takes plain arrays and a count, so the vectors are copied out once, and the
      // two-component check below reuses the arrays with a count of 2.
      const float ua[3] = {u.x, u.y, u.z}, va[3] = {v.x, v.y, v.z};
      ASSERT_EQ(vec3_approx_eq_rel(&u, &v, rel, abs), ReferenceApproxEqRel(ua, va, 3, rel, abs))
          << "case " << i;
      const Vec2 p = {u.x, u.y}, q = {v.x, v.y};
      ASSERT_EQ(vec2_approx_eq_rel(&p, &q, rel, abs), ReferenceApproxEqRel(ua, va, 2, rel, abs))
          << "case " << i;
    }
  }
}

}  // namespace
