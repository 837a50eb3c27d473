/*
 * linalg: exact fixed-size single-precision linear algebra, for C11 and C++.
 *
 *   Vec3  three floats x, y, z.
 *   Mat2  four floats, column-major: element (r, c) is m[2c + r].
 *   Mat3  nine floats, column-major: element (r, c) is m[3c + r].
 *         The identity is {1,0,0, 0,1,0, 0,0,1}; the storage {1,2,...,9}
 *         is the matrix whose first row reads 1, 4, 7.
 *
 *   Mat3  mat3_mul(const Mat3 *a, const Mat3 *b)                  a·b
 *   float mat3_det(const Mat3 *m)                                 det m
 *   Vec3  vec3_cross(const Vec3 *a, const Vec3 *b)                a × b
 *   bool  mat3_approx_eq(const Mat3 *a, const Mat3 *b, float tolerance)
 *   Mat2  mat2_mul(const Mat2 *a, const Mat2 *b)                  a·b
 *   bool  mat2_approx_eq(const Mat2 *a, const Mat2 *b, float tolerance)
 *   void  mat3_print(const Mat3 *m)                        to standard output
 *
 * Conventions, for every operation:
 *   - IEEE-754 single precision, round to nearest. Every product, sum and
 *     difference is rounded to float on its own: no fused multiply-add, no
 *     wider intermediate. Each operation evaluates its terms in the one order
 *     documented below, so its result is the same bits whatever compiler,
 *     optimisation level or target flags (-march=native included) built it.
 *     The promise excludes -ffast-math and its relatives (-Ofast,
 *     -funsafe-math-optimizations, -ffinite-math-only), which give up IEEE
 *     semantics by design.
 *   - Operands are passed by pointer to const, in the order of the
 *     mathematical expression, and are never written; they may be the same
 *     object. Results are returned by value. There is no state, no
 *     allocation and no error reporting, so every operation is reentrant.
 *   - Infinities and NaNs pass through the arithmetic as IEEE-754 says; for a
 *     NaN result only its NaN-ness is promised, not its sign or payload.
 *
 * The arithmetic operations are defined in this header so that calls inline
 * into the caller; the library holds one out-of-line definition of each, used
 * for calls that are not inlined, for function pointers and for other
 * languages. Both are the same code. Define LINALG_NO_INLINE before including
 * this header to see declarations only, so that every call goes to the
 * library.
 */
#ifndef LINALG_LINALG_H
#define LINALG_LINALG_H

#include <float.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if !defined(__GNUC__)
#error "linalg needs GCC or Clang (or a compiler compatible with their extensions)"
#endif
#if FLT_EVAL_METHOD != 0
#error "linalg needs float arithmetic evaluated in float (FLT_EVAL_METHOD == 0), e.g. SSE on x86"
#endif

#define LINALG_API __attribute__((__visibility__("default")))

#if defined(LINALG_NO_INLINE)
#define LINALG_INLINE
#elif defined(LINALG_EMIT_DEFINITIONS)
/* Set by the library's own unit: the definitions below become its external
 * definitions. */
#define LINALG_INLINE
#else
/* GNU inline: the definition serves only for inlining; a call that is not
 * inlined, or a pointer to the function, refers to the library's one
 * definition. The same meaning in C and C++. */
#define LINALG_INLINE extern __inline__ __attribute__((__gnu_inline__))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Vec3 {
  float x, y, z;
} Vec3;

typedef struct Mat2 {
  float m[4];
} Mat2;

typedef struct Mat3 {
  float m[9];
} Mat3;

/* The product a·b. Element (r, c) is a running sum that starts at +0.0 and
 * adds a(r,0)·b(0,c), then a(r,1)·b(1,c), then a(r,2)·b(2,c):
 *   r[3c+r] = ((0 + a[r]·b[3c]) + a[3+r]·b[3c+1]) + a[6+r]·b[3c+2].
 * Because the sum starts at +0.0, an element whose three products are all
 * -0.0 is +0.0. */
LINALG_API LINALG_INLINE Mat3 mat3_mul(const Mat3 *a, const Mat3 *b);

/* The determinant, by cofactor expansion along the first row:
 *   t0 = m[0]·(m[4]·m[8] − m[7]·m[5])
 *   t1 = m[3]·(m[1]·m[8] − m[7]·m[2])
 *   t2 = m[6]·(m[1]·m[5] − m[4]·m[2])
 *   det = (t0 − t1) + t2
 * The storage {1,2,...,9} gives exactly 0. */
LINALG_API LINALG_INLINE float mat3_det(const Mat3 *m);

/* The right-handed cross product a × b, each component one difference of
 * two products:
 *   x = a.y·b.z − a.z·b.y,  y = a.z·b.x − a.x·b.z,  z = a.x·b.y − a.y·b.x. */
LINALG_API LINALG_INLINE Vec3 vec3_cross(const Vec3 *a, const Vec3 *b);

