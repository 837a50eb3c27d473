/*
 * The definitions of the four-dimensional operations (linalg_mat4.h, where
 * each formula is documented), included by linalg.h; with the rules of
 * internal/inline.h and the helpers of internal/helpers.h: every element read from an operand, and
 * every float parameter, is taken through LINALG_TERM where it enters a sum or a difference and is
 * rounded with LINALG_ROUND everywhere else (LINALG_LOAD4 loads a Vec4 or a column of a Mat4
 * rounded); each product, sum, difference, quotient and square root is its own primitive. A Mat4
 * column and a Vec4 are exactly four lanes, so most definitions work on whole columns, each lane
 * doing its own element's documented steps in order.
 */
#ifndef LINALG_INTERNAL_MAT4_INLINE_H
#define LINALG_INTERNAL_MAT4_INLINE_H

#include "../linalg.h"
#include "definitions_begin.h"
#include "helpers.h"
#include "primitives.h"

/* Four +0.0. */
#define LINALG_ZERO4 (__extension__(linalg_float4_){0.0f, 0.0f, 0.0f, 0.0f})

/* A vector as a Vec4. */
#define LINALG_TO_VEC4(v)                           \
  __extension__({                                   \
    const linalg_float4_ linalg_v4_ = (v);          \
    Vec4 linalg_r4_;                                \
    __builtin_memcpy(&linalg_r4_, &linalg_v4_, 16); \
    linalg_r4_;                                     \
  })

/* The twelve 2×2 minors of mat4_det, three vectors of four, from the
 * columns col0-col3. With the even rows (0, 2) and the odd rows (1, 3) of
 * columns i and j side by side, e_ij = (m0i m2i m0j m2j) and
 * o_ij = (m1i m3i m1j m3j):
 *   a = (e01, e23 low halves)·(o01, o23 high halves)
 *       − (o01, o23 low halves)·(e01, e23 high halves)       = (s0 c0 s5 c5)
 *   b = e01·o23 − o01·e23                                    = (s1 c1 s4 c4)
 *   c = e01·(o23, halves swapped) − o01·(e23, halves swapped) = (s2 c2 s3 c3)
 * each lane the documented difference of two products. */
#define LINALG_MAT4_MINORS(col0, col1, col2, col3, a, b, c)                                       \
  do {                                                                                            \
    const linalg_float4_ linalg_e01_ = LINALG_SHUFFLE2((col0), (col1), 0, 2, 4, 6);               \
    const linalg_float4_ linalg_o01_ = LINALG_SHUFFLE2((col0), (col1), 1, 3, 5, 7);               \
    const linalg_float4_ linalg_e23_ = LINALG_SHUFFLE2((col2), (col3), 0, 2, 4, 6);               \
    const linalg_float4_ linalg_o23_ = LINALG_SHUFFLE2((col2), (col3), 1, 3, 5, 7);               \
    (a) = LINALG_SUB(LINALG_MUL(LINALG_SHUFFLE2(linalg_e01_, linalg_e23_, 0, 1, 4, 5),            \
                                LINALG_SHUFFLE2(linalg_o01_, linalg_o23_, 2, 3, 6, 7)),           \
                     LINALG_MUL(LINALG_SHUFFLE2(linalg_o01_, linalg_o23_, 0, 1, 4, 5),            \
                                LINALG_SHUFFLE2(linalg_e01_, linalg_e23_, 2, 3, 6, 7)));          \
    (b) = LINALG_SUB(LINALG_MUL(linalg_e01_, linalg_o23_), LINALG_MUL(linalg_o01_, linalg_e23_)); \
    (c) = LINALG_SUB(LINALG_MUL(linalg_e01_, LINALG_PERMUTE(linalg_o23_, 2, 3, 0, 1)),            \
                     LINALG_MUL(linalg_o01_, LINALG_PERMUTE(linalg_e23_, 2, 3, 0, 1)));           \
  } while (0)

/* mat4_det from the minors: each vector times itself reversed holds the
 * products s0·c5 and c0·s5 (a), s1·c4 and c1·s4 (b), s2·c3 and c2·s3 (c) in
 * lanes 0 and 1; then the running sum. */
#define LINALG_MAT4_DET(a, b, c)                                                              \
  __extension__({                                                                             \
    const linalg_float4_ linalg_pa_ = LINALG_MUL((a), LINALG_PERMUTE((a), 3, 2, 1, 0));       \
    const linalg_float4_ linalg_pb_ = LINALG_MUL((b), LINALG_PERMUTE((b), 3, 2, 1, 0));       \
    const linalg_float4_ linalg_pc_ = LINALG_MUL((c), LINALG_PERMUTE((c), 3, 2, 1, 0));       \
    LINALG_ADD(                                                                               \
        LINALG_SUB(                                                                           \
            LINALG_ADD(LINALG_ADD(LINALG_SUB(LINALG_ADD(0.0f, linalg_pa_[0]), linalg_pb_[0]), \
                                  linalg_pc_[0]),                                             \
                       linalg_pc_[1]),                                                        \
            linalg_pb_[1]),                                                                   \
        linalg_pa_[1]);                                                                       \
  })

/* ---- 4-vectors ---------------------------------------------------------- */

LINALG_INLINE Vec4 vec4_add(const Vec4 *a, const Vec4 *b) {
  return LINALG_TO_VEC4(
      LINALG_ADD(LINALG_TERM(LINALG_LOAD4(&a->x)), LINALG_TERM(LINALG_LOAD4(&b->x))));
}

LINALG_INLINE Vec4 vec4_sub(const Vec4 *a, const Vec4 *b) {
  return LINALG_TO_VEC4(
      LINALG_SUB(LINALG_TERM(LINALG_LOAD4(&a->x)), LINALG_TERM(LINALG_LOAD4(&b->x))));
}

LINALG_INLINE Vec4 vec4_scale(const Vec4 *v, float s) {
  LINALG_ROUND_PARAMETER(s);
  return LINALG_TO_VEC4(LINALG_MUL(LINALG_LOAD4(&v->x), LINALG_SPLAT(s)));
}

LINALG_INLINE Vec4 vec4_neg(const Vec4 *v) { return LINALG_TO_VEC4(-LINALG_LOAD4(&v->x)); }

LINALG_INLINE float vec4_dot(const Vec4 *a, const Vec4 *b) {
  const linalg_float4_ p = LINALG_MUL(LINALG_LOAD4(&a->x), LINALG_LOAD4(&b->x));
  return LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ADD(0.0f, p[0]), p[1]), p[2]), p[3]);
}

