// The C++ face (linalg.hpp): each operator and function gives the bits of the
// C function it stands for, on operands of every kind; equality is IEEE
// equality; expressions group as C++ groups them; and the stream output is
// the documented text. Built as C++11, as C++17 and as C++20 (the span
// overloads of the batched forms).
#include <gtest/gtest.h>

#include <cstddef>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "linalg/linalg.hpp"
#include "support/mat4_test_support.h"
#include "support/test_support.h"

namespace {

using namespace linalg_test;

// Lies below the smallest normal float, about 1.18e-38, so it is stored with fewer significant
// bits. If one side of a comparison flushed such values to zero and the other did not, the results
// would differ in their bits.
const float kSubnormal = 1e-40f;

// Operands of every kind: small integers, inexact values, signed zeros,
// subnormals, values near overflow, infinities and NaN.
const std::vector<Vec2> kVec2s = {
    {1, 2}, {0.1f, -0.7f}, {-0.0f, 0.0f}, {kInf, -kInf}, {kNaN, 1}, {kSubnormal, 3e38f}, {1e30f, 7},
};
// Later tests pick entries by position, so the order matters: [0] serves as an up vector, [1] as a
// plane normal, and [2], whose components are all zeros of either sign, as a ray direction. New
// entries belong at the end.
const std::vector<Vec3> kVec3s = {
    {1, 2, 3},        {0.1f, -0.7f, 1.3f},        {-0.0f, 0.0f, -0.0f}, {kInf, -kInf, 1},
    {kNaN, 1, -0.0f}, {kSubnormal, 3e38f, -2.5f}, {1e30f, 1e-30f, 7}};
// Storage is column by column: {1, 2, 3, 4} has rows 1 3 and 2 4. The equality tests rely on [2]
// holding only negative zeros and on [3] holding a NaN. Adding the last entry to itself overflows,
// since 6e38 is above the largest float, about 3.4e38.
const std::vector<Mat2> kMat2s = {
    {{1, 2, 3, 4}},
    {{0.1f, -0.7f, 1.3f, 2.5f}},
    {{-0.0f, -0.0f, -0.0f, -0.0f}},
    {{kInf, kNaN, -0.0f, kSubnormal}},
    {{3e38f, -3e38f, 0, 0.5f}},
};
// Entry [0] is singular: along its first row the determinant is 1·(45-48) - 4·(18-24) + 7·(12-15)
// = -3 + 24 - 21 = 0, so inverse and solve also meet a matrix that has no inverse. Entry [4] is
// upper triangular with determinant 2·1·4 = 8, an ordinary invertible case with exact small
// integers.
const std::vector<Mat3> kMat3s = {
    {{1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {{0.1f, -0.7f, 1.3f, 2.5f, 0.3f, -0.9f, 1e-3f, 7.7f, -3.1f}},
    {{-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f}},
    {{kInf, -kInf, kNaN, -0.0f, 0.0f, kSubnormal, 3e38f, -3e38f, 1}},
    {{2, 0, 0, 1, 1, 0, 3, 0, 4}},
};
// Besides scaling, these serve elsewhere as angles and as interpolation parameters, so those
// functions also receive infinities, NaN and values outside 0 to 1.
const std::vector<float> kScalars = {0, -0.0f, 1, -1, 0.1f, 3e38f, kSubnormal, kInf, -kInf, kNaN};

TEST(CppVectorOperators, GiveTheBitsOfTheCFunctions) {
  // The nested loop runs over all ordered pairs, including a value with itself. That covers both a
  // - b and b - a, so exchanged operands would show, and it brings in cases such as infinity minus
  // infinity, whose result is NaN.
  for (const Vec3& a : kVec3s) {
    EXPECT_TRUE(SameVector(-a, vec3_neg(&a)));
    for (const Vec3& b : kVec3s) {
      EXPECT_TRUE(SameVector(a + b, vec3_add(&a, &b)));
      EXPECT_TRUE(SameVector(a - b, vec3_sub(&a, &b)));
    }
    for (const float s : kScalars) {
      EXPECT_TRUE(SameVector(a * s, vec3_scale(&a, s))) << s;
      // Both spellings are held to the same C call, since there is one scale function and the
      // scalar may stand on either side.
      EXPECT_TRUE(SameVector(s * a, vec3_scale(&a, s))) << s;
    }
  }
  for (const Vec2& a : kVec2s) {
    EXPECT_TRUE(SameVector(-a, vec2_neg(&a)));
    for (const Vec2& b : kVec2s) {
      EXPECT_TRUE(SameVector(a + b, vec2_add(&a, &b)));
      EXPECT_TRUE(SameVector(a - b, vec2_sub(&a, &b)));
    }
    for (const float s : kScalars) {
      EXPECT_TRUE(SameVector(a * s, vec2_scale(&a, s))) << s;
      EXPECT_TRUE(SameVector(s * a, vec2_scale(&a, s))) << s;
    }
  }
}

TEST(CppMatrixOperators, GiveTheBitsOfTheCFunctions) {
  // Operand order is part of what is checked: matrix products do not commute in general, and each
  // pair of different matrices comes up both ways round. An operator that handed its operands to
  // mat3_mul in reverse would differ from the expected product.
  for (const Mat3& a : kMat3s) {
    for (const Mat3& b : kMat3s) {
      EXPECT_TRUE(SameMatrix(a + b, mat3_add(&a, &b)));
      EXPECT_TRUE(SameMatrix(a - b, mat3_sub(&a, &b)));
      EXPECT_TRUE(SameMatrix(a * b, mat3_mul(&a, &b)));
    }
    // The vector stands on the right as a column. For kMat3s[0] and (1, 2, 3) the first component
    // is 1·1 + 4·2 + 7·3 = 30, the first row of the matrix against the vector.
    for (const Vec3& v : kVec3s) EXPECT_TRUE(SameVector(a * v, mat3_mul_vec3(&a, &v)));
    for (const float s : kScalars) {
      EXPECT_TRUE(SameMatrix(a * s, mat3_scale(&a, s))) << s;
      EXPECT_TRUE(SameMatrix(s * a, mat3_scale(&a, s))) << s;
    }
  }
  for (const Mat2& a : kMat2s) {
    for (const Mat2& b : kMat2s) {
      EXPECT_TRUE(SameMatrix(a + b, mat2_add(&a, &b)));
      EXPECT_TRUE(SameMatrix(a - b, mat2_sub(&a, &b)));
      EXPECT_TRUE(SameMatrix(a * b, mat2_mul(&a, &b)));
    }
    for (const Vec2& v : kVec2s) EXPECT_TRUE(SameVector(a * v, mat2_mul_vec2(&a, &v)));
    for (const float s : kScalars) {
      EXPECT_TRUE(SameMatrix(a * s, mat2_scale(&a, s))) << s;
      EXPECT_TRUE(SameMatrix(s * a, mat2_scale(&a, s))) << s;
    }
  }
}

// A matrix has no negation in the C API; -m is the product by -1, which must
// flip each element's sign exactly, as vec3_neg does for a vector.
TEST(CppMatrixOperators, NegationFlipsEverySign) {
  for (const Mat3& m : kMat3s) {
    const Mat3 negated = -m;
    // The expected value is the float's own unary minus on each element, so this does not lean on
    // mat3_scale. The +0 elements of kMat3s[4] must become -0; computing 0 - m instead would leave
    // them at +0.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(SameBits(negated.m[i], -m.m[i])) << i;
  }
  for (const Mat2& m : kMat2s) {
    const Mat2 negated = -m;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameBits(negated.m[i], -m.m[i])) << i;
  }
}

TEST(CppFunctions, ScalarHelpersGiveTheBitsOfTheCFunctions) {
  // 1.000244140625 is 1 + 2^-12 and -1.00048828125 is -(1 + 2^-11), chosen for mul_add. The square
  // of the first is exactly 1 + 2^-11 + 2^-24. Rounding that product before the sum drops the last
  // term and gives 0, while a single rounding at the end gives 2^-24. The bits therefore tell a
  // fused operation from a separate multiply and add.
  const float values[] = {0, -0.0f, 1, 1.000244140625f, -1.00048828125f, 1e8f, 3, -2, kInf, kNaN};
  for (const float a : values) {
    EXPECT_TRUE(SameBits(linalg::sqrt(a), linalg_sqrtf(a))) << a;
    EXPECT_TRUE(SameBits(linalg::radians(a), linalg_radiansf(a))) << a;
    EXPECT_TRUE(SameBits(linalg::degrees(a), linalg_degreesf(a))) << a;
    for (const float b : values) {
      EXPECT_TRUE(SameBits(linalg::add(a, b), linalg_addf(a, b))) << a << " " << b;
      EXPECT_TRUE(SameBits(linalg::sub(a, b), linalg_subf(a, b))) << a << " " << b;
      EXPECT_TRUE(SameBits(linalg::mul(a, b), linalg_mulf(a, b))) << a << " " << b;
      EXPECT_TRUE(SameBits(linalg::div(a, b), linalg_divf(a, b))) << a << " " << b;
      EXPECT_TRUE(SameBits(linalg::min(a, b), linalg_minf(a, b))) << a << " " << b;
      EXPECT_TRUE(SameBits(linalg::max(a, b), linalg_maxf(a, b))) << a << " " << b;
      // Running c through the same list gives clamp bounds in either order as well as NaN bounds.
      // The C++ function must agree with the C one there too, whatever that one returns for bounds
      // that cross.
      for (const float c : values) {
        EXPECT_TRUE(SameBits(linalg::mul_add(a, b, c), linalg_mul_addf(a, b, c)));
        EXPECT_TRUE(SameBits(linalg::lerp(a, b, c), linalg_lerpf(a, b, c)));
        EXPECT_TRUE(SameBits(linalg::clamp(a, b, c), linalg_clampf(a, b, c)));
      }
    }
  }
}

TEST(CppFunctions, GiveTheBitsOfTheCFunctions) {
  // The parameters go outside 0 to 1 so that lerp is compared when it extrapolates and when t is
  // not finite. The tolerances include a negative one and NaN, where a rewritten comparison such
  // as !(d > t) in place of d <= t would give another answer.
  const float parameters[] = {0, 1, 0.5f, 0.3f, -2, kInf, kNaN};
  const float tolerances[] = {0, 1e-6f, 0.5f, -1, kInf, kNaN};
  for (const Vec3& a : kVec3s) {
    EXPECT_TRUE(SameBits(linalg::length(a), vec3_length(&a)));
    EXPECT_TRUE(SameVector(linalg::normalize(a), vec3_normalize(&a)));
    for (const Vec3& b : kVec3s) {
      EXPECT_TRUE(SameBits(linalg::dot(a, b), vec3_dot(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::cross(a, b), vec3_cross(&a, &b)));
      for (const float t : parameters) {
        EXPECT_TRUE(SameVector(linalg::lerp(a, b, t), vec3_lerp(&a, &b, t))) << t;
      }
      for (const float tolerance : tolerances) {
        // The approximate comparisons give a truth value rather than a float, so plain EXPECT_EQ
        // is enough and no comparison of bits is needed.
        EXPECT_EQ(linalg::approx_eq(a, b, tolerance), vec3_approx_eq(&a, &b, tolerance));
      }
    }
  }
  for (const Vec2& a : kVec2s) {
    EXPECT_TRUE(SameBits(linalg::length(a), vec2_length(&a)));
    EXPECT_TRUE(SameVector(linalg::normalize(a), vec2_normalize(&a)));
    for (const Vec2& b : kVec2s) {
      EXPECT_TRUE(SameBits(linalg::dot(a, b), vec2_dot(&a, &b)));
      // In two dimensions the cross product is a single number, so it is compared as a scalar,
      // whereas the Vec3 overload of the same name gives a vector.
      EXPECT_TRUE(SameBits(linalg::cross(a, b), vec2_cross(&a, &b)));
      for (const float t : parameters) {
        EXPECT_TRUE(SameVector(linalg::lerp(a, b, t), vec2_lerp(&a, &b, t))) << t;
      }
      for (const float tolerance : tolerances) {
        EXPECT_EQ(linalg::approx_eq(a, b, tolerance), vec2_approx_eq(&a, &b, tolerance));
      }
    }
  }
  for (const Mat3& a : kMat3s) {
    EXPECT_TRUE(SameBits(linalg::det(a), mat3_det(&a)));
    EXPECT_TRUE(SameBits(linalg::trace(a), mat3_trace(&a)));
    EXPECT_TRUE(SameMatrix(linalg::transpose(a), mat3_transpose(&a)));
    // The singular and non-finite matrices are included on purpose. What is pinned is agreement
    // with mat3_inverse on them, not a particular answer for a matrix without an inverse.
    EXPECT_TRUE(SameMatrix(linalg::inverse(a), mat3_inverse(&a)));
    for (const Mat3& b : kMat3s) {
      for (const float tolerance : tolerances) {
        EXPECT_EQ(linalg::approx_eq(a, b, tolerance), mat3_approx_eq(&a, &b, tolerance));
      }
    }
  }
  for (const Mat2& a : kMat2s) {
    EXPECT_TRUE(SameBits(linalg::det(a), mat2_det(&a)));
    EXPECT_TRUE(SameBits(linalg::trace(a), mat2_trace(&a)));
    EXPECT_TRUE(SameMatrix(linalg::transpose(a), mat2_transpose(&a)));
    EXPECT_TRUE(SameMatrix(linalg::inverse(a), mat2_inverse(&a)));
    for (const Mat2& b : kMat2s) {
      for (const float tolerance : tolerances) {
        EXPECT_EQ(linalg::approx_eq(a, b, tolerance), mat2_approx_eq(&a, &b, tolerance));
      }
    }
  }
  // With no argument to deduce a type from, the caller names the matrix type as a template
  // argument, and that picks the C function behind it.
  EXPECT_TRUE(SameMatrix(linalg::identity<Mat3>(), mat3_identity()));
  EXPECT_TRUE(SameMatrix(linalg::identity<Mat2>(), mat2_identity()));
}

// The physics vocabulary: each function gives the bits of its C function.
TEST(CppFunctions, PhysicsVocabularyGivesTheBitsOfTheCFunctions) {
  // Used for both the relative and the absolute tolerance, so each unequal pair of values is tried
  // both ways round, for example (0, 0.5) and (0.5, 0).
  const float tolerances[] = {0, 1e-6f, 0.5f, -1, kInf, kNaN};
  for (const Vec3& a : kVec3s) {
    EXPECT_TRUE(SameVector(linalg::abs(a), vec3_abs(&a)));
    EXPECT_TRUE(SameBits(linalg::length_squared(a), vec3_length_squared(&a)));
    EXPECT_TRUE(SameMatrix(linalg::diagonal(a), mat3_diagonal(&a)));
    EXPECT_TRUE(SameMatrix(linalg::skew(a), mat3_skew(&a)));
    for (const Vec3& b : kVec3s) {
      EXPECT_TRUE(SameVector(linalg::mul(a, b), vec3_mul(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::min(a, b), vec3_min(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::max(a, b), vec3_max(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::add_scaled(a, b, 0.75f), vec3_add_scaled(&a, &b, 0.75f)));
      EXPECT_TRUE(SameVector(linalg::reflect(a, b), vec3_reflect(&a, &b)));
      // The operand b also takes the value with all components zero, so project and reject are
      // compared when there is no direction to project on.
      EXPECT_TRUE(SameVector(linalg::project(a, b), vec3_project(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::reject(a, b), vec3_reject(&a, &b)));
      EXPECT_TRUE(SameBits(linalg::distance(a, b), vec3_distance(&a, &b)));
      EXPECT_TRUE(SameBits(linalg::distance_squared(a, b), vec3_distance_squared(&a, &b)));
      EXPECT_TRUE(SameMatrix(linalg::outer(a, b), mat3_outer(&a, &b)));
      // Three nested loops over seven vectors give 343 triples. Here b and c act as the lower and
      // upper bound, and because they are independent a lower bound above the upper one occurs;
      // the same triples supply the columns, in order.
      for (const Vec3& c : kVec3s) {
        EXPECT_TRUE(SameVector(linalg::clamp(a, b, c), vec3_clamp(&a, &b, &c)));
        EXPECT_TRUE(SameMatrix(linalg::from_columns(a, b, c), mat3_from_columns(&a, &b, &c)));
      }
      for (const float rel : tolerances) {
        // The loop variable hides the name abs inside this loop. The calls to the function
        // elsewhere in the test are written linalg::abs, so they are not affected.
        for (const float abs : tolerances) {
          EXPECT_EQ(linalg::approx_eq_rel(a, b, rel, abs), vec3_approx_eq_rel(&a, &b, rel, abs));
        }
      }
    }
  }
  for (const Vec2& a : kVec2s) {
    EXPECT_TRUE(SameVector(linalg::abs(a), vec2_abs(&a)));
    EXPECT_TRUE(SameBits(linalg::length_squared(a), vec2_length_squared(&a)));
    EXPECT_TRUE(SameMatrix(linalg::diagonal(a), mat2_diagonal(&a)));
    for (const Vec2& b : kVec2s) {
      EXPECT_TRUE(SameVector(linalg::mul(a, b), vec2_mul(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::min(a, b), vec2_min(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::max(a, b), vec2_max(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::add_scaled(a, b, 0.75f), vec2_add_scaled(&a, &b, 0.75f)));
      EXPECT_TRUE(SameVector(linalg::reflect(a, b), vec2_reflect(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::project(a, b), vec2_project(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::reject(a, b), vec2_reject(&a, &b)));
      EXPECT_TRUE(SameBits(linalg::distance(a, b), vec2_distance(&a, &b)));
      EXPECT_TRUE(SameBits(linalg::distance_squared(a, b), vec2_distance_squared(&a, &b)));
      EXPECT_TRUE(SameMatrix(linalg::outer(a, b), mat2_outer(&a, &b)));
      EXPECT_TRUE(SameMatrix(linalg::from_columns(a, b), mat2_from_columns(&a, &b)));
      for (const Vec2& c : kVec2s) {
        EXPECT_TRUE(SameVector(linalg::clamp(a, b, c), vec2_clamp(&a, &b, &c)));
      }
      for (const float rel : tolerances) {
        for (const float abs : tolerances) {
          EXPECT_EQ(linalg::approx_eq_rel(a, b, rel, abs), vec2_approx_eq_rel(&a, &b, rel, abs));
        }
      }
    }
  }
  for (const Mat3& m : kMat3s) {
    EXPECT_TRUE(SameMatrix(linalg::orthonormalize(m), mat3_orthonormalize(&m)));
    // Just the valid indices are used, because an index outside 0 to 2 trips an assertion in
    // builds that keep them; the death test below covers that side.
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(SameVector(linalg::column(m, i), mat3_column(&m, i)));
      EXPECT_TRUE(SameVector(linalg::row(m, i), mat3_row(&m, i)));
    }
    // The right-hand sides run against the singular matrices as well, so solve and mat3_solve must
    // agree even where the system has no unique solution.
    for (const Vec3& b : kVec3s) EXPECT_TRUE(SameVector(linalg::solve(m, b), mat3_solve(&m, &b)));
    for (const Mat3& n : kMat3s) {
      for (const float rel : tolerances) {
        EXPECT_EQ(linalg::approx_eq_rel(m, n, rel, 0.5f), mat3_approx_eq_rel(&m, &n, rel, 0.5f));
      }
    }
  }
  for (const Mat2& m : kMat2s) {
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(SameVector(linalg::column(m, i), mat2_column(&m, i)));
      EXPECT_TRUE(SameVector(linalg::row(m, i), mat2_row(&m, i)));
    }
    for (const Vec2& b : kVec2s) EXPECT_TRUE(SameVector(linalg::solve(m, b), mat2_solve(&m, &b)));
    for (const Mat2& n : kMat2s) {
      for (const float rel : tolerances) {
        EXPECT_EQ(linalg::approx_eq_rel(m, n, rel, 0.5f), mat2_approx_eq_rel(&m, &n, rel, 0.5f));
      }
    }
  }
}

// v[i] is a member that leaves the C layout as it is.
static_assert(sizeof(Vec2) == 2 * sizeof(float) && sizeof(Vec3) == 3 * sizeof(float),
              "a vector is its floats and nothing else");
// If the components moved, a C translation unit and a C++ one would read different floats from the
// same struct, and an array of vectors passed to the batched C forms would be misread.
static_assert(offsetof(Vec2, y) == sizeof(float) && offsetof(Vec3, y) == sizeof(float) &&
                  offsetof(Vec3, z) == 2 * sizeof(float),
              "the components are where C puts them");
// Standard layout is what gives offsetof a defined meaning above. Triviality rules out a
// user-provided default constructor or copy, so adding one to a vector type stops the build here.
static_assert(std::is_standard_layout<Vec3>::value && std::is_trivial<Vec3>::value &&
                  std::is_standard_layout<Vec2>::value && std::is_trivial<Vec2>::value,
              "the vectors stay C structs");

TEST(CppComponentAccess, IndexReadsAndWritesTheComponents) {
  Vec3 v = {1, 2, 3};
  // Comparing addresses rather than values proves that indexing yields a reference to the named
  // component itself. A copy with the same value could not be assigned through.
  EXPECT_EQ(&v[0], &v.x);
  EXPECT_EQ(&v[1], &v.y);
  EXPECT_EQ(&v[2], &v.z);
  v[1] = -0.0f;
  EXPECT_TRUE(SameVector(v, {1, -0.0f, 3}));
  // Reading through a const reference selects the const form of the index operator, which the
  // writes above do not reach.
  const Vec3& constant = v;
  EXPECT_TRUE(SameBits(constant[2], 3));
  Vec2 p = {4, 5};
  EXPECT_EQ(&p[0], &p.x);
  EXPECT_EQ(&p[1], &p.y);
  p[0] += 1;
  const Vec2& constant_p = p;
  EXPECT_TRUE(SameBits(constant_p[0], 5));
  // Loops over components read as the formulas do.
  float sum = 0;
  // The vector is now (1, -0, 3), so the sum is 1·0 + (-0)·1 + 3·2 = 6, exact in float.
  for (int i = 0; i < 3; ++i) sum += v[i] * static_cast<float>(i);
  EXPECT_EQ(sum, 6);
}

#if !defined(NDEBUG) && !defined(_WIN32)
// A death test runs its statement in a child process and expects that process to die. The guard
// above drops it where NDEBUG removes assertions, since the statements would then really index out
// of range. The empty pattern accepts any message, and both ends of the range are tried.
TEST(CppComponentAccessDeathTest, AnIndexOutOfRangeIsAsserted) {
  Vec3 v = {1, 2, 3};
  Vec2 p = {1, 2};
  const Mat3 m = linalg::identity<Mat3>();
  EXPECT_DEATH_IF_SUPPORTED(v[3] = 0, "");
  EXPECT_DEATH_IF_SUPPORTED(v[-1] = 0, "");
  EXPECT_DEATH_IF_SUPPORTED(p[2] = 0, "");
  EXPECT_DEATH_IF_SUPPORTED(linalg::column(m, 3), "");
  EXPECT_DEATH_IF_SUPPORTED(linalg::row(m, -1), "");
}
#endif

#if defined(LINALG_HAVE_SPAN)
// Each span overload calls its batched form over the whole span; vectors
// and arrays convert.
TEST(CppSpans, EveryBatchedFormGivesTheBitsOfTheCFunction) {
  // b is a in reverse, so each vector meets a partner of a different kind apart from the middle
  // one, which meets itself. Seven elements is not a multiple of four, so a batched form working
  // in groups of four would also have to handle a remainder.
  std::vector<Vec3> a(kVec3s.begin(), kVec3s.end()), b(a.rbegin(), a.rend()), out(a.size());
  std::vector<Vec3> expected(a.size());
  std::vector<float> scalars(a.size()), expected_scalars(a.size());
  const std::size_t n = a.size();
  const Mat3& m = kMat3s[1];

  linalg::mul(m, a, out);
  // The reference here is the batched C function over the same data and count. The count comes
  // from the span on the C++ side and is passed by hand on the C side.
  mat3_mul_vec3_array(&m, a.data(), expected.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(out[i], expected[i])) << i;

  std::vector<Mat3> ms(n, kMat3s[1]), ns(n, kMat3s[4]), product(n), expected_product(n);
  // Replaces the initial fill by cycling through the five matrices over seven slots: 0, 1, 2, 3,
  // 4, 0, 1. Each element then has its own matrix, which separates the next call from the one
  // above that applies one matrix to the whole span.
  for (std::size_t i = 0; i < n; ++i) ms[i] = kMat3s[i % kMat3s.size()];
  // The same name and output type as before; the first argument, now a range of matrices instead
  // of one matrix, selects the element-by-element form.
  linalg::mul(ms, a, out);
  mat3_mul_vec3_each(ms.data(), a.data(), expected.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(out[i], expected[i])) << i;
  linalg::mul(ms, ns, product);
  mat3_mul_array(ms.data(), ns.data(), expected_product.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameMatrix(product[i], expected_product[i]));
  linalg::det(ms, scalars);
  mat3_det_array(ms.data(), expected_scalars.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameBits(scalars[i], expected_scalars[i]));

  linalg::cross(a, b, out);
  vec3_cross_array(a.data(), b.data(), expected.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(out[i], expected[i])) << i;
  linalg::dot(a, b, scalars);
  vec3_dot_array(a.data(), b.data(), expected_scalars.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameBits(scalars[i], expected_scalars[i]));
  linalg::normalize(a, out);
  vec3_normalize_array(a.data(), expected.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(out[i], expected[i])) << i;
  linalg::add_scaled(a, b, 0.25f, out);
  vec3_add_scaled_array(a.data(), b.data(), 0.25f, expected.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(out[i], expected[i])) << i;
  linalg::add(a, b, out);
  vec3_add_array(a.data(), b.data(), expected.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(out[i], expected[i])) << i;
  linalg::scale(a, -3.0f, out);
  vec3_scale_array(a.data(), -3.0f, expected.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(out[i], expected[i])) << i;

  // Plain arrays carry their length in their type, so the C++ calls below still need no count,
  // while the C calls are given 7. The fill loop reads kVec2s[0] to kVec2s[6], so that table must
  // keep at least seven entries.
  Vec2 p[7], q[7], out2[7], expected2[7];
  float dots[7], expected_dots[7];
  for (std::size_t i = 0; i < 7; ++i) {
    p[i] = kVec2s[i];
    q[i] = kVec2s[6 - i];
  }
  linalg::add_scaled(p, q, 0.5f, out2);
  vec2_add_scaled_array(p, q, 0.5f, expected2, 7);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_TRUE(SameVector(out2[i], expected2[i])) << i;
  linalg::dot(p, q, dots);
  vec2_dot_array(p, q, expected_dots, 7);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_TRUE(SameBits(dots[i], expected_dots[i])) << i;
  linalg::mul(kMat2s[1], p, out2);
  mat2_mul_vec2_array(&kMat2s[1], p, expected2, 7);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_TRUE(SameVector(out2[i], expected2[i])) << i;

  // In place, through the same vector as input and output.
  std::vector<Vec3> positions = a;
  // The expected values are computed from a, not from positions, because this call has already
  // overwritten positions. An implementation that read an element again after storing it would
  // give different bits here.
  linalg::add_scaled(positions, b, 0.25f, positions);
  vec3_add_scaled_array(a.data(), b.data(), 0.25f, expected.data(), n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(positions[i], expected[i])) << i;
}

#if !defined(NDEBUG) && !defined(_WIN32)
// The mismatches go both ways: an output of 3 for 4 inputs, and an output of 5, which has room
// enough but is still refused. The third case has a correct output and a second input that is too
// short.
TEST(CppSpansDeathTest, AnOutputOfAnotherSizeIsAsserted) {
  std::vector<Vec3> a(4), b(4), shorter(3);
  std::vector<float> scalars(5);
  EXPECT_DEATH_IF_SUPPORTED(linalg::add_scaled(a, b, 1.0f, shorter), "");
  EXPECT_DEATH_IF_SUPPORTED(linalg::dot(a, b, scalars), "");
  EXPECT_DEATH_IF_SUPPORTED(linalg::add(a, shorter, b), "");
  EXPECT_DEATH_IF_SUPPORTED(linalg::mul(Quat{0, 0, 0, 1}, a, shorter), "");
}
#endif
#endif

// x op= y stores exactly x op y in x and returns x itself.
template <typename T>
void ExpectCompoundAssignmentsStoreTheOperator(const std::vector<T>& operands) {
  // The operators are checked against the C functions in the tests above, so here the plain
  // operator can serve as the reference. Its operands a and b are untouched, while x is reset to a
  // before each different assignment.
  for (const T& a : operands) {
    for (const T& b : operands) {
      T x = a;
      // This line performs the assignment and checks its result together: the address shows that a
      // reference to x comes back, not a copy. The next line then reads the value stored by it.
      EXPECT_EQ(&(x += b), &x);
      EXPECT_TRUE(Same(x, a + b));
      x = a;
      EXPECT_EQ(&(x -= b), &x);
      EXPECT_TRUE(Same(x, a - b));
    }
    for (const float s : kScalars) {
      T x = a;
      EXPECT_EQ(&(x *= s), &x);
      EXPECT_TRUE(Same(x, a * s)) << s;
    }
  }
}

// m *= n is m = m * n, the product on the right.
template <typename T>
void ExpectMatrixProductAssignmentMultipliesOnTheRight(const std::vector<T>& operands) {
  // The reference is a * b with the old value on the left. Since x starts as a copy, a survives
  // the assignment and can be used to form the product afterwards.
  for (const T& a : operands) {
    for (const T& b : operands) {
      T x = a;
      EXPECT_EQ(&(x *= b), &x);
      EXPECT_TRUE(Same(x, a * b));
    }
  }
}

TEST(CppCompoundAssignment, StoresTheResultOfTheOperator) {
  ExpectCompoundAssignmentsStoreTheOperator(kVec2s);
  ExpectCompoundAssignmentsStoreTheOperator(kVec3s);
  ExpectCompoundAssignmentsStoreTheOperator(kMat2s);
  ExpectCompoundAssignmentsStoreTheOperator(kMat3s);
  ExpectMatrixProductAssignmentMultipliesOnTheRight(kMat2s);
  ExpectMatrixProductAssignmentMultipliesOnTheRight(kMat3s);
}

// The two shears do not commute, so m *= n cannot pass as m = n * m.
TEST(CppCompoundAssignment, MatrixProductIsOnTheRight) {
  // Stored by columns, shear adds 2y to x and other_shear adds 3x to y. In the order shear *
  // other_shear the top-left element is 1·1 + 2·3 = 7; in the other order it is 1.
  const Mat3 shear = {{1, 0, 0, 2, 1, 0, 0, 0, 1}};
  const Mat3 other_shear = {{1, 3, 0, 0, 1, 0, 0, 0, 1}};
  // Confirms that the two orders really differ before the order is tested. ASSERT ends the test at
  // once if they do not, because the check after it would then prove nothing.
  ASSERT_FALSE(SameMatrix(shear * other_shear, other_shear * shear));
  Mat3 m = shear;
  m *= other_shear;
  EXPECT_TRUE(SameMatrix(m, mat3_mul(&shear, &other_shear)));

  const Mat2 shear2 = {{1, 0, 2, 1}};
  const Mat2 other_shear2 = {{1, 3, 0, 1}};
  ASSERT_FALSE(SameMatrix(shear2 * other_shear2, other_shear2 * shear2));
  Mat2 p = shear2;
  p *= other_shear2;
  EXPECT_TRUE(SameMatrix(p, mat2_mul(&shear2, &other_shear2)));
}

TEST(CppCompoundAssignment, TheOperandMayBeTheTargetItself) {
  Mat3 m = kMat3s[0];
  // Source and target are the same object. The product has to be complete before anything is
  // stored: writing element 0, which becomes 1·1 + 4·2 + 7·3 = 30, would otherwise spoil the
  // values that later elements still need.
  m *= m;
  EXPECT_TRUE(SameMatrix(m, mat3_mul(&kMat3s[0], &kMat3s[0])));
  Mat2 p = kMat2s[0];
  p *= p;
  EXPECT_TRUE(SameMatrix(p, mat2_mul(&kMat2s[0], &kMat2s[0])));
  Vec3 v = kVec3s[1];
  const Vec3& same_v = v;  // through a reference: Clang flags v -= v itself
  v -= same_v;
  EXPECT_TRUE(SameVector(v, {0, 0, 0}));
  Vec2 w = kVec2s[1];
  w += w;
  // Doubling a binary float is exact, so 0.1f + 0.1f has precisely the bits of 0.2f, and likewise
  // -0.7f gives -1.4f. The literals can therefore be compared without a tolerance.
  EXPECT_TRUE(SameVector(w, {0.2f, -1.4f}));
}

// a * b * c is (a * b) * c. The operands are chosen so that the other
// grouping rounds differently: (0.1f·0.3f)·0.7f is one ulp below
// 0.1f·(0.3f·0.7f).
TEST(CppGrouping, LeftToRight) {
  const float x = 0.1f, y = 0.3f, z = 0.7f;
  // Each factor sits in the top-left corner of an identity matrix, so the matrix product reduces
  // to one chain of scalar products there. The other elements stay 0 or 1 and do not depend on the
  // grouping.
  const Mat3 a = {{x, 0, 0, 0, 1, 0, 0, 0, 1}};
  const Mat3 b = {{y, 0, 0, 0, 1, 0, 0, 0, 1}};
  const Mat3 c = {{z, 0, 0, 0, 1, 0, 0, 0, 1}};
  const Mat3 ab = mat3_mul(&a, &b), bc = mat3_mul(&b, &c);
  EXPECT_TRUE(SameMatrix(a * b * c, mat3_mul(&ab, &c)));
  // This negative check gives the positive one its force: if both groupings happened to round
  // alike, the line above would pass for either of them.
  EXPECT_FALSE(SameMatrix(a * b * c, mat3_mul(&a, &bc)));
  EXPECT_TRUE(SameMatrix(a * (b * c), mat3_mul(&a, &bc)));

  const Vec3 v = {z, 1, 1};
  const Vec3 bv = mat3_mul_vec3(&b, &v);
  // Without parentheses this multiplies the two matrices first and then applies the product to the
  // vector. Applying b to v and then a to the result has to be written a * (b * v), and it may
  // differ in the last bit.
  EXPECT_TRUE(SameVector(a * b * v, mat3_mul_vec3(&ab, &v)));
  EXPECT_FALSE(SameVector(a * b * v, mat3_mul_vec3(&a, &bv)));

  const Mat3 xb = mat3_scale(&b, x);
  // Here the scalar first scales the matrix, giving (0.1f·0.3f)·0.7f in the first component.
  // Scaling the finished vector would give 0.1f·(0.3f·0.7f), one ulp higher.
  EXPECT_TRUE(SameVector(x * b * v, mat3_mul_vec3(&xb, &v)));
  EXPECT_FALSE(SameVector(x * b * v, vec3_scale(&bv, x)));

  const Vec3 u = {x, 1, 1};
  const Vec3 uy = vec3_scale(&u, y);
  EXPECT_TRUE(SameVector(u * y * z, vec3_scale(&uy, z)));
  // The right side multiplies two plain floats first and scales once, so this compares two
  // scalings in a row with a single one by the rounded product.
  EXPECT_FALSE(SameVector(u * y * z, u * (y * z)));

  const Mat2 p = {{x, 0, 0, 1}}, q = {{y, 0, 0, 1}}, r = {{z, 0, 0, 1}};
  const Mat2 pq = mat2_mul(&p, &q), qr = mat2_mul(&q, &r);
  EXPECT_TRUE(SameMatrix(p * q * r, mat2_mul(&pq, &r)));
  EXPECT_FALSE(SameMatrix(p * q * r, mat2_mul(&p, &qr)));
  const Vec2 w = {z, 1};
  const Vec2 qw = mat2_mul_vec2(&q, &w);
  EXPECT_TRUE(SameVector(p * q * w, mat2_mul_vec2(&pq, &w)));
  EXPECT_FALSE(SameVector(p * q * w, mat2_mul_vec2(&p, &qw)));
}

// == is the float's own ==, element by element: not a comparison of bits.
TEST(CppEquality, IsElementWiseIeeeEquality) {
  const Vec3 zeros = {0, 0, 0}, negative_zeros = {-0.0f, -0.0f, -0.0f};
  EXPECT_TRUE(zeros == negative_zeros);
  EXPECT_FALSE(zeros != negative_zeros);
  const Vec3 with_nan = {1, kNaN, 3};
  // An object holding a NaN is unequal even to itself, which rules out a shortcut on equal
  // addresses and a comparison of raw bytes. The != operator must then say true, as the exact
  // opposite of ==.
  EXPECT_FALSE(with_nan == with_nan);
  EXPECT_TRUE(with_nan != with_nan);
  const Vec3 infinities = {kInf, -kInf, 1};
  // Equal infinities compare equal. Testing whether the difference is zero would fail here,
  // because infinity minus infinity is NaN.
  EXPECT_TRUE(infinities == infinities);

  const Vec2 zeros2 = {0, 0}, negative_zeros2 = {-0.0f, -0.0f};
  EXPECT_TRUE(zeros2 == negative_zeros2);
  const Vec2 with_nan2 = {kNaN, 1};
  EXPECT_FALSE(with_nan2 == with_nan2);
  EXPECT_TRUE(with_nan2 != with_nan2);

  EXPECT_TRUE(kMat3s[2] == mat3_scale(&kMat3s[2], -1.0f));  // -0 against +0
  EXPECT_TRUE(kMat2s[2] == mat2_scale(&kMat2s[2], -1.0f));
  EXPECT_FALSE(kMat3s[3] == kMat3s[3]);  // holds a NaN
  EXPECT_TRUE(kMat3s[3] != kMat3s[3]);
  EXPECT_FALSE(kMat2s[3] == kMat2s[3]);
  EXPECT_TRUE(kMat2s[3] != kMat2s[3]);
}

// Every position counts: one differing component or element, wherever it
// is, makes the two unequal.
TEST(CppEquality, EveryPositionIsCompared) {
  const Vec3 v = {1, 2, 3};
  EXPECT_TRUE(v == v);
  // Adding 0.5 to 1, 2 or 3 is exact, so exactly one component changes in each pass and the rest
  // stay equal.
  for (int i = 0; i < 3; ++i) {
    Vec3 other = v;
    (i == 0 ? other.x : i == 1 ? other.y : other.z) += 0.5f;
    EXPECT_FALSE(v == other) << i;
    EXPECT_TRUE(v != other) << i;
  }
  const Vec2 w = {1, 2};
  // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
  // the comma between the two components would otherwise split the macro's argument.
  EXPECT_FALSE(w == (Vec2{1.5f, 2}));
  EXPECT_FALSE(w == (Vec2{1, 2.5f}));
  EXPECT_TRUE(w == w);
  // This matrix is free of NaN, so it must equal itself, and its elements are small enough that
  // adding 0.5 changes each of them.
  const Mat3& m = kMat3s[1];
  EXPECT_TRUE(m == m);
  for (int i = 0; i < 9; ++i) {
    Mat3 other = m;
    other.m[i] += 0.5f;
    EXPECT_FALSE(m == other) << i;
    EXPECT_TRUE(m != other) << i;
  }
  const Mat2& p = kMat2s[1];
  EXPECT_TRUE(p == p);
  for (int i = 0; i < 4; ++i) {
    Mat2 other = p;
    other.m[i] += 0.5f;
    EXPECT_FALSE(p == other) << i;
    EXPECT_TRUE(p != other) << i;
  }
}

// Each call uses a new stream, so flags, precision and width set by one case cannot leak into
// another, and the default six significant digits apply.
template <typename T>
std::string Text(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

TEST(CppStreamOutput, DefaultFormat) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {Text(Vec2{1, -0.0f}), "(1, -0)"},
      {Text(Vec3{1.5f, -2, 0.1f}), "(1.5, -2, 0.1)"},
      {Text(Vec3{kInf, -kInf, 1e30f}), "(inf, -inf, 1e+30)"},
      // A matrix is written row by row: the storage 1..9 has first row 1 4 7.
      {Text(kMat3s[0]), "[[1, 4, 7], [2, 5, 8], [3, 6, 9]]"},
      {Text(kMat2s[0]), "[[1, 3], [2, 4]]"},
      {Text(linalg::identity<Mat2>()), "[[1, 0], [0, 1]]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(CppStreamOutput, NaNIsWrittenAsTheStreamWritesIt) {
  // The text for NaN differs between standard libraries, so the expected string is built from what
  // a stream prints for the same value instead of being fixed.
  std::ostringstream nan_text;
  nan_text << kNaN;
  EXPECT_EQ(Text(Vec2{kNaN, 1}), "(" + nan_text.str() + ", 1)");
}

// The elements follow the stream's own format; a width applies to each
// element, not to the bracket, and is then 0 as after any output.
TEST(CppStreamOutput, UsesTheStreamsFormat) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << Vec3{0.1f, -2, 1e3f};
  EXPECT_EQ(out.str(), "(0.10, -2.00, 1000.00)");

  // Clearing the text leaves the formatting flags and precision in place, so each block below sets
  // whatever it needs to change from the block before it.
  out.str("");
  // Nine significant digits show the stored value of 0.1f as 0.100000001, whereas 0.5f is exact
  // and prints short. The defaultfloat manipulator undoes the fixed notation set above.
  out << std::setprecision(9) << std::defaultfloat << Vec2{0.1f, 0.5f};
  EXPECT_EQ(out.str(), "(0.100000001, 0.5)");

  out.str("");
  // Writing a number resets the stream's width to 0, so a width reaches each element only if it is
  // set again before each one. The closing 5 prints without padding, which shows that no width is
  // left over.
  out << std::setprecision(6) << std::setw(3) << kMat2s[0] << '|' << 5;
  EXPECT_EQ(out.str(), "[[  1,   3], [  2,   4]]|5");

  out.str("");
  out << std::setw(4) << std::left << Vec3{1, 2, 3} << ';';
  EXPECT_EQ(out.str(), "(1   , 2   , 3   );");
  EXPECT_EQ(out.width(), 0);

  out.str("");
  // Row by row, the storage 2 0 0, 1 1 0, 3 0 4 gives first row 2 1 3. The left alignment set
  // earlier is still active but has no effect while the width is 0.
  out << std::showpos << kMat3s[4];
  EXPECT_EQ(out.str(), "[[+2, +1, +3], [+0, +1, +0], [+0, +0, +4]]");
}

}  // namespace

// The operators are global, beside the types, so argument-dependent lookup
// finds them even inside a namespace that declares operators of its own,
// which would hide them from ordinary lookup.
namespace elsewhere {

// An unrelated type whose operators have the same names as the global ones. Once ordinary lookup
// inside this namespace finds these, it stops and does not go on to the enclosing global scope.
struct Other {};
inline Other operator+(Other, Other) { return Other{}; }
inline Other operator*(Other, Other) { return Other{}; }
inline std::ostream& operator<<(std::ostream& out, Other) { return out; }

TEST(CppLookup, OperatorsAreFoundFromAnyNamespace) {
  const Vec3 a = {1, 2, 3};
  const Mat3& m = kMat3s[0];
  std::ostringstream out;
  // Both + and * bind tighter than <<, so the sum and the product are formed first and then
  // written. The operand types are global, which brings the global operators in; without that the
  // line would not compile. The product's components are 30, 36 and 42.
  out << a + a << m * a;
  EXPECT_EQ(out.str(), "(2, 4, 6)(30, 36, 42)");
}

}  // namespace elsewhere

// ---- Vec4 and Mat4 ---------------------------------------------------------

namespace {

// Entry [4] holds the NaN that the equality test relies on. The first component of the subnormal
// entry and the 1e-30f beside the much larger 3e38f keep widely different magnitudes in one
// vector.
const std::vector<Vec4> kVec4s = {
    {1, 2, 3, 4},          {0.1f, -0.7f, 1.3f, 2.5f}, {-0.0f, 0.0f, -0.0f, 0.0f},
    {kInf, -kInf, 1, 0},   {kNaN, 1, -0.0f, 2},       {kSubnormal, 3e38f, -2.5f, 1e-30f},
    {1e30f, 1e-30f, 7, -8}};
// Entry [0] is singular, [2] holds only negative zeros and [3] holds a NaN; the equality and
// inverse tests depend on these. Entry [4], read by columns, scales by 2, 3 and 4 and then moves
// by (1, 2, 3), with last row 0 0 0 1, so its determinant is 24.
const std::vector<Mat4> kMat4s = {
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {{0.1f, -0.7f, 1.3f, 2.5f, 0.3f, -0.9f, 1e-3f, 7.7f, -3.1f, 4, 0.25f, -1, 2, 3, 5, 0.5f}},
    {{-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f,
      -0.0f, -0.0f, -0.0f}},
    {{kInf, -kInf, kNaN, -0.0f, 0.0f, kSubnormal, 3e38f, -3e38f, 1, 2, 3, 4, 5, 6, 7, 8}},
    {{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}},
};

TEST(CppMat4, OperatorsGiveTheBitsOfTheCFunctions) {
  for (const Vec4& a : kVec4s) {
    EXPECT_TRUE(SameVector(-a, vec4_neg(&a)));
    for (const Vec4& b : kVec4s) {
      EXPECT_TRUE(SameVector(a + b, vec4_add(&a, &b)));
      EXPECT_TRUE(SameVector(a - b, vec4_sub(&a, &b)));
      Vec4 c = a;
      // The value of the assignment expression itself is compared, so the stored result and the
      // returned one are checked in one step. c must be set back to a before the next operator, or
      // the subtraction would start from the sum.
      EXPECT_TRUE(SameVector(c += b, vec4_add(&a, &b)));
      c = a;
      EXPECT_TRUE(SameVector(c -= b, vec4_sub(&a, &b)));
    }
    for (const float s : kScalars) {
      EXPECT_TRUE(SameVector(a * s, vec4_scale(&a, s))) << s;
      EXPECT_TRUE(SameVector(s * a, vec4_scale(&a, s))) << s;
      Vec4 c = a;
      EXPECT_TRUE(SameVector(c *= s, vec4_scale(&a, s))) << s;
    }
  }
  for (const Mat4& m : kMat4s) {
    EXPECT_TRUE(SameMatrix(-m, mat4_scale(&m, -1)));
    for (const Mat4& n : kMat4s) {
      EXPECT_TRUE(SameMatrix(m + n, mat4_add(&m, &n)));
      EXPECT_TRUE(SameMatrix(m - n, mat4_sub(&m, &n)));
      EXPECT_TRUE(SameMatrix(m * n, mat4_mul(&m, &n)));
      Mat4 p = m;
      EXPECT_TRUE(SameMatrix(p *= n, mat4_mul(&m, &n)));
      p = m;
      EXPECT_TRUE(SameMatrix(p += n, mat4_add(&m, &n)));
      p = m;
      EXPECT_TRUE(SameMatrix(p -= n, mat4_sub(&m, &n)));
    }
    for (const Vec4& v : kVec4s) EXPECT_TRUE(SameVector(m * v, mat4_mul_vec4(&m, &v)));
    for (const float s : kScalars) {
      EXPECT_TRUE(SameMatrix(m * s, mat4_scale(&m, s))) << s;
      EXPECT_TRUE(SameMatrix(s * m, mat4_scale(&m, s))) << s;
      Mat4 p = m;
      EXPECT_TRUE(SameMatrix(p *= s, mat4_scale(&m, s))) << s;
    }
  }
  // m *= m squares m, as m = m * m does.
  Mat4 m = kMat4s[1];
  // The unchanged kMat4s[1] supplies the expected square. Using m for it after this line would
  // square the result a second time.
  m *= m;
  EXPECT_TRUE(SameMatrix(m, mat4_mul(&kMat4s[1], &kMat4s[1])));
}

TEST(CppMat4, NamedFunctionsGiveTheBitsOfTheCFunctions) {
  for (const Vec4& a : kVec4s) {
    EXPECT_TRUE(SameBits(linalg::length(a), vec4_length(&a)));
    EXPECT_TRUE(SameVector(linalg::normalize(a), vec4_normalize(&a)));
    for (const Vec4& b : kVec4s) {
      EXPECT_TRUE(SameBits(linalg::dot(a, b), vec4_dot(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::lerp(a, b, 0.3f), vec4_lerp(&a, &b, 0.3f)));
      EXPECT_EQ(linalg::approx_eq(a, b, 0.5f), vec4_approx_eq(&a, &b, 0.5f));
    }
  }
  for (const Mat4& m : kMat4s) {
    EXPECT_TRUE(SameBits(linalg::det(m), mat4_det(&m)));
    EXPECT_TRUE(SameBits(linalg::trace(m), mat4_trace(&m)));
    EXPECT_TRUE(SameMatrix(linalg::transpose(m), mat4_transpose(&m)));
    EXPECT_TRUE(SameMatrix(linalg::inverse(m), mat4_inverse(&m)));
    // The last argument is the tolerance. Matrices with NaN and infinities take part, so this also
    // checks that both languages give the same verdict on them.
    for (const Mat4& n : kMat4s) EXPECT_EQ(linalg::approx_eq(m, n, 1), mat4_approx_eq(&m, &n, 1));
  }
  EXPECT_TRUE(SameMatrix(linalg::identity<Mat4>(), mat4_identity()));
}

TEST(CppMat4, PhysicsVocabularyGivesTheBitsOfTheCFunctions) {
  const float tolerances[] = {0, 1e-6f, 0.5f, -1, kInf, kNaN};
  for (const Vec4& a : kVec4s) {
    EXPECT_TRUE(SameVector(linalg::abs(a), vec4_abs(&a)));
    EXPECT_TRUE(SameBits(linalg::length_squared(a), vec4_length_squared(&a)));
    EXPECT_TRUE(SameMatrix(linalg::diagonal(a), mat4_diagonal(&a)));
    for (const Vec4& b : kVec4s) {
      EXPECT_TRUE(SameVector(linalg::mul(a, b), vec4_mul(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::min(a, b), vec4_min(&a, &b)));
      EXPECT_TRUE(SameVector(linalg::max(a, b), vec4_max(&a, &b)));
      EXPECT_TRUE(SameBits(linalg::distance(a, b), vec4_distance(&a, &b)));
      EXPECT_TRUE(SameBits(linalg::distance_squared(a, b), vec4_distance_squared(&a, &b)));
      EXPECT_TRUE(SameMatrix(linalg::outer(a, b), mat4_outer(&a, &b)));
      // The fourth column repeats a, which keeps this at the 343 triples the loops already give; a
      // further loop would make it 2401.
      for (const Vec4& c : kVec4s) {
        EXPECT_TRUE(SameVector(linalg::clamp(a, b, c), vec4_clamp(&a, &b, &c)));
        EXPECT_TRUE(
            SameMatrix(linalg::from_columns(a, b, c, a), mat4_from_columns(&a, &b, &c, &a)));
      }
      for (const float rel : tolerances) {
        for (const float abs : tolerances) {
          EXPECT_EQ(linalg::approx_eq_rel(a, b, rel, abs), vec4_approx_eq_rel(&a, &b, rel, abs));
        }
      }
    }
  }
  for (const Mat4& m : kMat4s) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(SameVector(linalg::column(m, i), mat4_column(&m, i)));
      EXPECT_TRUE(SameVector(linalg::row(m, i), mat4_row(&m, i)));
    }
    for (const Vec4& b : kVec4s) EXPECT_TRUE(SameVector(linalg::solve(m, b), mat4_solve(&m, &b)));
    for (const Mat4& n : kMat4s) {
      for (const float rel : tolerances) {
        // The absolute tolerance stays at 0.5 while the relative one runs through the list, which
        // keeps the number of matrix comparisons down; the vector loop above varies both.
        EXPECT_EQ(linalg::approx_eq_rel(m, n, rel, 0.5f), mat4_approx_eq_rel(&m, &n, rel, 0.5f));
      }
    }
  }
}

// A size of exactly four floats leaves no room for padding, so an array of Vec4 is one unbroken
// run of floats for the batched C functions.
static_assert(sizeof(Vec4) == 4 * sizeof(float) && offsetof(Vec4, y) == sizeof(float) &&
                  offsetof(Vec4, z) == 2 * sizeof(float) && offsetof(Vec4, w) == 3 * sizeof(float),
              "a Vec4 is its four floats where C puts them");
static_assert(std::is_standard_layout<Vec4>::value && std::is_trivial<Vec4>::value,
              "a Vec4 stays a C struct");

TEST(CppMat4, IndexReadsAndWritesTheComponents) {
  Vec4 v = {1, 2, 3, 4};
  // Each index is tied to the address of its named component, so exchanging two cases of the index
  // operator would fail even where the values are equal.
  EXPECT_EQ(&v[0], &v.x);
  EXPECT_EQ(&v[1], &v.y);
  EXPECT_EQ(&v[2], &v.z);
  EXPECT_EQ(&v[3], &v.w);
  v[3] = -0.0f;
  EXPECT_TRUE(SameVector(v, {1, 2, 3, -0.0f}));
  const Vec4& constant = v;
  EXPECT_TRUE(SameBits(constant[2], 3));
}

#if !defined(NDEBUG) && !defined(_WIN32)
// Index 4 is one past the last component and -1 is one before the first. The same limits apply to
// the columns and rows of a 4×4 matrix.
TEST(CppMat4DeathTest, AnIndexOutOfRangeIsAsserted) {
  Vec4 v = {1, 2, 3, 4};
  const Mat4 m = linalg::identity<Mat4>();
  EXPECT_DEATH_IF_SUPPORTED(v[4] = 0, "");
  EXPECT_DEATH_IF_SUPPORTED(v[-1] = 0, "");
  EXPECT_DEATH_IF_SUPPORTED(linalg::column(m, 4), "");
  EXPECT_DEATH_IF_SUPPORTED(linalg::row(m, -1), "");
}
#endif

TEST(CppMat4, EqualityIsIeeeEquality) {
  const Vec4 zeros = {0, 0, 0, 0}, minus_zeros = {-0.0f, -0.0f, -0.0f, -0.0f};
  EXPECT_TRUE(zeros == minus_zeros);
  EXPECT_FALSE(kVec4s[4] == kVec4s[4]);
  EXPECT_TRUE(kVec4s[4] != kVec4s[4]);
  EXPECT_TRUE(kMat4s[0] == kMat4s[0]);
  EXPECT_FALSE(kMat4s[3] == kMat4s[3]);
  Mat4 m = kMat4s[0];
  // Changes just the last stored element, from 16 to 16.5, so a comparison that stopped one
  // element early would still report the matrices as equal.
  m.m[15] = 16.5f;
  EXPECT_TRUE(m != kMat4s[0]);
  // The product is +0 in all sixteen places while kMat4s[2] holds -0, so this holds only because
  // zeros of either sign are equal.
  EXPECT_TRUE(kMat4s[2] == linalg::identity<Mat4>() * 0.0f);
}

TEST(CppMat4, StreamOutputIsRowByRow) {
  std::ostringstream out;
  out << Vec4{1, -2, 0.5f, 4};
  EXPECT_EQ(out.str(), "(1, -2, 0.5, 4)");
  out.str("");
  out << kMat4s[0];
  // The first row takes storage elements 0, 4, 8 and 12, which hold 1, 5, 9 and 13, because each
  // column occupies four consecutive floats.
  EXPECT_EQ(out.str(), "[[1, 5, 9, 13], [2, 6, 10, 14], [3, 7, 11, 15], [4, 8, 12, 16]]");
  out.str("");
  out << std::setw(3) << kMat4s[4] << '|';
  EXPECT_EQ(out.str(),
            "[[  2,   0,   0,   1], [  0,   3,   0,   2], [  0,   0,   4,   3], [  0,   0,   0,   "
            "1]]|");
}

}  // namespace

// ---- Quat ------------------------------------------------------------------

namespace {

// The scalar part comes last: the first entry is the identity. Entry [1] has unit length, since
// 4·0.25 = 1, [2] does not, [3] is zero throughout and [5] holds a NaN. Entry [7] is close to unit
// length with a negative scalar part. Tests refer to these positions by index.
const std::vector<Quat> kQuats = {{0, 0, 0, 1},
                                  {0.5f, -0.5f, 0.5f, 0.5f},
                                  {0.1f, -0.7f, 1.3f, 2.5f},
                                  {-0.0f, 0, -0.0f, 0},
                                  {kInf, 0, 1, 0},
                                  {kNaN, 1, -0.0f, 2},
                                  {kSubnormal, 3e38f, -2.5f, 1e-30f},
                                  {0, 0, 0.70710677f, -0.70710677f}};

TEST(CppQuat, OperatorsAndFunctionsGiveTheBitsOfTheCFunctions) {
  for (const Quat& a : kQuats) {
    EXPECT_TRUE(SameQuat(linalg::conjugate(a), quat_conjugate(&a)));
    EXPECT_TRUE(SameQuat(linalg::normalize(a), quat_normalize(&a)));
    EXPECT_TRUE(SameQuat(linalg::inverse(a), quat_inverse(&a)));
    EXPECT_TRUE(SameBits(linalg::length(a), quat_length(&a)));
    // A quaternion times a vector means rotation, not a product of components. The quaternions
    // that are not of unit length go through as well, and must give just what quat_rotate_vec3
    // gives for them.
    for (const Vec3& v : kVec3s) EXPECT_TRUE(SameVector(a * v, quat_rotate_vec3(&a, &v)));
    for (const Quat& b : kQuats) {
      EXPECT_TRUE(SameQuat(a * b, quat_mul(&a, &b)));
      Quat c = a;
      EXPECT_TRUE(SameQuat(c *= b, quat_mul(&a, &b)));
      EXPECT_TRUE(SameBits(linalg::dot(a, b), quat_dot(&a, &b)));
      for (const float tolerance : {0.0f, 1e-6f, 0.5f, kInf, kNaN}) {
        EXPECT_EQ(linalg::approx_eq(a, b, tolerance), quat_approx_eq(&a, &b, tolerance));
        // The loop's tolerance serves as the relative one here, with a small fixed absolute
        // tolerance beside it.
        EXPECT_EQ(linalg::approx_eq_rel(a, b, tolerance, 1e-7f),
                  quat_approx_eq_rel(&a, &b, tolerance, 1e-7f));
      }
      // The interpolation parameter runs over the general scalars, so values below 0, above 1 and
      // not finite reach both nlerp and slerp, together with pairs where both ends are the same
      // quaternion.
      for (const float t : kScalars) {
        EXPECT_TRUE(SameQuat(linalg::nlerp(a, b, t), quat_nlerp(&a, &b, t))) << t;
        EXPECT_TRUE(SameQuat(linalg::slerp(a, b, t), quat_slerp(&a, &b, t))) << t;
      }
    }
  }
  EXPECT_TRUE(SameQuat(linalg::identity<Quat>(), quat_identity()));
  // q *= q squares q, as q = q * q does; a product groups as C++ groups it.
  Quat q = kQuats[2];
  q *= q;
  EXPECT_TRUE(SameQuat(q, quat_mul(&kQuats[2], &kQuats[2])));
  const Quat ab = kQuats[1] * kQuats[2];
  EXPECT_TRUE(SameQuat(kQuats[1] * kQuats[2] * kQuats[7], quat_mul(&ab, &kQuats[7])));
}

#if defined(LINALG_HAVE_SPAN)
// One rotation over a span gives quat_rotate_vec3_array's bits, in place
// too.
TEST(CppSpans, TheRotationOfManyVectorsGivesTheBitsOfTheCFunction) {
  std::vector<Vec3> v(kVec3s.begin(), kVec3s.end()), out(v.size()), expected(v.size());
  const std::size_t n = v.size();
  for (const Quat& q : kQuats) {
    linalg::mul(q, v, out);
    quat_rotate_vec3_array(&q, v.data(), expected.data(), n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(out[i], expected[i])) << i;
    // A new copy for each quaternion, because the in-place call destroys its input. v stays
    // unchanged and can be reused for the next rotation.
    std::vector<Vec3> in_place = v;
    // All three input components contribute to each output component, so storing the rotated x
    // before y and z have been computed would change them. The bits must match those of the call
    // with a separate output.
    linalg::mul(q, in_place, in_place);
    for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(SameVector(in_place[i], expected[i])) << i;
  }
  Vec3 array[3] = {kVec3s[0], kVec3s[1], kVec3s[2]}, rotated[3], expected_array[3];
  linalg::mul(kQuats[1], array, rotated);
  quat_rotate_vec3_array(&kQuats[1], array, expected_array, 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(SameVector(rotated[i], expected_array[i])) << i;
}
#endif

TEST(CppQuat, EqualityAndStreamOutput) {
  // Each zero is set against one of the opposite sign, so a comparison of bits would fail on all
  // four components.
  EXPECT_TRUE(kQuats[3] == (Quat{0, -0.0f, 0, -0.0f}));
  EXPECT_FALSE(kQuats[5] == kQuats[5]);
  EXPECT_TRUE(kQuats[0] != kQuats[1]);
  std::ostringstream out;
  out << Quat{1, -2, 0.5f, 4};
  EXPECT_EQ(out.str(), "(1, -2, 0.5, 4)");
  out.str("");
  // The width pads each of the four components and is used up by the time the bar is written.
  out << std::setw(3) << linalg::identity<Quat>() << '|';
  EXPECT_EQ(out.str(), "(  0,   0,   0,   1)|");
}

}  // namespace

namespace {

#if defined(LINALG_HAVE_SPAN)
// The 4×4 and angle batched forms over spans give the C functions' bits.
TEST(CppComplete, FourByFourAndAngleSpansGiveTheBitsOfTheCFunctions) {
  std::vector<Vec4> v4(kVec4s.begin(), kVec4s.end()), out4(v4.size()), expected4(v4.size());
  linalg::mul(kMat4s[1], v4, out4);
  mat4_mul_vec4_array(&kMat4s[1], v4.data(), expected4.data(), v4.size());
  for (std::size_t i = 0; i < v4.size(); ++i) EXPECT_TRUE(SameVector(out4[i], expected4[i])) << i;
  std::vector<Vec3> p(kVec3s.begin(), kVec3s.end()), out3(p.size()), expected3(p.size());
  linalg::transform_point(kMat4s[1], p, out3);
  mat4_transform_point_array(&kMat4s[1], p.data(), expected3.data(), p.size());
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_TRUE(SameVector(out3[i], expected3[i])) << i;
  // The second operand list is the first in reverse, so the middle matrix, which holds only
  // negative zeros, is multiplied by itself and the others by a different one.
  std::vector<Mat4> a(kMat4s.begin(), kMat4s.end()), b(a.rbegin(), a.rend()), m(a.size()),
      expected_m(a.size());
  linalg::mul(a, b, m);
  mat4_mul_array(a.data(), b.data(), expected_m.data(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(SameMatrix(m[i], expected_m[i])) << i;
  // The points include infinities and a NaN. The box is compared corner by corner with the one
  // from the C function, which receives the same points and an explicit count.
  const Aabb box = linalg::bounds(p), c_box = aabb_from_points(p.data(), p.size());
  EXPECT_TRUE(SameVector(box.min, c_box.min) && SameVector(box.max, c_box.max));
  // The normal is not of unit length: its squared length is about 0.01 + 0.49 + 1.69 = 2.19. The
  // results are therefore not true distances, but both sides have to give the same ones.
  const Plane plane = {kVec3s[1], 0.5f};
  std::vector<float> distances(p.size()), expected_distances(p.size());
  linalg::signed_distance(plane, p, distances);
  plane_signed_distance_array(&plane, p.data(), expected_distances.data(), p.size());
  for (std::size_t i = 0; i < p.size(); ++i)
    EXPECT_TRUE(SameBits(distances[i], expected_distances[i])) << i;
  std::vector<Aabb> boxes;
  // Neighbouring points give six boxes from seven points, and taking min and max puts the corners
  // in order wherever both coordinates are numbers. Writing i + 1 < size avoids size() - 1, which
  // would wrap around to a huge value for an empty vector.
  for (std::size_t i = 0; i + 1 < p.size(); ++i)
    boxes.push_back({vec3_min(&p[i], &p[i + 1]), vec3_max(&p[i], &p[i + 1])});
  // The direction has only zeros, of both signs, so dividing by a component would give infinities
  // of either sign or NaN.
  const Ray ray = {{0, 0, 0}, kVec3s[2]};
  // std::vector<bool> packs its elements and has no array of bool to point at, so an owned plain
  // array is used. A bare pointer carries no length, which is why the span in the next call is
  // built by hand with the size.
  std::unique_ptr<bool[]> hits(new bool[boxes.size()]), expected_hits(new bool[boxes.size()]);
  linalg::intersect(ray, boxes, std::span<bool>(hits.get(), boxes.size()));
  ray_aabb_array(&ray, boxes.data(), expected_hits.get(), boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(hits[i], expected_hits[i]) << i;
  std::vector<float> x(kScalars.begin(), kScalars.end()), s(x.size()), c(x.size()),
      expected_s(x.size()), expected_c(x.size());
  linalg::sin(x, s);
  linalg_sinf_array(x.data(), expected_s.data(), x.size());
  linalg::cos(x, c);
  linalg_cosf_array(x.data(), expected_c.data(), x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_TRUE(SameBits(s[i], expected_s[i]) && SameBits(c[i], expected_c[i])) << i;
  // Overwrites the sines and cosines computed separately above, and is then held to the combined C
  // function rather than to those two.
  linalg::sincos(x, s, c);
  linalg_sincosf_array(x.data(), expected_s.data(), expected_c.data(), x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_TRUE(SameBits(s[i], expected_s[i]) && SameBits(c[i], expected_c[i])) << i;
  // The argument list looks like that of sincos, but here s is the second input and c the only
  // output. s still holds the sines from the sincos call, so moving this line before that call
  // would change what is tested.
  linalg::atan2(x, s, c);
  linalg_atan2f_array(x.data(), s.data(), expected_c.data(), x.size());
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_TRUE(SameBits(c[i], expected_c[i])) << i;
}
#endif

// The rest of the C API in C++: conversions, rotations, transforms and
// cameras, the geometry and the printers, each the C function's bits, and
// every operand a temporary where one reads best.
TEST(CppComplete, ConversionsRotationsAndTransformsGiveTheBitsOfTheCFunctions) {
  for (const Quat& q : kQuats) {
    EXPECT_TRUE(SameMatrix(linalg::to_mat3(q), mat3_from_quat(&q)));
    EXPECT_TRUE(SameMatrix(linalg::to_mat4(q), mat4_from_quat(&q)));
    // Left without a value and read after each call, so both functions must write the axis and the
    // angle for each quaternion in the table, including the zero one and the one with a NaN.
    Vec3 axis, c_axis;
    float angle, c_angle;
    linalg::to_axis_angle(q, axis, angle);
    quat_to_axis_angle(&q, &c_axis, &c_angle);
    EXPECT_TRUE(SameVector(axis, c_axis) && SameBits(angle, c_angle));
    EXPECT_TRUE(
        SameVector(linalg::to_euler(q, LINALG_EULER_ZYX), quat_to_euler(&q, LINALG_EULER_ZYX)));
  }
  for (const Mat4& m : kMat4s) {
    EXPECT_TRUE(SameMatrix(linalg::to_mat3(m), mat3_from_mat4(&m)));
    EXPECT_TRUE(SameMatrix(linalg::inverse_affine(m), mat4_inverse_affine(&m)));
    EXPECT_TRUE(SameMatrix(linalg::inverse_rigid(m), mat4_inverse_rigid(&m)));
    Vec3 t, s, ct, cs;
    Quat r, cr;
    // The outputs are compared whatever the returned flag says, so they have to be written even
    // when the matrix cannot be decomposed. Rotation comes before scale in the argument list, and
    // t, r, s line up with ct, cr, cs.
    EXPECT_EQ(linalg::decompose(m, t, r, s), mat4_decompose(&m, &ct, &cr, &cs));
    EXPECT_TRUE(SameVector(t, ct) && SameVector(s, cs) && SameQuat(r, cr));
    Plane planes[6], c_planes[6];
    linalg::frustum_planes(m, true, planes);
    mat4_frustum_planes(&m, true, c_planes);
    // A plane is compared through its normal and offset. All six are checked in order, so a
    // correct set of planes in another order would fail.
    for (int k = 0; k < 6; ++k)
      EXPECT_TRUE(SameVector(planes[k].n, c_planes[k].n) && SameBits(planes[k].d, c_planes[k].d));
  }
  for (const Mat3& m : kMat3s) {
    // The four Euler conversions in this test use four different rotation orders, so a wrapper
    // that ignored its order argument and used a fixed one would fail in at least three places.
    EXPECT_TRUE(
        SameVector(linalg::to_euler(m, LINALG_EULER_XZY), mat3_to_euler(&m, LINALG_EULER_XZY)));
    EXPECT_TRUE(SameMatrix(linalg::to_mat4(m), mat4_from_mat3(&m)));
    EXPECT_TRUE(SameQuat(linalg::to_quat(m), quat_from_mat3(&m)));
  }
  for (const Vec3& a : kVec3s) {
    // The result type is named explicitly because the same angles and order can yield a quaternion
    // or a matrix, and C++ cannot choose an overload by return type alone.
    EXPECT_TRUE(SameQuat(linalg::from_euler<Quat>(a, LINALG_EULER_YXZ),
                         quat_from_euler(&a, LINALG_EULER_YXZ)));
    EXPECT_TRUE(SameMatrix(linalg::from_euler<Mat3>(a, LINALG_EULER_ZXY),
                           mat3_from_euler(&a, LINALG_EULER_ZXY)));
    const Vec4 a4 = linalg::to_vec4(a, 1);
    EXPECT_TRUE(SameVector(a4, vec4_from_vec3(&a, 1)));
    EXPECT_TRUE(SameVector(linalg::to_vec3(a4), vec3_from_vec4(&a4)));
    EXPECT_TRUE(SameMatrix(linalg::translation(a), mat4_translation(&a)));
    EXPECT_TRUE(SameMatrix(linalg::scaling(a), mat4_scaling(&a)));
    // Each axis, the zero one included, meets each scalar as an angle, so a missing axis and an
    // angle that is not finite are compared too.
    for (const float s : kScalars) {
      EXPECT_TRUE(SameQuat(linalg::from_axis_angle(a, s), quat_from_axis_angle(&a, s)));
      EXPECT_TRUE(SameMatrix(linalg::rotation<Mat3>(a, s), mat3_rotation(&a, s)));
      EXPECT_TRUE(SameMatrix(linalg::rotation<Mat4>(a, s), mat4_rotation(&a, s)));
      EXPECT_TRUE(SameQuat(linalg::integrate(kQuats[1], a, s), quat_integrate(&kQuats[1], &a, s)));
    }
    for (const Vec3& b : kVec3s) {
      EXPECT_TRUE(SameQuat(linalg::from_to(a, b), quat_from_to(&a, &b)));
      EXPECT_TRUE(SameQuat(linalg::look_rotation(a, b), quat_look_rotation(&a, &b)));
      EXPECT_TRUE(SameBits(linalg::angle(a, b), vec3_angle(&a, &b)));
      // Position and target run over the same list, so they coincide in some passes and leave no
      // viewing direction. The fixed up vector kVec3s[0] can also coincide with either of them.
      EXPECT_TRUE(SameMatrix(linalg::look_at(a, b, kVec3s[0]), mat4_look_at(&a, &b, &kVec3s[0])));
      EXPECT_TRUE(
          SameMatrix(linalg::look_at_lh(a, b, kVec3s[0]), mat4_look_at_lh(&a, &b, &kVec3s[0])));
      EXPECT_TRUE(SameMatrix(linalg::trs(a, kQuats[1], b), mat4_trs(&a, &kQuats[1], &b)));
    }
    for (const Mat4& m : kMat4s) {
      EXPECT_TRUE(SameVector(linalg::transform_point(m, a), mat4_transform_point(&m, &a)));
      EXPECT_TRUE(SameVector(linalg::transform_dir(m, a), mat4_transform_dir(&m, &a)));
      EXPECT_TRUE(SameVector(linalg::project_point(m, a), mat4_project_point(&m, &a)));
    }
  }
  for (const Vec2& a : kVec2s)
    for (const Vec2& b : kVec2s) EXPECT_TRUE(SameBits(linalg::angle(a, b), vec2_angle(&a, &b)));
  for (const float s : kScalars) {
    EXPECT_TRUE(SameMatrix(linalg::rotation(s), mat2_rotation(s)));
    EXPECT_TRUE(SameMatrix(linalg::rotation_x(s), mat3_rotation_x(s)));
    EXPECT_TRUE(SameMatrix(linalg::rotation_y(s), mat3_rotation_y(s)));
    EXPECT_TRUE(SameMatrix(linalg::rotation_z(s), mat3_rotation_z(s)));
  }
  // The three ranges have the widths 4, 2 and 8.5, so passing one pair of limits in place of
  // another would change the matrix.
  const float e[6] = {-2, 2, -1, 1, 0.5f, 9};
  EXPECT_TRUE(SameMatrix(linalg::ortho(e[0], e[1], e[2], e[3], e[4], e[5]),
                         mat4_ortho(e[0], e[1], e[2], e[3], e[4], e[5])));
  EXPECT_TRUE(SameMatrix(linalg::ortho_zo(e[0], e[1], e[2], e[3], e[4], e[5]),
                         mat4_ortho_zo(e[0], e[1], e[2], e[3], e[4], e[5])));
  EXPECT_TRUE(SameMatrix(linalg::ortho_lh(e[0], e[1], e[2], e[3], e[4], e[5]),
                         mat4_ortho_lh(e[0], e[1], e[2], e[3], e[4], e[5])));
  EXPECT_TRUE(SameMatrix(linalg::ortho_lh_zo(e[0], e[1], e[2], e[3], e[4], e[5]),
                         mat4_ortho_lh_zo(e[0], e[1], e[2], e[3], e[4], e[5])));
  EXPECT_TRUE(
      SameMatrix(linalg::perspective(1, 1.5f, 0.5f, 9), mat4_perspective(1, 1.5f, 0.5f, 9)));
  EXPECT_TRUE(
      SameMatrix(linalg::perspective_zo(1, 1.5f, 0.5f, 9), mat4_perspective_zo(1, 1.5f, 0.5f, 9)));
  EXPECT_TRUE(
      SameMatrix(linalg::perspective_lh(1, 1.5f, 0.5f, 9), mat4_perspective_lh(1, 1.5f, 0.5f, 9)));
  EXPECT_TRUE(SameMatrix(linalg::perspective_lh_zo(1, 1.5f, 0.5f, 9),
                         mat4_perspective_lh_zo(1, 1.5f, 0.5f, 9)));
  // Takes one argument fewer than the other projections here: there is no far distance to pass.
  EXPECT_TRUE(SameMatrix(linalg::perspective_reverse_z(1, 1.5f, 0.5f),
                         mat4_perspective_reverse_z(1, 1.5f, 0.5f)));
  // A temporary, where the C form needs the address of a named object: the
  // quarter of a radian about z, (0, 0, sin 0.25, cos 0.25) correctly rounded.
  const Quat turn = linalg::from_axis_angle(Vec3{0, 0, 1}, 0.5f);
  // Unlike the comparisons above, this one is against fixed bits instead of the C function's
  // result, so an error common to both languages would show as well. Hexadecimal patterns avoid
  // any question of how a decimal literal is rounded.
  EXPECT_TRUE(SameQuat(turn, {0, 0, FromBits(0x3e7d5777u), FromBits(0x3f780aa5u)}));
}

TEST(CppComplete, GeometryAndPrintersGiveTheBitsOfTheCFunctions) {
  for (const Vec3& a : kVec3s)
    for (const Vec3& b : kVec3s) {
      // The third point is fixed, so in the passes where a or b is the same vector the three
      // points do not span a plane, and both languages must treat that case alike.
      const Vec3& c = kVec3s[1];
      const Plane p = linalg::plane(a, b), q = linalg::plane(a, b, c);
      const Plane cp = plane_from_point_normal(&a, &b), cq = plane_from_points(&a, &b, &c);
      EXPECT_TRUE(SameVector(p.n, cp.n) && SameBits(p.d, cp.d));
      EXPECT_TRUE(SameVector(q.n, cq.n) && SameBits(q.d, cq.d));
      // The plane p from above goes to both sides, so this compares normalization alone and not
      // how the plane was built.
      const Plane np = linalg::normalize(p), cnp = plane_normalize(&p);
      EXPECT_TRUE(SameVector(np.n, cnp.n) && SameBits(np.d, cnp.d));
      EXPECT_TRUE(SameBits(linalg::signed_distance(p, c), plane_signed_distance(&p, &c)));
      const Vec3 pts[2] = {a, b};
      // This form takes a pointer and a count, so it can be used where the span overloads are
      // absent.
      const Aabb box = linalg::bounds(pts, 2), cbox = aabb_from_points(pts, 2);
      EXPECT_TRUE(SameVector(box.min, cbox.min) && SameVector(box.max, cbox.max));
      // Nothing orders c below b, so boxes whose minimum lies above their maximum occur; with b
      // all zeros, x runs from 0.1 to -0. Merging and overlap must agree on such boxes too.
      const Aabb other = {c, b};
      const Aabb m = linalg::merge(box, other), cm = aabb_union(&box, &other);
      EXPECT_TRUE(SameVector(m.min, cm.min) && SameVector(m.max, cm.max));
      EXPECT_EQ(linalg::contains(box, c), aabb_contains_point(&box, &c));
      EXPECT_EQ(linalg::overlaps(box, other), aabb_overlaps(&box, &other));
      const Aabb moved = linalg::transform(kMat4s[1], box);
      const Aabb c_moved = aabb_transform(&kMat4s[1], &box);
      EXPECT_TRUE(SameVector(moved.min, c_moved.min) && SameVector(moved.max, c_moved.max));
      const Ray ray = {a, b};
      // Starting both sides at zero keeps the comparisons defined even if a miss leaves an output
      // unwritten. The same variables then pass from one intersection to the next, and since each
      // result is checked to be equal, both sides enter the next call in the same state.
      float t = 0, u = 0, v = 0, ct = 0, cu = 0, cv = 0;
      EXPECT_EQ(linalg::intersect(ray, p, t), ray_plane(&ray, &p, &ct));
      EXPECT_TRUE(SameBits(t, ct));
      // The argument types select the shape: a point with a number goes to ray_sphere, a plane or
      // a box to its own function, and three points to ray_triangle.
      EXPECT_EQ(linalg::intersect(ray, c, 2, t), ray_sphere(&ray, &c, 2, &ct));
      EXPECT_TRUE(SameBits(t, ct));
      EXPECT_EQ(linalg::intersect(ray, box, t, u), ray_aabb(&ray, &box, &ct, &cu));
      EXPECT_TRUE(SameBits(t, ct) && SameBits(u, cu));
      EXPECT_EQ(linalg::intersect(ray, c, kVec3s[0], kVec3s[6], t, u, v),
                ray_triangle(&ray, &c, &kVec3s[0], &kVec3s[6], &ct, &cu, &cv));
      EXPECT_TRUE(SameBits(t, ct) && SameBits(u, cu) && SameBits(v, cv));
    }
  const Vec3 v = {1, 2, 3};
  // The printers write to standard output and return no text, so each call runs inside its own
  // capture and the two captured strings are compared.
  EXPECT_EQ(CaptureStdout([&] { linalg::print(v); }), CaptureStdout([&] { vec3_print(&v); }));
  EXPECT_EQ(CaptureStdout([&] { linalg::print(kQuats[1]); }),
            CaptureStdout([&] { quat_print(&kQuats[1]); }));
  EXPECT_EQ(CaptureStdout([&] { linalg::print(kMat4s[0]); }),
            CaptureStdout([&] { mat4_print(&kMat4s[0]); }));
  EXPECT_EQ(linalg::fp_environment(), linalg_fp_environment());
}

}  // namespace
