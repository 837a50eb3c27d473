/*
 * linalg's four-dimensional family: Vec4, Mat4 and the 3D transforms built
 * from them. Included by linalg.h, whose conventions hold here too (each
 * step rounded to float, no fused multiply-add, operands by pointer and
 * never written, results by value); a program includes linalg.h.
 *
 *   Vec4  four floats x, y, z, w.
 *   Mat4  sixteen floats, column-major: element (r, c) is m[4c + r], written
 *         mRC below. A column is four consecutive floats, so the
 *         translation of a transform is m[12], m[13], m[14].
 *
 * Sums of four products extend the rule of three: a running sum from +0.0 in
 * the order written, (((0 + p0) + p1) + p2) + p3; a leading minus inside a
 * sum is 0 − p. A minus before a single value is exact negation.
 *
 * Transforms are right-handed and act on column vectors: a point p goes to
 * m·(p, 1), so mat4_mul(a, b) applies b first.
 */
#ifndef LINALG_LINALG_H
#include "linalg.h" /* which includes this header at its place */
#elif !defined(LINALG_LINALG_MAT4_H)
#define LINALG_LINALG_MAT4_H

#ifdef __cplusplus
extern "C" {
#endif

/* In C++, v[i] is component i (0 is x), as for Vec3: readable and
 * writable, i outside 0..3 asserted in debug builds, the layout C's. */
typedef struct Vec4 {
  float x, y, z, w;
#ifdef __cplusplus
  float &operator[](int i) noexcept {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  const float &operator[](int i) const noexcept {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
#endif
} Vec4;

typedef struct Mat4 {
  float m[16];
} Mat4;

/* ---- 4-vectors ---------------------------------------------------------- */

/* Component by component: x = a.x + b.x, x = a.x − b.x, x = v.x·s, and so
 * on. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_add(const Vec4 *a, const Vec4 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_sub(const Vec4 *a, const Vec4 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_scale(const Vec4 *v, float s);
/* Each component with its sign flipped: exact, for ±0 and NaN too. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_neg(const Vec4 *v);

/* The dot product, a running sum from +0.0:
 *   (((0 + a.x·b.x) + a.y·b.y) + a.z·b.z) + a.w·b.w
 * the same bits as element (r, c) of mat4_mul when a is row r of the left
 * operand and b column c of the right. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec4_dot(const Vec4 *a, const Vec4 *b);

/* The length and the direction by vec3_length's and vec3_normalize's scaled
 * rule over the four components (with vec4_dot for the squared length):
 * wherever sqrt(vec4_dot(v, v)) neither overflows nor underflows, exactly
 * its bits, and v.x / sqrt(vec4_dot(v, v)) and so on for the direction. A
 * zero vector gives +0 and (+0, +0, +0, +0); a NaN component gives a NaN
 * length, else an infinite one +inf; either gives NaN in every component of
 * the direction. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec4_length(const Vec4 *v);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_normalize(const Vec4 *v);

/* Component by component: x = a.x + t·(b.x − a.x). */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_lerp(const Vec4 *a, const Vec4 *b, float t);

/* The rule of mat3_approx_eq over x, y, z, w, in that order. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool vec4_approx_eq(const Vec4 *a, const Vec4 *b,
                                                            float tolerance);

/* ---- 4×4 matrices ------------------------------------------------------- */

/* The identity. */
LINALG_API LINALG_INLINE Mat4 mat4_identity(void);

/* Element by element: r[i] = a[i] + b[i], r[i] = a[i] − b[i], r[i] = m[i]·s. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_add(const Mat4 *a, const Mat4 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_sub(const Mat4 *a, const Mat4 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_scale(const Mat4 *m, float s);

/* The product a·b. Element (r, c) is
 *   ((((0 + a(r,0)·b(0,c)) + a(r,1)·b(1,c)) + a(r,2)·b(2,c)) + a(r,3)·b(3,c)),
 * so an element whose four products are all -0.0 is +0.0. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_mul(const Mat4 *a, const Mat4 *b);

/* The matrix times a column vector. Component r is
 *   (((0 + m(r,0)·v.x) + m(r,1)·v.y) + m(r,2)·v.z) + m(r,3)·v.w,
 * the same bits as column c of mat4_mul(m, b) when that column of b is v. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 mat4_mul_vec4(const Mat4 *m, const Vec4 *v);

/* The transpose: element (r, c) is m(c, r). Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_transpose(const Mat4 *m);

/* The trace: ((m00 + m11) + m22) + m33. */
LINALG_API LINALG_NONNULL LINALG_INLINE float mat4_trace(const Mat4 *m);

/* The determinant, from the 2×2 minors of the first two rows (s) and of the
 * last two (c), each one difference of two products:
 *   s0 = m00·m11 − m10·m01   s1 = m00·m12 − m10·m02   s2 = m00·m13 − m10·m03
 *   s3 = m01·m12 − m11·m02   s4 = m01·m13 − m11·m03   s5 = m02·m13 − m12·m03
 *   c5 = m22·m33 − m32·m23   c4 = m21·m33 − m31·m23   c3 = m21·m32 − m31·m22
 *   c2 = m20·m33 − m30·m23   c1 = m20·m32 − m30·m22   c0 = m20·m31 − m30·m21
 *   det = (((((0 + s0·c5) − s1·c4) + s2·c3) + s3·c2) − s4·c1) + s5·c0
 * (Laplace's expansion along the first two rows). */
LINALG_API LINALG_NONNULL LINALG_INLINE float mat4_det(const Mat4 *m);

/* The inverse, as the adjugate divided by d = mat4_det(m), to the bit:
 * element (R, C) of the result is bRC / d, one rounded quotient each, with
 * the s and c of mat4_det and each bRC a running sum of three products from
 * +0.0 in the order written (aRC = mRC; a leading minus is 0 − p):
 *   b00 =  a11·c5 − a12·c4 + a13·c3   b01 = −a01·c5 + a02·c4 − a03·c3
 *   b10 = −a10·c5 + a12·c2 − a13·c1   b11 =  a00·c5 − a02·c2 + a03·c1
 *   b20 =  a10·c4 − a11·c2 + a13·c0   b21 = −a00·c4 + a01·c2 − a03·c0
 *   b30 = −a10·c3 + a11·c1 − a12·c0   b31 =  a00·c3 − a01·c1 + a02·c0
 *   b02 =  a31·s5 − a32·s4 + a33·s3   b03 = −a21·s5 + a22·s4 − a23·s3
 *   b12 = −a30·s5 + a32·s2 − a33·s1   b13 =  a20·s5 − a22·s2 + a23·s1
 *   b22 =  a30·s4 − a31·s2 + a33·s0   b23 = −a20·s4 + a21·s2 − a23·s0
 *   b32 = −a30·s3 + a31·s1 − a32·s0   b33 =  a20·s3 − a21·s1 + a22·s0
 * A singular matrix (d = 0) gives infinities and NaNs, and a nearly singular
 * one a meaningless inverse, as for mat3_inverse: compare |d| with the
 * product of the four column lengths. The inverse of a rigid transform is
 * cheaper and exact as its transpose and a negated rotated translation. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_inverse(const Mat4 *m);

/* The inverse of an affine transform [A t; 0 1] (its row 3 taken as
 * (0, 0, 0, 1), whatever it holds): [B −B·t; 0 1] with B =
 * mat3_inverse(A) (the 3×3 inverse's formula) and B·t = mat3_mul_vec3(B, t),
 * negated exactly. A singular A gives infinities and NaNs, as
 * mat3_inverse does. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_inverse_affine(const Mat4 *m);

/* The inverse of a rigid transform [R t; 0 1], R a rotation (orthonormal,
 * determinant 1; row 3 taken as (0, 0, 0, 1)): [Rᵀ −Rᵀ·t; 0 1], the
 * transpose exact and Rᵀ·t = mat3_mul_vec3(Rᵀ, t), negated exactly. Exact
 * where R is, and no division: for any other A it is not the inverse (use
 * mat4_inverse_affine). */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_inverse_rigid(const Mat4 *m);

/* The rule of mat3_approx_eq over the sixteen elements, in storage order. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool mat4_approx_eq(const Mat4 *a, const Mat4 *b,
                                                            float tolerance);

/* Writes m to standard output as four lines, one per row, in mat3_print's
 * format: "| ", each element of the row with "%8.3f ", "|" and a newline. */
LINALG_API LINALG_NONNULL void mat4_print(const Mat4 *m);
/* The same to the stream f. */
LINALG_API LINALG_NONNULL void mat4_fprint(FILE *f, const Mat4 *m);

/* As vec3_print and vec3_fprint: "(x, y, z, w)", "%.9g" each. */
LINALG_API LINALG_NONNULL void vec4_print(const Vec4 *v);
LINALG_API LINALG_NONNULL void vec4_fprint(FILE *f, const Vec4 *v);

/* ---- Component-wise operations, distances, matrices from vectors -------- */

/* As for Vec3, over x, y, z, w: vec4_mul is the component-wise product;
 * vec4_min and vec4_max the IEEE 754-2019 minimum and maximum (a NaN
 * component on either side gives NaN, −0 is below +0, whichever operand
 * comes first); vec4_abs clears each sign bit (exact); vec4_clamp(v, lo,
 * hi) is vec4_min(vec4_max(v, lo), hi). */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_mul(const Vec4 *a, const Vec4 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_min(const Vec4 *a, const Vec4 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_max(const Vec4 *a, const Vec4 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_abs(const Vec4 *v);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_clamp(const Vec4 *v, const Vec4 *lo,
                                                        const Vec4 *hi);

/* vec4_length_squared(v) is the bits of vec4_dot(v, v) (no scaling: it
 * overflows and underflows as the plain sum does); with d = vec4_sub(b, a),
 * vec4_distance(a, b) is vec4_length(d), safe from overflow and underflow in
 * the length, and vec4_distance_squared(a, b) is vec4_dot(d, d), each to the
 * bit. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec4_length_squared(const Vec4 *v);
LINALG_API LINALG_NONNULL LINALG_INLINE float vec4_distance(const Vec4 *a, const Vec4 *b);
LINALG_API LINALG_NONNULL LINALG_INLINE float vec4_distance_squared(const Vec4 *a, const Vec4 *b);

/* The rule of mat3_approx_eq_rel, |x − y| <= abs_tol + rel_tol·max(|x|, |y|)
 * each step rounded (an infinite element matches only the same infinity, a
 * NaN element never, a NaN tolerance makes the result false), over x, y, z,
 * w and over the sixteen elements in storage order. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool vec4_approx_eq_rel(const Vec4 *a, const Vec4 *b,
                                                                float rel_tol, float abs_tol);
LINALG_API LINALG_NONNULL LINALG_INLINE bool mat4_approx_eq_rel(const Mat4 *a, const Mat4 *b,
                                                                float rel_tol, float abs_tol);

/* The matrix whose columns are c0, c1, c2, c3: r = {c0.x, c0.y, c0.z, c0.w,
 * c1.x, ...}. Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_from_columns(const Vec4 *c0, const Vec4 *c1,
                                                               const Vec4 *c2, const Vec4 *c3);

/* Column i, (m[4i], m[4i+1], m[4i+2], m[4i+3]), and row i, (m[i], m[4+i],
 * m[8+i], m[12+i]). Exact. i is 0, 1, 2 or 3; any other i is a precondition
 * violation, asserted in debug builds. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 mat4_column(const Mat4 *m, int i);
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 mat4_row(const Mat4 *m, int i);

/* The diagonal matrix with v.x, v.y, v.z, v.w on its diagonal; the other
 * elements are +0, as in mat4_identity. Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_diagonal(const Vec4 *v);

/* The outer product a·bᵀ, one rounded product per element: element (r, c)
 * is a_r·b_c, so column c is vec4_scale(a, b_c). */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_outer(const Vec4 *a, const Vec4 *b);

/* The x with m·x = b, by Cramer's rule, as mat3_solve: with d =
 * mat4_det(m), component i is one rounded quotient, mat4_det(m_i) / d,
 * where m_i is m with column i replaced by b, each determinant to the bit
 * as mat4_det computes it. No pivoting. A singular m (d = 0) gives
 * infinities and NaNs, as mat4_inverse does, and a nearly singular one a
 * meaningless x: compare |d| with the product of the four column lengths.
 * For one system it costs five determinants; for many with the same m,
 * mat4_inverse once and mat4_mul_vec4 for each b is cheaper (and rounds
 * differently). */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 mat4_solve(const Mat4 *m, const Vec4 *b);

/* ---- Transforms --------------------------------------------------------- */

/* The translation by t: the identity with column 3 = (t.x, t.y, t.z, 1). */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_translation(const Vec3 *t);

/* The scaling by s.x, s.y, s.z along the axes: the diagonal (s.x, s.y, s.z,
 * 1), +0 elsewhere. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_scaling(const Vec3 *s);

/* m as the upper-left 3×3 block, the rest of the identity around it:
 * element (r, c) is m(r, c) for r, c < 3, row and column 3 are (0, 0, 0, 1).
 * Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_from_mat3(const Mat3 *m);

/* The other way: m's upper-left 3×3 block, element (r, c) of the result
 * m(r, c) for r, c < 3 (the linear part of an affine transform). Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_from_mat4(const Mat4 *m);

/* (v.x, v.y, v.z, w): a point with w = 1, a direction with w = 0. Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec4 vec4_from_vec3(const Vec3 *v, float w);

/* (v.x, v.y, v.z), w dropped (not divided by: for a projected point, see
 * mat4_project_point). Exact. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 vec3_from_vec4(const Vec4 *v);

/* The rotation by angle about axis: mat4_from_mat3(mat3_rotation(axis,
 * angle)), to the bit. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_rotation(const Vec3 *axis, float angle);

/* The rotation of a unit q: mat4_from_mat3(mat3_from_quat(q)), to the bit. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_from_quat(const Quat *q);

/* Translation·rotation·scale in one step, the model matrix of a body at t
 * turned by the unit q and scaled by s along its own axes: with
 * r = mat3_from_quat(q), column c < 3 is column c of r times s's component c
 * (one product per element) with +0 below it; column 3 is (t.x, t.y, t.z, 1).
 * Within a few ulps of mat4_mul(mat4_mul(T, R), S) for the three matrices,
 * which round the same products but add zeros and exact terms around
 * them. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_trs(const Vec3 *t, const Quat *q, const Vec3 *s);

/* mat4_trs taken apart: with c0, c1, c2 the upper-left block's columns,
 *   *t = (m03, m13, m23) (exact),
 *   *s = (vec3_length(c0), vec3_length(c1), vec3_length(c2)),
 * then, where mat3_det of the block is below 0 (a mirror image), s.x
 * negated (exactly): the sign is put on x; and *r = quat_from_mat3 of the
 * block whose column i is c_i / s_i, one quotient per element. For
 * m = mat4_trs(t, q, s) with positive s, *t is t, *s is s within a few
 * ulps and *r is q or −q within a few ulps; with shear in m, *r is not
 * meaningful. A zero scale (a column of zeros, or of components whose
 * squares underflow) has no rotation: false, with *t and *s as above and
 * *r the identity. True otherwise (NaN and infinities go through). */
LINALG_API LINALG_NONNULL LINALG_INLINE bool mat4_decompose(const Mat4 *m, Vec3 *t, Quat *r,
                                                            Vec3 *s);

/* The view matrix of a camera at eye looking at target, with up the
 * direction that appears upward (right-handed, looking down −z):
 *   f = vec3_normalize(target − eye)       (vec3_sub, then vec3_normalize)
 *   s = vec3_normalize(vec3_cross(f, up))
 *   u = vec3_cross(s, f)
 * rows 0, 1, 2 of the upper-left block are s, u and −f; column 3 is
 * (−vec3_dot(s, eye), −vec3_dot(u, eye), vec3_dot(f, eye), 1); row 3 is
 * (0, 0, 0, 1). eye equal to target, or up parallel to the view direction,
 * has no view: f or s is then the zero vector of vec3_normalize. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_look_at(const Vec3 *eye, const Vec3 *target,
                                                          const Vec3 *up);

/* The left-handed view matrix (looking down +z, x to the right, y up:
 * Direct3D's convention):
 *   f = vec3_normalize(target − eye)
 *   s = vec3_normalize(vec3_cross(up, f))
 *   u = vec3_cross(f, s)
 * rows 0, 1, 2 of the upper-left block are s, u and f; column 3 is
 * (−vec3_dot(s, eye), −vec3_dot(u, eye), −vec3_dot(f, eye), 1); row 3 is
 * (0, 0, 0, 1). The degenerate cases are mat4_look_at's. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat4 mat4_look_at_lh(const Vec3 *eye, const Vec3 *target,
                                                             const Vec3 *up);

/* The orthographic projection of the box [l, r] × [b, t] × [−n, −f] (n and f
 * the near and far distances along −z) onto the cube [−1, 1]³ (OpenGL's
 * depth range), each element one quotient, a minus before it exact:
 *   m00 = 2 / (r − l)   m03 = −(r + l) / (r − l)
 *   m11 = 2 / (t − b)   m13 = −(t + b) / (t − b)
 *   m22 = −2 / (f − n)  m23 = −(f + n) / (f − n)
 *   m33 = 1, +0 elsewhere.
 * r = l, t = b or f = n divides by zero: infinities and NaNs. */
LINALG_API LINALG_INLINE Mat4 mat4_ortho(float l, float r, float b, float t, float n, float f);

/* As mat4_ortho, with depth in [0, 1] (Vulkan, Direct3D, Metal, WebGPU):
 *   m22 = −1 / (f − n), m23 = −n / (f − n); every other element as there. */
LINALG_API LINALG_INLINE Mat4 mat4_ortho_zo(float l, float r, float b, float t, float n, float f);

/* The left-handed forms, the box [l, r] × [b, t] × [n, f] along +z: the
 * right-handed matrices with m22 negated (exactly), which is m22 =
 * 2 / (f − n) and 1 / (f − n) to the bit; every other element as there. */
LINALG_API LINALG_INLINE Mat4 mat4_ortho_lh(float l, float r, float b, float t, float n, float f);
LINALG_API LINALG_INLINE Mat4 mat4_ortho_lh_zo(float l, float r, float b, float t, float n,
                                               float f);

/* The perspective projection of a camera looking down −z with the vertical
 * field of view fovy (radians), the width-to-height ratio aspect and the
 * near and far distances n and f (both positive), onto OpenGL's clip cube
 * (depth in [−1, 1] after the division by w):
 *   t = linalg_tanf(fovy·0.5)   (correctly rounded)
 *   m00 = 1 / (aspect·t)        m11 = 1 / t
 *   m22 = (f + n) / (n − f)     m23 = ((f·n)·2) / (n − f)
 *   m32 = −1, +0 elsewhere (m33 too: w is −z, the distance in front).
 * A point at distance n has depth −1, at distance f depth 1, within a few
 * ulps. n = f divides by zero, and t = 0 (fovy = 0) gives infinities. */
LINALG_API LINALG_INLINE Mat4 mat4_perspective(float fovy, float aspect, float n, float f);

/* As mat4_perspective, with depth in [0, 1] (Vulkan, Direct3D, Metal,
 * WebGPU): m22 = f / (n − f), m23 = (f·n) / (n − f); every other element as
 * there. */
LINALG_API LINALG_INLINE Mat4 mat4_perspective_zo(float fovy, float aspect, float n, float f);

/* The left-handed forms, a camera looking down +z (w = z, the distance in
 * front): the right-handed matrices with m22 negated (exactly) and m32 = +1:
 * m22 = −((f + n) / (n − f)) and −(f / (n − f)), the same quotients as
 * there (which differ from (f + n) / (f − n) and f / (f − n) only in the
 * sign of the infinity that n = f gives); m23 as there. */
LINALG_API LINALG_INLINE Mat4 mat4_perspective_lh(float fovy, float aspect, float n, float f);
LINALG_API LINALG_INLINE Mat4 mat4_perspective_lh_zo(float fovy, float aspect, float n, float f);

/* The reverse-z perspective projection with no far plane: m00, m11 and
 * m32 = −1 as in mat4_perspective, m23 = n (exact), +0 elsewhere (m22
 * too). Clip z is n and w the distance d = −z (each exact for a finite
 * point), so the depth is one quotient, n / d: exactly 1 at the near plane,
 * falling towards 0 as d grows, so that a floating-point depth buffer,
 * whose precision is densest near 0, spends it on the far distances, where
 * 1/d needs it. Its depth range is [0, 1]: Vulkan, Direct3D, Metal and
 * WebGPU take it as it is; OpenGL needs zero-to-one clip control,
 * glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE) (OpenGL 4.5 or
 * ARB_clip_control), without which it stores (depth + 1) / 2, whose
 * addition rounds the precision near 0 away. Either way the depth test is
 * "greater" and the depth buffer is cleared to 0. */
LINALG_API LINALG_INLINE Mat4 mat4_perspective_reverse_z(float fovy, float aspect, float n);

/* The point p moved by m: the first three components of
 * mat4_mul_vec4(m, (p.x, p.y, p.z, 1)), to the bit (no division by w). */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 mat4_transform_point(const Mat4 *m, const Vec3 *p);

/* The direction d turned by m: the first three components of
 * mat4_mul_vec4(m, (d.x, d.y, d.z, 0)), to the bit; the translation is
 * multiplied by 0, so an infinite or NaN one gives NaN. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 mat4_transform_dir(const Mat4 *m, const Vec3 *d);

/* The point p through a projection: with r = mat4_mul_vec4(m, (p, 1)),
 * (r.x / r.w, r.y / r.w, r.z / r.w), one quotient each. A point in the
 * camera's plane (r.w = 0) gives infinities and NaNs. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 mat4_project_point(const Mat4 *m, const Vec3 *p);

/* ---- Batched forms ------------------------------------------------------ */

/* As the batched forms of linalg.h: element i of out is, to the bit, the
 * single call's result for element i; n = 0 does nothing (the pointers may
 * then be null); out may be an operand's array (in place) but must not
 * overlap one otherwise, nor hold m; no alignment beyond the types'. */

/* out[i] = mat4_mul_vec4(m, &v[i]): one matrix, many vectors. */
LINALG_API void mat4_mul_vec4_array(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n);

/* out[i] = mat4_transform_point(m, &p[i]): one matrix, many points. */
LINALG_API void mat4_transform_point_array(const Mat4 *m, const Vec3 *p, Vec3 *out, size_t n);

/* out[i] = mat4_mul(&a[i], &b[i]). */
LINALG_API void mat4_mul_array(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LINALG_LINALG_MAT4_H */