LINALG_INLINE float vec4_length(const Vec4 *v) {
  /* The plain sqrt(vec4_dot(v, v)), where it is the scaled length to the
   * bit: where no step of either form overflows or rounds a subnormal, each
   * step of the scaled one is the plain one times a power of two, exactly,
   * and sqrt(d·4^k) = sqrt(d)·2^k. A squared length in [2^-62, 2^62] keeps
   * the largest component M in (2^-33, 2^31], so -31 <= k <= 33 and no step
   * of either form overflows. A component below 2^-63 has a subnormal square,
   * rounded to a grid that the scaled form does not have, and four terms
   * are enough to carry that rounding to the last bit (a tie broken one way
   * in each of the three sums: see the tests), so LINALG_PLAIN_RANGE4 wants
   * none. A scaled square that is subnormal (from a component below 2^-63·M)
   * is below 2^-126·M², and each sum that does not absorb it grows by at
   * most 2^25.1, so two of them leave it below 2^-75·M², absorbed by M²
   * (terms are never negative: a term under half an ulp of the running sum
   * leaves it as it is, in either form). */
  const linalg_float4_ lanes = LINALG_LOAD4(&v->x);
  const float squared = LINALG_SQUARED_LENGTH4(lanes);
  if (__builtin_expect(LINALG_PLAIN_RANGE4(lanes, squared), 1)) return LINALG_SQRT(squared);
  if (__builtin_isnan(squared)) return __builtin_nanf("");
  const float largest =
      LINALG_MAX(LINALG_MAX(__builtin_fabsf(lanes[0]), __builtin_fabsf(lanes[1])),
                 LINALG_MAX(__builtin_fabsf(lanes[2]), __builtin_fabsf(lanes[3])));
  if (largest == __builtin_inff()) return __builtin_inff();
  if (largest == 0) return 0.0f;
  const int k = LINALG_UNIT_EXPONENT(largest);
  const linalg_float4_ u = LINALG_SCALE_LANES_POW2(lanes, k);
  return LINALG_MUL(LINALG_SQRT(LINALG_SQUARED_LENGTH4(u)), LINALG_POW2(-k));
}

LINALG_INLINE Vec4 vec4_normalize(const Vec4 *v) {
  /* As in vec4_length, the plain squared length and length where they are
   * the scaled ones times 4^k and 2^k; and every component is v.x·2^k
   * exactly (one of at least 2^-63, times 2^k >= 2^-31, stays normal), so
   * each quotient is the scaled one. Four quotients in one division. */
  const linalg_float4_ lanes = LINALG_LOAD4(&v->x);
  const float squared = LINALG_SQUARED_LENGTH4(lanes);
  if (__builtin_expect(LINALG_PLAIN_RANGE4(lanes, squared), 1)) {
    return LINALG_TO_VEC4(LINALG_DIV(lanes, LINALG_SPLAT(LINALG_SQRT(squared))));
  }
  const float x = lanes[0], y = lanes[1], z = lanes[2], w = lanes[3];
  const float largest = LINALG_MAX(LINALG_MAX(__builtin_fabsf(x), __builtin_fabsf(y)),
                                   LINALG_MAX(__builtin_fabsf(z), __builtin_fabsf(w)));
  if (__builtin_isnan(squared) || largest == __builtin_inff()) {
    const Vec4 nan = {__builtin_nanf(""), __builtin_nanf(""), __builtin_nanf(""),
                      __builtin_nanf("")};
    return nan;
  }
  if (largest == 0) {
    const Vec4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    return zero;
  }
  const linalg_float4_ u = LINALG_SCALE_LANES_POW2(lanes, LINALG_UNIT_EXPONENT(largest));
  return LINALG_TO_VEC4(LINALG_DIV(u, LINALG_SPLAT(LINALG_SQRT(LINALG_SQUARED_LENGTH4(u)))));
}

LINALG_INLINE Vec4 vec4_lerp(const Vec4 *a, const Vec4 *b, float t) {
  LINALG_ROUND_PARAMETER(t);
  const linalg_float4_ a_lanes = LINALG_TERM(LINALG_LOAD4(&a->x));
  return LINALG_TO_VEC4(LINALG_ADD(
      a_lanes, LINALG_MUL(LINALG_SPLAT(t), LINALG_SUB(LINALG_TERM(LINALG_LOAD4(&b->x)), a_lanes))));
}

LINALG_INLINE bool vec4_approx_eq(const Vec4 *a, const Vec4 *b, float tolerance) {
  LINALG_ROUND_PARAMETER(tolerance);
  if (__builtin_isnan(tolerance)) return false;
  return LINALG_ELEMENTS_MATCH(LINALG_TERM(a->x), LINALG_TERM(b->x), tolerance) &&
         LINALG_ELEMENTS_MATCH(LINALG_TERM(a->y), LINALG_TERM(b->y), tolerance) &&
         LINALG_ELEMENTS_MATCH(LINALG_TERM(a->z), LINALG_TERM(b->z), tolerance) &&
         LINALG_ELEMENTS_MATCH(LINALG_TERM(a->w), LINALG_TERM(b->w), tolerance);
}

/* ---- 4×4 matrices ------------------------------------------------------- */

LINALG_INLINE Mat4 mat4_identity(void) {
  Mat4 r = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  return r;
}

LINALG_INLINE Mat4 mat4_add(const Mat4 *a, const Mat4 *b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    const linalg_float4_ sum = LINALG_ADD(LINALG_TERM(LINALG_LOAD4(a->m + 4 * c)),
                                          LINALG_TERM(LINALG_LOAD4(b->m + 4 * c)));
    __builtin_memcpy(r.m + 4 * c, &sum, 16);
  }
  return r;
}

LINALG_INLINE Mat4 mat4_sub(const Mat4 *a, const Mat4 *b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    const linalg_float4_ difference = LINALG_SUB(LINALG_TERM(LINALG_LOAD4(a->m + 4 * c)),
                                                 LINALG_TERM(LINALG_LOAD4(b->m + 4 * c)));
    __builtin_memcpy(r.m + 4 * c, &difference, 16);
  }
  return r;
}

LINALG_INLINE Mat4 mat4_scale(const Mat4 *m, float s) {
  LINALG_ROUND_PARAMETER(s);
  const linalg_float4_ factor = LINALG_SPLAT(s);
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    const linalg_float4_ product = LINALG_MUL(LINALG_LOAD4(m->m + 4 * c), factor);
    __builtin_memcpy(r.m + 4 * c, &product, 16);
  }
  return r;
}

/* Column c of a·b, or a·v when the column is v: lane r adds a(r,k)·v_k for
 * k = 0, 1, 2, 3 to a running sum from +0.0, column k of a times v_k in
 * every lane. */
