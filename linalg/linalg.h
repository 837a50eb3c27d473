/*
 * linalg: exact fixed-size single-precision linear algebra, for C11 and C++.
 *
 *   Vec2  two floats x, y.
 *   Vec3  three floats x, y, z.
 *   Mat2  four floats, column-major: element (r, c) is m[2c + r].
 *   Mat3  nine floats, column-major: element (r, c) is m[3c + r].
 *         The identity is {1,0,0, 0,1,0, 0,0,1}; the storage {1,2,...,9}
 *         is the matrix whose first row reads 1, 4, 7.
 *
 * Vectors
 *   Vec3  vec3_add(const Vec3 *a, const Vec3 *b)                  a + b
 *   Vec3  vec3_sub(const Vec3 *a, const Vec3 *b)                  a − b
 *   Vec3  vec3_scale(const Vec3 *v, float s)                      v·s
 *   Vec3  vec3_neg(const Vec3 *v)                                 −v
 *   float vec3_dot(const Vec3 *a, const Vec3 *b)                  a·b
 *   Vec3  vec3_cross(const Vec3 *a, const Vec3 *b)                a × b
 *   float vec3_length(const Vec3 *v)                              |v|
 *   Vec3  vec3_normalize(const Vec3 *v)                           v / |v|
 *   Vec3  vec3_lerp(const Vec3 *a, const Vec3 *b, float t)        a + t·(b − a)
 *   bool  vec3_approx_eq(const Vec3 *a, const Vec3 *b, float tolerance)
 *   Vec2  vec2_add, vec2_sub, vec2_scale, vec2_neg, vec2_lerp    as for Vec3
 *   float vec2_dot(const Vec2 *a, const Vec2 *b)                  a·b
 *   float vec2_cross(const Vec2 *a, const Vec2 *b)                a.x·b.y − a.y·b.x
 *   float vec2_length(const Vec2 *v)                              |v|
 *   Vec2  vec2_normalize(const Vec2 *v)                           v / |v|
 *   bool  vec2_approx_eq(const Vec2 *a, const Vec2 *b, float tolerance)
 *
 * Matrices
 *   Mat3  mat3_identity(void)                                     I
 *   Mat3  mat3_add(const Mat3 *a, const Mat3 *b)                  a + b
 *   Mat3  mat3_sub(const Mat3 *a, const Mat3 *b)                  a − b
 *   Mat3  mat3_scale(const Mat3 *m, float s)                      m·s
 *   Mat3  mat3_mul(const Mat3 *a, const Mat3 *b)                  a·b
 *   Vec3  mat3_mul_vec3(const Mat3 *m, const Vec3 *v)             m·v
 *   Mat3  mat3_transpose(const Mat3 *m)                           mᵀ
 *   float mat3_trace(const Mat3 *m)                               tr m
 *   float mat3_det(const Mat3 *m)                                 det m
 *   Mat3  mat3_inverse(const Mat3 *m)                             m⁻¹
 *   bool  mat3_approx_eq(const Mat3 *a, const Mat3 *b, float tolerance)
 *   void  mat3_print(const Mat3 *m)                        to standard output
 *   Mat2  mat2_identity, mat2_add, mat2_sub, mat2_scale, mat2_mul,
 *         mat2_transpose, mat2_inverse                            as for Mat3
 *   Vec2  mat2_mul_vec2(const Mat2 *m, const Vec2 *v)             m·v
 *   float mat2_trace(const Mat2 *m), mat2_det(const Mat2 *m)
 *   bool  mat2_approx_eq(const Mat2 *a, const Mat2 *b, float tolerance)
 *
 * Batched forms: for i = 0 … n−1, element i of out is the single call's
 * result, to the bit, several elements per instruction
 *   void  mat3_mul_vec3_array(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n)
 *                                                          out[i] = m·v[i]
 *   void  mat3_mul_array(const Mat3 *a, const Mat3 *b, Mat3 *out, size_t n)
 *                                                          out[i] = a[i]·b[i]
 *   void  mat3_det_array(const Mat3 *m, float *out, size_t n)   out[i] = det m[i]
 *   void  vec3_cross_array(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n)
 *                                                          out[i] = a[i] × b[i]
 *   void  vec3_dot_array(const Vec3 *a, const Vec3 *b, float *out, size_t n)
 *                                                          out[i] = a[i]·b[i]
 *   void  vec3_normalize_array(const Vec3 *v, Vec3 *out, size_t n)
 *                                                          out[i] = v[i] / |v[i]|
 *
 * Conventions, for every operation:
 *   - IEEE-754 single precision, round to nearest. Every product, sum,
 *     difference, quotient and square root is rounded to float on its own:
 *     no fused multiply-add, no wider intermediate. Each operation evaluates
 *     its terms in the one order documented below, so its result is the same
 *     bits whatever compiler, optimisation level or target flags
 *     (-march=native included) built it. The promise excludes -ffast-math
 *     and its relatives (-Ofast, -funsafe-math-optimizations,
 *     -ffinite-math-only), which give up IEEE semantics by design, and a
 *     floating-point environment other than the default (round to nearest,
 *     no flush-to-zero, no denormals-are-zero). Where a target evaluates
 *     float arithmetic wider than float (x87), every intermediate is still
 *     rounded to float, through its storage, so the bits are the same there.
 *   - Sums of products follow one rule: a sum of three products is a running
 *     sum that starts at +0.0, ((0 + p0) + p1) + p2, as each element of
 *     mat3_mul is; a sum of two products is the one sum p0 + p1, as each
 *     element of mat2_mul is. So a dot product, a matrix times a vector and a
 *     column of a matrix product agree to the bit.
 *   - Below, · is a rounded product, / a rounded quotient, sqrt the
 *     correctly rounded square root; parentheses give the order.
 *   - Operands are passed by pointer to const (never null), in the order of
 *     the mathematical expression, with a scalar operand last, and are never
 *     written; they may be the same object. Results are returned by value.
 *     There is no state, no allocation and no error reporting, so every
 *     operation is reentrant and may be called from any thread.
 *   - Infinities and NaNs pass through the arithmetic as IEEE-754 says; for a
 *     NaN result only its NaN-ness is promised, not its sign or payload.
 *
 * The arithmetic operations are defined in linalg_inline.h, which this
 * header includes, so that calls inline into the caller; the library holds
 * one out-of-line definition of each, used for calls that are not inlined,
 * for function pointers and for other languages. Both are the same code.
 * Define LINALG_NO_INLINE before including this header to see declarations
 * only, so that every call goes to the library.
 */
