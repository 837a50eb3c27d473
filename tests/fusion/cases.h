/* Every inline operation, called on operands that the caller has just made
 * as products and sums of its own, each used once: the case where a
 * compiler that inlines the operation may fuse the caller's product into
 * the library's sum (an FMA), or, where float arithmetic is evaluated wider
 * (x87), hand the library a product or sum that was never rounded.
 * Included by a C and a C++ unit that see the inline definitions, and by a
 * unit that sees only the library's out-of-line ones; each defines
 * FUSION_CASES as the name of its function. The body is in the subset of C
 * and C++ that both compile the same way.
 *
 * Each case takes its terms from its own FUSION_STRIDE floats of terms[], so
 * that no product is shared between cases (a shared product has several
 * uses, and a compiler fuses only a product whose every use is a sum).
 * rounded[j] is terms[j]·terms[j + 1] rounded to float: an approximate
 * comparison with tolerance 0 between an operand made by the caller's
 * product and that rounded product must be true. out[] receives every
 * result (at most FUSION_OUTPUTS floats), and names[], when not null, the
 * call that gave each; the function returns how many floats it wrote. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fusion.h"

/* A product and a sum of the caller's own, and the product rounded. */
#define P(i) (in[i] * in[(i) + 1])
#define S(i) (in[i] + in[(i) + 1])
#define R(i) (rounded[i])

/* Vectors and matrices of such products or sums, from term i on. */
#define VEC2(i, OP) \
  { OP(i), OP((i) + 2) }
#define VEC3(i, OP) \
  { OP(i), OP((i) + 2), OP((i) + 4) }
#define MAT2(i, OP)                                  \
  {                                                  \
    { OP(i), OP((i) + 2), OP((i) + 4), OP((i) + 6) } \
  }
#define MAT3(i, OP)                                                                          \
  {                                                                                          \
    {                                                                                        \
      OP(i), OP((i) + 2), OP((i) + 4), OP((i) + 6), OP((i) + 8), OP((i) + 10), OP((i) + 12), \
          OP((i) + 14), OP((i) + 16)                                                         \
    }                                                                                        \
  }

/* Writes a result's floats to out and, when names is not null, the call
 * that made them to names. */
#define PUT(value)                                                            \
  do {                                                                        \
    const __typeof__(value) fusion_value_ = (value);                          \
    const size_t fusion_n_ = sizeof fusion_value_ / sizeof(float);            \
    if (out + fusion_n_ > start + FUSION_OUTPUTS) {                           \
      fputs("fusion cases: more results than FUSION_OUTPUTS\n", stderr);      \
      abort();                                                                \
    }                                                                         \
    memcpy(out, &fusion_value_, sizeof fusion_value_);                        \
    for (size_t fusion_i_ = 0; names && fusion_i_ < fusion_n_; ++fusion_i_) { \
      *names++ = #value;                                                      \
    }                                                                         \
    out += fusion_n_;                                                         \
  } while (0)
#define PUT_BOOL(value) PUT((float)(value))

/* One case: its declarations and results, then the next case's terms. A
 * case reads at most FUSION_STRIDE + 1 terms from its first: one more case
 * than FUSION_CASE_COUNT would read past the operands. */
#define CASE(...)                                                         \
  do {                                                                    \
    if (in + FUSION_STRIDE + 1 > terms + FUSION_TERMS) {                  \
      fputs("fusion cases: more cases than FUSION_CASE_COUNT\n", stderr); \
      abort();                                                            \
    }                                                                     \
    __VA_ARGS__;                                                          \
    in += FUSION_STRIDE;                                                  \
    rounded += FUSION_STRIDE;                                             \
  } while (0)