#define LINALG_MAT4_TIMES_COLUMN(a0, a1, a2, a3, v0, v1, v2, v3)                     \
  LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ZERO4, LINALG_MUL((a0), (v0))), \
                                   LINALG_MUL((a1), (v1))),                          \
                        LINALG_MUL((a2), (v2))),                                     \
             LINALG_MUL((a3), (v3)))

/* The float at p in every lane, rounded as LINALG_ROUND does: a factor. */
#define LINALG_SPLAT_FACTOR(p) LINALG_ROUND(LINALG_SPLAT(*(p)))

#if defined(__AVX__)
/* Eight lanes, two columns: where the target has 256-bit vectors, each of
 * a's columns fills both halves and two of b's columns are computed at once,
 * lane by lane the same steps. */
typedef float linalg_float8_ __attribute__((__vector_size__(32)));
typedef int linalg_int8_ __attribute__((__vector_size__(32)));
#if defined(__clang__)
#define LINALG_SHUFFLE8(v, i0, i1, i2, i3, i4, i5, i6, i7) \
  __builtin_shufflevector((v), (v), i0, i1, i2, i3, i4, i5, i6, i7)
#else
#define LINALG_SHUFFLE8(v, i0, i1, i2, i3, i4, i5, i6, i7) \
  __builtin_shuffle((v), __extension__(linalg_int8_){i0, i1, i2, i3, i4, i5, i6, i7})
#endif
/* The four floats at p in both halves, by one 128-bit broadcast load (a
 * shuffle across the halves costs some processors eight operations, and
 * GCC picks one for a shuffle written out). */
#if defined(__clang__)
#define LINALG_TWICE8(p)                                                         \
  __extension__({                                                                \
    const linalg_float4_ linalg_half_ = LINALG_LOAD4(p);                         \
    __builtin_shufflevector(linalg_half_, linalg_half_, 0, 1, 2, 3, 0, 1, 2, 3); \
  })
#else
#define LINALG_TWICE8(p)                                            \
  LINALG_ROUND((linalg_float8_)__builtin_ia32_vbroadcastf128_ps256( \
      (const linalg_float4_ *)(const void *)(p)))
#endif
/* Lane k of each half in all of that half. */
#define LINALG_SPREAD8(v, k) LINALG_SHUFFLE8(v, k, k, k, k, (k) + 4, (k) + 4, (k) + 4, (k) + 4)

LINALG_INLINE Mat4 mat4_mul(const Mat4 *a, const Mat4 *b) {
  linalg_float8_ b01, b23;
  __builtin_memcpy(&b01, b->m, 32);
  __builtin_memcpy(&b23, b->m + 8, 32);
  const linalg_float8_ a_twice[4] = {LINALG_TWICE8(a->m), LINALG_TWICE8(a->m + 4),
                                     LINALG_TWICE8(a->m + 8), LINALG_TWICE8(a->m + 12)};
  const linalg_float8_ pairs[2] = {LINALG_ROUND(b01), LINALG_ROUND(b23)};
  const linalg_float8_ zero = {0, 0, 0, 0, 0, 0, 0, 0};
  linalg_float8_ sums[2];
  for (int c = 0; c < 2; ++c) {
    const linalg_float8_ pair = pairs[c];
    sums[c] = LINALG_ADD(
        LINALG_ADD(LINALG_ADD(LINALG_ADD(zero, LINALG_MUL(a_twice[0], LINALG_SPREAD8(pair, 0))),
                              LINALG_MUL(a_twice[1], LINALG_SPREAD8(pair, 1))),
                   LINALG_MUL(a_twice[2], LINALG_SPREAD8(pair, 2))),
        LINALG_MUL(a_twice[3], LINALG_SPREAD8(pair, 3)));
  }
  Mat4 r;
  __builtin_memcpy(r.m, sums, sizeof r.m);
  return r;
}
#undef LINALG_SPREAD8
#undef LINALG_TWICE8
#undef LINALG_SHUFFLE8
#else
LINALG_INLINE Mat4 mat4_mul(const Mat4 *a, const Mat4 *b) {
  const linalg_float4_ a0 = LINALG_LOAD4(a->m), a1 = LINALG_LOAD4(a->m + 4);
  const linalg_float4_ a2 = LINALG_LOAD4(a->m + 8), a3 = LINALG_LOAD4(a->m + 12);
  linalg_float4_ columns[4];
  for (int c = 0; c < 4; ++c) {
    const linalg_float4_ v = LINALG_LOAD4(b->m + 4 * c);
    columns[c] = LINALG_MAT4_TIMES_COLUMN(
        a0, a1, a2, a3, LINALG_PERMUTE(v, 0, 0, 0, 0), LINALG_PERMUTE(v, 1, 1, 1, 1),
        LINALG_PERMUTE(v, 2, 2, 2, 2), LINALG_PERMUTE(v, 3, 3, 3, 3));
  }
  Mat4 r;
  __builtin_memcpy(r.m, columns, sizeof r.m);
  return r;
}
#endif

LINALG_INLINE Vec4 mat4_mul_vec4(const Mat4 *m, const Vec4 *v) {
#if defined(__SSE2__) && !defined(__AVX__)
  /* SSE2 has no broadcast load: v loaded once, each component spread over
   * the lanes by one shuffle. */
  const linalg_float4_ v4 = LINALG_LOAD4(&v->x);
  return LINALG_TO_VEC4(LINALG_MAT4_TIMES_COLUMN(
      LINALG_LOAD4(m->m), LINALG_LOAD4(m->m + 4), LINALG_LOAD4(m->m + 8), LINALG_LOAD4(m->m + 12),
      LINALG_PERMUTE(v4, 0, 0, 0, 0), LINALG_PERMUTE(v4, 1, 1, 1, 1),
      LINALG_PERMUTE(v4, 2, 2, 2, 2), LINALG_PERMUTE(v4, 3, 3, 3, 3)));
#else
  /* Each component of v spread over the lanes straight from memory (one
   * broadcast load where the target has one). */
  return LINALG_TO_VEC4(LINALG_MAT4_TIMES_COLUMN(
      LINALG_LOAD4(m->m), LINALG_LOAD4(m->m + 4), LINALG_LOAD4(m->m + 8), LINALG_LOAD4(m->m + 12),
      LINALG_SPLAT_FACTOR(&v->x), LINALG_SPLAT_FACTOR(&v->y), LINALG_SPLAT_FACTOR(&v->z),
      LINALG_SPLAT_FACTOR(&v->w)));
#endif
}

