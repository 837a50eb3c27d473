/*
 * linalg's rotations: the quaternion Quat, the rotation matrices and the
 * angles between vectors. Included by linalg.h, whose conventions hold here
 * too (each step rounded to float, no fused multiply-add, operands by
 * pointer and never written, results by value); a program includes
 * linalg.h.
 *
 *   Quat  four floats x, y, z, w: x, y, z the vector part, w the scalar
 *         part, in that storage order (Vec4's layout).
 *
 * The unit quaternion q rotates v to q·(v, 0)·q*; rotations are
 * right-handed, as the matrices' are, and quat_mul(a, b) applied to a
 * vector rotates by b first, then by a, as mat3_mul(A, B) does. Angles are
 * in radians; the sines, cosines and inverses are the correctly rounded
 * angle functions of linalg_angles.h.
 *
 * Sums of four products follow linalg_mat4.h's rule: a running sum from
 * +0.0 in the order written, a subtraction taking the next product away. A
 * minus before a single value (the conjugate's −x, −s in a rotation matrix)
 * is exact negation, so angle +0 gives a −0 element, as mat2_inverse's zeros
 * do. Below, "the scaled form" of a vector or quaternion is vec3_length's
 * u = v·2^k, with k the integer for which the largest magnitude M has
 * 1 <= M·2^k < 2 (one rounded product per component; a zero one stays
 * zero).
 */
#ifndef LINALG_LINALG_H
#include "linalg.h" /* which includes this header at its place */
#elif !defined(LINALG_LINALG_QUAT_H)
#define LINALG_LINALG_QUAT_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Quat {
  float x, y, z, w;
} Quat;

/* The six orders of Euler (Tait–Bryan) angles, named by the axes of their
 * three rotations, first to last. The angles are a Vec3 holding the angle
 * about each axis (x about X, y about Y, z about Z, whatever the order),
 * and the order says in which sequence they turn: intrinsic rotations,
 * each about the axes as the ones before it left them, so that XYZ is the
 * matrix product Rx(x)·Ry(y)·Rz(z) (mat3_rotation_x, _y, _z; the same as
 * extrinsic rotations about the fixed axes Z, then Y, then X), and ZYX is
 * Rz(z)·Ry(y)·Rx(x): yaw z, pitch y, roll x. */
typedef enum EulerOrder {
  LINALG_EULER_XYZ,
  LINALG_EULER_XZY,
  LINALG_EULER_YXZ,
  LINALG_EULER_YZX,
  LINALG_EULER_ZXY,
  LINALG_EULER_ZYX
} EulerOrder;

/* ---- Quaternions -------------------------------------------------------- */

/* The identity rotation (+0, +0, +0, 1). */
LINALG_API LINALG_INLINE Quat quat_identity(void);

/* The Hamilton product a·b, the rotation b then a:
 *   x = (((0 + aw·bx) + ax·bw) + ay·bz) − az·by
 *   y = (((0 + aw·by) − ax·bz) + ay·bw) + az·bx
 *   z = (((0 + aw·bz) + ax·by) − ay·bx) + az·bw
 *   w = (((0 + aw·bw) − ax·bx) − ay·by) − az·bz */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_mul(const Quat *a, const Quat *b);

/* (−x, −y, −z, w): exact, for ±0 and NaN too. The inverse of a unit
 * quaternion. */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_conjugate(const Quat *q);

/* (((0 + ax·bx) + ay·by) + az·bz) + aw·bw, vec4_dot's bits. */
LINALG_API LINALG_NONNULL LINALG_INLINE float quat_dot(const Quat *a, const Quat *b);

/* vec4_approx_eq's and vec4_approx_eq_rel's rules over x, y, z, w, in that
 * order. They compare components, not rotations: q and −q are the same
 * rotation and compare unequal (for the rotation, compare |quat_dot(a, b)|
 * with 1). */
LINALG_API LINALG_NONNULL LINALG_INLINE bool quat_approx_eq(const Quat *a, const Quat *b,
                                                            float tolerance);
