// The four-dimensional family: tables of exact facts, the edge behaviour the
// header documents, and the properties of the transforms (an inverse undoes
// its matrix, the determinant is within its error bound, a view and a
// projection put the camera's points where the conventions say).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "linalg/linalg.h"
#include "support/float_source.h"
#include "support/mat4_test_support.h"
#include "support/test_support.h"

namespace {

using namespace linalg_test;

// Storage {1, 2, ..., 16}: its first row reads 1, 5, 9, 13.
const Mat4 kCounting = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
const Mat4 kCountingDown = {{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}};

Mat4 Diagonal(float a, float b, float c, float d) {
  Mat4 m = {{a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, d}};
  return m;
}

TEST(Mat4, ProductsOfSmallIntegersAreExact) {
  const Mat4 expected = {
      {386, 444, 502, 560, 274, 316, 358, 400, 162, 188, 214, 240, 50, 60, 70, 80}};
  const Mat4 product = mat4_mul(&kCounting, &kCountingDown);
  EXPECT_TRUE(SameMatrix(product, expected));
  const Mat4 identity = mat4_identity();
  EXPECT_TRUE(SameMatrix(mat4_mul(&identity, &kCounting), kCounting));
  EXPECT_TRUE(SameMatrix(mat4_mul(&kCounting, &identity), kCounting));
  const Vec4 v = {1, -2, 3, -4};
  EXPECT_TRUE(SameVector(mat4_mul_vec4(&kCounting, &v), {-34, -36, -38, -40}));
}

// The running sum from +0.0: four -0.0 products give +0.0, where a plain
// sum of the products would give -0.0.
TEST(Mat4, SumsOfNegativeZeroProductsArePositiveZero) {
  Mat4 minus_zeros, ones;
  for (int i = 0; i < 16; ++i) {
    minus_zeros.m[i] = -0.0f;
    ones.m[i] = 1.0f;
  }
  const Mat4 product = mat4_mul(&minus_zeros, &ones);
  const Vec4 v = {1, 1, 1, 1};
  const Vec4 w = {-0.0f, -0.0f, -0.0f, -0.0f};
  for (const float e : product.m) EXPECT_EQ(Bits(e), 0u);
  EXPECT_TRUE(SameVector(mat4_mul_vec4(&minus_zeros, &v), {0, 0, 0, 0}));
  EXPECT_EQ(Bits(vec4_dot(&w, &v)), 0u);
}

TEST(Mat4, ElementwiseTransposeAndTrace) {
  const Mat4 sum = mat4_add(&kCounting, &kCountingDown);
  const Mat4 difference = mat4_sub(&kCounting, &kCounting);
  const Mat4 halves = mat4_scale(&kCounting, 0.5f);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(sum.m[i], 17);
    EXPECT_EQ(Bits(difference.m[i]), 0u);
    EXPECT_EQ(halves.m[i], static_cast<float>(i + 1) / 2);
  }
  const Mat4 transposed = mat4_transpose(&kCounting);
  const Mat4 expected = {{1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}};
  EXPECT_TRUE(SameMatrix(transposed, expected));
  EXPECT_TRUE(SameMatrix(mat4_transpose(&transposed), kCounting));
  EXPECT_EQ(mat4_trace(&kCounting), 1 + 6 + 11 + 16);
  // Transposition moves bits: -0.0 and NaN stay what they were.
  Mat4 odd = kCounting;
  odd.m[1] = -0.0f;
  odd.m[7] = kNaN;
  const Mat4 moved = mat4_transpose(&odd);
  EXPECT_EQ(Bits(moved.m[4]), 0x80000000u);
  EXPECT_TRUE(std::isnan(moved.m[13]));
}

struct DetCase {
  const char *name;
  Mat4 m;
  float det;
};