int FUSION_CASES(const float *terms, const float *rounded, float *out, const char **names) {
  const float *in = terms;
  const float *const start = out;

  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, P); PUT(vec3_add(&a, &b)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, P); PUT(vec3_sub(&a, &b)));
  CASE(const Vec3 a = VEC3(0, S); const Vec3 b = VEC3(6, P); PUT(vec3_sub(&a, &b)));
  CASE(const Vec3 v = VEC3(0, S); PUT(vec3_scale(&v, S(6))));
  CASE(const Vec3 v = VEC3(0, S); PUT(vec3_neg(&v)));
  CASE(const Vec3 a = VEC3(0, S); const Vec3 b = VEC3(6, P); PUT(vec3_dot(&a, &b)));
  CASE(const Vec3 a = VEC3(0, S); const Vec3 b = VEC3(6, P); PUT(vec3_cross(&a, &b)));
  CASE(const Vec3 v = VEC3(0, S); PUT(vec3_length(&v)));
  CASE(const Vec3 v = VEC3(0, P); PUT(vec3_length(&v)));
  CASE(const Vec3 v = VEC3(0, S); PUT(vec3_normalize(&v)));
  CASE(const Vec3 v = VEC3(0, P); PUT(vec3_normalize(&v)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, P); PUT(vec3_lerp(&a, &b, S(12))));
  CASE(const Vec3 a = VEC3(0, S); const Vec3 b = VEC3(6, S); PUT(vec3_lerp(&a, &b, P(12))));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, P); PUT(vec3_add_scaled(&a, &b, S(12))));
  CASE(const Vec3 a = VEC3(0, S); const Vec3 b = VEC3(6, S); PUT(vec3_add_scaled(&a, &b, P(12))));
  CASE(const Vec3 v = VEC3(0, P); const Vec3 n = VEC3(6, S); PUT(vec3_reflect(&v, &n)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, S); PUT(vec3_project(&a, &b)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, P); PUT(vec3_reject(&a, &b)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(0, R); PUT_BOOL(vec3_approx_eq(&a, &b, 0)));
  CASE(const Vec3 a = VEC3(0, S); const Vec3 b = VEC3(6, S); PUT(vec3_mul(&a, &b)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, S); PUT(vec3_min(&a, &b)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, S); PUT(vec3_max(&a, &b)));
  CASE(const Vec3 v = VEC3(0, P); PUT(vec3_abs(&v)));
  CASE(const Vec3 v = VEC3(0, P); const Vec3 lo = VEC3(6, S); const Vec3 hi = VEC3(12, P);
       PUT(vec3_clamp(&v, &lo, &hi)));
  CASE(const Vec3 v = VEC3(0, S); PUT(vec3_length_squared(&v)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, P); PUT(vec3_distance(&a, &b)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, S); PUT(vec3_distance_squared(&a, &b)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(0, R);
       PUT_BOOL(vec3_approx_eq_rel(&a, &b, 0, 0)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, P);
       PUT_BOOL(vec3_approx_eq_rel(&a, &b, S(12), P(14))));

  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, P); PUT(vec2_add(&a, &b)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, P); PUT(vec2_sub(&a, &b)));
  CASE(const Vec2 a = VEC2(0, S); const Vec2 b = VEC2(4, P); PUT(vec2_sub(&a, &b)));
  CASE(const Vec2 v = VEC2(0, S); PUT(vec2_scale(&v, S(4))));
  CASE(const Vec2 v = VEC2(0, S); PUT(vec2_neg(&v)));
  CASE(const Vec2 a = VEC2(0, S); const Vec2 b = VEC2(4, P); PUT(vec2_dot(&a, &b)));
  CASE(const Vec2 a = VEC2(0, S); const Vec2 b = VEC2(4, P); PUT(vec2_cross(&a, &b)));
  CASE(const Vec2 v = VEC2(0, S); PUT(vec2_length(&v)));
  CASE(const Vec2 v = VEC2(0, P); PUT(vec2_normalize(&v)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, P); PUT(vec2_lerp(&a, &b, S(8))));
  CASE(const Vec2 a = VEC2(0, S); const Vec2 b = VEC2(4, S); PUT(vec2_lerp(&a, &b, P(8))));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, P); PUT(vec2_add_scaled(&a, &b, S(8))));
  CASE(const Vec2 a = VEC2(0, S); const Vec2 b = VEC2(4, S); PUT(vec2_add_scaled(&a, &b, P(8))));
  CASE(const Vec2 v = VEC2(0, P); const Vec2 n = VEC2(4, S); PUT(vec2_reflect(&v, &n)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, S); PUT(vec2_project(&a, &b)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, P); PUT(vec2_reject(&a, &b)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(0, R); PUT_BOOL(vec2_approx_eq(&a, &b, 0)));
  CASE(const Vec2 a = VEC2(0, S); const Vec2 b = VEC2(4, S); PUT(vec2_mul(&a, &b)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, S); PUT(vec2_min(&a, &b)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, S); PUT(vec2_max(&a, &b)));
  CASE(const Vec2 v = VEC2(0, P); PUT(vec2_abs(&v)));
  CASE(const Vec2 v = VEC2(0, P); const Vec2 lo = VEC2(4, S); const Vec2 hi = VEC2(8, P);
       PUT(vec2_clamp(&v, &lo, &hi)));
  CASE(const Vec2 v = VEC2(0, S); PUT(vec2_length_squared(&v)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, P); PUT(vec2_distance(&a, &b)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, S); PUT(vec2_distance_squared(&a, &b)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(0, R);
       PUT_BOOL(vec2_approx_eq_rel(&a, &b, 0, 0)));

  CASE(const Mat3 a = MAT3(0, P); const Mat3 b = MAT3(18, P); PUT(mat3_add(&a, &b)));
  CASE(const Mat3 a = MAT3(0, S); const Mat3 b = MAT3(18, P); PUT(mat3_sub(&a, &b)));
  CASE(const Mat3 m = MAT3(0, S); PUT(mat3_scale(&m, S(18))));
  CASE(const Mat3 a = MAT3(0, S); const Mat3 b = MAT3(18, P); PUT(mat3_mul(&a, &b)));
  CASE(const Mat3 m = MAT3(0, S); const Vec3 v = VEC3(18, P); PUT(mat3_mul_vec3(&m, &v)));
  CASE(const Mat3 m = MAT3(0, S); PUT(mat3_transpose(&m)));
  CASE(const Mat3 m = MAT3(0, P); PUT(mat3_trace(&m)));
  CASE(const Mat3 m = MAT3(0, S); PUT(mat3_det(&m)));
  CASE(const Mat3 m = MAT3(0, S); PUT(mat3_inverse(&m)));
  CASE(const Mat3 a = MAT3(0, P); const Mat3 b = MAT3(0, R); PUT_BOOL(mat3_approx_eq(&a, &b, 0)));
  CASE(const Mat3 a = MAT3(0, P); const Mat3 b = MAT3(0, R);
       PUT_BOOL(mat3_approx_eq_rel(&a, &b, 0, 0)));
  CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, S); const Vec3 c = VEC3(12, P);
       PUT(mat3_from_columns(&a, &b, &c)));
  CASE(const Mat3 m = MAT3(0, P); PUT(mat3_column(&m, 1)));
  CASE(const Mat3 m = MAT3(0, S); PUT(mat3_row(&m, 2)));
  CASE(const Vec3 v = VEC3(0, P); PUT(mat3_diagonal(&v)));
  CASE(const Vec3 a = VEC3(0, S); const Vec3 b = VEC3(6, S); PUT(mat3_outer(&a, &b)));
  CASE(const Vec3 v = VEC3(0, P); PUT(mat3_skew(&v)));
  CASE(const Mat3 m = MAT3(0, S); PUT(mat3_orthonormalize(&m)));
  CASE(const Mat3 m = MAT3(0, P); PUT(mat3_orthonormalize(&m)));
  CASE(const Mat3 m = MAT3(0, S); const Vec3 b = VEC3(18, P); PUT(mat3_solve(&m, &b)));

  CASE(const Mat2 a = MAT2(0, P); const Mat2 b = MAT2(8, P); PUT(mat2_add(&a, &b)));
  CASE(const Mat2 a = MAT2(0, S); const Mat2 b = MAT2(8, P); PUT(mat2_sub(&a, &b)));
  CASE(const Mat2 m = MAT2(0, S); PUT(mat2_scale(&m, S(8))));
  CASE(const Mat2 a = MAT2(0, S); const Mat2 b = MAT2(8, P); PUT(mat2_mul(&a, &b)));
  CASE(const Mat2 m = MAT2(0, S); const Vec2 v = VEC2(8, P); PUT(mat2_mul_vec2(&m, &v)));
  CASE(const Mat2 m = MAT2(0, S); PUT(mat2_transpose(&m)));
  CASE(const Mat2 m = MAT2(0, P); PUT(mat2_trace(&m)));
  CASE(const Mat2 m = MAT2(0, S); PUT(mat2_det(&m)));
  CASE(const Mat2 m = MAT2(0, S); PUT(mat2_inverse(&m)));
  CASE(const Mat2 a = MAT2(0, P); const Mat2 b = MAT2(0, R); PUT_BOOL(mat2_approx_eq(&a, &b, 0)));
  CASE(const Mat2 a = MAT2(0, P); const Mat2 b = MAT2(0, R);
       PUT_BOOL(mat2_approx_eq_rel(&a, &b, 0, 0)));
  CASE(const Vec2 a = VEC2(0, P); const Vec2 b = VEC2(4, S); PUT(mat2_from_columns(&a, &b)));
  CASE(const Mat2 m = MAT2(0, P); PUT(mat2_column(&m, 1)));
  CASE(const Mat2 m = MAT2(0, S); PUT(mat2_row(&m, 0)));
  CASE(const Vec2 v = VEC2(0, P); PUT(mat2_diagonal(&v)));
  CASE(const Vec2 a = VEC2(0, S); const Vec2 b = VEC2(4, S); PUT(mat2_outer(&a, &b)));
  CASE(const Mat2 m = MAT2(0, S); const Vec2 b = VEC2(8, P); PUT(mat2_solve(&m, &b)));

  CASE(PUT(linalg_addf(P(0), in[2])));
  CASE(PUT(linalg_addf(in[0], P(1))));
  CASE(PUT(linalg_subf(P(0), in[2])));
  CASE(PUT(linalg_subf(in[0], P(1))));
  CASE(PUT(linalg_mulf(S(0), S(2))));
  CASE(PUT(linalg_divf(S(0), S(2))));
  CASE(PUT(linalg_sqrtf(__builtin_fabsf(S(0)))));
  CASE(PUT(linalg_mul_addf(S(0), S(2), P(4))));
  CASE(PUT(linalg_mul_addf(P(0), P(2), in[4])));
  CASE(PUT(linalg_lerpf(P(0), P(2), S(4))));
  CASE(PUT(linalg_lerpf(S(0), S(2), P(4))));
  CASE(PUT(linalg_minf(P(0), S(2))));
  CASE(PUT(linalg_maxf(P(0), S(2))));
  CASE(PUT(linalg_clampf(P(0), S(2), P(4))));

#include "cases_mat4.h"
#include "cases_quat.h"

  return (int)(out - start);
}