LINALG_INLINE Mat4 mat4_transpose(const Mat4 *m) {
  const linalg_float4_ c0 = LINALG_LOAD4(m->m), c1 = LINALG_LOAD4(m->m + 4);
  const linalg_float4_ c2 = LINALG_LOAD4(m->m + 8), c3 = LINALG_LOAD4(m->m + 12);
  const linalg_float4_ t0 = LINALG_SHUFFLE2(c0, c1, 0, 4, 1, 5); /* m00 m01 m10 m11 */
  const linalg_float4_ t1 = LINALG_SHUFFLE2(c2, c3, 0, 4, 1, 5); /* m02 m03 m12 m13 */
  const linalg_float4_ t2 = LINALG_SHUFFLE2(c0, c1, 2, 6, 3, 7); /* m20 m21 m30 m31 */
  const linalg_float4_ t3 = LINALG_SHUFFLE2(c2, c3, 2, 6, 3, 7); /* m22 m23 m32 m33 */
  const linalg_float4_ rows[4] = {
      LINALG_SHUFFLE2(t0, t1, 0, 1, 4, 5), LINALG_SHUFFLE2(t0, t1, 2, 3, 6, 7),
      LINALG_SHUFFLE2(t2, t3, 0, 1, 4, 5), LINALG_SHUFFLE2(t2, t3, 2, 3, 6, 7)};
  Mat4 r;
  __builtin_memcpy(r.m, rows, sizeof r.m);
  return r;
}

LINALG_INLINE float mat4_trace(const Mat4 *m) {
  return LINALG_ADD(
      LINALG_ADD(LINALG_ADD(LINALG_TERM(m->m[0]), LINALG_TERM(m->m[5])), LINALG_TERM(m->m[10])),
      LINALG_TERM(m->m[15]));
}

LINALG_INLINE float mat4_det(const Mat4 *m) {
  linalg_float4_ a, b, c;
  LINALG_MAT4_MINORS(LINALG_LOAD4(m->m), LINALG_LOAD4(m->m + 4), LINALG_LOAD4(m->m + 8),
                     LINALG_LOAD4(m->m + 12), a, b, c);
  return LINALG_MAT4_DET(a, b, c);
}

LINALG_INLINE Mat4 mat4_inverse(const Mat4 *m) {
  /* Column C of the adjugate, lane R holding bRC, is the running sum of
   * three products of lanes: for columns 0 and 1, row 1 and row 0 of m (in
   * the lanes the formulas name: (ai1, ai0, ai0, ai0), (ai2, ai2, ai1, ai1),
   * (ai3, ai3, ai3, ai2) for row i) times (c5, c5, c4, c3), (c4, c2, c2, c1),
   * (c3, c1, c0, c0); for columns 2 and 3, row 3 and row 2 times the same
   * arrangements of the s. Columns 0 and 2 take the signs +, −, +, − in
   * their first and third products and −, +, −, + in their second; columns
   * 1 and 3 the opposite ones. The arrangements of the minors carry the
   * signs of columns 0 and 2, and rows 0 and 2 enter negated, which gives
   * columns 1 and 3 theirs: −(a·k) is (−a)·k and a·(−k), to the bit. */
  const linalg_float4_ col0 = LINALG_LOAD4(m->m), col1 = LINALG_LOAD4(m->m + 4);
  const linalg_float4_ col2 = LINALG_LOAD4(m->m + 8), col3 = LINALG_LOAD4(m->m + 12);
  linalg_float4_ a, b, c;
  LINALG_MAT4_MINORS(col0, col1, col2, col3, a, b, c);
  const float d = LINALG_MAT4_DET(a, b, c);

  /* Each arrangement of the minors is one shuffle of two of these. */
  const linalg_float4_ ab_high = LINALG_SHUFFLE2(a, b, 2, 6, 3, 7);      /* s5 s4 c5 c4 */
  const linalg_float4_ ba_low = LINALG_SHUFFLE2(b, a, 0, 4, 1, 5);       /* s1 s0 c1 c0 */
  const linalg_float4_ c_down = LINALG_SHUFFLE2(ab_high, c, 2, 3, 7, 5); /* c5 c4 c3 c2 */
  const linalg_float4_ c_up = LINALG_SHUFFLE2(ba_low, c, 2, 3, 5, 7);    /* c1 c0 c2 c3 */
  const linalg_float4_ s_down = LINALG_SHUFFLE2(ab_high, c, 0, 1, 6, 4); /* s5 s4 s3 s2 */
  const linalg_float4_ s_up = LINALG_SHUFFLE2(ba_low, c, 0, 1, 4, 6);    /* s1 s0 s2 s3 */
  const linalg_int4_ odd = LINALG_SIGNS(0, 1, 0, 1), even = LINALG_SIGNS(1, 0, 1, 0);
  const linalg_float4_ c_first =
      LINALG_FLIP(LINALG_PERMUTE(c_down, 0, 0, 1, 2), odd); /* c5 −c5 c4 −c3 */
  const linalg_float4_ c_second =
      LINALG_FLIP(LINALG_SHUFFLE2(c_down, c_up, 1, 3, 6, 4), even); /* −c4 c2 −c2 c1 */
  const linalg_float4_ c_third =
      LINALG_FLIP(LINALG_PERMUTE(c_up, 3, 0, 1, 1), odd); /* c3 −c1 c0 −c0 */
  const linalg_float4_ s_first =
      LINALG_FLIP(LINALG_PERMUTE(s_down, 0, 0, 1, 2), odd); /* s5 −s5 s4 −s3 */
  const linalg_float4_ s_second =
      LINALG_FLIP(LINALG_SHUFFLE2(s_down, s_up, 1, 3, 6, 4), even); /* −s4 s2 −s2 s1 */
  const linalg_float4_ s_third =
      LINALG_FLIP(LINALG_PERMUTE(s_up, 3, 0, 1, 1), odd); /* s3 −s1 s0 −s0 */

  /* The rows' elements two by two, rows 0 and 2 negated, from which each
   * factor is one shuffle. */
  const linalg_int4_ first_row = LINALG_SIGNS(1, 1, 0, 0);
  const linalg_float4_ t0 =
      LINALG_FLIP(LINALG_SHUFFLE2(col0, col1, 0, 4, 1, 5), first_row); /* −a00 −a01 a10 a11 */
  const linalg_float4_ t1 =
      LINALG_FLIP(LINALG_SHUFFLE2(col2, col3, 0, 4, 1, 5), first_row); /* −a02 −a03 a12 a13 */
  const linalg_float4_ t2 =
      LINALG_FLIP(LINALG_SHUFFLE2(col0, col1, 2, 6, 3, 7), first_row); /* −a20 −a21 a30 a31 */
  const linalg_float4_ t3 =
      LINALG_FLIP(LINALG_SHUFFLE2(col2, col3, 2, 6, 3, 7), first_row); /* −a22 −a23 a32 a33 */

  const linalg_float4_ divisor = LINALG_SPLAT(d);
  /* One column of the adjugate over d: row i's factors from its pairs low
   * (ai0 ai1 at lanes l, l + 1) and high (ai2 ai3 at the same lanes). */
#define LINALG_ADJUGATE_COLUMN(low, high, l, k1, k2, k3)                                         \
  LINALG_DIV(                                                                                    \
      LINALG_ADD(                                                                                \
          LINALG_ADD(                                                                            \
              LINALG_ADD(LINALG_ZERO4, LINALG_MUL(LINALG_PERMUTE((low), (l) + 1, l, l, l), k1)), \
              LINALG_MUL(LINALG_SHUFFLE2((high), (low), l, l, (l) + 5, (l) + 5), k2)),           \
          LINALG_MUL(LINALG_PERMUTE((high), (l) + 1, (l) + 1, (l) + 1, l), k3)),                 \
      divisor)
  const linalg_float4_ columns[4] = {LINALG_ADJUGATE_COLUMN(t0, t1, 2, c_first, c_second, c_third),
                                     LINALG_ADJUGATE_COLUMN(t0, t1, 0, c_first, c_second, c_third),
                                     LINALG_ADJUGATE_COLUMN(t2, t3, 2, s_first, s_second, s_third),
                                     LINALG_ADJUGATE_COLUMN(t2, t3, 0, s_first, s_second, s_third)};
#undef LINALG_ADJUGATE_COLUMN
  Mat4 r;
  __builtin_memcpy(r.m, columns, sizeof r.m);
  return r;
}

