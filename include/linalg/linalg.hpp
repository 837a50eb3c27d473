/*
 * linalg for C++ (C++11 and later): operators and overloaded functions over
 * the types of linalg.h, which this header includes.
 *
 *   Vec2 a, b; Vec3 u, v; Mat2 p, q; Mat3 m, n; float s;
 *
 * Operators, in the global namespace beside the types
 *   a + b, a - b, -a              vec2_add, vec2_sub, vec2_neg
 *   u + v, u - v, -u              vec3_add, vec3_sub, vec3_neg
 *   a * s, s * a                  vec2_scale(a, s)
 *   u * s, s * u                  vec3_scale(u, s)
 *   p + q, p - q, p * q           mat2_add, mat2_sub, mat2_mul
 *   m + n, m - n, m * n           mat3_add, mat3_sub, mat3_mul
 *   -p, -m                        mat2_scale(p, -1), mat3_scale(m, -1)
 *   p * s, s * p, m * s, s * m    mat2_scale, mat3_scale
 *   p * a                         mat2_mul_vec2(p, a)
 *   m * u                         mat3_mul_vec3(m, u)
 *   x += y, x -= y, x *= s        x = x + y, x = x - y, x = x * s
 *   p *= q, m *= n                p = p * q, m = m * n
 *   x == y, x != y                element-wise IEEE equality, and its negation
 *   os << x                       text to a std::ostream
 *
 * Functions, in namespace linalg
 *   add, sub, mul, div, sqrt, mul_add, lerp, min, max, clamp of floats
 *                                 linalg_addf, ..., linalg_mul_addf, linalg_lerpf, ...
 *   dot(a, b), dot(u, v)          vec2_dot, vec3_dot
 *   cross(a, b) -> float          vec2_cross
 *   cross(u, v) -> Vec3           vec3_cross
 *   length(x), normalize(x)       vec2_/vec3_length, vec2_/vec3_normalize
 *   lerp(x, y, t)                 vec2_lerp, vec3_lerp
 *   add_scaled(x, y, s)           vec2_/vec3_add_scaled: x + y·s
 *   reflect(v, n), project(x, y), reject(x, y)
 *                                 vec2_/vec3_reflect, _project, _reject
 *   det, trace, transpose, inverse (of a Mat2 or a Mat3)
 *                                 mat2_/mat3_det, _trace, _transpose, _inverse
 *   approx_eq(x, y, tolerance)    vec2_, vec3_, mat2_, mat3_approx_eq
 *   identity<Mat2>(), identity<Mat3>()
 *                                 mat2_identity, mat3_identity
 *   mul(x, y), min(x, y), max(x, y), abs(x), clamp(x, lo, hi)  (Vec2, Vec3)
 *                                 vec2_/vec3_mul, _min, _max, _abs, _clamp
 *   length_squared(x), distance(x, y), distance_squared(x, y)
 *                                 vec2_/vec3_length_squared, _distance, ...
 *   approx_eq_rel(x, y, rel_tol, abs_tol)
 *                                 vec2_, vec3_, mat2_, mat3_approx_eq_rel
 *   from_columns(a, b) -> Mat2, from_columns(u, v, w) -> Mat3
 *                                 mat2_, mat3_from_columns
 *   column(m, i), row(m, i)       mat2_/mat3_column, _row
 *   diagonal(a) -> Mat2, diagonal(u) -> Mat3, outer(x, y)
 *                                 mat2_/mat3_diagonal, _outer
 *   skew(u), orthonormalize(m)    mat3_skew, mat3_orthonormalize
 *   solve(m, b)                   mat2_solve, mat3_solve
 *   to_vec4(v, w), to_vec3(v4), to_mat3(m4 or q), to_mat4(m3 or q), to_quat(m3)
 *                                 vec4_from_vec3, ..., quat_from_mat3
 *   from_axis_angle, to_axis_angle(q, axis, angle), from_to, look_rotation,
 *   from_euler<Quat>(angles, order), from_euler<Mat3>, to_euler(q or m, order),
 *   integrate, rotation(angle) -> Mat2, rotation<Mat3>(axis, angle),
 *   rotation<Mat4>(axis, angle), rotation_x, _y, _z, angle(a, b)
 *                                 the quat_, mat2_, mat3_, mat4_ rotations
 *   translation, scaling, trs, decompose, inverse_affine, inverse_rigid, look_at,
 *   look_at_lh, ortho, ortho_zo, ortho_lh, ortho_lh_zo, perspective,
 *   perspective_zo, perspective_lh, perspective_lh_zo,
 *   perspective_reverse_z, transform_point, transform_dir, project_point
 *                                 the mat4_ functions of the same names
 *   plane(point, normal), plane(a, b, c), normalize(plane),
 *   signed_distance, frustum_planes, bounds(p, n), merge, contains,
 *   overlaps, transform(m, box), intersect(ray, shape, ...)
 *                                 the plane_, aabb_ and ray_ functions
 *   print(x), print(f, x)         the _print and _fprint functions
 *   fp_environment(), fp_environment_reset()
 *
 * Component access, on the types themselves (declared in linalg.h)
 *   v[i]                          component i of a Vec2, Vec3 or Vec4 (0 is x),
 *                                 readable and writable; i out of range is
 *                                 asserted in debug builds
 *
 * Batched forms over std::span, where C++20 is there (<span>); a
 * std::vector or an array converts to the span. The output's size must equal
 * the inputs' (asserted in debug builds).
 *   mul(m, v, out)                mat3_mul_vec3_array, mat2_mul_vec2_array
 *                                 (m one Mat3 or Mat2, v and out spans)
 *   mul(q, v, out)                quat_rotate_vec3_array (q one Quat)
 *   mul(ms, vs, out)              mat3_mul_vec3_each (ms a span of Mat3)
 *   mul(as, bs, out)              mat3_mul_array (spans of Mat3)
 *   det(ms, out), normalize(vs, out), cross(as, bs, out), dot(as, bs, out)
 *                                 mat3_det_array, vec3_normalize_array,
 *                                 vec3_cross_array, vec3_/vec2_dot_array
 *   add_scaled(as, bs, s, out)    vec3_/vec2_add_scaled_array: a + b·s
 *   add(as, bs, out), scale(vs, s, out)
 *                                 vec3_add_array, vec3_scale_array
 *   mul(m4, vs, out), transform_point(m4, ps, out), mul(as, bs, out) (Mat4),
 *   bounds(ps), sin(xs, out), cos(xs, out), sincos(xs, s, c), atan2(ys, xs, out)
 *                                 the 4×4 and angle batched forms, aabb_from_points
 *   signed_distance(plane, ps, out), intersect(ray, boxes, hits)
 *                                 plane_signed_distance_array, ray_aabb_array
 *   sin, cos, tan, sincos(x, s, c), sinpi, cospi, asin, acos, atan,
 *   atan2(y, x), radians, degrees of a float
 *                                 linalg_sinf, ..., linalg_atan2f, linalg_radiansf, ...
 *
 * The floating-point environment
 *   linalg::DefaultFpEnvironment  a scope guard: linalg_fp_environment_reset
 *                                 on entry, the environment it found on exit
 *
 * Vec4 and Mat4 (linalg_mat4.h) have the same operators and functions as
 * Vec3 and Mat3, through the vec4_ and mat4_ functions: r * v is
 * mat4_mul_vec4, r * n mat4_mul, -r mat4_scale(r, -1), identity<Mat4>()
 * mat4_identity, and mul, min, max, abs, clamp, length_squared, distance,
 * distance_squared, approx_eq_rel, from_columns (of four Vec4), column,
 * row, diagonal, outer and solve the vec4_ and mat4_ ones; v[i] is
 * component i of a Vec4 too.
 *
 * Quat (linalg_quat.h), Quat q, r; Vec3 u
 *   q * r, q *= r                 quat_mul(q, r): r first, then q
 *   q * u                         quat_rotate_vec3(q, u)
 *   q == r, q != r, os << q       as for Vec4: (x, y, z, w)
 *   linalg::conjugate, dot, length, normalize, inverse, nlerp(q, r, t),
 *   slerp(q, r, t), approx_eq, approx_eq_rel, identity<Quat>()
 *                                 quat_conjugate, ..., quat_identity
 *
 * Conventions:
 *   - Every operator and function calls the C function it stands for and
 *     returns its result, so it gives the same bits: linalg.h documents each
 *     formula, its order of evaluation and its edge cases (signed zeros,
 *     infinities, NaN), and they hold here unchanged.
 *   - Operands are taken by reference to const and results returned by
 *     value; no classes, no state, no allocation, no exceptions. Everything
 *     is inline and, but for the stream output, noexcept.
 *   - An expression evaluates as C++ groups it, one call per operator, each
 *     result rounded: a * b * c is (a * b) * c, two mat3_mul calls, and
 *     m * n * u is (m * n) * u, a matrix product then a matrix times a
 *     vector. The exact product is associative, the rounded one is not, so
 *     a * (b * c) may differ in the last bits: write the parentheses you
 *     mean.
 *   - There is no v / s: the library has no quotient of a vector or matrix
 *     by a scalar, and v * (1 / s), which rounds twice, is not one. Nor is
 *     there a vector times a vector: dot and cross say which product is
 *     meant.
 *
 * Where the names live: the types are global C structs, so the namespace
 * associated with them is the global one, and argument-dependent lookup
 * finds the operators declared there from any namespace, even one that
 * declares operators of its own; a program needs no using-declaration to
 * write u + v or std::cout << m. The named functions are in namespace
 * linalg, so that they do not collide with a program's own dot or length.
 * Argument-dependent lookup does not find them (the types are not in that
 * namespace): call them qualified, linalg::dot(u, v), or bring them in with
 * `using namespace linalg;` or `using linalg::dot;`.
 */