TEST(Mat4, DeterminantsOfKnownMatrices) {
  const DetCase cases[] = {
      {"identity", mat4_identity(), 1},
      {"diagonal", Diagonal(2, 3, 4, 5), 120},
      {"singular counting", kCounting, 0},
      // A four-cycle of the axes: an odd permutation.
      {"cyclic permutation", {{0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0}}, -1},
      {"swap of two columns", {{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}, -1},
      {"upper triangular", {{2, 0, 0, 0, 7, 3, 0, 0, -5, 8, 0.5f, 0, 9, -4, 6, -1}}, -3},
      {"translation", {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, -8, 9, 1}}, 1},
  };
  for (const DetCase &c : cases) EXPECT_EQ(mat4_det(&c.m), c.det) << c.name;
  // A singular matrix's exact determinant stays exactly zero in float.
  EXPECT_EQ(Bits(mat4_det(&kCounting)), 0u);
}

struct InverseCase {
  const char *name;
  Mat4 m, inverse;
};

// Inverses whose every step is exact, to the bit: zeros of the adjugate are
// +0.0 (a running sum from +0.0 of zero products), divided by d.
TEST(Mat4, InversesWithExactSteps) {
  const InverseCase cases[] = {
      {"diagonal", Diagonal(2, 4, 8, 0.5f), Diagonal(0.5f, 0.25f, 0.125f, 2)},
      {"translation",
       {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
       {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1}}},
      {"scale then translation",
       {{2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0.5f, 0, 6, -8, 1, 1}},
       {{0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 2, 0, -3, 2, -2, 1}}},
      // The adjugate is minus the swap, with +0.0 for its zeros, and d = −1:
      // the inverse is the swap itself, its zeros −0.0.
      {"swap of two columns",
       {{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
       {{-0.0f, 1, -0.0f, -0.0f, 1, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, 1, -0.0f, -0.0f, -0.0f,
         -0.0f, 1}}},
  };
  for (const InverseCase &c : cases) {
    EXPECT_TRUE(SameMatrix(mat4_inverse(&c.m), c.inverse)) << c.name;
  }
}

TEST(Mat4, SingularInversesGiveInfinitiesAndNaNs) {
  const Mat4 inverse = mat4_inverse(&kCounting);
  for (const float e : inverse.m) EXPECT_FALSE(std::isfinite(e));
}

// A double-precision Gauss-Jordan inverse with partial pivoting, the
// independent meaning of the adjugate formulas.
Mat4 DoubleInverse(const Mat4 &m, double *largest) {
  double a[4][8];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m.m[4 * c + r];
      a[r][4 + c] = r == c ? 1 : 0;
    }
  }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r) {
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    }
    for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    const double p = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  Mat4 inverse;
  *largest = 0;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      inverse.m[4 * c + r] = static_cast<float>(a[r][4 + c]);
      *largest = std::fmax(*largest, std::fabs(a[r][4 + c]));
    }
  }
  return inverse;
}

// Well-conditioned matrices: unit-range elements with 4 added to the
// diagonal (each diagonal element larger than the rest of its row put
// together). The inverse agrees with the double one, elementwise within a
// few ulps of its largest element, and undoes its matrix within a few ulps
// of 1, on either side.
TEST(Mat4Property, InverseUndoesItsMatrix) {
  FloatSource source(51);
  const Mat4 identity = mat4_identity();
  const float ulp1 = std::ldexp(1.0f, -23);
  for (int i = 0; i < 2000; ++i) {
    Mat4 m;
    source.Fill(m.m, FloatSource::kUnitRange);
    for (int k = 0; k < 4; ++k) m.m[5 * k] += 4;
    const Mat4 inverse = mat4_inverse(&m);
    double largest;
    const Mat4 expected = DoubleInverse(m, &largest);
    EXPECT_TRUE(mat4_approx_eq(&inverse, &expected, static_cast<float>(8 * largest) * ulp1))
        << "case " << i;
    const Mat4 left = mat4_mul(&inverse, &m), right = mat4_mul(&m, &inverse);
    EXPECT_TRUE(mat4_approx_eq(&left, &identity, 8 * ulp1)) << "case " << i;
    EXPECT_TRUE(mat4_approx_eq(&right, &identity, 8 * ulp1)) << "case " << i;
  }
}