#ifndef LINALG_LINALG_H
#define LINALG_LINALG_H

#include <float.h>
#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if !defined(__GNUC__)
#error "linalg needs GCC or Clang (or a compiler compatible with their extensions)"
#endif

#define LINALG_API __attribute__((__visibility__("default")))
/* Every pointer parameter of a single-call operation points to an object. */
#define LINALG_NONNULL __attribute__((__nonnull__))

#if defined(LINALG_NO_INLINE)
#define LINALG_INLINE
#elif defined(LINALG_EMIT_DEFINITIONS)
/* Set by the library's own unit: the inline definitions become its external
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

typedef struct Vec2 {
  float x, y;
} Vec2;

typedef struct Vec3 {
  float x, y, z;
} Vec3;

typedef struct Mat2 {
  float m[4];
} Mat2;

typedef struct Mat3 {
  float m[9];
} Mat3;

/* ---- Vectors ------------------------------------------------------------ */

/* Component by component: x = a.x + b.x, and so on. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_add(const Vec3 *a, const Vec3 *b);
/* Component by component: x = a.x − b.x, and so on. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_sub(const Vec3 *a, const Vec3 *b);
/* Component by component: x = v.x·s, and so on. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_scale(const Vec3 *v, float s);
/* Each component with its sign flipped: exact, for ±0 and NaN too. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_neg(const Vec3 *v);

/* The dot product, a running sum from +0.0:
 *   ((0 + a.x·b.x) + a.y·b.y) + a.z·b.z
 * the same bits as element (r, c) of mat3_mul when a is row r of the left
 * operand and b column c of the right. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec3_dot(const Vec3 *a, const Vec3 *b);

/* The right-handed cross product a × b, each component one difference of
 * two products:
 *   x = a.y·b.z − a.z·b.y,  y = a.z·b.x − a.x·b.z,  z = a.x·b.y − a.y·b.x.
 * A vector crossed with itself is exactly (+0, +0, +0). */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_cross(const Vec3 *a, const Vec3 *b);