#ifndef LINALG_LINALG_HPP
#define LINALG_LINALG_HPP

#if !defined(__cplusplus)
#error "linalg.hpp is the C++ header; a C program includes linalg.h"
#elif __cplusplus < 201103L
#error "linalg.hpp needs C++11 or later"
#endif

#include <ios>
#include <ostream>
#if __cplusplus >= 202002L && defined(__has_include)
#if __has_include(<span>)
#include <span>
#define LINALG_HAVE_SPAN 1
#endif
#endif

#include "linalg.h"

/* ---- Sums, differences and negation -------------------------------------- */

/* a + b, a − b, component by component or element by element. */
inline Vec2 operator+(const Vec2 &a, const Vec2 &b) noexcept { return vec2_add(&a, &b); }
inline Vec2 operator-(const Vec2 &a, const Vec2 &b) noexcept { return vec2_sub(&a, &b); }
inline Vec3 operator+(const Vec3 &a, const Vec3 &b) noexcept { return vec3_add(&a, &b); }
inline Vec3 operator-(const Vec3 &a, const Vec3 &b) noexcept { return vec3_sub(&a, &b); }
inline Mat2 operator+(const Mat2 &a, const Mat2 &b) noexcept { return mat2_add(&a, &b); }
inline Mat2 operator-(const Mat2 &a, const Mat2 &b) noexcept { return mat2_sub(&a, &b); }
inline Mat3 operator+(const Mat3 &a, const Mat3 &b) noexcept { return mat3_add(&a, &b); }
inline Mat3 operator-(const Mat3 &a, const Mat3 &b) noexcept { return mat3_sub(&a, &b); }

/* −x: every component or element with its sign flipped, exactly (−(+0) is
 * −0, −inf is +inf). A matrix has no negation of its own in the C API: −m
 * is the product by −1, which is exact and the same flip, except that a NaN
 * element stays a NaN whose sign is not promised, as for any NaN result. */
inline Vec2 operator-(const Vec2 &v) noexcept { return vec2_neg(&v); }
inline Vec3 operator-(const Vec3 &v) noexcept { return vec3_neg(&v); }
inline Mat2 operator-(const Mat2 &m) noexcept { return mat2_scale(&m, -1.0f); }
inline Mat3 operator-(const Mat3 &m) noexcept { return mat3_scale(&m, -1.0f); }

/* ---- Products ------------------------------------------------------------ */

/* By a scalar, on either side: s * x calls the same function as x * s, and
 * gives the same bits, since each rounded product of two floats is the same
 * whichever comes first. */
inline Vec2 operator*(const Vec2 &v, float s) noexcept { return vec2_scale(&v, s); }
inline Vec2 operator*(float s, const Vec2 &v) noexcept { return vec2_scale(&v, s); }
inline Vec3 operator*(const Vec3 &v, float s) noexcept { return vec3_scale(&v, s); }
inline Vec3 operator*(float s, const Vec3 &v) noexcept { return vec3_scale(&v, s); }
inline Mat2 operator*(const Mat2 &m, float s) noexcept { return mat2_scale(&m, s); }
inline Mat2 operator*(float s, const Mat2 &m) noexcept { return mat2_scale(&m, s); }
inline Mat3 operator*(const Mat3 &m, float s) noexcept { return mat3_scale(&m, s); }
inline Mat3 operator*(float s, const Mat3 &m) noexcept { return mat3_scale(&m, s); }

/* The matrix product a·b (the left operand first, as written). */
inline Mat2 operator*(const Mat2 &a, const Mat2 &b) noexcept { return mat2_mul(&a, &b); }
inline Mat3 operator*(const Mat3 &a, const Mat3 &b) noexcept { return mat3_mul(&a, &b); }

/* A matrix times a column vector. */
inline Vec2 operator*(const Mat2 &m, const Vec2 &v) noexcept { return mat2_mul_vec2(&m, &v); }
inline Vec3 operator*(const Mat3 &m, const Vec3 &v) noexcept { return mat3_mul_vec3(&m, &v); }

/* ---- Compound assignment ------------------------------------------------- */

/* x op= y stores x op y in x and returns x: the same bits as x = x op y. The
 * operand may be x itself (m *= m squares m). A matrix multiplies on the
 * right: m *= n is m = m * n. */
inline Vec2 &operator+=(Vec2 &a, const Vec2 &b) noexcept { return a = a + b; }
inline Vec2 &operator-=(Vec2 &a, const Vec2 &b) noexcept { return a = a - b; }
inline Vec2 &operator*=(Vec2 &v, float s) noexcept { return v = v * s; }
inline Vec3 &operator+=(Vec3 &a, const Vec3 &b) noexcept { return a = a + b; }
inline Vec3 &operator-=(Vec3 &a, const Vec3 &b) noexcept { return a = a - b; }
inline Vec3 &operator*=(Vec3 &v, float s) noexcept { return v = v * s; }
inline Mat2 &operator+=(Mat2 &a, const Mat2 &b) noexcept { return a = a + b; }
inline Mat2 &operator-=(Mat2 &a, const Mat2 &b) noexcept { return a = a - b; }
inline Mat2 &operator*=(Mat2 &m, float s) noexcept { return m = m * s; }
inline Mat2 &operator*=(Mat2 &a, const Mat2 &b) noexcept { return a = a * b; }
inline Mat3 &operator+=(Mat3 &a, const Mat3 &b) noexcept { return a = a + b; }
inline Mat3 &operator-=(Mat3 &a, const Mat3 &b) noexcept { return a = a - b; }
inline Mat3 &operator*=(Mat3 &m, float s) noexcept { return m = m * s; }
inline Mat3 &operator*=(Mat3 &a, const Mat3 &b) noexcept { return a = a * b; }