// |det − exact| <= γ·Σ|terms|: each of the 24 products of the exact
// determinant's expansion meets at most 10 roundings (two in each minor, one
// for their product, at most five in the sum, whose first step 0 + t is
// exact), so γ = 10u/(1 − 10u) with
// u = 2^-24 over the sum of the absolute products, the permanent of |m|.
TEST(Mat4Property, DeterminantIsWithinItsErrorBound) {
  FloatSource source(52);
  for (int i = 0; i < 6000; ++i) {
    Mat4 m;
    source.Fill(m.m, i % 2 ? FloatSource::kUnitRange : FloatSource::kSmallInteger);
    auto at = [&m](int r, int c) { return static_cast<double>(m.m[4 * c + r]); };
    // Laplace along rows 0 and 1 in double: exact for these elements but for
    // one rounding of each of a few sums, far below the bound.
    double exact = 0, permanent = 0;
    const int pairs[6][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2},
                             {1, 2, 0, 3}, {1, 3, 0, 2}, {2, 3, 0, 1}};
    const double signs[6] = {1, -1, 1, 1, -1, 1};
    for (int k = 0; k < 6; ++k) {
      const int i0 = pairs[k][0], j0 = pairs[k][1], i1 = pairs[k][2], j1 = pairs[k][3];
      const double s = at(0, i0) * at(1, j0) - at(1, i0) * at(0, j0);
      const double c = at(2, i1) * at(3, j1) - at(3, i1) * at(2, j1);
      exact += signs[k] * s * c;
      permanent += (std::fabs(at(0, i0) * at(1, j0)) + std::fabs(at(1, i0) * at(0, j0))) *
                   (std::fabs(at(2, i1) * at(3, j1)) + std::fabs(at(3, i1) * at(2, j1)));
    }
    const double u = std::ldexp(1.0, -24), gamma = 10 * u / (1 - 10 * u);
    EXPECT_LE(std::fabs(mat4_det(&m) - exact), gamma * permanent + 1e-15 * permanent)
        << "case " << i;
  }
}

TEST(Vec4, FactsOfSmallIntegers) {
  const Vec4 a = {1, 2, 2, 4}, b = {4, -5, 0.5f, -1};
  EXPECT_TRUE(SameVector(vec4_add(&a, &b), {5, -3, 2.5f, 3}));
  EXPECT_TRUE(SameVector(vec4_sub(&a, &b), {-3, 7, 1.5f, 5}));
  EXPECT_TRUE(SameVector(vec4_scale(&a, -2), {-2, -4, -4, -8}));
  EXPECT_TRUE(SameVector(vec4_neg(&a), {-1, -2, -2, -4}));
  EXPECT_TRUE(SameVector(vec4_lerp(&a, &b, 0.5f), {2.5f, -1.5f, 1.25f, 1.5f}));
  EXPECT_TRUE(SameVector(vec4_lerp(&a, &b, 0), a));
  EXPECT_EQ(vec4_dot(&a, &b), 4 - 10 + 1 - 4);
  EXPECT_EQ(vec4_length(&a), 5);
  EXPECT_TRUE(SameVector(vec4_normalize(&a), {0.2f, 0.4f, 0.4f, 0.8f}));
}

// The scaled rule: no overflow or underflow on the way, and the zero, NaN
// and infinite cases as for vec3.
TEST(Vec4, LengthsAndDirectionsAtTheEdges) {
  const float three_fifths = 0.6f, four_fifths = 0.8f;
  const Vec4 huge = {0x3p100f, 0, 0x4p100f, 0}, tiny = {0, -0x3p-140f, 0, 0x4p-140f};
  EXPECT_EQ(vec4_length(&huge), 0x5p100f);
  EXPECT_EQ(vec4_length(&tiny), 0x5p-140f);
  EXPECT_TRUE(SameVector(vec4_normalize(&huge), {three_fifths, 0, four_fifths, 0}));
  EXPECT_TRUE(SameVector(vec4_normalize(&tiny), {0, -three_fifths, 0, four_fifths}));
  const Vec4 zero = {-0.0f, 0, -0.0f, 0};
  EXPECT_EQ(Bits(vec4_length(&zero)), 0u);
  EXPECT_TRUE(SameVector(vec4_normalize(&zero), {0, 0, 0, 0}));
  const Vec4 infinite = {1, -kInf, 2, 3}, nan = {1, 2, 3, kNaN};
  EXPECT_EQ(vec4_length(&infinite), kInf);
  EXPECT_TRUE(std::isnan(vec4_length(&nan)));
  for (const Vec4 &v : {infinite, nan}) {
    EXPECT_TRUE(SameVector(vec4_normalize(&v), {kNaN, kNaN, kNaN, kNaN}));
  }
}