LINALG_API LINALG_NONNULL LINALG_INLINE bool quat_approx_eq_rel(const Quat *a, const Quat *b,
                                                                float rel_tol, float abs_tol);

/* vec4_length and vec4_normalize over x, y, z, w, to the bit (the scaled
 * rule: no overflow or underflow on the way), except that a zero quaternion
 * (every component ±0) normalizes to the identity (+0, +0, +0, 1), so that
 * the result is always a rotation. An infinite or NaN component gives NaN
 * in every component of the direction. */
LINALG_API LINALG_NONNULL LINALG_INLINE float quat_length(const Quat *q);
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_normalize(const Quat *q);

/* The inverse, the conjugate over |q|², without overflow or underflow on
 * the way: with u = q·2^k the scaled form of q and d = quat_dot(u, u), component i is
 * (±u_i / d)·2^k, the conjugate's signs, one rounded quotient and then one
 * rounded product by the power of two (two products where 2^k is beyond
 * the floats, the first exact). A zero quaternion, or one with an infinite
 * or NaN component, gives NaN in every component. For a unit quaternion
 * quat_conjugate is exact and cheaper. */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_inverse(const Quat *q);

/* The rotation by angle about axis (right-handed: counter-clockwise looking
 * down the axis toward the origin):
 *   n = vec3_normalize(axis), h = angle·0.5, s, c = linalg_sincosf(h),
 *   (n.x·s, n.y·s, n.z·s, c).
 * A zero axis (every component ±0) gives exactly (+0, +0, +0, 1), whatever
 * the angle; an infinite or NaN one, or an infinite or NaN angle, NaN. */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_from_axis_angle(const Vec3 *axis, float angle);

/* Internal to the library, for quat_from_axis_angle's inline definition
 * (not an operation of the API): (s, c) = linalg_sincosf(angle·0.5), the
 * bits of that call, returned as a pair. */
LINALG_API Vec2 linalg_sincos_half_(float angle);

/* The rotation matrix of a unit q, from the nine rounded products
 * xx = x·x, yy, zz, xy, xz, yz, wx, wy, wz (element (r, c) written rc):
 *   00 = 1 − (yy + zz)·2   01 = (xy − wz)·2       02 = (xz + wy)·2
 *   10 = (xy + wz)·2       11 = 1 − (xx + zz)·2   12 = (yz − wx)·2
 *   20 = (xz − wy)·2       21 = (yz + wx)·2       22 = 1 − (xx + yy)·2
 * (each ·2 exact). A q that is not unit gives a matrix that is not a
 * rotation: normalize it first. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_from_quat(const Quat *q);

/* The unit quaternion of a rotation matrix m, with mRC element (R, C) and
 * t = mat3_trace(m), by the largest of the four candidates (w, x, y, z):
 *   t > 0:                  r = sqrt(1 + t),   w = r·0.5, d = r + r,
 *                           x = (m21 − m12) / d, y = (m02 − m20) / d,
 *                           z = (m10 − m01) / d;
 *   else m00 >= m11, m22:   r = sqrt(((1 + m00) − m11) − m22), x = r·0.5,
 *                           d = r + r, y = (m01 + m10) / d,
 *                           z = (m02 + m20) / d, w = (m21 − m12) / d;
 *   else m11 >= m22:        r = sqrt(((1 + m11) − m00) − m22), y = r·0.5,
 *                           d = r + r, x = (m01 + m10) / d,
 *                           z = (m12 + m21) / d, w = (m02 − m20) / d;
 *   else:                   r = sqrt(((1 + m22) − m00) − m11), z = r·0.5,
 *                           d = r + r, x = (m02 + m20) / d,
 *                           y = (m12 + m21) / d, w = (m10 − m01) / d.
 * Then, if w < 0 (−0 is not below 0), all four are negated, so that each
 * rotation has one representative. For a matrix that is not a rotation
 * the result is not meaningful (NaN where a square root's operand is
 * negative). */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_from_mat3(const Mat3 *m);