/* ---- Equality ------------------------------------------------------------ */

/* a == b is true when every component or element of a equals the one of b
 * at the same position under the float's own ==, IEEE equality: −0.0 equals
 * +0.0, and a NaN equals nothing, itself included, so a vector or matrix
 * holding a NaN is unequal to itself (x != x). It is not a comparison of
 * bits (for that, memcmp; for a tolerance, linalg::approx_eq). a != b is
 * !(a == b). The comparisons are exact by intent: -Wfloat-equal, which a
 * program may enable, is silenced for them alone. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"

inline bool operator==(const Vec2 &a, const Vec2 &b) noexcept { return a.x == b.x && a.y == b.y; }
inline bool operator==(const Vec3 &a, const Vec3 &b) noexcept {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool operator==(const Mat2 &a, const Mat2 &b) noexcept {
  for (int i = 0; i < 4; ++i) {
    if (!(a.m[i] == b.m[i])) return false;
  }
  return true;
}
inline bool operator==(const Mat3 &a, const Mat3 &b) noexcept {
  for (int i = 0; i < 9; ++i) {
    if (!(a.m[i] == b.m[i])) return false;
  }
  return true;
}

#pragma GCC diagnostic pop

inline bool operator!=(const Vec2 &a, const Vec2 &b) noexcept { return !(a == b); }
inline bool operator!=(const Vec3 &a, const Vec3 &b) noexcept { return !(a == b); }
inline bool operator!=(const Mat2 &a, const Mat2 &b) noexcept { return !(a == b); }
inline bool operator!=(const Mat3 &a, const Mat3 &b) noexcept { return !(a == b); }

/* ---- Stream output ------------------------------------------------------- */

/* Internal helpers. Nested the C++11 way: namespace linalg::detail needs
 * C++17. */
namespace linalg {  // NOLINT(modernize-concat-nested-namespaces)
namespace detail {

/* One element, in the stream's format, in a field of the given width. */
inline void write_element(std::ostream &os, float element, std::streamsize width) {
  os.width(width);
  os << element;
}

/* The n rows of an n×n column-major matrix m, as documented below. */
inline void write_matrix(std::ostream &os, const float *m, int n) {
  const std::streamsize width = os.width(0);
  os << '[';
  for (int r = 0; r < n; ++r) {
    os << (r == 0 ? "[" : ", [");
    for (int c = 0; c < n; ++c) {
      if (c != 0) os << ", ";
      write_element(os, m[n * c + r], width);
    }
    os << ']';
  }
  os << ']';
}

}  // namespace detail
}  // namespace linalg

/* Readable text, one line, no trailing newline:
 *   Vec2  (x, y)
 *   Vec3  (x, y, z)
 *   Mat2  [[m(0,0), m(0,1)], [m(1,0), m(1,1)]]
 *   Mat3  [[m(0,0), m(0,1), m(0,2)], [m(1,0), ...], [m(2,0), m(2,1), m(2,2)]]
 * A matrix is written row by row, as it reads on paper, not in storage
 * order: the storage {1,2,...,9} gives [[1, 4, 7], [2, 5, 8], [3, 6, 9]].
 * Each element is written as os << element, in the stream's own format
 * (precision, fixed or scientific, showpos...), so the caller controls it,
 * e.g. os << std::fixed << std::setprecision(3) << m. A field width set
 * just before (os << std::setw(8) << m) applies to every element rather than
 * to the opening bracket, which lines up the columns of matrices written one
 * under another; the width is then 0, as after any output. Failures are
 * reported by the stream, as for any output. */
inline std::ostream &operator<<(std::ostream &os, const Vec2 &v) {
  const std::streamsize width = os.width(0);
  os << '(';
  linalg::detail::write_element(os, v.x, width);
  os << ", ";
  linalg::detail::write_element(os, v.y, width);
  return os << ')';
}

inline std::ostream &operator<<(std::ostream &os, const Vec3 &v) {
  const std::streamsize width = os.width(0);
  os << '(';
  linalg::detail::write_element(os, v.x, width);
  os << ", ";
  linalg::detail::write_element(os, v.y, width);
  os << ", ";
  linalg::detail::write_element(os, v.z, width);
  return os << ')';
}

inline std::ostream &operator<<(std::ostream &os, const Mat2 &m) {
  linalg::detail::write_matrix(os, m.m, 2);
  return os;
}

inline std::ostream &operator<<(std::ostream &os, const Mat3 &m) {
  linalg::detail::write_matrix(os, m.m, 3);
  return os;
}

/* ---- Vec4 and Mat4: operators -------------------------------------------- */

/* As for the other types: each calls the vec4_ or mat4_ function it stands
 * for. */
inline Vec4 operator+(const Vec4 &a, const Vec4 &b) noexcept { return vec4_add(&a, &b); }
inline Vec4 operator-(const Vec4 &a, const Vec4 &b) noexcept { return vec4_sub(&a, &b); }
inline Mat4 operator+(const Mat4 &a, const Mat4 &b) noexcept { return mat4_add(&a, &b); }
inline Mat4 operator-(const Mat4 &a, const Mat4 &b) noexcept { return mat4_sub(&a, &b); }
inline Vec4 operator-(const Vec4 &v) noexcept { return vec4_neg(&v); }
inline Mat4 operator-(const Mat4 &m) noexcept { return mat4_scale(&m, -1.0f); }
inline Vec4 operator*(const Vec4 &v, float s) noexcept { return vec4_scale(&v, s); }
inline Vec4 operator*(float s, const Vec4 &v) noexcept { return vec4_scale(&v, s); }
inline Mat4 operator*(const Mat4 &m, float s) noexcept { return mat4_scale(&m, s); }
inline Mat4 operator*(float s, const Mat4 &m) noexcept { return mat4_scale(&m, s); }
inline Mat4 operator*(const Mat4 &a, const Mat4 &b) noexcept { return mat4_mul(&a, &b); }
inline Vec4 operator*(const Mat4 &m, const Vec4 &v) noexcept { return mat4_mul_vec4(&m, &v); }

