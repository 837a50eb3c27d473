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
 * Version: LINALG_VERSION_MAJOR, _MINOR, _PATCH; LINALG_VERSION, major·10000 + minor·100 + patch
 *   int   linalg_version(void)                    the library's LINALG_VERSION
 *
 * Scalars: one rounded operation each, for a caller's own arithmetic
 *   float linalg_addf(float a, float b)                           a + b
 *   float linalg_subf(float a, float b)                           a − b
 *   float linalg_mulf(float a, float b)                           a·b
 *   float linalg_divf(float a, float b)                           a / b
 *   float linalg_sqrtf(float a)                                   sqrt a
 *   float linalg_mul_addf(float a, float b, float c)              a·b + c, never fused
 *   float linalg_lerpf(float a, float b, float t)                 a + t·(b − a)
 *   float linalg_minf(float a, float b), linalg_maxf              IEEE minimum, maximum
 *   float linalg_clampf(float x, float lo, float hi)              min(max(x, lo), hi)
 *
 * The floating-point environment that every result assumes
 *   int   linalg_fp_environment(void)             0 in the default one, else what differs
 *   void  linalg_fp_environment_reset(void)       the default, in the calling thread
 *   unsigned long long linalg_fp_environment_save(void)
 *   void  linalg_fp_environment_restore(unsigned long long saved)
 *                                                 the control state, kept and put back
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
 *   Vec3  vec3_mul(const Vec3 *a, const Vec3 *b)                  (a.x·b.x, a.y·b.y, a.z·b.z)
 *   Vec3  vec3_min(const Vec3 *a, const Vec3 *b)                  IEEE minimum, per component
 *   Vec3  vec3_max(const Vec3 *a, const Vec3 *b)                  IEEE maximum, per component
 *   Vec3  vec3_abs(const Vec3 *v)                                 (|v.x|, |v.y|, |v.z|)
 *   Vec3  vec3_clamp(const Vec3 *v, const Vec3 *lo, const Vec3 *hi)
 *                                                          min(max(v, lo), hi)
 *   float vec3_length_squared(const Vec3 *v)                      v·v
 *   float vec3_distance(const Vec3 *a, const Vec3 *b)             |b − a|
 *   float vec3_distance_squared(const Vec3 *a, const Vec3 *b)     (b − a)·(b − a)
 *   bool  vec3_approx_eq_rel(const Vec3 *a, const Vec3 *b, float rel_tol, float abs_tol)
 *   Vec3  vec3_add_scaled(const Vec3 *a, const Vec3 *b, float s)  a + b·s
 *   Vec3  vec3_reflect(const Vec3 *v, const Vec3 *n)              v − 2(v·n)n, n a unit vector
 *   Vec3  vec3_project(const Vec3 *a, const Vec3 *b)              ((a·b) / (b·b))·b
 *   Vec3  vec3_reject(const Vec3 *a, const Vec3 *b)               a − project(a, b)
 *   Vec2  vec2_add, vec2_sub, vec2_scale, vec2_neg, vec2_lerp    as for Vec3
 *   Vec2  vec2_add_scaled, vec2_reflect, vec2_project, vec2_reject  as for Vec3
 *   Vec2  vec2_mul, vec2_min, vec2_max, vec2_abs, vec2_clamp      as for Vec3
 *   float vec2_length_squared, vec2_distance, vec2_distance_squared
 *   bool  vec2_approx_eq_rel                                      as for Vec3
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
 *   bool  mat3_approx_eq_rel(const Mat3 *a, const Mat3 *b, float rel_tol, float abs_tol)
 *   Mat3  mat3_from_columns(const Vec3 *c0, const Vec3 *c1, const Vec3 *c2)
 *   Vec3  mat3_column(const Mat3 *m, int i), mat3_row(const Mat3 *m, int i)
 *   Mat3  mat3_diagonal(const Vec3 *v)                            diag(v.x, v.y, v.z)
 *   Mat3  mat3_outer(const Vec3 *a, const Vec3 *b)                a·bᵀ
 *   Mat3  mat3_skew(const Vec3 *v)                                skew(v)·u = v × u
 *   Mat3  mat3_orthonormalize(const Mat3 *m)                      Gram–Schmidt
 *   Vec3  mat3_solve(const Mat3 *m, const Vec3 *b)                x with m·x = b
 *   void  mat3_print(const Mat3 *m)                        to standard output
 *   void  mat3_fprint(FILE *f, const Mat3 *m)              to a stream
 *   void  vec2_print, vec3_print, vec2_fprint, vec3_fprint  "(x, y, z)", reading back
 *   Mat2  mat2_identity, mat2_add, mat2_sub, mat2_scale, mat2_mul,
 *         mat2_transpose, mat2_inverse                            as for Mat3
 *   Vec2  mat2_mul_vec2(const Mat2 *m, const Vec2 *v)             m·v
 *   float mat2_trace(const Mat2 *m), mat2_det(const Mat2 *m)
 *   bool  mat2_approx_eq(const Mat2 *a, const Mat2 *b, float tolerance)
 *   Mat2  mat2_from_columns(const Vec2 *c0, const Vec2 *c1), mat2_diagonal(const Vec2 *v),
 *         mat2_outer(const Vec2 *a, const Vec2 *b)                as for Mat3
 *   Vec2  mat2_column(const Mat2 *m, int i), mat2_row(const Mat2 *m, int i),
 *         mat2_solve(const Mat2 *m, const Vec2 *b)                as for Mat3
 *   bool  mat2_approx_eq_rel                                      as for Mat3
 *
 * Rotations (linalg_quat.h; Quat x, y, z the vector part, w the scalar part)
 *   Quat  quat_identity(void)                                     (0, 0, 0, 1)
 *   Quat  quat_mul(const Quat *a, const Quat *b)                  a·b, b first
 *   Quat  quat_conjugate(const Quat *q)                           q*
 *   float quat_dot(const Quat *a, const Quat *b)                  a·b
 *   bool  quat_approx_eq(const Quat *a, const Quat *b, float tolerance)
 *   bool  quat_approx_eq_rel(const Quat *a, const Quat *b, float rel_tol, float abs_tol)
 *   float quat_length(const Quat *q)                              |q|
 *   Quat  quat_normalize(const Quat *q)                           q / |q|
 *   Quat  quat_inverse(const Quat *q)                             q⁻¹
 *   Quat  quat_from_axis_angle(const Vec3 *axis, float angle)
 *   Mat3  mat3_from_quat(const Quat *q), Quat quat_from_mat3(const Mat3 *m)
 *   void  quat_to_axis_angle(const Quat *q, Vec3 *axis, float *angle)   angle in [0, π]
 *   Quat  quat_look_rotation(const Vec3 *forward, const Vec3 *up) −Z to forward, Y near up
 *   Quat  quat_from_euler(const Vec3 *angles, EulerOrder order)   LINALG_EULER_XYZ ... _ZYX
 *   Vec3  quat_to_euler(const Quat *q, EulerOrder order)
 *   Mat3  mat3_from_euler(const Vec3 *angles, EulerOrder order)
 *   Vec3  mat3_to_euler(const Mat3 *m, EulerOrder order)   middle angle in [−π/2, π/2]
 *   Vec3  quat_rotate_vec3(const Quat *q, const Vec3 *v)          q·v·q*
 *   void  quat_print(const Quat *q), quat_fprint(FILE *f, const Quat *q)
 *   Quat  quat_nlerp(const Quat *a, const Quat *b, float t)
 *   Quat  quat_slerp(const Quat *a, const Quat *b, float t)
 *   Quat  quat_integrate(const Quat *q, const Vec3 *omega, float dt)
 *   Quat  quat_from_to(const Vec3 *from, const Vec3 *to)    shortest rotation
 *   Mat2  mat2_rotation(float angle)
 *   Mat3  mat3_rotation_x(float angle), mat3_rotation_y, mat3_rotation_z
 *   Mat3  mat3_rotation(const Vec3 *axis, float angle)
 *   float vec3_angle(const Vec3 *a, const Vec3 *b)                in [0, π]
 *   float vec2_angle(const Vec2 *a, const Vec2 *b)        signed, in [−π, π]
 *   void  quat_rotate_vec3_array(const Quat *q, const Vec3 *v, Vec3 *out, size_t n)
 *
 * Four dimensions (linalg_mat4.h; Mat4 column-major: element (r, c) is m[4c + r])
 *   Vec4  vec4_add, vec4_sub, vec4_scale, vec4_neg, vec4_lerp     as for Vec3
 *   float vec4_dot(const Vec4 *a, const Vec4 *b)                  a·b
 *   float vec4_length(const Vec4 *v)                              |v|
 *   Vec4  vec4_normalize(const Vec4 *v)                           v / |v|
 *   bool  vec4_approx_eq(const Vec4 *a, const Vec4 *b, float tolerance)
 *   Vec4  vec4_mul, vec4_min, vec4_max, vec4_abs, vec4_clamp      as for Vec3
 *   float vec4_length_squared, vec4_distance, vec4_distance_squared
 *   bool  vec4_approx_eq_rel                                      as for Vec3
 *   Mat4  mat4_identity, mat4_add, mat4_sub, mat4_scale, mat4_mul,
 *         mat4_transpose, mat4_inverse                            as for Mat3
 *   Vec4  mat4_mul_vec4(const Mat4 *m, const Vec4 *v)             m·v
 *   float mat4_trace(const Mat4 *m), mat4_det(const Mat4 *m)
 *   bool  mat4_approx_eq(const Mat4 *a, const Mat4 *b, float tolerance)
 *   bool  mat4_approx_eq_rel                                      as for Mat3
 *   Mat4  mat4_from_columns(const Vec4 *c0, const Vec4 *c1, const Vec4 *c2, const Vec4 *c3)
 *   Vec4  mat4_column(const Mat4 *m, int i), mat4_row(const Mat4 *m, int i)
 *   Mat4  mat4_diagonal(const Vec4 *v), mat4_outer(const Vec4 *a, const Vec4 *b)
 *   Vec4  mat4_solve(const Mat4 *m, const Vec4 *b)                x with m·x = b
 *   void  mat4_print(const Mat4 *m)                        to standard output
 *   void  mat4_fprint(FILE *f, const Mat4 *m), vec4_print, vec4_fprint
 *   Mat4  mat4_translation(const Vec3 *t), mat4_scaling(const Vec3 *s)
 *   Mat4  mat4_from_mat3(const Mat3 *m)                     m in the upper left
 *   Mat3  mat3_from_mat4(const Mat4 *m)                     m's upper left 3×3
 *   Vec4  vec4_from_vec3(const Vec3 *v, float w)            (v.x, v.y, v.z, w)
 *   Vec3  vec3_from_vec4(const Vec4 *v)                     (v.x, v.y, v.z)
 *   Mat4  mat4_rotation(const Vec3 *axis, float angle), mat4_from_quat(const Quat *q)
 *   Mat4  mat4_trs(const Vec3 *t, const Quat *q, const Vec3 *s)   T·R·S
 *   Mat4  mat4_inverse_affine(const Mat4 *m), mat4_inverse_rigid(const Mat4 *m)
 *   bool  mat4_decompose(const Mat4 *m, Vec3 *t, Quat *r, Vec3 *s)  mat4_trs taken apart
 *   Mat4  mat4_look_at_lh, mat4_ortho_lh, mat4_ortho_lh_zo, mat4_perspective_lh,
 *         mat4_perspective_lh_zo                          the left-handed cameras
 *
 * Planes and frustums (linalg_geometry.h; Plane n, d: the points n·x + d = 0)
 *   Plane plane_from_point_normal(const Vec3 *point, const Vec3 *normal)
 *   Plane plane_from_points(const Vec3 *a, const Vec3 *b, const Vec3 *c)
 *   Plane plane_normalize(const Plane *p)
 *   float plane_signed_distance(const Plane *p, const Vec3 *x)     n·x + d
 *   void  mat4_frustum_planes(const Mat4 *m, bool zero_to_one, Plane out[6])
 *   Mat4  mat4_look_at(const Vec3 *eye, const Vec3 *target, const Vec3 *up)
 *   Mat4  mat4_ortho(float l, float r, float b, float t, float n, float f)
 *   Mat4  mat4_ortho_zo(float l, float r, float b, float t, float n, float f)
 *   Mat4  mat4_perspective(float fovy, float aspect, float n, float f)
 *   Mat4  mat4_perspective_zo(float fovy, float aspect, float n, float f)
 *   Mat4  mat4_perspective_reverse_z(float fovy, float aspect, float n)
 *   Vec3  mat4_transform_point(const Mat4 *m, const Vec3 *p)      m·(p, 1)
 *   Vec3  mat4_transform_dir(const Mat4 *m, const Vec3 *d)        m·(d, 0)
 *   Vec3  mat4_project_point(const Mat4 *m, const Vec3 *p)  m·(p, 1) over its w
 *   void  mat4_mul_vec4_array(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n)
 *   void  mat4_transform_point_array(const Mat4 *m, const Vec3 *p, Vec3 *out,
 *                                    size_t n)
 *   void  mat4_mul_array(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n)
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
 *   void  vec3_add_scaled_array(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n)
 *                                                          out[i] = a[i] + b[i]·s
 *   void  vec3_add_array(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n)
 *                                                          out[i] = a[i] + b[i]
 *   void  vec3_scale_array(const Vec3 *v, float s, Vec3 *out, size_t n)
 *                                                          out[i] = v[i]·s
 *   void  mat3_mul_vec3_each(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n)
 *                                                          out[i] = m[i]·v[i]
 *   void  vec2_add_scaled_array(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n)
 *                                                          out[i] = a[i] + b[i]·s
 *   void  vec2_dot_array(const Vec2 *a, const Vec2 *b, float *out, size_t n)
 *                                                          out[i] = a[i]·b[i]
 *   void  mat2_mul_vec2_array(const Mat2 *m, const Vec2 *v, Vec2 *out, size_t n)
 *                                                          out[i] = m·v[i]
 *
 * Conventions, for every operation:
 *   - IEEE-754 single precision, round to nearest. Every product, sum,
 *     difference, quotient and square root is rounded to float on its own:
 *     no fused multiply-add, no wider intermediate. Each operation evaluates
 *     its terms in the one order documented below, so its result is the same
 *     bits whatever compiler, optimisation level or target flags
 *     (-march=native included) built it, and under the flags that relax
 *     IEEE semantics in the caller (-ffast-math, -Ofast, and the others
 *     that linalg/internal/primitives.h names; -ffinite-math-only for finite
 *     operands), which the library's code does not take on. It assumes the
 *     default floating-point environment (round to nearest, no
 *     flush-to-zero, no denormals-are-zero): linalg_fp_environment, below,
 *     tells whether the calling thread is in it. Where a target evaluates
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
 *   - The promise covers the library's operations, inlined or not: each
 *     gives its documented bits even when it is inlined into code compiled
 *     with -march=native or -ffp-contract=fast, because every operand that
 *     enters its arithmetic is taken as a rounded float that nothing in the
 *     caller's expression can fuse with. The caller's own expressions follow
 *     the caller's flags: GCC fuses a·b + c in its default GNU modes where
 *     the target has FMA, and 32-bit x86 without SSE evaluates in 80 bits. A
 *     program that wants its own arithmetic exact too compiles with
 *     -ffp-contract=off (and -msse2 -mfpmath=sse on 32-bit x86), or writes
 *     it with the scalar helpers below: linalg_addf, linalg_subf,
 *     linalg_mulf, linalg_divf, linalg_sqrtf and linalg_mul_addf.
 *
 * The arithmetic operations are defined in linalg/internal/inline.h, which this
 * header includes, so that calls inline into the caller; the library holds
 * one out-of-line definition of each, used for calls that are not inlined,
 * for function pointers and for other languages. Both are the same code.
 * Define LINALG_NO_INLINE before including this header to see declarations
 * only, so that every call goes to the library.
 */