TEST(Vec4, ApproxEqFollowsTheMatrixRule) {
  const Vec4 a = {1, 2, kInf, 4}, b = {1, 2.5f, kInf, 4}, c = {1, 2, -kInf, 4};
  const Vec4 n = {1, 2, 3, kNaN};
  EXPECT_TRUE(vec4_approx_eq(&a, &b, 0.5f));
  EXPECT_FALSE(vec4_approx_eq(&a, &b, 0.25f));
  EXPECT_FALSE(vec4_approx_eq(&a, &c, 1e30f));
  EXPECT_FALSE(vec4_approx_eq(&n, &n, 1e30f));
  EXPECT_FALSE(vec4_approx_eq(&a, &a, -1));
  EXPECT_FALSE(vec4_approx_eq(&a, &a, kNaN));
  Mat4 m = kCounting, p = kCounting;
  p.m[15] = 16.5f;
  EXPECT_TRUE(mat4_approx_eq(&m, &p, 0.5f));
  EXPECT_FALSE(mat4_approx_eq(&m, &p, 0.25f));
  m.m[3] = kNaN;
  EXPECT_FALSE(mat4_approx_eq(&m, &m, kInf));
}

TEST(Mat4, PrintWritesFourRows) {
  const std::string text = CaptureStdout([] { mat4_print(&kCounting); });
  EXPECT_EQ(text,
            "|    1.000    5.000    9.000   13.000 |\n"
            "|    2.000    6.000   10.000   14.000 |\n"
            "|    3.000    7.000   11.000   15.000 |\n"
            "|    4.000    8.000   12.000   16.000 |\n");
}

TEST(Mat4Transform, BuildersPutTheirOperandsInPlace) {
  const Vec3 t = {7, -8, 9}, s = {2, -0.0f, 0.5f};
  const Mat4 translation = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, -8, 9, 1}};
  EXPECT_TRUE(SameMatrix(mat4_translation(&t), translation));
  EXPECT_TRUE(SameMatrix(mat4_scaling(&s), Diagonal(2, -0.0f, 0.5f, 1)));
  const Mat3 m = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  const Mat4 expected = {{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1}};
  EXPECT_TRUE(SameMatrix(mat4_from_mat3(&m), expected));
}

TEST(Mat4Transform, PointsDirectionsAndProjections) {
  const Mat4 m = {{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1}};
  const Vec3 p = {1, 2, 3};
  EXPECT_TRUE(SameVector(mat4_transform_point(&m, &p), {12, 26, 42}));
  EXPECT_TRUE(SameVector(mat4_transform_dir(&m, &p), {2, 6, 12}));
  // A direction ignores the translation only where it is finite.
  Mat4 far = m;
  far.m[12] = kInf;
  EXPECT_TRUE(std::isnan(mat4_transform_dir(&far, &p).x));
  EXPECT_EQ(mat4_transform_point(&far, &p).x, kInf);
  // w = −z, as a perspective projection has it: (2, 4, −2) has w = 2.
  const Mat4 perspective = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0}};
  const Vec3 q = {2, 4, -2}, in_plane = {1, 1, 0};
  EXPECT_TRUE(SameVector(mat4_project_point(&perspective, &q), {1, 2, -1}));
  const Vec3 at_infinity = mat4_project_point(&perspective, &in_plane);
  // w = ((0 + 0·1) + 0·1) + (−1)·0 + 0·1 is +0.0, the running sum's zero.
  EXPECT_EQ(at_infinity.x, kInf);
  EXPECT_TRUE(std::isnan(at_infinity.z));
}