/* The axis and angle of the rotation q stands for, the angle in [0, π]:
 * q is negated first (exactly) where w < 0 (−0 is not below 0), the same
 * rotation; then with s = vec3_length(x, y, z),
 *   *angle = linalg_atan2f(s, w)·2 (the product exact),
 *   *axis  = vec3_normalize(x, y, z),
 * which holds for a q of any length, |q| cancelling in both. A zero
 * vector part (the identity, or a zero q) has no axis: *axis is (1, 0, 0)
 * and *angle 0 (+0). A NaN component gives NaN in both. */
LINALG_API LINALG_NONNULL LINALG_INLINE void quat_to_axis_angle(const Quat *q, Vec3 *axis,
                                                                float *angle);

/* The orientation that looks along forward with up as near up as it can
 * be: the rotation taking −Z to forward's direction and Y into the plane
 * of up and forward, the camera of mat4_look_at (whose view is its
 * inverse):
 *   f = vec3_normalize(forward), a = vec3_normalize(vec3_cross(f, up)),
 *   u = vec3_normalize(vec3_cross(a, f)), s = vec3_cross(f, u),
 * then quat_from_mat3 of the matrix whose columns are s, u and −f (−f
 * exact). (s is a again where every step is exact; recomputed from f and
 * u, it is at right angles to both within a few ulps even where up is
 * nearly along forward and a is mostly rounding, so the matrix is a
 * rotation and the result a unit quaternion.) Where a is the zero vector
 * (forward zero, or exactly along up) no up can be honoured:
 * quat_from_to((0, 0, −1), forward), the shortest rotation taking −Z there
 * (the identity for a zero forward). */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_look_rotation(const Vec3 *forward,
                                                                const Vec3 *up);

/* The rotation of the Euler angles in the given order: with i, j, k the
 * order's axes (X = 0, Y = 1, Z = 2: ZYX is i = 2, j = 1, k = 0), a, b, c
 * the angles about them (angles's components i, j, k) and e = 1 for the
 * cyclic orders XYZ, YZX, ZXY and −1 for XZY, YXZ, ZYX,
 *   h = a·0.5 (likewise for b and c), s_a, c_a = linalg_sincosf(h),
 *   s_a taken as e·s_a (exact; likewise s_b, s_c),
 *   x = ((s_a·c_b)·c_c) + ((c_a·s_b)·s_c)
 *   y = ((c_a·s_b)·c_c) − ((s_a·c_b)·s_c)
 *   z = ((s_a·s_b)·c_c) + ((c_a·c_b)·s_c)
 *   w = ((c_a·c_b)·c_c) − ((s_a·s_b)·s_c),
 * and the result's components i, j, k are e·x, e·y, e·z (exact), its w
 * w: the product of the three axis rotations, as quat_mul gives it up to
 * rounding. An order outside the six gives NaN in every component. */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_from_euler(const Vec3 *angles, EulerOrder order);

/* The Euler angles of a unit q in the given order:
 * mat3_to_euler(mat3_from_quat(q), order), to the bit. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 quat_to_euler(const Quat *q, EulerOrder order);

/* v rotated by a unit q: with p = (x, y, z), t = vec3_cross(p, v)·2 (each
 * component doubled, exact) and c = vec3_cross(p, t), component i is
 *   (v_i + w·t_i) + c_i. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 quat_rotate_vec3(const Quat *q, const Vec3 *v);

/* The normalized linear blend, along the shorter arc: if quat_dot(a, b) < 0,
 * b is negated (exact); then quat_normalize of a + t·(b − a), componentwise
 * as vec4_lerp. */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_nlerp(const Quat *a, const Quat *b, float t);

/* The spherical blend of unit a and b, along the shorter arc, at constant
 * angular speed in t: d = quat_dot(a, b); if d < 0, b and d are negated;
 * if d > 0.9995 (the float nearest it), quat_nlerp(a, b, t) (where the arc
 * is too short for its sines); else θ = linalg_acosf(d), s = linalg_sinf(θ),
 * wa = linalg_sinf((1 − t)·θ) / s, wb = linalg_sinf(t·θ) / s, and component
 * i is wa·a_i + wb·b_i (one sum; not renormalised). */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_slerp(const Quat *a, const Quat *b, float t);