inline Vec4 &operator+=(Vec4 &a, const Vec4 &b) noexcept { return a = a + b; }
inline Vec4 &operator-=(Vec4 &a, const Vec4 &b) noexcept { return a = a - b; }
inline Vec4 &operator*=(Vec4 &v, float s) noexcept { return v = v * s; }
inline Mat4 &operator+=(Mat4 &a, const Mat4 &b) noexcept { return a = a + b; }
inline Mat4 &operator-=(Mat4 &a, const Mat4 &b) noexcept { return a = a - b; }
inline Mat4 &operator*=(Mat4 &m, float s) noexcept { return m = m * s; }
inline Mat4 &operator*=(Mat4 &a, const Mat4 &b) noexcept { return a = a * b; }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
inline bool operator==(const Vec4 &a, const Vec4 &b) noexcept {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool operator==(const Mat4 &a, const Mat4 &b) noexcept {
  for (int i = 0; i < 16; ++i) {
    if (!(a.m[i] == b.m[i])) return false;
  }
  return true;
}
#pragma GCC diagnostic pop
inline bool operator!=(const Vec4 &a, const Vec4 &b) noexcept { return !(a == b); }
inline bool operator!=(const Mat4 &a, const Mat4 &b) noexcept { return !(a == b); }

/* (x, y, z, w), and a Mat4 row by row, [[m(0,0), ..., m(0,3)], ..., [m(3,0),
 * ..., m(3,3)]], as for the other types. */
inline std::ostream &operator<<(std::ostream &os, const Vec4 &v) {
  const std::streamsize width = os.width(0);
  os << '(';
  linalg::detail::write_element(os, v.x, width);
  os << ", ";
  linalg::detail::write_element(os, v.y, width);
  os << ", ";
  linalg::detail::write_element(os, v.z, width);
  os << ", ";
  linalg::detail::write_element(os, v.w, width);
  return os << ')';
}

inline std::ostream &operator<<(std::ostream &os, const Mat4 &m) {
  linalg::detail::write_matrix(os, m.m, 4);
  return os;
}

/* ---- Quat: operators ------------------------------------------------------ */

/* a * b is quat_mul(a, b), the rotation b then a; q * v is
 * quat_rotate_vec3(q, v). */
inline Quat operator*(const Quat &a, const Quat &b) noexcept { return quat_mul(&a, &b); }
inline Vec3 operator*(const Quat &q, const Vec3 &v) noexcept { return quat_rotate_vec3(&q, &v); }
inline Quat &operator*=(Quat &a, const Quat &b) noexcept { return a = a * b; }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
inline bool operator==(const Quat &a, const Quat &b) noexcept {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
#pragma GCC diagnostic pop
inline bool operator!=(const Quat &a, const Quat &b) noexcept { return !(a == b); }

/* (x, y, z, w), as a Vec4 is written. */
inline std::ostream &operator<<(std::ostream &os, const Quat &q) {
  const Vec4 v = {q.x, q.y, q.z, q.w};
  return os << v;
}

/* ---- Named operations ---------------------------------------------------- */

namespace linalg {

/* One rounded operation each, never fused with its neighbours. */
inline float add(float a, float b) noexcept { return linalg_addf(a, b); }
inline float sub(float a, float b) noexcept { return linalg_subf(a, b); }
inline float mul(float a, float b) noexcept { return linalg_mulf(a, b); }
inline float div(float a, float b) noexcept { return linalg_divf(a, b); }
inline float sqrt(float a) noexcept { return linalg_sqrtf(a); }
/* (a·b) + c, two roundings. */
inline float mul_add(float a, float b, float c) noexcept { return linalg_mul_addf(a, b, c); }
/* a + t·(b − a); the IEEE minimum and maximum; min(max(x, lo), hi)
 * (linalg_lerpf, linalg_minf, linalg_maxf, linalg_clampf). */
inline float lerp(float a, float b, float t) noexcept { return linalg_lerpf(a, b, t); }
inline float min(float a, float b) noexcept { return linalg_minf(a, b); }
inline float max(float a, float b) noexcept { return linalg_maxf(a, b); }
inline float clamp(float x, float lo, float hi) noexcept { return linalg_clampf(x, lo, hi); }

/* The dot product: vec2_dot (a.x·b.x + a.y·b.y) or vec3_dot (a running sum
 * from +0.0). */
inline float dot(const Vec2 &a, const Vec2 &b) noexcept { return vec2_dot(&a, &b); }
inline float dot(const Vec3 &a, const Vec3 &b) noexcept { return vec3_dot(&a, &b); }

/* The cross product: of two Vec3 the right-handed vector a × b (vec3_cross);
 * of two Vec2 the float a.x·b.y − a.y·b.x (vec2_cross), the z of the 3D
 * cross product of (a.x, a.y, 0) and (b.x, b.y, 0). */
inline float cross(const Vec2 &a, const Vec2 &b) noexcept { return vec2_cross(&a, &b); }
inline Vec3 cross(const Vec3 &a, const Vec3 &b) noexcept { return vec3_cross(&a, &b); }

/* The length and the unit vector, without overflow or underflow on the way;
 * a zero vector normalizes to zeros (vec2_/vec3_length, _normalize). */
inline float length(const Vec2 &v) noexcept { return vec2_length(&v); }
inline float length(const Vec3 &v) noexcept { return vec3_length(&v); }
inline Vec2 normalize(const Vec2 &v) noexcept { return vec2_normalize(&v); }
inline Vec3 normalize(const Vec3 &v) noexcept { return vec3_normalize(&v); }

/* a + t·(b − a), component by component (vec2_lerp, vec3_lerp). */
inline Vec2 lerp(const Vec2 &a, const Vec2 &b, float t) noexcept { return vec2_lerp(&a, &b, t); }
inline Vec3 lerp(const Vec3 &a, const Vec3 &b, float t) noexcept { return vec3_lerp(&a, &b, t); }

/* a + b·s, the product and the sum rounded apart (vec2_/vec3_add_scaled). */
inline Vec2 add_scaled(const Vec2 &a, const Vec2 &b, float s) noexcept {
  return vec2_add_scaled(&a, &b, s);
}
inline Vec3 add_scaled(const Vec3 &a, const Vec3 &b, float s) noexcept {
  return vec3_add_scaled(&a, &b, s);
}

/* v reflected by the plane of unit normal n; a's projection onto the line
 * of b (zeros where b·b is 0) and the rest of a (vec2_/vec3_reflect,
 * _project, _reject). */
inline Vec2 reflect(const Vec2 &v, const Vec2 &n) noexcept { return vec2_reflect(&v, &n); }
inline Vec3 reflect(const Vec3 &v, const Vec3 &n) noexcept { return vec3_reflect(&v, &n); }
inline Vec2 project(const Vec2 &a, const Vec2 &b) noexcept { return vec2_project(&a, &b); }
inline Vec3 project(const Vec3 &a, const Vec3 &b) noexcept { return vec3_project(&a, &b); }
inline Vec2 reject(const Vec2 &a, const Vec2 &b) noexcept { return vec2_reject(&a, &b); }
inline Vec3 reject(const Vec3 &a, const Vec3 &b) noexcept { return vec3_reject(&a, &b); }

/* The determinant, the trace, the transpose and the inverse of a matrix. A
 * singular matrix inverts to infinities and NaNs; check det(m) != 0 first,
 * which is reliable because the inverse divides by exactly those bits. */
inline float det(const Mat2 &m) noexcept { return mat2_det(&m); }
inline float det(const Mat3 &m) noexcept { return mat3_det(&m); }
inline float trace(const Mat2 &m) noexcept { return mat2_trace(&m); }
inline float trace(const Mat3 &m) noexcept { return mat3_trace(&m); }
inline Mat2 transpose(const Mat2 &m) noexcept { return mat2_transpose(&m); }
inline Mat3 transpose(const Mat3 &m) noexcept { return mat3_transpose(&m); }
inline Mat2 inverse(const Mat2 &m) noexcept { return mat2_inverse(&m); }
inline Mat3 inverse(const Mat3 &m) noexcept { return mat3_inverse(&m); }

/* Comparison within a tolerance, by the rule of mat3_approx_eq: a NaN never
 * matches, the same infinity on both sides does. */
inline bool approx_eq(const Vec2 &a, const Vec2 &b, float tolerance) noexcept {
  return vec2_approx_eq(&a, &b, tolerance);
}
inline bool approx_eq(const Vec3 &a, const Vec3 &b, float tolerance) noexcept {
  return vec3_approx_eq(&a, &b, tolerance);
}
inline bool approx_eq(const Mat2 &a, const Mat2 &b, float tolerance) noexcept {
  return mat2_approx_eq(&a, &b, tolerance);
}
inline bool approx_eq(const Mat3 &a, const Mat3 &b, float tolerance) noexcept {
  return mat3_approx_eq(&a, &b, tolerance);
}

/* The identity matrix of the type named: identity<Mat2>() or
 * identity<Mat3>(). Any other type does not compile. */
template <typename Matrix>
Matrix identity() noexcept = delete;
template <>
inline Mat2 identity<Mat2>() noexcept {
  return mat2_identity();
}
template <>
inline Mat3 identity<Mat3>() noexcept {
  return mat3_identity();
}

/* ---- Vec4 and Mat4: named operations ---------------------------------- */

inline float dot(const Vec4 &a, const Vec4 &b) noexcept { return vec4_dot(&a, &b); }
inline float length(const Vec4 &v) noexcept { return vec4_length(&v); }
inline Vec4 normalize(const Vec4 &v) noexcept { return vec4_normalize(&v); }
inline Vec4 lerp(const Vec4 &a, const Vec4 &b, float t) noexcept { return vec4_lerp(&a, &b, t); }
inline float det(const Mat4 &m) noexcept { return mat4_det(&m); }
inline float trace(const Mat4 &m) noexcept { return mat4_trace(&m); }
inline Mat4 transpose(const Mat4 &m) noexcept { return mat4_transpose(&m); }
inline Mat4 inverse(const Mat4 &m) noexcept { return mat4_inverse(&m); }
inline bool approx_eq(const Vec4 &a, const Vec4 &b, float tolerance) noexcept {
  return vec4_approx_eq(&a, &b, tolerance);
}
inline bool approx_eq(const Mat4 &a, const Mat4 &b, float tolerance) noexcept {
  return mat4_approx_eq(&a, &b, tolerance);
}
template <>
inline Mat4 identity<Mat4>() noexcept {
  return mat4_identity();
}

/* ---- Quat: named operations ------------------------------------------- */

inline Quat conjugate(const Quat &q) noexcept { return quat_conjugate(&q); }
inline float dot(const Quat &a, const Quat &b) noexcept { return quat_dot(&a, &b); }
inline float length(const Quat &q) noexcept { return quat_length(&q); }
inline Quat normalize(const Quat &q) noexcept { return quat_normalize(&q); }
inline Quat inverse(const Quat &q) noexcept { return quat_inverse(&q); }
inline Quat nlerp(const Quat &a, const Quat &b, float t) noexcept { return quat_nlerp(&a, &b, t); }
inline Quat slerp(const Quat &a, const Quat &b, float t) noexcept { return quat_slerp(&a, &b, t); }
/* Component by component, as for Vec4: q and −q compare unequal. */
inline bool approx_eq(const Quat &a, const Quat &b, float tolerance) noexcept {
  return quat_approx_eq(&a, &b, tolerance);
}
inline bool approx_eq_rel(const Quat &a, const Quat &b, float rel_tol, float abs_tol) noexcept {
  return quat_approx_eq_rel(&a, &b, rel_tol, abs_tol);
}
template <>
inline Quat identity<Quat>() noexcept {
  return quat_identity();
}

/* Component-wise: the product, the IEEE minimum and maximum (NaN if either
 * is NaN, −0 below +0), the magnitude, and min(max(v, lo), hi). */
inline Vec2 mul(const Vec2 &a, const Vec2 &b) noexcept { return vec2_mul(&a, &b); }
inline Vec3 mul(const Vec3 &a, const Vec3 &b) noexcept { return vec3_mul(&a, &b); }
inline Vec2 min(const Vec2 &a, const Vec2 &b) noexcept { return vec2_min(&a, &b); }
inline Vec3 min(const Vec3 &a, const Vec3 &b) noexcept { return vec3_min(&a, &b); }
inline Vec2 max(const Vec2 &a, const Vec2 &b) noexcept { return vec2_max(&a, &b); }
inline Vec3 max(const Vec3 &a, const Vec3 &b) noexcept { return vec3_max(&a, &b); }
inline Vec2 abs(const Vec2 &v) noexcept { return vec2_abs(&v); }
inline Vec3 abs(const Vec3 &v) noexcept { return vec3_abs(&v); }
inline Vec2 clamp(const Vec2 &v, const Vec2 &lo, const Vec2 &hi) noexcept {
  return vec2_clamp(&v, &lo, &hi);
}
inline Vec3 clamp(const Vec3 &v, const Vec3 &lo, const Vec3 &hi) noexcept {
  return vec3_clamp(&v, &lo, &hi);
}

/* dot(v, v), the safe length of b − a, and dot(b − a, b − a). */
inline float length_squared(const Vec2 &v) noexcept { return vec2_length_squared(&v); }
inline float length_squared(const Vec3 &v) noexcept { return vec3_length_squared(&v); }
inline float distance(const Vec2 &a, const Vec2 &b) noexcept { return vec2_distance(&a, &b); }
inline float distance(const Vec3 &a, const Vec3 &b) noexcept { return vec3_distance(&a, &b); }
inline float distance_squared(const Vec2 &a, const Vec2 &b) noexcept {
  return vec2_distance_squared(&a, &b);
}
inline float distance_squared(const Vec3 &a, const Vec3 &b) noexcept {
  return vec3_distance_squared(&a, &b);
}

/* |a − b| <= abs_tol + rel_tol·max(|a|, |b|), element by element, by the
 * rule of mat3_approx_eq_rel (the tolerances in math.isclose's order). */
inline bool approx_eq_rel(const Vec2 &a, const Vec2 &b, float rel_tol, float abs_tol) noexcept {
  return vec2_approx_eq_rel(&a, &b, rel_tol, abs_tol);
}
inline bool approx_eq_rel(const Vec3 &a, const Vec3 &b, float rel_tol, float abs_tol) noexcept {
  return vec3_approx_eq_rel(&a, &b, rel_tol, abs_tol);
}
inline bool approx_eq_rel(const Mat2 &a, const Mat2 &b, float rel_tol, float abs_tol) noexcept {
  return mat2_approx_eq_rel(&a, &b, rel_tol, abs_tol);
}
inline bool approx_eq_rel(const Mat3 &a, const Mat3 &b, float rel_tol, float abs_tol) noexcept {
  return mat3_approx_eq_rel(&a, &b, rel_tol, abs_tol);
}

/* Matrices from vectors and back: columns, a column or row by index (0 up),
 * the diagonal matrix, the outer product a·bᵀ, the cross-product matrix. */
inline Mat2 from_columns(const Vec2 &c0, const Vec2 &c1) noexcept {
  return mat2_from_columns(&c0, &c1);
}
inline Mat3 from_columns(const Vec3 &c0, const Vec3 &c1, const Vec3 &c2) noexcept {
  return mat3_from_columns(&c0, &c1, &c2);
}
inline Vec2 column(const Mat2 &m, int i) noexcept { return mat2_column(&m, i); }
inline Vec3 column(const Mat3 &m, int i) noexcept { return mat3_column(&m, i); }
inline Vec2 row(const Mat2 &m, int i) noexcept { return mat2_row(&m, i); }
inline Vec3 row(const Mat3 &m, int i) noexcept { return mat3_row(&m, i); }
inline Mat2 diagonal(const Vec2 &v) noexcept { return mat2_diagonal(&v); }
inline Mat3 diagonal(const Vec3 &v) noexcept { return mat3_diagonal(&v); }
inline Mat2 outer(const Vec2 &a, const Vec2 &b) noexcept { return mat2_outer(&a, &b); }
inline Mat3 outer(const Vec3 &a, const Vec3 &b) noexcept { return mat3_outer(&a, &b); }
inline Mat3 skew(const Vec3 &v) noexcept { return mat3_skew(&v); }

/* Gram–Schmidt back to a rotation (NaN everywhere for a degenerate m), and
 * the x with m·x = b by Cramer's rule. */
inline Mat3 orthonormalize(const Mat3 &m) noexcept { return mat3_orthonormalize(&m); }
inline Vec2 solve(const Mat2 &m, const Vec2 &b) noexcept { return mat2_solve(&m, &b); }
inline Vec3 solve(const Mat3 &m, const Vec3 &b) noexcept { return mat3_solve(&m, &b); }

/* The same over Vec4 and Mat4 (the vec4_ and mat4_ functions). */
inline Vec4 mul(const Vec4 &a, const Vec4 &b) noexcept { return vec4_mul(&a, &b); }
inline Vec4 min(const Vec4 &a, const Vec4 &b) noexcept { return vec4_min(&a, &b); }
inline Vec4 max(const Vec4 &a, const Vec4 &b) noexcept { return vec4_max(&a, &b); }
inline Vec4 abs(const Vec4 &v) noexcept { return vec4_abs(&v); }
inline Vec4 clamp(const Vec4 &v, const Vec4 &lo, const Vec4 &hi) noexcept {
  return vec4_clamp(&v, &lo, &hi);
}
inline float length_squared(const Vec4 &v) noexcept { return vec4_length_squared(&v); }
inline float distance(const Vec4 &a, const Vec4 &b) noexcept { return vec4_distance(&a, &b); }
inline float distance_squared(const Vec4 &a, const Vec4 &b) noexcept {
  return vec4_distance_squared(&a, &b);
}
inline bool approx_eq_rel(const Vec4 &a, const Vec4 &b, float rel_tol, float abs_tol) noexcept {
  return vec4_approx_eq_rel(&a, &b, rel_tol, abs_tol);
}
inline bool approx_eq_rel(const Mat4 &a, const Mat4 &b, float rel_tol, float abs_tol) noexcept {
  return mat4_approx_eq_rel(&a, &b, rel_tol, abs_tol);
}
inline Mat4 from_columns(const Vec4 &c0, const Vec4 &c1, const Vec4 &c2, const Vec4 &c3) noexcept {
  return mat4_from_columns(&c0, &c1, &c2, &c3);
}
inline Vec4 column(const Mat4 &m, int i) noexcept { return mat4_column(&m, i); }
inline Vec4 row(const Mat4 &m, int i) noexcept { return mat4_row(&m, i); }
inline Mat4 diagonal(const Vec4 &v) noexcept { return mat4_diagonal(&v); }
inline Mat4 outer(const Vec4 &a, const Vec4 &b) noexcept { return mat4_outer(&a, &b); }
inline Vec4 solve(const Mat4 &m, const Vec4 &b) noexcept { return mat4_solve(&m, &b); }

/* ---- Conversions, rotations, transforms, geometry, printing ------------ */

/* Conversions, by the argument's type: to_vec4(v, w) vec4_from_vec3,
 * to_vec3(v4) vec3_from_vec4, to_mat3(m4) mat3_from_mat4, to_mat4(m3)
 * mat4_from_mat3, to_mat3(q) mat3_from_quat, to_mat4(q) mat4_from_quat,
 * to_quat(m3) quat_from_mat3. */
inline Vec4 to_vec4(const Vec3 &v, float w) noexcept { return vec4_from_vec3(&v, w); }
inline Vec3 to_vec3(const Vec4 &v) noexcept { return vec3_from_vec4(&v); }
inline Mat3 to_mat3(const Mat4 &m) noexcept { return mat3_from_mat4(&m); }
inline Mat4 to_mat4(const Mat3 &m) noexcept { return mat4_from_mat3(&m); }
inline Mat3 to_mat3(const Quat &q) noexcept { return mat3_from_quat(&q); }
inline Mat4 to_mat4(const Quat &q) noexcept { return mat4_from_quat(&q); }
inline Quat to_quat(const Mat3 &m) noexcept { return quat_from_mat3(&m); }

/* The rotations: quat_from_axis_angle, quat_to_axis_angle, quat_from_to,
 * quat_look_rotation, quat_integrate; the rotation matrices mat2_rotation
 * (rotation(angle)), mat3_rotation and mat4_rotation (rotation<Mat3> and
 * rotation<Mat4>(axis, angle): the return type is not enough to choose),
 * mat3_rotation_x, _y, _z; the angles between vectors. */
inline Quat from_axis_angle(const Vec3 &axis, float angle) noexcept {
  return quat_from_axis_angle(&axis, angle);
}
inline void to_axis_angle(const Quat &q, Vec3 &axis, float &angle) noexcept {
  quat_to_axis_angle(&q, &axis, &angle);
}
inline Quat from_to(const Vec3 &from, const Vec3 &to) noexcept { return quat_from_to(&from, &to); }
inline Quat look_rotation(const Vec3 &forward, const Vec3 &up) noexcept {
  return quat_look_rotation(&forward, &up);
}
inline Quat integrate(const Quat &q, const Vec3 &omega, float dt) noexcept {
  return quat_integrate(&q, &omega, dt);
}
/* The Euler angles: from_euler<Quat> and from_euler<Mat3> (quat_from_euler,
 * mat3_from_euler: the return type is not enough to choose), to_euler of a
 * Quat or a Mat3. */
template <typename Rotation>
Rotation from_euler(const Vec3 &angles, EulerOrder order) noexcept = delete;
template <>
inline Quat from_euler<Quat>(const Vec3 &angles, EulerOrder order) noexcept {
  return quat_from_euler(&angles, order);
}
template <>
inline Mat3 from_euler<Mat3>(const Vec3 &angles, EulerOrder order) noexcept {
  return mat3_from_euler(&angles, order);
}
inline Vec3 to_euler(const Quat &q, EulerOrder order) noexcept { return quat_to_euler(&q, order); }
inline Vec3 to_euler(const Mat3 &m, EulerOrder order) noexcept { return mat3_to_euler(&m, order); }
inline Mat2 rotation(float angle) noexcept { return mat2_rotation(angle); }
template <typename Matrix>
Matrix rotation(const Vec3 &axis, float angle) noexcept = delete;
template <>
inline Mat3 rotation<Mat3>(const Vec3 &axis, float angle) noexcept {
  return mat3_rotation(&axis, angle);
}
template <>
inline Mat4 rotation<Mat4>(const Vec3 &axis, float angle) noexcept {
  return mat4_rotation(&axis, angle);
}
inline Mat3 rotation_x(float angle) noexcept { return mat3_rotation_x(angle); }
inline Mat3 rotation_y(float angle) noexcept { return mat3_rotation_y(angle); }
inline Mat3 rotation_z(float angle) noexcept { return mat3_rotation_z(angle); }
inline float angle(const Vec2 &a, const Vec2 &b) noexcept { return vec2_angle(&a, &b); }
inline float angle(const Vec3 &a, const Vec3 &b) noexcept { return vec3_angle(&a, &b); }

/* The 4×4 transforms and cameras, by their C names less the mat4_ prefix. */
inline Mat4 translation(const Vec3 &t) noexcept { return mat4_translation(&t); }
inline Mat4 scaling(const Vec3 &s) noexcept { return mat4_scaling(&s); }
inline Mat4 trs(const Vec3 &t, const Quat &q, const Vec3 &s) noexcept {
  return mat4_trs(&t, &q, &s);
}
inline Mat4 inverse_affine(const Mat4 &m) noexcept { return mat4_inverse_affine(&m); }
inline Mat4 inverse_rigid(const Mat4 &m) noexcept { return mat4_inverse_rigid(&m); }
inline bool decompose(const Mat4 &m, Vec3 &t, Quat &r, Vec3 &s) noexcept {
  return mat4_decompose(&m, &t, &r, &s);
}
inline Mat4 look_at(const Vec3 &eye, const Vec3 &target, const Vec3 &up) noexcept {
  return mat4_look_at(&eye, &target, &up);
}
inline Mat4 look_at_lh(const Vec3 &eye, const Vec3 &target, const Vec3 &up) noexcept {
  return mat4_look_at_lh(&eye, &target, &up);
}
inline Mat4 ortho(float l, float r, float b, float t, float n, float f) noexcept {
  return mat4_ortho(l, r, b, t, n, f);
}
inline Mat4 ortho_zo(float l, float r, float b, float t, float n, float f) noexcept {
  return mat4_ortho_zo(l, r, b, t, n, f);
}
inline Mat4 ortho_lh(float l, float r, float b, float t, float n, float f) noexcept {
  return mat4_ortho_lh(l, r, b, t, n, f);
}
inline Mat4 ortho_lh_zo(float l, float r, float b, float t, float n, float f) noexcept {
  return mat4_ortho_lh_zo(l, r, b, t, n, f);
}
inline Mat4 perspective(float fovy, float aspect, float n, float f) noexcept {
  return mat4_perspective(fovy, aspect, n, f);
}
inline Mat4 perspective_zo(float fovy, float aspect, float n, float f) noexcept {
  return mat4_perspective_zo(fovy, aspect, n, f);
}
inline Mat4 perspective_lh(float fovy, float aspect, float n, float f) noexcept {
  return mat4_perspective_lh(fovy, aspect, n, f);
}
inline Mat4 perspective_lh_zo(float fovy, float aspect, float n, float f) noexcept {
  return mat4_perspective_lh_zo(fovy, aspect, n, f);
}
inline Mat4 perspective_reverse_z(float fovy, float aspect, float n) noexcept {
  return mat4_perspective_reverse_z(fovy, aspect, n);
}
inline Vec3 transform_point(const Mat4 &m, const Vec3 &p) noexcept {
  return mat4_transform_point(&m, &p);
}
inline Vec3 transform_dir(const Mat4 &m, const Vec3 &d) noexcept {
  return mat4_transform_dir(&m, &d);
}
inline Vec3 project_point(const Mat4 &m, const Vec3 &p) noexcept {
  return mat4_project_point(&m, &p);
}

/* Planes, frustums, boxes and rays (linalg_geometry.h): plane(point,
 * normal) plane_from_point_normal, plane(a, b, c) plane_from_points,
 * normalize, signed_distance, frustum_planes; bounds(p, n)
 * aabb_from_points, merge aabb_union, contains aabb_contains_point,
 * overlaps, transform aabb_transform; intersect, by the shape, the ray
 * tests (its outputs written on a hit only). */
inline Plane plane(const Vec3 &point, const Vec3 &normal) noexcept {
  return plane_from_point_normal(&point, &normal);
}
inline Plane plane(const Vec3 &a, const Vec3 &b, const Vec3 &c) noexcept {
  return plane_from_points(&a, &b, &c);
}
inline Plane normalize(const Plane &p) noexcept { return plane_normalize(&p); }
inline float signed_distance(const Plane &p, const Vec3 &x) noexcept {
  return plane_signed_distance(&p, &x);
}
inline void frustum_planes(const Mat4 &m, bool zero_to_one, Plane (&out)[6]) noexcept {
  mat4_frustum_planes(&m, zero_to_one, out);
}
inline Aabb bounds(const Vec3 *p, size_t n) noexcept { return aabb_from_points(p, n); }
inline Aabb merge(const Aabb &a, const Aabb &b) noexcept { return aabb_union(&a, &b); }
inline bool contains(const Aabb &box, const Vec3 &p) noexcept {
  return aabb_contains_point(&box, &p);
}
inline bool overlaps(const Aabb &a, const Aabb &b) noexcept { return aabb_overlaps(&a, &b); }
inline Aabb transform(const Mat4 &m, const Aabb &box) noexcept { return aabb_transform(&m, &box); }
inline bool intersect(const Ray &r, const Plane &p, float &t) noexcept {
  return ray_plane(&r, &p, &t);
}
inline bool intersect(const Ray &r, const Vec3 &center, float radius, float &t) noexcept {
  return ray_sphere(&r, &center, radius, &t);
}
inline bool intersect(const Ray &r, const Aabb &box, float &t_near, float &t_far) noexcept {
  return ray_aabb(&r, &box, &t_near, &t_far);
}
inline bool intersect(const Ray &r, const Vec3 &a, const Vec3 &b, const Vec3 &c, float &t, float &u,
                      float &v) noexcept {
  return ray_triangle(&r, &a, &b, &c, &t, &u, &v);
}

/* The printers, to standard output or to a stream: vec2_, vec3_, vec4_,
 * quat_, mat3_ and mat4_print and _fprint. */
inline void print(const Vec2 &v) { vec2_print(&v); }
inline void print(const Vec3 &v) { vec3_print(&v); }
inline void print(const Vec4 &v) { vec4_print(&v); }
inline void print(const Quat &q) { quat_print(&q); }
inline void print(const Mat3 &m) { mat3_print(&m); }
inline void print(const Mat4 &m) { mat4_print(&m); }
inline void print(FILE *f, const Vec2 &v) { vec2_fprint(f, &v); }
inline void print(FILE *f, const Vec3 &v) { vec3_fprint(f, &v); }
inline void print(FILE *f, const Vec4 &v) { vec4_fprint(f, &v); }
inline void print(FILE *f, const Quat &q) { quat_fprint(f, &q); }
inline void print(FILE *f, const Mat3 &m) { mat3_fprint(f, &m); }
inline void print(FILE *f, const Mat4 &m) { mat4_fprint(f, &m); }

/* The floating-point environment (linalg_fp_environment and _reset). */
inline int fp_environment() noexcept { return linalg_fp_environment(); }
inline void fp_environment_reset() noexcept { linalg_fp_environment_reset(); }

#if defined(LINALG_HAVE_SPAN)
/* The batched forms over spans: out.size() must be the inputs' size. */
inline void mul(const Mat3 &m, std::span<const Vec3> v, std::span<Vec3> out) noexcept {
  assert(out.size() == v.size());
  mat3_mul_vec3_array(&m, v.data(), out.data(), v.size());
}
inline void mul(const Mat2 &m, std::span<const Vec2> v, std::span<Vec2> out) noexcept {
  assert(out.size() == v.size());
  mat2_mul_vec2_array(&m, v.data(), out.data(), v.size());
}
/* out[i] = q * v[i]: one rotation, many vectors. */
inline void mul(const Quat &q, std::span<const Vec3> v, std::span<Vec3> out) noexcept {
  assert(out.size() == v.size());
  quat_rotate_vec3_array(&q, v.data(), out.data(), v.size());
}
inline void mul(std::span<const Mat3> m, std::span<const Vec3> v, std::span<Vec3> out) noexcept {
  assert(v.size() == m.size() && out.size() == m.size());
  mat3_mul_vec3_each(m.data(), v.data(), out.data(), m.size());
}
inline void mul(std::span<const Mat3> a, std::span<const Mat3> b, std::span<Mat3> out) noexcept {
  assert(b.size() == a.size() && out.size() == a.size());
  mat3_mul_array(a.data(), b.data(), out.data(), a.size());
}
inline void det(std::span<const Mat3> m, std::span<float> out) noexcept {
  assert(out.size() == m.size());
  mat3_det_array(m.data(), out.data(), m.size());
}
inline void cross(std::span<const Vec3> a, std::span<const Vec3> b, std::span<Vec3> out) noexcept {
  assert(b.size() == a.size() && out.size() == a.size());
  vec3_cross_array(a.data(), b.data(), out.data(), a.size());
}
inline void dot(std::span<const Vec3> a, std::span<const Vec3> b, std::span<float> out) noexcept {
  assert(b.size() == a.size() && out.size() == a.size());
  vec3_dot_array(a.data(), b.data(), out.data(), a.size());
}
inline void dot(std::span<const Vec2> a, std::span<const Vec2> b, std::span<float> out) noexcept {
  assert(b.size() == a.size() && out.size() == a.size());
  vec2_dot_array(a.data(), b.data(), out.data(), a.size());
}
inline void normalize(std::span<const Vec3> v, std::span<Vec3> out) noexcept {
  assert(out.size() == v.size());
  vec3_normalize_array(v.data(), out.data(), v.size());
}
/* out[i] = a[i] + b[i]·s: the integrator's x + v·dt. */
inline void add_scaled(std::span<const Vec3> a, std::span<const Vec3> b, float s,
                       std::span<Vec3> out) noexcept {
  assert(b.size() == a.size() && out.size() == a.size());
  vec3_add_scaled_array(a.data(), b.data(), s, out.data(), a.size());
}
inline void add_scaled(std::span<const Vec2> a, std::span<const Vec2> b, float s,
                       std::span<Vec2> out) noexcept {
  assert(b.size() == a.size() && out.size() == a.size());
  vec2_add_scaled_array(a.data(), b.data(), s, out.data(), a.size());
}
inline void add(std::span<const Vec3> a, std::span<const Vec3> b, std::span<Vec3> out) noexcept {
  assert(b.size() == a.size() && out.size() == a.size());
  vec3_add_array(a.data(), b.data(), out.data(), a.size());
}
inline void scale(std::span<const Vec3> v, float s, std::span<Vec3> out) noexcept {
  assert(out.size() == v.size());
  vec3_scale_array(v.data(), s, out.data(), v.size());
}
/* The four-dimensional and angle batched forms over spans. */
inline void mul(const Mat4 &m, std::span<const Vec4> v, std::span<Vec4> out) noexcept {
  assert(out.size() == v.size());
  mat4_mul_vec4_array(&m, v.data(), out.data(), v.size());
}
inline void transform_point(const Mat4 &m, std::span<const Vec3> p, std::span<Vec3> out) noexcept {
  assert(out.size() == p.size());
  mat4_transform_point_array(&m, p.data(), out.data(), p.size());
}
inline void mul(std::span<const Mat4> a, std::span<const Mat4> b, std::span<Mat4> out) noexcept {
  assert(b.size() == a.size() && out.size() == a.size());
  mat4_mul_array(a.data(), b.data(), out.data(), a.size());
}
inline Aabb bounds(std::span<const Vec3> p) noexcept {
  return aabb_from_points(p.data(), p.size());
}
inline void signed_distance(const Plane &plane, std::span<const Vec3> p,
                            std::span<float> out) noexcept {
  assert(out.size() == p.size());
  plane_signed_distance_array(&plane, p.data(), out.data(), p.size());
}
inline void intersect(const Ray &r, std::span<const Aabb> boxes, std::span<bool> hits) noexcept {
  assert(hits.size() == boxes.size());
  ray_aabb_array(&r, boxes.data(), hits.data(), boxes.size());
}
inline void sin(std::span<const float> x, std::span<float> out) noexcept {
  assert(out.size() == x.size());
  linalg_sinf_array(x.data(), out.data(), x.size());
}
inline void cos(std::span<const float> x, std::span<float> out) noexcept {
  assert(out.size() == x.size());
  linalg_cosf_array(x.data(), out.data(), x.size());
}
inline void sincos(std::span<const float> x, std::span<float> s, std::span<float> c) noexcept {
  assert(s.size() == x.size() && c.size() == x.size());
  linalg_sincosf_array(x.data(), s.data(), c.data(), x.size());
}
inline void atan2(std::span<const float> y, std::span<const float> x,
                  std::span<float> out) noexcept {
  assert(x.size() == y.size() && out.size() == y.size());
  linalg_atan2f_array(y.data(), x.data(), out.data(), y.size());
}
#endif

/* The correctly rounded angle functions of linalg_angles.h, by their
 * <cmath> names: linalg::sin(x) is linalg_sinf(x), and so on. Taking float
 * only, they never choose a double overload by accident. */
inline float sin(float x) noexcept { return linalg_sinf(x); }
inline float cos(float x) noexcept { return linalg_cosf(x); }
inline float tan(float x) noexcept { return linalg_tanf(x); }
inline void sincos(float x, float &s, float &c) noexcept { linalg_sincosf(x, &s, &c); }
inline float sinpi(float x) noexcept { return linalg_sinpif(x); }
inline float cospi(float x) noexcept { return linalg_cospif(x); }
inline float asin(float x) noexcept { return linalg_asinf(x); }
inline float acos(float x) noexcept { return linalg_acosf(x); }
inline float atan(float x) noexcept { return linalg_atanf(x); }
inline float atan2(float y, float x) noexcept { return linalg_atan2f(y, x); }
/* x·π/180 and x·180/π, each rounded once (linalg_radiansf, linalg_degreesf). */
inline float radians(float x) noexcept { return linalg_radiansf(x); }
inline float degrees(float x) noexcept { return linalg_degreesf(x); }

/* The default floating-point environment for a scope: the constructor saves
 * the calling thread's control state (linalg_fp_environment_save) and
 * resets it (linalg_fp_environment_reset), the destructor restores what it
 * saved (linalg_fp_environment_restore). For a thread, or a library call,
 * that must compute the library's bits whatever its caller set:
 *   { linalg::DefaultFpEnvironment fp; step(world); } */
class DefaultFpEnvironment {
 public:
  DefaultFpEnvironment() noexcept : saved_(linalg_fp_environment_save()) {
    linalg_fp_environment_reset();
  }
  ~DefaultFpEnvironment() { linalg_fp_environment_restore(saved_); }
  DefaultFpEnvironment(const DefaultFpEnvironment &) = delete;
  DefaultFpEnvironment &operator=(const DefaultFpEnvironment &) = delete;

 private:
  unsigned long long saved_;
};

}  // namespace linalg

#endif /* LINALG_LINALG_HPP */