// Draws a float in [lo, hi) from the source.
float Uniform(FloatSource &source, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(source.Next() >> 8) * 0x1p-24f;
}

// The camera at eye sees eye at its origin, to the bit (row r of the view
// times (eye, 1) is vec3_dot(row, eye) plus its own negation), and target on
// its −z axis at their distance, within a few ulps of it.
// The affine inverse agrees with the general one and undoes its transform;
// the rigid one undoes a rotation and translation (mat4_trs with a unit
// scale), exactly where the rotation is a quarter turn about an axis.
TEST(Mat4Property, AffineAndRigidInversesUndoTheirTransforms) {
  FloatSource source(57);
  const Mat4 identity = mat4_identity();
  const float ulp1 = std::ldexp(1.0f, -23);
  const Vec3 unit_scale = {1, 1, 1};
  for (int i = 0; i < 2000; ++i) {
    Mat4 m;
    source.Fill(m.m, FloatSource::kUnitRange);
    for (int k = 0; k < 3; ++k) m.m[5 * k] += 4;
    m.m[3] = m.m[7] = m.m[11] = 0;
    m.m[15] = 1;
    const Mat4 affine = mat4_inverse_affine(&m), general = mat4_inverse(&m);
    EXPECT_TRUE(mat4_approx_eq(&affine, &general, 8 * ulp1)) << "case " << i;
    const Mat4 undone = mat4_mul(&affine, &m);
    EXPECT_TRUE(mat4_approx_eq(&undone, &identity, 8 * ulp1)) << "case " << i;

    const Vec3 axis = {Uniform(source, -1, 1), Uniform(source, -1, 1), Uniform(source, -1, 1)};
    const Vec3 t = {Uniform(source, -10, 10), Uniform(source, -10, 10), Uniform(source, -10, 10)};
    const Quat q = quat_from_axis_angle(&axis, Uniform(source, -3, 3));
    const Mat4 rigid = mat4_trs(&t, &q, &unit_scale);
    const Mat4 inverse = mat4_inverse_rigid(&rigid);
    const Mat4 back = mat4_mul(&inverse, &rigid);
    EXPECT_TRUE(mat4_approx_eq(&back, &identity, 64 * ulp1)) << "case " << i;
  }
  // A quarter turn about z and a translation by (1, 2, 3): every step exact.
  const Mat4 turn = {{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}};
  const Mat4 expected = {{0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -2, 1, -3, 1}};
  const Mat4 rigid = mat4_inverse_rigid(&turn), affine = mat4_inverse_affine(&turn);
  EXPECT_TRUE(SameElements(rigid.m, expected.m));
  EXPECT_TRUE(mat4_approx_eq(&affine, &expected, 0));
}

// The left-handed camera looks down +z: its view puts the target on +z, and
// its projections send the near and far planes, at +n and +f, to the depth
// range's ends (exactly where every step is), the x of a point to the same
// place as the right-handed ones do for its mirror image.
TEST(Mat4Property, LeftHandedCamerasLookDownPlusZ) {
  const Vec3 eye = {1, 2, 3}, target = {1, 2, 7}, up = {0, 1, 0};
  const Mat4 view = mat4_look_at_lh(&eye, &target, &up);
  const Mat4 expected = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1}};
  EXPECT_TRUE(mat4_approx_eq(&view, &expected, 0));
  const Vec3 seen = mat4_transform_point(&view, &target);
  EXPECT_TRUE(SameVector(seen, {0, 0, 4}));

  const float fovy = 1.5f, aspect = 2, n = 1, f = 3;
  struct Case {
    Mat4 projection;
    float near_depth, far_depth;
  } const cases[] = {{mat4_perspective_lh(fovy, aspect, n, f), -1, 1},
                     {mat4_perspective_lh_zo(fovy, aspect, n, f), 0, 1},
                     {mat4_ortho_lh(-2, 2, -1, 1, n, f), -1, 1},
                     {mat4_ortho_lh_zo(-2, 2, -1, 1, n, f), 0, 1}};
  for (const Case &c : cases) {
    const Vec3 near_point = {0, 0, n}, far_point = {0, 0, f};
    EXPECT_EQ(mat4_project_point(&c.projection, &near_point).z, c.near_depth);
    EXPECT_EQ(mat4_project_point(&c.projection, &far_point).z, c.far_depth);
  }
  const Mat4 rh = mat4_perspective(fovy, aspect, n, f),
             lh = mat4_perspective_lh(fovy, aspect, n, f);
  const Vec3 p = {0.5f, -0.25f, 2}, mirrored = {0.5f, -0.25f, -2};
  const Vec3 in_lh = mat4_project_point(&lh, &p), in_rh = mat4_project_point(&rh, &mirrored);
  EXPECT_TRUE(SameVector(in_lh, in_rh));
}