/* Internal to the library, for quat_slerp's inline definition (not an
 * operation of the API: the trailing underscore says so): quat_slerp's
 * weights (wa, wb) for d (not above the threshold) and t, each step as
 * quat_slerp documents it, from θ = linalg_acosf(d) on, the three sines
 * side by side in one call. */
LINALG_API Vec2 linalg_slerp_weights_(float d, float t);

/* A body's orientation q after turning at the angular velocity omega (world
 * frame, radians per second) for dt seconds:
 *   quat_normalize(quat_mul(quat_from_axis_angle(omega, vec3_length(omega)·dt), q)).
 * A zero omega (every component ±0) gives exactly quat_normalize(q): the
 * product by the identity would turn a −0 component of q into +0, so that
 * case is taken apart. */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_integrate(const Quat *q, const Vec3 *omega,
                                                            float dt);

/* The shortest rotation that takes the direction of from to that of to,
 * accurate for nearly opposite directions too: a = vec3_normalize(from),
 * b = vec3_normalize(to), d = vec3_dot(a, b);
 *   d >= 0: c = vec3_cross(a, b), w = 1 + d;
 *   d < 0:  c = vec3_cross(a, vec3_add(a, b)) (a × b, but a + b is nearly
 *           exact near opposite directions, where a × b is mostly rounding),
 *           w = vec3_dot(c, c) / (1 − d) (1 + d without its cancellation);
 * if c is exactly zero and d < 0 (opposite directions), the half turn
 * (p.x, p.y, p.z, 0) about p = vec3_normalize(vec3_cross(a, e)), with
 * e = (1, 0, 0), or (0, 1, 0) when |a.x| > 0.9; else
 * quat_normalize((c.x, c.y, c.z, w)). A zero operand gives exactly
 * (+0, +0, +0, 1), whatever the other; otherwise an infinite or NaN
 * component gives NaN. */
LINALG_API LINALG_NONNULL LINALG_INLINE Quat quat_from_to(const Vec3 *from, const Vec3 *to);

/* As vec4_print and vec4_fprint: "(x, y, z, w)", the vector part first. */
LINALG_API LINALG_NONNULL void quat_print(const Quat *q);
LINALG_API LINALG_NONNULL void quat_fprint(FILE *f, const Quat *q);

/* ---- Rotation matrices -------------------------------------------------- */

/* The counter-clockwise rotation of the plane by angle: with s, c =
 * linalg_sincosf(angle), first row (c, −s), second row (s, c). */
LINALG_API LINALG_INLINE Mat2 mat2_rotation(float angle);

/* The right-handed rotations by angle about the x, y and z axes, from s, c =
 * linalg_sincosf(angle), every other element exactly +0 or 1:
 *   x: rows (1, 0, 0), (0, c, −s), (0, s, c)
 *   y: rows (c, 0, s), (0, 1, 0), (−s, 0, c)
 *   z: rows (c, −s, 0), (s, c, 0), (0, 0, 1) */
LINALG_API LINALG_INLINE Mat3 mat3_rotation_x(float angle);
LINALG_API LINALG_INLINE Mat3 mat3_rotation_y(float angle);
LINALG_API LINALG_INLINE Mat3 mat3_rotation_z(float angle);