/* True when every element of a matches the element of b at the same
 * position; elements are examined in storage order and the first pair that
 * does not match makes the result false. A pair matches when
 * d = |a[i] − b[i]|, formed in float, is not NaN and not greater than
 * tolerance (a difference equal to the tolerance passes), or when both are
 * the same infinity. Hence a NaN element never matches, a negative tolerance
 * makes even identical finite matrices unequal, and a NaN tolerance makes
 * the result false. */
LINALG_API LINALG_INLINE bool mat3_approx_eq(const Mat3 *a, const Mat3 *b, float tolerance);

/* The product a·b, each element one sum of two products with no running sum
 * from zero:
 *   r[0] = a[0]·b[0] + a[2]·b[1],  r[1] = a[1]·b[0] + a[3]·b[1],
 *   r[2] = a[0]·b[2] + a[2]·b[3],  r[3] = a[1]·b[2] + a[3]·b[3].
 * Unlike mat3_mul, an element whose two products are both -0.0 is -0.0. */
LINALG_API LINALG_INLINE Mat2 mat2_mul(const Mat2 *a, const Mat2 *b);

/* The rule of mat3_approx_eq over the four elements. */
LINALG_API LINALG_INLINE bool mat2_approx_eq(const Mat2 *a, const Mat2 *b, float tolerance);

/* Writes m to standard output as three lines, one per row r = 0, 1, 2:
 * "| ", then each element (r, c) for c = 0, 1, 2 widened to double with
 * "%8.3f ", then "|" and a newline. A value wider than eight characters
 * widens its field; nothing is cut. Write errors are not reported: check
 * ferror(stdout) if they matter. */
LINALG_API void mat3_print(const Mat3 *m);

#if !defined(LINALG_NO_INLINE)

/* An FMA rounds once where the documented order rounds twice, and GCC and
 * Clang fuse a product into a following sum whenever the target has FMA,
 * whatever #pragma STDC FP_CONTRACT says and across inlining and LTO. An
 * empty asm that takes the product in a register and hands it back hides
 * its origin: the compiler must round the product itself, and the sum it
 * feeds sees an opaque float. The asm emits no instruction. */
#if defined(__x86_64__) || defined(__i386__)
#define LINALG_FP_REGISTER "+x"
#elif defined(__aarch64__)
#define LINALG_FP_REGISTER "+w"
#else
#define LINALG_FP_REGISTER "+m"
#endif

/* The product a·b, rounded, and never fused into the operation that uses it. */
#define LINALG_MUL(a, b)                               \
  __extension__({                                      \
    __typeof__((a) * (b)) linalg_product_ = (a) * (b); \
    __asm__("" : LINALG_FP_REGISTER(linalg_product_)); \
    linalg_product_;                                   \
  })

/* Four floats operated on lane by lane; each lane rounds exactly as the
 * scalar operation would. */
typedef float linalg_float4_ __attribute__((__vector_size__(16)));
typedef int linalg_int4_ __attribute__((__vector_size__(16)));

/* Four consecutive floats, from any alignment. */
#define LINALG_LOAD4(p)                         \
  __extension__({                               \
    linalg_float4_ linalg_loaded_;              \
    __builtin_memcpy(&linalg_loaded_, (p), 16); \
    linalg_loaded_;                             \
  })

/* The lanes i0 to i3 of v, in that order. */
#if defined(__clang__)
#define LINALG_SHUFFLE(v, i0, i1, i2, i3) __builtin_shufflevector((v), (v), i0, i1, i2, i3)
#else
#define LINALG_SHUFFLE(v, i0, i1, i2, i3) \
  __builtin_shuffle((v), __extension__(linalg_int4_){i0, i1, i2, i3})
#endif

LINALG_INLINE Mat3 mat3_mul(const Mat3 *a, const Mat3 *b) {
  /* Storage elements 0-3 of the result are computed lane by lane, then
   * elements 4-7, then element 8 alone. Element 3c + r is
   *   ((0 + a(r,0)·b(0,c)) + a(r,1)·b(1,c)) + a(r,2)·b(2,c),
   * so for each k the lanes hold a(r,k) and b(k,c) for their own (r, c):
   * elements 0-3 are rows 0,1,2,0 of columns 0,0,0,1, and elements 4-7
   * rows 1,2,0,1 of columns 1,1,2,2. Every lane is a real element, and no
   * load reaches past the matrix. */
  const linalg_float4_ a0_3 = LINALG_LOAD4(a->m);     /* a[0..3], column 0 first */
  const linalg_float4_ a3_6 = LINALG_LOAD4(a->m + 3); /* a[3..6], column 1 first */
  const linalg_float4_ a5_8 = LINALG_LOAD4(a->m + 5); /* a[5..8], column 2 last */
  const linalg_float4_ zero = {0.0f, 0.0f, 0.0f, 0.0f};
  linalg_float4_ low = zero, high = zero;

  /* k = 0, 1, 2: a(r,k) is a[3k + r] and b(k,c) is b[3c + k]. */
  low = low + LINALG_MUL(LINALG_SHUFFLE(a0_3, 0, 1, 2, 0),
                         LINALG_SHUFFLE(LINALG_LOAD4(b->m + 0), 0, 0, 0, 3));
  low = low + LINALG_MUL(LINALG_SHUFFLE(a3_6, 0, 1, 2, 0),
                         LINALG_SHUFFLE(LINALG_LOAD4(b->m + 1), 0, 0, 0, 3));
  low = low + LINALG_MUL(LINALG_SHUFFLE(a5_8, 1, 2, 3, 1),
                         LINALG_SHUFFLE(LINALG_LOAD4(b->m + 2), 0, 0, 0, 3));

  high = high + LINALG_MUL(LINALG_SHUFFLE(a0_3, 1, 2, 0, 1),
                           LINALG_SHUFFLE(LINALG_LOAD4(b->m + 3), 0, 0, 3, 3));
  high = high + LINALG_MUL(LINALG_SHUFFLE(a3_6, 1, 2, 0, 1),
                           LINALG_SHUFFLE(LINALG_LOAD4(b->m + 4), 0, 0, 3, 3));
  high = high + LINALG_MUL(LINALG_SHUFFLE(a5_8, 2, 3, 1, 2),
                           LINALG_SHUFFLE(LINALG_LOAD4(b->m + 5), 0, 0, 3, 3));

  Mat3 r;
  __builtin_memcpy(&r.m[0], &low, 16);
  __builtin_memcpy(&r.m[4], &high, 16);
  r.m[8] = ((0.0f + LINALG_MUL(a->m[2], b->m[6])) + LINALG_MUL(a->m[5], b->m[7])) +
           LINALG_MUL(a->m[8], b->m[8]);
  return r;
}