LINALG_INLINE bool mat4_approx_eq(const Mat4 *a, const Mat4 *b, float tolerance) {
  LINALG_ROUND_PARAMETER(tolerance);
  if (__builtin_isnan(tolerance)) return false;
  for (int i = 0; i < 16; ++i) {
    if (!LINALG_ELEMENTS_MATCH(LINALG_TERM(a->m[i]), LINALG_TERM(b->m[i]), tolerance)) {
      return false;
    }
  }
  return true;
}

/* ---- Component-wise operations, distances, matrices from vectors -------- */

LINALG_INLINE Vec4 vec4_mul(const Vec4 *a, const Vec4 *b) {
  return LINALG_TO_VEC4(LINALG_MUL(LINALG_LOAD4(&a->x), LINALG_LOAD4(&b->x)));
}

LINALG_INLINE Vec4 vec4_min(const Vec4 *a, const Vec4 *b) {
  Vec4 r = {LINALG_MINIMUM(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
            LINALG_MINIMUM(LINALG_ROUND(a->y), LINALG_ROUND(b->y)),
            LINALG_MINIMUM(LINALG_ROUND(a->z), LINALG_ROUND(b->z)),
            LINALG_MINIMUM(LINALG_ROUND(a->w), LINALG_ROUND(b->w))};
  return r;
}

LINALG_INLINE Vec4 vec4_max(const Vec4 *a, const Vec4 *b) {
  Vec4 r = {LINALG_MAXIMUM(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
            LINALG_MAXIMUM(LINALG_ROUND(a->y), LINALG_ROUND(b->y)),
            LINALG_MAXIMUM(LINALG_ROUND(a->z), LINALG_ROUND(b->z)),
            LINALG_MAXIMUM(LINALG_ROUND(a->w), LINALG_ROUND(b->w))};
  return r;
}

LINALG_INLINE Vec4 vec4_abs(const Vec4 *v) {
  Vec4 r = {__builtin_fabsf(LINALG_ROUND(v->x)), __builtin_fabsf(LINALG_ROUND(v->y)),
            __builtin_fabsf(LINALG_ROUND(v->z)), __builtin_fabsf(LINALG_ROUND(v->w))};
  return r;
}

LINALG_INLINE Vec4 vec4_clamp(const Vec4 *v, const Vec4 *lo, const Vec4 *hi) {
  const Vec4 at_least_lo = vec4_max(v, lo);
  return vec4_min(&at_least_lo, hi);
}

LINALG_INLINE float vec4_length_squared(const Vec4 *v) { return vec4_dot(v, v); }

LINALG_INLINE float vec4_distance(const Vec4 *a, const Vec4 *b) {
  const Vec4 d = vec4_sub(b, a);
  return vec4_length(&d);
}

LINALG_INLINE float vec4_distance_squared(const Vec4 *a, const Vec4 *b) {
  const Vec4 d = vec4_sub(b, a);
  return vec4_dot(&d, &d);
}

LINALG_INLINE bool vec4_approx_eq_rel(const Vec4 *a, const Vec4 *b, float rel_tol, float abs_tol) {
  LINALG_ROUND_PARAMETER(rel_tol);
  abs_tol = LINALG_TERM(abs_tol); /* a term of the tolerance's sum */
  const float x[4] = {a->x, a->y, a->z, a->w}, y[4] = {b->x, b->y, b->z, b->w};
  return LINALG_ALL_CLOSE(x, y, 4, rel_tol, abs_tol);
}

LINALG_INLINE bool mat4_approx_eq_rel(const Mat4 *a, const Mat4 *b, float rel_tol, float abs_tol) {
  LINALG_ROUND_PARAMETER(rel_tol);
  abs_tol = LINALG_TERM(abs_tol); /* a term of the tolerance's sum */
  return LINALG_ALL_CLOSE(a->m, b->m, 16, rel_tol, abs_tol);
}

LINALG_INLINE Mat4 mat4_from_columns(const Vec4 *c0, const Vec4 *c1, const Vec4 *c2,
                                     const Vec4 *c3) {
  const linalg_float4_ columns[4] = {LINALG_LOAD4(&c0->x), LINALG_LOAD4(&c1->x),
                                     LINALG_LOAD4(&c2->x), LINALG_LOAD4(&c3->x)};
  Mat4 r;
  __builtin_memcpy(r.m, columns, sizeof r.m);
  return r;
}

LINALG_INLINE Vec4 mat4_column(const Mat4 *m, int i) {
  assert(i >= 0 && i < 4);
  return LINALG_TO_VEC4(LINALG_LOAD4(m->m + 4 * i));
}

LINALG_INLINE Vec4 mat4_row(const Mat4 *m, int i) {
  assert(i >= 0 && i < 4);
  Vec4 r = {LINALG_ROUND(m->m[i]), LINALG_ROUND(m->m[4 + i]), LINALG_ROUND(m->m[8 + i]),
            LINALG_ROUND(m->m[12 + i])};
  return r;
}

LINALG_INLINE Mat4 mat4_diagonal(const Vec4 *v) {
  Mat4 r = {{LINALG_ROUND(v->x), 0, 0, 0, 0, LINALG_ROUND(v->y), 0, 0, 0, 0, LINALG_ROUND(v->z), 0,
             0, 0, 0, LINALG_ROUND(v->w)}};
  return r;
}

LINALG_INLINE Mat4 mat4_outer(const Vec4 *a, const Vec4 *b) {
  /* Column c is a's lanes times b_c in every lane. */
  const linalg_float4_ column = LINALG_LOAD4(&a->x);
  const float factors[4] = {LINALG_ROUND(b->x), LINALG_ROUND(b->y), LINALG_ROUND(b->z),
                            LINALG_ROUND(b->w)};
  linalg_float4_ columns[4];
  for (int c = 0; c < 4; ++c) columns[c] = LINALG_MUL(column, LINALG_SPLAT(factors[c]));
  Mat4 r;
  __builtin_memcpy(r.m, columns, sizeof r.m);
  return r;
}

LINALG_INLINE Vec4 mat4_solve(const Mat4 *m, const Vec4 *b) {
  /* Each determinant is mat4_det's, of m rounded once and b in place of one
   * column. */
  Mat4 whole;
  for (int c = 0; c < 4; ++c) {
    const linalg_float4_ column = LINALG_LOAD4(m->m + 4 * c);
    __builtin_memcpy(whole.m + 4 * c, &column, 16);
  }
  const linalg_float4_ rhs = LINALG_LOAD4(&b->x);
  float x[4];
  for (int i = 0; i < 4; ++i) {
    Mat4 replaced = whole;
    __builtin_memcpy(replaced.m + 4 * i, &rhs, 16);
    x[i] = mat4_det(&replaced);
  }
  const float d = mat4_det(&whole);
  Vec4 r = {LINALG_DIV(x[0], d), LINALG_DIV(x[1], d), LINALG_DIV(x[2], d), LINALG_DIV(x[3], d)};
  return r;
}

/* ---- Transforms --------------------------------------------------------- */

LINALG_INLINE Mat4 mat4_translation(const Vec3 *t) {
  Mat4 r = mat4_identity();
  r.m[12] = LINALG_ROUND(t->x);
  r.m[13] = LINALG_ROUND(t->y);
  r.m[14] = LINALG_ROUND(t->z);
  return r;
}

LINALG_INLINE Mat4 mat4_scaling(const Vec3 *s) {
  Mat4 r = mat4_identity();
  r.m[0] = LINALG_ROUND(s->x);
  r.m[5] = LINALG_ROUND(s->y);
  r.m[10] = LINALG_ROUND(s->z);
  return r;
}

LINALG_INLINE Mat4 mat4_from_mat3(const Mat3 *m) {
  Mat4 r = mat4_identity();
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[4 * c + row] = LINALG_ROUND(m->m[3 * c + row]);
  }
  return r;
}

LINALG_INLINE Mat3 mat3_from_mat4(const Mat4 *m) {
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[3 * c + row] = LINALG_ROUND(m->m[4 * c + row]);
  }
  return r;
}