TEST(Mat4Property, LookAtPutsEyeAtTheOriginAndTargetOnMinusZ) {
  FloatSource source(53);
  for (int i = 0; i < 2000; ++i) {
    const Vec3 eye = {Uniform(source, -50, 50), Uniform(source, -50, 50), Uniform(source, -50, 50)};
    const Vec3 target = {Uniform(source, -50, 50), Uniform(source, -50, 50),
                         Uniform(source, -50, 50)};
    const Vec3 up = i % 2 ? Vec3{0, 1, 0} : Vec3{Uniform(source, -1, 1), 1, Uniform(source, -1, 1)};
    const Mat4 view = mat4_look_at(&eye, &target, &up);
    const Vec3 origin = mat4_transform_point(&view, &eye);
    EXPECT_TRUE(origin.x == 0 && origin.y == 0 && origin.z == 0) << "case " << i;
    const Vec3 seen = mat4_transform_point(&view, &target);
    const Vec3 offset = vec3_sub(&target, &eye);
    const float distance = vec3_length(&offset), tolerance = distance * 0x1p-20f;
    EXPECT_NEAR(seen.x, 0, tolerance) << "case " << i;
    EXPECT_NEAR(seen.y, 0, tolerance) << "case " << i;
    EXPECT_NEAR(seen.z, -distance, tolerance) << "case " << i;
    // The camera's up is in the plane of up and the view direction, above it.
    const Vec3 up_seen = mat4_transform_dir(&view, &up);
    EXPECT_NEAR(up_seen.x, 0, 0x1p-20f) << "case " << i;
    EXPECT_GT(up_seen.y, 0) << "case " << i;
  }
  // Looking down −z from +5 on the z axis is the translation by −5.
  const Vec3 eye = {0, 0, 5}, origin = {0, 0, 0}, up = {0, 1, 0};
  const Mat4 view = mat4_look_at(&eye, &origin, &up);
  const Mat4 expected = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1}};
  EXPECT_TRUE(mat4_approx_eq(&view, &expected, 0));
}