#ifndef LINALG_LINALG_H
#define LINALG_LINALG_H

#include <assert.h>
#include <float.h>
#include <stddef.h>
#include <stdio.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if !defined(__GNUC__)
#error "linalg needs GCC or Clang (or a compiler compatible with their extensions)"
#endif

#define LINALG_API __attribute__((__visibility__("default")))
/* Every pointer parameter of a single-call operation points to an object. */
#define LINALG_NONNULL __attribute__((__nonnull__))

/* Under Clang's -ffinite-math-only (which -ffast-math and -Ofast imply) the
 * inline definitions cannot keep their bits (linalg/internal/primitives.h says
 * why): Clang's callers see declarations only, as under LINALG_NO_INLINE,
 * and every call goes to the library. */
#if defined(__clang__) && defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__ != 0
#define LINALG_OUT_OF_LINE_ONLY_
#endif

#if defined(LINALG_EMIT_DEFINITIONS)
/* Set by the library's own unit: the inline definitions become its external
 * definitions, whether or not LINALG_NO_INLINE is defined too (a program
 * that compiles the library's sources may define it everywhere). */
#define LINALG_INLINE
#elif defined(LINALG_NO_INLINE) || defined(LINALG_OUT_OF_LINE_ONLY_)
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

/* In C++, v[i] is component i (0 is x), readable and writable; an i
 * outside the vector is a precondition violation, asserted in debug builds.
 * Member functions add nothing to the layout: a Vec2 is still two floats and
 * a Vec3 three, at the offsets C gives them. */