LINALG_INLINE Vec4 vec4_from_vec3(const Vec3 *v, float w) {
  LINALG_ROUND_PARAMETER(w);
  Vec4 r = {LINALG_ROUND(v->x), LINALG_ROUND(v->y), LINALG_ROUND(v->z), w};
  return r;
}

LINALG_INLINE Vec3 vec3_from_vec4(const Vec4 *v) {
  Vec3 r = {LINALG_ROUND(v->x), LINALG_ROUND(v->y), LINALG_ROUND(v->z)};
  return r;
}

LINALG_INLINE Mat4 mat4_rotation(const Vec3 *axis, float angle) {
  const Mat3 r = mat3_rotation(axis, angle);
  return mat4_from_mat3(&r);
}

LINALG_INLINE Mat4 mat4_inverse_affine(const Mat4 *m) {
  const Mat3 a = mat3_from_mat4(m);
  const Vec3 t = {m->m[12], m->m[13], m->m[14]};
  const Mat3 b = mat3_inverse(&a);
  const Vec3 bt = mat3_mul_vec3(&b, &t);
  Mat4 r = mat4_from_mat3(&b);
  r.m[12] = -bt.x;
  r.m[13] = -bt.y;
  r.m[14] = -bt.z;
  return r;
}

LINALG_INLINE Mat4 mat4_inverse_rigid(const Mat4 *m) {
  const Mat3 rotation = mat3_from_mat4(m);
  const Vec3 t = {m->m[12], m->m[13], m->m[14]};
  const Mat3 rt = mat3_transpose(&rotation);
  const Vec3 rtt = mat3_mul_vec3(&rt, &t);
  Mat4 r = mat4_from_mat3(&rt);
  r.m[12] = -rtt.x;
  r.m[13] = -rtt.y;
  r.m[14] = -rtt.z;
  return r;
}

LINALG_INLINE Mat4 mat4_from_quat(const Quat *q) {
  const Mat3 r = mat3_from_quat(q);
  return mat4_from_mat3(&r);
}

LINALG_INLINE Mat4 mat4_trs(const Vec3 *t, const Quat *q, const Vec3 *s) {
  const Mat3 r = mat3_from_quat(q);
  const float scale[3] = {LINALG_ROUND(s->x), LINALG_ROUND(s->y), LINALG_ROUND(s->z)};
  Mat4 m = mat4_translation(t);
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) m.m[4 * c + row] = LINALG_MUL(r.m[3 * c + row], scale[c]);
  }
  return m;
}

LINALG_INLINE bool mat4_decompose(const Mat4 *m, Vec3 *t, Quat *r, Vec3 *s) {
  Vec3 columns[3];
  for (int c = 0; c < 3; ++c) {
    columns[c].x = LINALG_ROUND(m->m[4 * c]);
    columns[c].y = LINALG_ROUND(m->m[4 * c + 1]);
    columns[c].z = LINALG_ROUND(m->m[4 * c + 2]);
  }
  t->x = LINALG_ROUND(m->m[12]);
  t->y = LINALG_ROUND(m->m[13]);
  t->z = LINALG_ROUND(m->m[14]);
  float scale[3] = {vec3_length(&columns[0]), vec3_length(&columns[1]), vec3_length(&columns[2])};
  const Mat3 block = mat3_from_columns(&columns[0], &columns[1], &columns[2]);
  if (mat3_det(&block) < 0) scale[0] = -scale[0];
  s->x = scale[0];
  s->y = scale[1];
  s->z = scale[2];
  if (scale[0] == 0 || scale[1] == 0 || scale[2] == 0) {
    *r = quat_identity();
    return false;
  }
  Mat3 rotation;
  for (int c = 0; c < 3; ++c) {
    rotation.m[3 * c] = LINALG_DIV(columns[c].x, scale[c]);
    rotation.m[3 * c + 1] = LINALG_DIV(columns[c].y, scale[c]);
    rotation.m[3 * c + 2] = LINALG_DIV(columns[c].z, scale[c]);
  }
  *r = quat_from_mat3(&rotation);
  return true;
}