/* The rotation by angle about axis: mat3_from_quat(quat_from_axis_angle(axis,
 * angle)), to the bit. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_rotation(const Vec3 *axis, float angle);

/* The rotation matrix of the Euler angles in the given order, with i, j,
 * k, a, b, c and e as for quat_from_euler: s_a, c_a = linalg_sincosf(a)
 * (likewise for b and c), each sine taken as e·s (exact), then the
 * matrix X of the rotation Rx(a)·Ry(b)·Rz(c) (rows r, columns t):
 *   X00 = c_b·c_c                  X01 = −(c_b·s_c)               X02 = s_b
 *   X10 = (c_a·s_c) + ((s_a·s_b)·c_c)   X11 = (c_a·c_c) − ((s_a·s_b)·s_c)
 *   X12 = −(s_a·c_b)
 *   X20 = (s_a·s_c) − ((c_a·s_b)·c_c)   X21 = (s_a·c_c) + ((c_a·s_b)·s_c)
 *   X22 = c_a·c_b
 * placed at the order's axes: element (p_r, p_t) of the result is X_rt,
 * with p = (i, j, k). (The axes renamed, the cyclic orders are this
 * product; the others are it mirrored, which turns every angle the other
 * way: hence e.) An order outside the six gives NaN in every element. */
LINALG_API LINALG_NONNULL LINALG_INLINE Mat3 mat3_from_euler(const Vec3 *angles, EulerOrder order);

/* The Euler angles in the given order of a rotation matrix m, the middle
 * angle in [−π/2, π/2] and the other two in [−π, π], such that
 * mat3_from_euler gives m back within rounding: with i, j, k, e and p as
 * for mat3_from_euler, X_rt = element (p_r, p_t) of m, and
 *   q = sqrt((X12·X12) + (X22·X22))   (the middle angle's cosine),
 *   b = linalg_atan2f(X02, q),
 *   a = linalg_atan2f(−X12, X22), or +0 where q < 2^-23 (gimbal lock:
 *       see below), then s_a, c_a = linalg_sincosf(a),
 *   c = linalg_atan2f((c_a·X10) + (s_a·X20), (c_a·X11) + (s_a·X21)),
 * the third angle from the first's sine and cosine, so that the three
 * agree with m even where the first is poorly determined; the result's
 * components i, j, k are e·a (+0 in the lock, below), e·b, e·c (exact).
 * Gimbal lock: where the middle angle is ±π/2, the first and third turn
 * about the same axis and only their sum or difference is determined.
 * Once q is below 2^-23, as small as the rounding of the elements near 1,
 * the first angle is taken as +0 and the third carries the whole turn
 * (moving m's elements by at most 2q). For a matrix that is not a rotation
 * the result is not meaningful; an order outside the six gives NaN in
 * every component. */
LINALG_API LINALG_NONNULL LINALG_INLINE Vec3 mat3_to_euler(const Mat3 *m, EulerOrder order);

/* ---- Angles between vectors --------------------------------------------- */

/* The unsigned angle between a and b, in [0, π], accurate for nearly
 * parallel vectors (where the arccosine of a normalized dot product is not)
 * and without overflow or underflow for vectors of any size: with u and v
 * the scaled forms of a and b,
 *   linalg_atan2f(vec3_length(vec3_cross(u, v)), vec3_dot(u, v)).
 * Wherever the same formula on a and b neither overflows nor underflows,
 * this is exactly its bits. An infinite or NaN component in either operand
 * gives NaN; otherwise a zero operand gives +0. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec3_angle(const Vec3 *a, const Vec3 *b);

/* The signed angle from a to b, in [−π, π], positive counter-clockwise:
 * with u and v the scaled forms, linalg_atan2f(vec2_cross(u, v),
 * vec2_dot(u, v)); −π (rounded to float) is reached, e.g. from (1, −0) to
 * (−1, −0). The non-finite and zero rules of vec3_angle. */
LINALG_API LINALG_NONNULL LINALG_INLINE float vec2_angle(const Vec2 *a, const Vec2 *b);

/* ---- Batched form ------------------------------------------------------- */

/* out[i] = quat_rotate_vec3(q, &v[i]): one rotation, many vectors, by the
 * conventions of linalg.h's batched forms (to the bit the single call's
 * result; n = 0 does nothing, the pointers may then be null; out may be v,
 * not otherwise overlap it, nor hold q). */
LINALG_API void quat_rotate_vec3_array(const Quat *q, const Vec3 *v, Vec3 *out, size_t n);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LINALG_LINALG_QUAT_H */