LINALG_INLINE float mat3_det(const Mat3 *m) {
  const float *e = m->m;
  const float minor0 = LINALG_MUL(e[4], e[8]) - LINALG_MUL(e[7], e[5]);
  const float minor1 = LINALG_MUL(e[1], e[8]) - LINALG_MUL(e[7], e[2]);
  const float minor2 = LINALG_MUL(e[1], e[5]) - LINALG_MUL(e[4], e[2]);
  const float t0 = LINALG_MUL(e[0], minor0);
  const float t1 = LINALG_MUL(e[3], minor1);
  const float t2 = LINALG_MUL(e[6], minor2);
  return (t0 - t1) + t2;
}

LINALG_INLINE Vec3 vec3_cross(const Vec3 *a, const Vec3 *b) {
  Vec3 r;
  r.x = LINALG_MUL(a->y, b->z) - LINALG_MUL(a->z, b->y);
  r.y = LINALG_MUL(a->z, b->x) - LINALG_MUL(a->x, b->z);
  r.z = LINALG_MUL(a->x, b->y) - LINALG_MUL(a->y, b->x);
  return r;
}

LINALG_INLINE Mat2 mat2_mul(const Mat2 *a, const Mat2 *b) {
  /* Lane i is storage element i of the result. */
  const linalg_float4_ a_all = LINALG_LOAD4(a->m);
  const linalg_float4_ b_all = LINALG_LOAD4(b->m);
  const linalg_float4_ a_col0 = LINALG_SHUFFLE(a_all, 0, 1, 0, 1);
  const linalg_float4_ a_col1 = LINALG_SHUFFLE(a_all, 2, 3, 2, 3);
  const linalg_float4_ b_row0 = LINALG_SHUFFLE(b_all, 0, 0, 2, 2);
  const linalg_float4_ b_row1 = LINALG_SHUFFLE(b_all, 1, 1, 3, 3);
  const linalg_float4_ sum = LINALG_MUL(a_col0, b_row0) + LINALG_MUL(a_col1, b_row1);
  Mat2 r;
  __builtin_memcpy(r.m, &sum, 16);
  return r;
}

/* One pair of mat3_approx_eq / mat2_approx_eq: within the tolerance (which
 * a NaN difference never is), or the same infinity on both sides, whose
 * difference is NaN although they are equal. */
#define LINALG_ELEMENTS_MATCH(x, y, tolerance)  \
  (__builtin_fabsf((x) - (y)) <= (tolerance) || \
   (__builtin_isinf_sign(x) != 0 && __builtin_isinf_sign(x) == __builtin_isinf_sign(y)))

LINALG_INLINE bool mat3_approx_eq(const Mat3 *a, const Mat3 *b, float tolerance) {
  if (__builtin_isnan(tolerance)) return false;
  for (int i = 0; i < 9; ++i) {
    if (!LINALG_ELEMENTS_MATCH(a->m[i], b->m[i], tolerance)) return false;
  }
  return true;
}

LINALG_INLINE bool mat2_approx_eq(const Mat2 *a, const Mat2 *b, float tolerance) {
  if (__builtin_isnan(tolerance)) return false;
  for (int i = 0; i < 4; ++i) {
    if (!LINALG_ELEMENTS_MATCH(a->m[i], b->m[i], tolerance)) return false;
  }
  return true;
}

/* The helpers served the definitions above and are not part of the API. */
#undef LINALG_ELEMENTS_MATCH
#undef LINALG_SHUFFLE
#undef LINALG_LOAD4
#undef LINALG_MUL
#undef LINALG_FP_REGISTER

#endif /* !LINALG_NO_INLINE */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LINALG_LINALG_H */