LINALG_INLINE Mat4 mat4_look_at(const Vec3 *eye, const Vec3 *target, const Vec3 *up) {
  /* vec3_sub, vec3_normalize and vec3_cross, lane by lane as they are
   * written, the vectors kept in lanes between them. */
  const linalg_float4_ f4 = LINALG_NORMALIZE_LANES3(
      LINALG_SUB(LINALG_TERM(LINALG_LOAD_VEC3(target)), LINALG_TERM(LINALG_LOAD_VEC3(eye))));
  const linalg_float4_ s4 = LINALG_NORMALIZE_LANES3(LINALG_CROSS_LANES(f4, LINALG_LOAD_VEC3(up)));
  const linalg_float4_ u4 = LINALG_CROSS_LANES(s4, f4);
  /* Lanes (s_j, u_j, f_j, +0) for j = x, y, z; the three dot products with
   * eye in their lanes, each vec3_dot's steps in its own lane; then the
   * signs of −f and of the first two dot products. */
  const linalg_float4_ su_xy = LINALG_SHUFFLE2(s4, u4, 0, 4, 1, 5);
  const linalg_float4_ x = LINALG_SHUFFLE2(su_xy, f4, 0, 1, 4, 7);
  const linalg_float4_ y = LINALG_SHUFFLE2(su_xy, f4, 2, 3, 5, 7);
  const linalg_float4_ z = LINALG_SHUFFLE2(LINALG_SHUFFLE2(s4, u4, 2, 6, 3, 7), f4, 0, 1, 6, 7);
  const linalg_float4_ dots =
      LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ZERO4, LINALG_MUL(x, LINALG_SPLAT_FACTOR(&eye->x))),
                            LINALG_MUL(y, LINALG_SPLAT_FACTOR(&eye->y))),
                 LINALG_MUL(z, LINALG_SPLAT_FACTOR(&eye->z)));
  const linalg_float4_ one = {1.0f, 1.0f, 1.0f, 1.0f};
  const linalg_float4_ columns[4] = {
      LINALG_FLIP(x, LINALG_SIGNS(0, 0, 1, 0)), LINALG_FLIP(y, LINALG_SIGNS(0, 0, 1, 0)),
      LINALG_FLIP(z, LINALG_SIGNS(0, 0, 1, 0)),
      LINALG_SHUFFLE2(LINALG_FLIP(dots, LINALG_SIGNS(1, 1, 0, 0)), one, 0, 1, 2, 4)};
  Mat4 r;
  __builtin_memcpy(r.m, columns, sizeof r.m);
  return r;
}

LINALG_INLINE Mat4 mat4_look_at_lh(const Vec3 *eye, const Vec3 *target, const Vec3 *up) {
  /* As mat4_look_at, with s = cross(up, f), u = cross(f, s), the row f
   * itself and the three dot products negated. */
  const linalg_float4_ f4 = LINALG_NORMALIZE_LANES3(
      LINALG_SUB(LINALG_TERM(LINALG_LOAD_VEC3(target)), LINALG_TERM(LINALG_LOAD_VEC3(eye))));
  const linalg_float4_ s4 = LINALG_NORMALIZE_LANES3(LINALG_CROSS_LANES(LINALG_LOAD_VEC3(up), f4));
  const linalg_float4_ u4 = LINALG_CROSS_LANES(f4, s4);
  const linalg_float4_ su_xy = LINALG_SHUFFLE2(s4, u4, 0, 4, 1, 5);
  const linalg_float4_ x = LINALG_SHUFFLE2(su_xy, f4, 0, 1, 4, 7);
  const linalg_float4_ y = LINALG_SHUFFLE2(su_xy, f4, 2, 3, 5, 7);
  const linalg_float4_ z = LINALG_SHUFFLE2(LINALG_SHUFFLE2(s4, u4, 2, 6, 3, 7), f4, 0, 1, 6, 7);
  const linalg_float4_ dots =
      LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ZERO4, LINALG_MUL(x, LINALG_SPLAT_FACTOR(&eye->x))),
                            LINALG_MUL(y, LINALG_SPLAT_FACTOR(&eye->y))),
                 LINALG_MUL(z, LINALG_SPLAT_FACTOR(&eye->z)));
  const linalg_float4_ one = {1.0f, 1.0f, 1.0f, 1.0f};
  const linalg_float4_ columns[4] = {
      x, y, z, LINALG_SHUFFLE2(LINALG_FLIP(dots, LINALG_SIGNS(1, 1, 1, 0)), one, 0, 1, 2, 4)};
  Mat4 r;
  __builtin_memcpy(r.m, columns, sizeof r.m);
  return r;
}

/* The orthographic projections from their six quotients, in two divisions
 * of four lanes by (r − l, t − b, f − n, 1): the scales (m00, m11, m22)
 * from the first, the offsets (m03, m13, m23) from the second, lane 3 of
 * each unused; +0 elsewhere and m33 = 1. */
#define LINALG_ORTHO(scale_numerators, offset_numerators, extents)                             \
  __extension__({                                                                              \
    const linalg_float4_ linalg_scales_ = LINALG_DIV((scale_numerators), (extents));           \
    const linalg_float4_ linalg_offsets_ = LINALG_DIV((offset_numerators), (extents));         \
    const Mat4 linalg_ortho_ = {{linalg_scales_[0], 0, 0, 0, 0, linalg_scales_[1], 0, 0, 0, 0, \
                                 linalg_scales_[2], 0, linalg_offsets_[0], linalg_offsets_[1], \
                                 linalg_offsets_[2], 1}};                                      \
    linalg_ortho_;                                                                             \
  })

LINALG_INLINE Mat4 mat4_ortho(float l, float r, float b, float t, float n, float f) {
  /* Each enters a sum or a difference. */
  l = LINALG_TERM(l);
  r = LINALG_TERM(r);
  b = LINALG_TERM(b);
  t = LINALG_TERM(t);
  n = LINALG_TERM(n);
  f = LINALG_TERM(f);
  /* Lane by lane: r − l, t − b, f − n and r + l, t + b, f + n. */
  const linalg_float4_ ends = {r, t, f, 1.0f}, starts = {l, b, n, 0.0f};
  const linalg_float4_ twos = {2.0f, 2.0f, -2.0f, 0.0f};
  return LINALG_ORTHO(twos, -LINALG_ADD(ends, starts), LINALG_SUB(ends, starts));
}