/* The Euclidean length, without overflow or underflow on the way:
 *   - a NaN component gives NaN; else an infinite component gives +inf;
 *   - else, with M the largest |component|: M = 0 gives +0.0; otherwise k is
 *     the integer with 1 <= M·2^k < 2, u = v·2^k componentwise (one rounded
 *     product each, exact but for a component so much smaller than M that
 *     it becomes subnormal), L = sqrt(vec3_dot(u, u)), and the length is
 *     L·2^-k (one rounded product).
 * Wherever sqrt(vec3_dot(v, v)) neither overflows nor underflows (no step of
 * it infinite or subnormal), the result is exactly its bits; where it would,
 * the length is still right, and rounds only if the length itself is
 * subnormal or beyond FLT_MAX. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec3_length(const Vec3 *v);

/* The unit vector in the direction of v: with u and L as in vec3_length,
 * (u.x / L, u.y / L, u.z / L); wherever the plain formula neither overflows
 * nor underflows, exactly the bits of v.x / sqrt(vec3_dot(v, v)), and so on.
 * A zero vector (±0 components) has no direction and gives (+0, +0, +0),
 * which a caller handling a zero velocity or an empty contact can use as it
 * is. An infinite or NaN component gives NaN in every component. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_normalize(const Vec3 *v);

/* Linear interpolation, component by component: x = a.x + t·(b.x − a.x).
 * t = 0 gives a exactly; t = 1 gives b only when b.x − a.x is exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_lerp(const Vec3 *a, const Vec3 *b, float t);

/* The rule of mat3_approx_eq over x, y, z, in that order. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool vec3_approx_eq(const Vec3 *a, const Vec3 *b,
                                                            float tolerance);

/* Component by component, as for Vec3. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_add(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_sub(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_scale(const Vec2 *v, float s);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_neg(const Vec2 *v);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_lerp(const Vec2 *a, const Vec2 *b, float t);

/* The dot product, one sum of two products: a.x·b.x + a.y·b.y; the same bits
 * as an element of mat2_mul. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec2_dot(const Vec2 *a, const Vec2 *b);

/* The z of the cross product of (a.x, a.y, 0) and (b.x, b.y, 0), with the
 * same bits: a.x·b.y − a.y·b.x. Positive when b lies counter-clockwise of
 * a. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec2_cross(const Vec2 *a, const Vec2 *b);

/* As vec3_length and vec3_normalize, over x, y, with vec2_dot. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec2_length(const Vec2 *v);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_normalize(const Vec2 *v);

/* The rule of mat3_approx_eq over x, y, in that order. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool vec2_approx_eq(const Vec2 *a, const Vec2 *b,
                                                            float tolerance);

/* ---- 3×3 matrices ------------------------------------------------------- */

/* The identity. */
LINALG_API LINALG_INLINE Mat3 mat3_identity(void);

/* Element by element: r[i] = a[i] + b[i], r[i] = a[i] − b[i], r[i] = m[i]·s. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_add(const Mat3 *a, const Mat3 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_sub(const Mat3 *a, const Mat3 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_scale(const Mat3 *m, float s);

/* The product a·b. Element (r, c) is a running sum that starts at +0.0 and
 * adds a(r,0)·b(0,c), then a(r,1)·b(1,c), then a(r,2)·b(2,c):
 *   r[3c+r] = ((0 + a[r]·b[3c]) + a[3+r]·b[3c+1]) + a[6+r]·b[3c+2].
 * Because the sum starts at +0.0, an element whose three products are all
 * -0.0 is +0.0. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_mul(const Mat3 *a, const Mat3 *b);

/* The matrix times a column vector. Component r is
 *   ((0 + m[r]·v.x) + m[3+r]·v.y) + m[6+r]·v.z,
 * the same bits as column c of mat3_mul(m, b) when that column of b is v. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 mat3_mul_vec3(const Mat3 *m, const Vec3 *v);

/* The transpose: element (r, c) is m(c, r). Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_transpose(const Mat3 *m);

/* The trace: (m[0] + m[4]) + m[8]. */
LINALG_API LINALG_NONNULL LINALG_INLINE float mat3_trace(const Mat3 *m);

/* The determinant, by cofactor expansion along the first row:
 *   t0 = m[0]·(m[4]·m[8] − m[7]·m[5])
 *   t1 = m[3]·(m[1]·m[8] − m[7]·m[2])
 *   t2 = m[6]·(m[1]·m[5] − m[4]·m[2])
 *   det = (t0 − t1) + t2
 * The storage {1,2,...,9} gives exactly 0. */
LINALG_API LINALG_NONNULL LINALG_INLINE float mat3_det(const Mat3 *m);

/* The inverse, as the adjugate divided by the determinant: element k of the
 * result is C_k / d, one rounded quotient each (not a product with 1/d,
 * which would round twice), where d is mat3_det(m), to the bit, and each
 * cofactor C_k is one difference of two products:
 *   C_0 = m4·m8 − m7·m5   C_3 = m6·m5 − m3·m8   C_6 = m3·m7 − m6·m4
 *   C_1 = m7·m2 − m1·m8   C_4 = m0·m8 − m6·m2   C_7 = m6·m1 − m0·m7
 *   C_2 = m1·m5 − m4·m2   C_5 = m3·m2 − m0·m5   C_8 = m0·m4 − m3·m1
 * A singular matrix (d = 0) gives infinities and NaNs, as IEEE division
 * does. To test first, check mat3_det(m) != 0: the inverse divides by
 * exactly those bits, so a non-zero determinant means finite quotients for
 * finite cofactors (they may still overflow when d is tiny). */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_inverse(const Mat3 *m);