typedef struct Vec2 {
  float x, y;
#ifdef __cplusplus
  float &operator[](int i) noexcept {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  const float &operator[](int i) const noexcept {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
#endif
} Vec2;

typedef struct Vec3 {
  float x, y, z;
#ifdef __cplusplus
  float &operator[](int i) noexcept {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  const float &operator[](int i) const noexcept {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
#endif
} Vec3;

typedef struct Mat2 {
  float m[4];
} Mat2;

typedef struct Mat3 {
  float m[9];
} Mat3;

/* ---- Version ------------------------------------------------------------ */

/* The version of this header, as three numbers and as one,
 * major·10000 + minor·100 + patch; linalg_version() returns the one number
 * of the library the program runs with. The library keeps its ABI within a
 * major version (a program built with one 1.x header runs with any later
 * 1.x library), so a program that must have at least the library its header
 * describes checks, once at startup,
 *   linalg_version() >= LINALG_VERSION && linalg_version() / 10000 == LINALG_VERSION_MAJOR
 */
#define LINALG_VERSION_MAJOR 1
#define LINALG_VERSION_MINOR 2
#define LINALG_VERSION_PATCH 0
#define LINALG_VERSION \
  (LINALG_VERSION_MAJOR * 10000 + LINALG_VERSION_MINOR * 100 + LINALG_VERSION_PATCH)
LINALG_API int linalg_version(void);

/* ---- Scalars ------------------------------------------------------------ */

/* The caller's own arithmetic inside the promise, whatever its flags: each
 * is one operation on floats, rounded to float on its own, and its
 * operands and result are floats that no neighbouring expression can fuse
 * with or keep wider. */
LINALG_API LINALG_INLINE float linalg_addf(float a, float b);
LINALG_API LINALG_INLINE float linalg_subf(float a, float b);
LINALG_API LINALG_INLINE float linalg_mulf(float a, float b);
LINALG_API LINALG_INLINE float linalg_divf(float a, float b);
/* The correctly rounded square root; NaN for a < 0 (−0 gives −0). */
LINALG_API LINALG_INLINE float linalg_sqrtf(float a);
/* (a·b) + c with two roundings, the product's and the sum's: never one
 * fused multiply-add. The integrator's x + v·dt is linalg_mul_addf(v, dt,
 * x). */
LINALG_API LINALG_INLINE float linalg_mul_addf(float a, float b, float c);
/* a + t·(b − a), the vectors' lerp on one float: the difference, the
 * product, the sum, each rounded. t = 0 gives a exactly; t = 1 gives b only
 * when b − a is exact. */
LINALG_API LINALG_INLINE float linalg_lerpf(float a, float b, float t);
/* The IEEE 754-2019 minimum and maximum, as vec3_min and vec3_max take them
 * per component: NaN if either is NaN; −0 below +0. */
LINALG_API LINALG_INLINE float linalg_minf(float a, float b);
LINALG_API LINALG_INLINE float linalg_maxf(float a, float b);
/* linalg_minf(linalg_maxf(x, lo), hi): a NaN anywhere gives NaN; lo above
 * hi gives hi. */
LINALG_API LINALG_INLINE float linalg_clampf(float x, float lo, float hi);

/* ---- The floating-point environment ------------------------------------ */

/* Every result above and below is promised in the default floating-point
 * environment: round to nearest, subnormal results kept and subnormal
 * operands read as they are. A program can leave it, on purpose or not:
 * fesetround; flush-to-zero and denormals-are-zero, which the startup code
 * that -ffast-math links sets for the whole process on x86, and which some
 * engines set for speed. Then every product and sum rounds another way, in
 * the library as in the program, with no sign.
 *
 * linalg_fp_environment tells the calling thread's environment: 0 when it
 * is the default one, otherwise the conditions that hold, as a bitmask of
 *   LINALG_FPENV_ROUNDING            a rounding mode other than to nearest;
 *   LINALG_FPENV_FLUSH_TO_ZERO       a subnormal result is made zero;
 *   LINALG_FPENV_DENORMALS_ARE_ZERO  a subnormal operand is read as zero;
 *   LINALG_FPENV_OTHER               another mode that changes results
 *                                    (AArch64's alternate handling, AH).
 * It reads SSE's MXCSR (and the x87 control word where float arithmetic is
 * x87's), AArch64's FPCR and 32-bit ARM's FPSCR (whose FZ flushes operands
 * and results alike: both bits), and elsewhere the C library's rounding
 * mode; a condition that a target cannot be put in is never reported there.
 *
 * linalg_fp_environment_reset makes the calling thread's environment the
 * default one (round to nearest, no flush of either kind), leaving the
 * exception flags and traps as they are: what a program that needs the
 * library's bits calls at the start of each thread, after anything that may
 * have changed them.
 *
 * linalg_fp_environment_save returns the calling thread's control state as
 * one value: the registers that linalg_fp_environment reads, whole (on x86
 * with the exception masks and flags that share MXCSR), or elsewhere the
 * rounding mode. linalg_fp_environment_restore puts that state back, in the
 * thread that saved it. Between the two, a library call can compute in the
 * default environment and leave its caller's as it was; linalg.hpp's
 * linalg::DefaultFpEnvironment does so for a scope. */
#define LINALG_FPENV_ROUNDING 1
#define LINALG_FPENV_FLUSH_TO_ZERO 2
#define LINALG_FPENV_DENORMALS_ARE_ZERO 4
#define LINALG_FPENV_OTHER 8
LINALG_API int linalg_fp_environment(void);
LINALG_API void linalg_fp_environment_reset(void);
LINALG_API unsigned long long linalg_fp_environment_save(void);
LINALG_API void linalg_fp_environment_restore(unsigned long long saved);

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
 * A vector crossed with itself is exactly (+0, +0, +0) wherever its
 * products are finite; (1e30, 1e30, 1e30) gives NaNs, as inf − inf must. */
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

/* a + b·s, component by component: x = a.x + b.x·s, the product and the sum
 * each rounded (never fused): the integrator's x + v·dt, with the bits of
 * vec3_add(a, vec3_scale(b, s)). */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_add_scaled(const Vec3 *a, const Vec3 *b, float s);

/* v reflected by the plane through 0 whose normal is n, a unit vector (n is
 * not normalized here): k = 2·vec3_dot(v, n), then x = v.x − k·n.x, and so
 * on. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_reflect(const Vec3 *v, const Vec3 *n);

/* a's projection onto the line of b: s = vec3_dot(a, b) / vec3_dot(b, b),
 * then vec3_scale(b, s). Where vec3_dot(b, b) is 0 (b zero, or so small in
 * every component that its square underflows) the line is a point and the
 * result (+0, +0, +0); a NaN or infinite component gives what the formula
 * gives. vec3_reject is the rest, vec3_sub(a, vec3_project(a, b)): a's part
 * at right angles to b. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_project(const Vec3 *a, const Vec3 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_reject(const Vec3 *a, const Vec3 *b);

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

/* As vec3_add_scaled, vec3_reflect, vec3_project and vec3_reject, over x, y,
 * with vec2_dot. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_add_scaled(const Vec2 *a, const Vec2 *b, float s);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_reflect(const Vec2 *v, const Vec2 *n);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_project(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_reject(const Vec2 *a, const Vec2 *b);

/* ---- Component-wise operations and distances ---------------------------- */

/* The component-wise product: x = a.x·b.x, and so on. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_mul(const Vec3 *a, const Vec3 *b);

/* The IEEE 754-2019 minimum and maximum, component by component, the same
 * bits on every target and path: a NaN component on either side gives NaN;
 * otherwise the smaller (larger) value, with −0 below +0, so that
 * min(+0, −0) is −0 and max(+0, −0) is +0 whichever operand comes first.
 * (x86's minss returns its second operand for a NaN or two zeros, so the
 * result would depend on the operand order; it is not used as it is.) */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_min(const Vec3 *a, const Vec3 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_max(const Vec3 *a, const Vec3 *b);

/* Each component's magnitude, its sign bit cleared: exact, for ±0 and NaN
 * too. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_abs(const Vec3 *v);

/* vec3_min(vec3_max(v, lo), hi), component by component: a NaN in v, lo or
 * hi gives NaN; lo above hi gives hi. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_clamp(const Vec3 *v, const Vec3 *lo,
                                                        const Vec3 *hi);

/* The bits of vec3_dot(v, v): ((0 + v.x·v.x) + v.y·v.y) + v.z·v.z, with no
 * scaling, so it overflows to +inf beyond about 1.8e19 and loses tiny
 * vectors to zero, as the plain formula does; it needs no square root. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec3_length_squared(const Vec3 *v);

/* vec3_length(d) with d = vec3_sub(b, a), to the bit: safe from overflow
 * and underflow in the length, though d itself overflows where b − a does
 * (1e38 and −3e38 are an infinite distance apart). Symmetric in a and b. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec3_distance(const Vec3 *a, const Vec3 *b);

/* vec3_dot(d, d) with d = vec3_sub(b, a), to the bit. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec3_distance_squared(const Vec3 *a, const Vec3 *b);

/* The rule of mat3_approx_eq_rel over x, y, z, in that order. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool vec3_approx_eq_rel(const Vec3 *a, const Vec3 *b,
                                                                float rel_tol, float abs_tol);

/* As for Vec3, over x, y; vec2_length_squared is vec2_dot(v, v), one sum of
 * two products, and the distances use vec2_sub, vec2_length and vec2_dot. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_mul(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_min(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_max(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_abs(const Vec2 *v);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 vec2_clamp(const Vec2 *v, const Vec2 *lo,
                                                        const Vec2 *hi);
LINALG_API LINALG_NONNULL LINALG_INLINE float vec2_length_squared(const Vec2 *v);
LINALG_API LINALG_NONNULL LINALG_INLINE float vec2_distance(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE float vec2_distance_squared(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE bool vec2_approx_eq_rel(const Vec2 *a, const Vec2 *b,
                                                                float rel_tol, float abs_tol);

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
 * does. A non-zero d does not make the inverse meaningful: the storage
 * {0.1, 0.2, ..., 0.9} (singular but for rounding) has d ≈ 5.6e-9 and an
 * inverse with elements near 1e7 that are mostly rounding error. Test the
 * conditioning instead, for example |d| against the product of the three
 * column lengths: a ratio near the float epsilon (about 1e-7) or below
 * means the matrix is singular as far as float arithmetic can tell. */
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

/* True when every element of a matches the element of b at the same
 * position, examined in storage order as for mat3_approx_eq; the
 * tolerances come in the order of Python's math.isclose. A pair x, y
 * matches when
 *   |x − y| <= abs_tol + rel_tol·max(|x|, |y|)
 * each step rounded to float (the difference, then the product, then the
 * sum), the difference not NaN; except that where x or y is infinite the
 * pair matches only when both are the same infinity (rel_tol·inf would
 * otherwise admit any finite partner). A NaN element never matches, and a
 * NaN tolerance makes the result false. rel_tol = 0 is mat3_approx_eq with
 * tolerance abs_tol. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool mat3_approx_eq_rel(const Mat3 *a, const Mat3 *b,
                                                                float rel_tol, float abs_tol);

/* The matrix whose columns are c0, c1, c2: r = {c0.x, c0.y, c0.z, c1.x, ...}.
 * Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_from_columns(const Vec3 *c0, const Vec3 *c1,
                                                               const Vec3 *c2);

/* Column i, (m[3i], m[3i+1], m[3i+2]), and row i, (m[i], m[3+i], m[6+i]).
 * Exact. i is 0, 1 or 2; any other i is a precondition violation, asserted
 * in debug builds. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 mat3_column(const Mat3 *m, int i);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 mat3_row(const Mat3 *m, int i);

/* The diagonal matrix with v.x, v.y, v.z on its diagonal; the other
 * elements are +0, as in mat3_identity. Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_diagonal(const Vec3 *v);

/* The outer product a·bᵀ, one rounded product per element: element (r, c)
 * is a_r·b_c, so column c is vec3_scale(a, b_c). */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_outer(const Vec3 *a, const Vec3 *b);

/* The cross-product matrix of v, whose product with u is v × u:
 *   columns (0, v.z, −v.y), (−v.z, 0, v.x), (v.y, −v.x, 0),
 * the zeros +0. Exact. mat3_mul_vec3(skew(v), u) gives vec3_cross(v, u)'s
 * bits wherever u is finite, except that a zero component may be +0 where
 * vec3_cross gives −0: each component of the product is a running sum from
 * +0 of three products, one of them 0·u_k, so its one rounding is that of
 * the sum of the other two, as in the cross product's one difference, but
 * its start at +0 drops a −0. An infinite or NaN component of u meets the
 * zeros of the matrix, and 0·inf is NaN where the cross product need not
 * be. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_skew(const Vec3 *v);

/* A rotation (orthonormal, determinant +1) near m, by Gram–Schmidt in a
 * fixed order, for re-orthonormalising a rotation that has drifted. With c0
 * and c1 the first two columns of m (the third is not read):
 *   e0 = vec3_normalize(c0)
 *   w  = vec3_sub(c1, vec3_scale(e0, vec3_dot(e0, c1)))
 *   e1 = vec3_normalize(w)
 *   e2 = vec3_cross(e0, e1)
 * and the result has the columns e0, e1, e2. A degenerate m gives NaN in
 * every element, never a singular "rotation": c0 zero (or not finite), or
 * w too short to give a direction, vec3_length(w) <= vec3_length(c1)·2^-12
 * (c1 zero, or within about 2.4e-4 radians of parallel to c0, where
 * rounding, not c1, would choose e1). For a rotation whose columns have
 * drifted by a few ulps the columns of the result are unit and orthogonal
 * within a few ulps. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_orthonormalize(const Mat3 *m);

/* The x with m·x = b, by Cramer's rule: with d = mat3_det(m), component i
 * is one rounded quotient, mat3_det(m_i) / d, where m_i is m with column i
 * replaced by b, each determinant to the bit as mat3_det computes it. No
 * pivoting, so no decision that could differ between machines. A singular
 * m (d = 0) gives infinities and NaNs, as mat3_inverse does, and a nearly
 * singular one a meaningless x: test the conditioning as described there. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 mat3_solve(const Mat3 *m, const Vec3 *b);

/* Writes m to standard output as three lines, one per row r = 0, 1, 2:
 * "| ", then each element (r, c) for c = 0, 1, 2 widened to double with
 * "%8.3f ", then "|" and a newline. A value wider than eight characters
 * widens its field; nothing is cut. Write errors are not reported: check
 * ferror(stdout) if they matter. */
LINALG_API LINALG_NONNULL void mat3_print(const Mat3 *m);
/* The same to the stream f. */
LINALG_API LINALG_NONNULL void mat3_fprint(FILE *f, const Mat3 *m);

/* Writes v to standard output (or the stream f) as one line, "(x, y, z)"
 * ("(x, y)" for a Vec2), each component widened to double with "%.9g": nine
 * significant digits, which read back (strtof, scanf's "%f", an
 * istream) to the same float, infinities and NaNs as "inf", "-inf" and
 * "nan" (any NaN reads back as a NaN, not its payload). Write errors are
 * not reported, as for mat3_print. */
LINALG_API LINALG_NONNULL void vec3_print(const Vec3 *v);
LINALG_API LINALG_NONNULL void vec3_fprint(FILE *f, const Vec3 *v);
LINALG_API LINALG_NONNULL void vec2_print(const Vec2 *v);
LINALG_API LINALG_NONNULL void vec2_fprint(FILE *f, const Vec2 *v);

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
 * matrix gives infinities and NaNs, and a nearly singular one a
 * meaningless inverse, as for mat3_inverse: compare |d| with the product of
 * the two column lengths. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_inverse(const Mat2 *m);

/* The rule of mat3_approx_eq over the four elements. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool mat2_approx_eq(const Mat2 *a, const Mat2 *b,
                                                            float tolerance);

/* As for Mat3, over the four elements, two columns, two rows:
 *   mat2_from_columns: {c0.x, c0.y, c1.x, c1.y};
 *   mat2_column(m, i) = (m[2i], m[2i+1]), mat2_row(m, i) = (m[i], m[2+i]),
 *     i 0 or 1;
 *   mat2_diagonal: {v.x, +0, +0, v.y};
 *   mat2_outer: element (r, c) is a_r·b_c;
 *   mat2_solve: with d = mat2_det(m), x = mat2_det({b.x, b.y, m[2], m[3]}) / d
 *     and y = mat2_det({m[0], m[1], b.x, b.y}) / d. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool mat2_approx_eq_rel(const Mat2 *a, const Mat2 *b,
                                                                float rel_tol, float abs_tol);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_from_columns(const Vec2 *c0, const Vec2 *c1);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 mat2_column(const Mat2 *m, int i);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 mat2_row(const Mat2 *m, int i);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_diagonal(const Vec2 *v);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat2 mat2_outer(const Vec2 *a, const Vec2 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec2 mat2_solve(const Mat2 *m, const Vec2 *b);

#include "linalg_quat.h"

/* After the rotations: its transforms take a Quat. */
#include "linalg_mat4.h"

/* After the 4×4 family: the frustum's planes come from a Mat4. */
#include "linalg_geometry.h"

/* ---- Batched forms ------------------------------------------------------ */

/* Each runs one operation over arrays of n operands: element i of out gets,
 * to the bit, what the single call gives for element i of the operands,
 * whatever the instruction set the library picks for this processor (once,
 * on the first call). For all of them:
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

/* out[i] = a[i] + b[i]·s, the integrator's x + v·dt: each component
 * linalg_mul_addf(b[i].x, s, a[i].x), two roundings, never fused; the bits
 * of vec3_add(&a[i], &t) with t = vec3_scale(&b[i], s). */
LINALG_API void vec3_add_scaled_array(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n);

/* out[i] = vec3_add(&a[i], &b[i]). */
LINALG_API void vec3_add_array(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n);

/* out[i] = vec3_scale(&v[i], s). */
LINALG_API void vec3_scale_array(const Vec3 *v, float s, Vec3 *out, size_t n);

/* out[i] = mat3_mul_vec3(&m[i], &v[i]): one matrix per element, each body's
 * rotation applied to its own vector. out may be v, not m. */
LINALG_API void mat3_mul_vec3_each(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n);

/* out[i] = a[i] + b[i]·s, as vec3_add_scaled_array, over x, y. */
LINALG_API void vec2_add_scaled_array(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n);

/* out[i] = vec2_dot(&a[i], &b[i]). */
LINALG_API void vec2_dot_array(const Vec2 *a, const Vec2 *b, float *out, size_t n);

/* out[i] = mat2_mul_vec2(m, &v[i]): one matrix, many vectors. */
LINALG_API void mat2_mul_vec2_array(const Mat2 *m, const Vec2 *v, Vec2 *out, size_t n);

#ifdef __cplusplus
} /* extern "C" */
#endif

#include "linalg_angles.h"

#if !(defined(LINALG_NO_INLINE) || defined(LINALG_OUT_OF_LINE_ONLY_)) || \
    defined(LINALG_EMIT_DEFINITIONS)
#include "internal/geometry_inline.h"
#include "internal/inline.h"
#include "internal/mat4_inline.h"
#include "internal/quat_inline.h"
#endif

#endif /* LINALG_LINALG_H */