LINALG_INLINE Mat4 mat4_ortho_zo(float l, float r, float b, float t, float n, float f) {
  /* Each enters a sum or a difference. */
  l = LINALG_TERM(l);
  r = LINALG_TERM(r);
  b = LINALG_TERM(b);
  t = LINALG_TERM(t);
  n = LINALG_TERM(n);
  f = LINALG_TERM(f);
  const linalg_float4_ ends = {r, t, f, 1.0f}, starts = {l, b, n, 0.0f};
  const linalg_float4_ numerators = {2.0f, 2.0f, -1.0f, 0.0f};
  /* −(r + l), −(t + b), −n (lane 2 of starts), lane 3 unused. */
  const linalg_float4_ offsets = -LINALG_SHUFFLE2(LINALG_ADD(ends, starts), starts, 0, 1, 6, 3);
  return LINALG_ORTHO(numerators, offsets, LINALG_SUB(ends, starts));
}

LINALG_INLINE Mat4 mat4_ortho_lh(float l, float r, float b, float t, float n, float f) {
  Mat4 m = mat4_ortho(l, r, b, t, n, f);
  m.m[10] = -m.m[10];
  return m;
}

LINALG_INLINE Mat4 mat4_ortho_lh_zo(float l, float r, float b, float t, float n, float f) {
  Mat4 m = mat4_ortho_zo(l, r, b, t, n, f);
  m.m[10] = -m.m[10];
  return m;
}

/* The perspective projections' m00, m11 and m32, +0 elsewhere; fovy and
 * aspect are factors, rounded on entry. linalg_tanf is a call to the
 * library, whose result is rounded again only for a target that returns
 * floats wider (x87). */
#define LINALG_PERSPECTIVE_XY(r, fovy, aspect)                                               \
  do {                                                                                       \
    const float linalg_t_ = LINALG_ROUND(linalg_tanf(LINALG_MUL(LINALG_ROUND(fovy), 0.5f))); \
    const Mat4 linalg_zero_ = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};            \
    (r) = linalg_zero_;                                                                      \
    (r).m[0] = LINALG_DIV(1.0f, LINALG_MUL(LINALG_ROUND(aspect), linalg_t_));                \
    (r).m[5] = LINALG_DIV(1.0f, linalg_t_);                                                  \
    (r).m[11] = -1.0f;                                                                       \
  } while (0)

LINALG_INLINE Mat4 mat4_perspective(float fovy, float aspect, float n, float f) {
  /* Each enters a sum or a difference. */
  n = LINALG_TERM(n);
  f = LINALG_TERM(f);
  Mat4 m;
  LINALG_PERSPECTIVE_XY(m, fovy, aspect);
  const float depth = LINALG_SUB(n, f);
  m.m[10] = LINALG_DIV(LINALG_ADD(f, n), depth);
  m.m[14] = LINALG_DIV(LINALG_MUL(LINALG_MUL(f, n), 2.0f), depth);
  return m;
}

LINALG_INLINE Mat4 mat4_perspective_zo(float fovy, float aspect, float n, float f) {
  /* Each enters a difference. */
  n = LINALG_TERM(n);
  f = LINALG_TERM(f);
  Mat4 m;
  LINALG_PERSPECTIVE_XY(m, fovy, aspect);
  const float depth = LINALG_SUB(n, f);
  m.m[10] = LINALG_DIV(f, depth);
  m.m[14] = LINALG_DIV(LINALG_MUL(f, n), depth);
  return m;
}

LINALG_INLINE Mat4 mat4_perspective_reverse_z(float fovy, float aspect, float n) {
  Mat4 m;
  LINALG_PERSPECTIVE_XY(m, fovy, aspect);
  m.m[14] = LINALG_ROUND(n);
  return m;
}

LINALG_INLINE Mat4 mat4_perspective_lh(float fovy, float aspect, float n, float f) {
  Mat4 m = mat4_perspective(fovy, aspect, n, f);
  m.m[10] = -m.m[10];
  m.m[11] = 1.0f;
  return m;
}

LINALG_INLINE Mat4 mat4_perspective_lh_zo(float fovy, float aspect, float n, float f) {
  Mat4 m = mat4_perspective_zo(fovy, aspect, n, f);
  m.m[10] = -m.m[10];
  m.m[11] = 1.0f;
  return m;
}

/* mat4_mul_vec4(m, (p, w)) for w = 1 or 0, p's components in lanes 0-2:
 * the fourth product is column 3 itself when w is 1 (a product by 1 is
 * exact), and column 3 times 0 when w is 0 (which an infinity or a NaN
 * turns into NaN). */
#define LINALG_MAT4_TIMES_POINT(m, p, last)                                                      \
  LINALG_ADD(                                                                                    \
      LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ZERO4, LINALG_MUL(LINALG_LOAD4((m)->m),            \
                                                                LINALG_SPLAT_FACTOR(&(p)->x))),  \
                            LINALG_MUL(LINALG_LOAD4((m)->m + 4), LINALG_SPLAT_FACTOR(&(p)->y))), \
                 LINALG_MUL(LINALG_LOAD4((m)->m + 8), LINALG_SPLAT_FACTOR(&(p)->z))),            \
      last)

LINALG_INLINE Vec3 mat4_transform_point(const Mat4 *m, const Vec3 *p) {
  return LINALG_TO_VEC3(LINALG_MAT4_TIMES_POINT(m, p, LINALG_TERM(LINALG_LOAD4(m->m + 12))));
}

LINALG_INLINE Vec3 mat4_transform_dir(const Mat4 *m, const Vec3 *d) {
  return LINALG_TO_VEC3(
      LINALG_MAT4_TIMES_POINT(m, d, LINALG_MUL(LINALG_LOAD4(m->m + 12), LINALG_ZERO4)));
}

LINALG_INLINE Vec3 mat4_project_point(const Mat4 *m, const Vec3 *p) {
  const linalg_float4_ clip = LINALG_MAT4_TIMES_POINT(m, p, LINALG_TERM(LINALG_LOAD4(m->m + 12)));
  return LINALG_TO_VEC3(LINALG_DIV(clip, LINALG_SHUFFLE(clip, 3, 3, 3, 3)));
}

#undef LINALG_MAT4_TIMES_POINT
#undef LINALG_PERSPECTIVE_XY
#undef LINALG_ORTHO
#undef LINALG_MAT4_TIMES_COLUMN
#undef LINALG_SPLAT_FACTOR
#undef LINALG_MAT4_DET
#undef LINALG_MAT4_MINORS
#undef LINALG_TO_VEC4
#undef LINALG_ZERO4

#include "definitions_end.h"

#endif /* LINALG_INTERNAL_MAT4_INLINE_H */