/* True when every element of a matches the element of b at the same
 * position; elements are examined in storage order and the first pair that
 * does not match makes the result false. A pair matches when
 * d = |a[i] − b[i]|, formed in float, is not NaN and not greater than
 * tolerance (a difference equal to the tolerance passes), or when both are
 * the same infinity. Hence a NaN element never matches, a negative tolerance
 * makes even identical finite matrices unequal, and a NaN tolerance makes
 * the result false. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool mat3_approx_eq(const Mat3 *a, const Mat3 *b,
                                                            float tolerance);

/* Writes m to standard output as three lines, one per row r = 0, 1, 2:
 * "| ", then each element (r, c) for c = 0, 1, 2 widened to double with
 * "%8.3f ", then "|" and a newline. A value wider than eight characters
 * widens its field; nothing is cut. Write errors are not reported: check
 * ferror(stdout) if they matter. */
LINALG_API LINALG_NONNULL void mat3_print(const Mat3 *m);

/* ---- 2×2 matrices ------------------------------------------------------- */

/* The identity. */
LINALG_API LINALG_INLINE Mat2 mat2_identity(void);

/* Element by element, as for Mat3. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_add(const Mat2 *a, const Mat2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_sub(const Mat2 *a, const Mat2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_scale(const Mat2 *m, float s);

/* The product a·b, each element one sum of two products with no running sum
 * from zero:
 *   r[0] = a[0]·b[0] + a[2]·b[1],  r[1] = a[1]·b[0] + a[3]·b[1],
 *   r[2] = a[0]·b[2] + a[2]·b[3],  r[3] = a[1]·b[2] + a[3]·b[3].
 * Unlike mat3_mul, an element whose two products are both -0.0 is -0.0. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_mul(const Mat2 *a, const Mat2 *b);

/* The matrix times a column vector:
 *   x = m[0]·v.x + m[2]·v.y,  y = m[1]·v.x + m[3]·v.y,
 * the same bits as a column of mat2_mul. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 mat2_mul_vec2(const Mat2 *m, const Vec2 *v);

/* The transpose: element (r, c) is m(c, r). Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_transpose(const Mat2 *m);

/* The trace: m[0] + m[3]. */
LINALG_API LINALG_NONNULL LINALG_INLINE float mat2_trace(const Mat2 *m);

/* The determinant: m[0]·m[3] − m[2]·m[1]. */
LINALG_API LINALG_NONNULL LINALG_INLINE float mat2_det(const Mat2 *m);

/* The inverse: (m[3] / d, (−m[1]) / d, (−m[2]) / d, m[0] / d), with d
 * mat2_det(m), to the bit; one rounded quotient per element. A singular
 * matrix gives infinities and NaNs, as for mat3_inverse. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_inverse(const Mat2 *m);

/* The rule of mat3_approx_eq over the four elements. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool mat2_approx_eq(const Mat2 *a, const Mat2 *b,
                                                            float tolerance);

/* ---- Batched forms ------------------------------------------------------ */

/* Each runs one operation over arrays of n operands: element i of out gets,
 * to the bit, what the single call gives for element i of the operands,
 * whatever the instruction set the library picks for this processor (once,
 * on the first call). For all six:
 *   - n = 0 does nothing, and the pointers may then be null;
 *   - out may be the same array as an operand (in place); an out that
 *     overlaps an operand in any other way, or that holds m, is not
 *     supported;
 *   - the arrays need no alignment beyond their types'. */

/* out[i] = mat3_mul_vec3(m, &v[i]): one matrix, many vectors. */
LINALG_API void mat3_mul_vec3_array(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n);

/* out[i] = mat3_mul(&a[i], &b[i]), each element the running sum of mat3_mul. */
LINALG_API void mat3_mul_array(const Mat3 *a, const Mat3 *b, Mat3 *out, size_t n);

/* out[i] = mat3_det(&m[i]), by mat3_det's cofactor expansion. */
LINALG_API void mat3_det_array(const Mat3 *m, float *out, size_t n);

/* out[i] = vec3_cross(&a[i], &b[i]). */
LINALG_API void vec3_cross_array(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n);

/* out[i] = vec3_dot(&a[i], &b[i]), the running sum from +0.0. */
LINALG_API void vec3_dot_array(const Vec3 *a, const Vec3 *b, float *out, size_t n);

/* out[i] = vec3_normalize(&v[i]), with its scaling and its zero, infinite
 * and NaN cases. */
LINALG_API void vec3_normalize_array(const Vec3 *v, Vec3 *out, size_t n);

#ifdef __cplusplus
} /* extern "C" */
#endif

#include "linalg_angles.h"

#if !defined(LINALG_NO_INLINE)
#include "linalg_inline.h"
#endif

#endif /* LINALG_LINALG_H */