// The box's faces go to the clip cube's: left, bottom, near to −1 (0 for
// the zero-to-one depth), right, top, far to +1, for any point on the face;
// exactly where every step is exact, within a few ulps of 1 elsewhere.
TEST(Mat4Property, OrthoSendsTheBoxOntoTheClipCube) {
  struct Exact {
    float l, r, b, t, n, f;
  };
  const Exact exact[] = {{-2, 2, -1, 1, 1, 3}, {0, 4, 0, 2, 0.5f, 8.5f}, {-8, 0, 1, 3, 2, 6}};
  for (const Exact &e : exact) {
    const Mat4 gl = mat4_ortho(e.l, e.r, e.b, e.t, e.n, e.f);
    const Mat4 zo = mat4_ortho_zo(e.l, e.r, e.b, e.t, e.n, e.f);
    const Vec3 near_corner = {e.l, e.b, -e.n}, far_corner = {e.r, e.t, -e.f};
    EXPECT_TRUE(SameVector(mat4_project_point(&gl, &near_corner), {-1, -1, -1}));
    EXPECT_TRUE(SameVector(mat4_project_point(&gl, &far_corner), {1, 1, 1}));
    EXPECT_TRUE(SameVector(mat4_transform_point(&zo, &near_corner), {-1, -1, 0}));
    EXPECT_TRUE(SameVector(mat4_transform_point(&zo, &far_corner), {1, 1, 1}));
  }
  FloatSource source(54);
  const float tolerance = 0x1p-20f;
  for (int i = 0; i < 2000; ++i) {
    const float l = Uniform(source, -10, -1), r = Uniform(source, 1, 10);
    const float b = Uniform(source, -10, 0), t = Uniform(source, 0.5f, 10);
    const float n = Uniform(source, 0.1f, 1), f = Uniform(source, 10, 100);
    const Mat4 gl = mat4_ortho(l, r, b, t, n, f), zo = mat4_ortho_zo(l, r, b, t, n, f);
    const float y = Uniform(source, b, t), z = -Uniform(source, n, f);
    const Vec3 left = {l, y, z}, right = {r, y, z}, near = {Uniform(source, l, r), y, -n};
    const Vec3 far = {Uniform(source, l, r), y, -f}, bottom = {l, b, z}, top = {r, t, z};
    EXPECT_NEAR(mat4_transform_point(&gl, &left).x, -1, tolerance) << i;
    EXPECT_NEAR(mat4_transform_point(&gl, &right).x, 1, tolerance) << i;
    EXPECT_NEAR(mat4_transform_point(&gl, &bottom).y, -1, tolerance) << i;
    EXPECT_NEAR(mat4_transform_point(&gl, &top).y, 1, tolerance) << i;
    EXPECT_NEAR(mat4_transform_point(&gl, &near).z, -1, tolerance) << i;
    EXPECT_NEAR(mat4_transform_point(&gl, &far).z, 1, tolerance) << i;
    EXPECT_NEAR(mat4_transform_point(&zo, &near).z, 0, tolerance) << i;
    EXPECT_NEAR(mat4_transform_point(&zo, &far).z, 1, tolerance) << i;
    EXPECT_NEAR(mat4_transform_point(&zo, &left).x, -1, tolerance) << i;
  }
}

// n = 1 and f = 3 make every depth step exact (m22 = −2, m23 = −3 in
// OpenGL's range; −1.5 and −1.5 in zero-to-one): the near and far planes go
// to the ends of the depth range exactly, whatever fovy and aspect.
TEST(Mat4Transform, PerspectiveDepthsWithExactSteps) {
  const Mat4 gl = mat4_perspective(1.0f, 2.0f, 1, 3), zo = mat4_perspective_zo(1.0f, 2.0f, 1, 3);
  const Mat4 reverse = mat4_perspective_reverse_z(1.0f, 2.0f, 1);
  EXPECT_EQ(gl.m[10], -2);
  EXPECT_EQ(gl.m[14], -3);
  EXPECT_EQ(zo.m[10], -1.5f);
  EXPECT_EQ(zo.m[14], -1.5f);
  EXPECT_EQ(reverse.m[14], 1);
  // Every element the formulas leave at zero is +0, m32 is −1, and the
  // x and y scales are the same bits in all three.
  for (int i = 0; i < 16; ++i) {
    if (i == 0 || i == 5 || i == 10 || i == 14) continue;
    const std::uint32_t expected = i == 11 ? Bits(-1.0f) : 0u;
    EXPECT_EQ(Bits(gl.m[i]), expected) << i;
    EXPECT_EQ(Bits(zo.m[i]), expected) << i;
  }
  EXPECT_EQ(Bits(reverse.m[10]), 0u);
  const float t = linalg_tanf(0.5f);
  for (const Mat4 *m : {&gl, &zo, &reverse}) {
    EXPECT_EQ(m->m[5], linalg_divf(1, t));
    EXPECT_EQ(m->m[0], linalg_divf(1, linalg_mulf(2, t)));
  }
  const Vec3 near = {0.25f, -0.5f, -1}, far = {3, 1.5f, -3};
  EXPECT_EQ(mat4_project_point(&gl, &near).z, -1);
  EXPECT_EQ(mat4_project_point(&gl, &far).z, 1);
  EXPECT_EQ(Bits(mat4_project_point(&zo, &near).z), 0u);
  EXPECT_EQ(mat4_project_point(&zo, &far).z, 1);
  EXPECT_EQ(mat4_project_point(&reverse, &near).z, 1);
  EXPECT_EQ(mat4_project_point(&reverse, &far).z, linalg_divf(1, 3));
  // A point in the camera's plane (w = +0) has no projection; fovy = 0 has
  // no scale; n = f has no depth.
  const Vec3 beside = {1, 1, 0};
  EXPECT_EQ(mat4_project_point(&gl, &beside).x, kInf);
  const Mat4 flat = mat4_perspective(0, 1, 1, 3), thin = mat4_perspective(1, 1, 2, 2);
  EXPECT_EQ(flat.m[5], kInf);
  EXPECT_FALSE(std::isfinite(thin.m[10]));
  EXPECT_FALSE(std::isfinite(thin.m[14]));
}

// Over random frusta: a point at distance d on an edge of the frustum,
// (±d·aspect·t, ±d·t, −d), lands on the clip square's corner (±1, ±1), and
// a point at the near (far) distance anywhere across the frustum at its
// depth range's end: −1 (+1) for OpenGL's range, 0 (1) for zero-to-one,
// 1 for reverse-z's near plane, which falls to n/d beyond it (exactly, one
// quotient of two exact values) and towards 0 far away.
TEST(Mat4Property, PerspectiveSendsTheFrustumOntoTheClipCube) {
  FloatSource source(55);
  const float tolerance = 0x1p-20f;
  for (int i = 0; i < 2000; ++i) {
    const float fovy = Uniform(source, 0.1f, 3), aspect = Uniform(source, 0.5f, 3);
    const float n = Uniform(source, 0.01f, 1), f = Uniform(source, 10, 1000);
    const Mat4 gl = mat4_perspective(fovy, aspect, n, f);
    const Mat4 zo = mat4_perspective_zo(fovy, aspect, n, f);
    const Mat4 reverse = mat4_perspective_reverse_z(fovy, aspect, n);
    const float t = linalg_tanf(linalg_mulf(fovy, 0.5f));
    const float d = Uniform(source, n, f), sx = i % 2 ? 1.0f : -1.0f, sy = i % 4 < 2 ? 1.0f : -1.0f;
    const Vec3 edge = {sx * (d * (aspect * t)), sy * (d * t), -d};
    for (const Mat4 *m : {&gl, &zo, &reverse}) {
      const Vec3 seen = mat4_project_point(m, &edge);
      EXPECT_NEAR(seen.x, sx, tolerance) << i;
      EXPECT_NEAR(seen.y, sy, tolerance) << i;
    }
    const float across = Uniform(source, -1, 1);
    const Vec3 near = {across * n * aspect * t, -across * n * t, -n};
    const Vec3 far = {across * f * aspect * t, across * f * t, -f};
    EXPECT_NEAR(mat4_project_point(&gl, &near).z, -1, tolerance) << i;
    EXPECT_NEAR(mat4_project_point(&gl, &far).z, 1, tolerance) << i;
    EXPECT_NEAR(mat4_project_point(&zo, &near).z, 0, tolerance) << i;
    EXPECT_NEAR(mat4_project_point(&zo, &far).z, 1, tolerance) << i;
    EXPECT_EQ(mat4_project_point(&reverse, &near).z, 1) << i;
    const Vec3 inside = {edge.x * 0.5f, edge.y * 0.25f, -d};
    EXPECT_EQ(mat4_project_point(&reverse, &inside).z, linalg_divf(n, d)) << i;
    const Vec3 very_far = {0, 0, -1e30f};
    const float depth = mat4_project_point(&reverse, &very_far).z;
    EXPECT_GT(depth, 0) << i;
    EXPECT_LT(depth, 1e-29f) << i;
  }
}

}  // namespace
