/*
 * The definitions of the rotations (linalg_quat.h, where each formula is
 * documented), included by linalg.h; with the rules of internal/inline.h and
 * the helpers of internal/helpers.h: every element read from an operand, and every float parameter,
 * is taken through LINALG_TERM where it enters a sum or a difference and is rounded with
 * LINALG_ROUND everywhere else; each product, sum, difference, quotient and square root is its own
 * primitive. A Quat is four lanes, x, y, z, w in lanes 0-3, so the product and the rotation of a
 * vector work on whole quaternions, each lane doing its own component's documented steps in order.
 */
#ifndef LINALG_INTERNAL_QUAT_INLINE_H
#define LINALG_INTERNAL_QUAT_INLINE_H

#include "../linalg.h"
#include "definitions_begin.h"
#include "helpers.h"
#include "primitives.h"

/* Four lanes as a Quat. */
#define LINALG_TO_QUAT(v)                           \
  __extension__({                                   \
    const linalg_float4_ linalg_q4_ = (v);          \
    Quat linalg_rq_;                                \
    __builtin_memcpy(&linalg_rq_, &linalg_q4_, 16); \
    linalg_rq_;                                     \
  })

/* quat_rotate_vec3 from q's lanes and v's (rounded, v's lanes through
 * LINALG_TERM), two being 2 in every lane: t = (p × v)·2, c = p × t,
 * (v + w·t) + c. */
#define LINALG_QUAT_ROTATE_LANES(q4, v4, two)                                             \
  __extension__({                                                                         \
    const linalg_float4_ linalg_t_ = LINALG_MUL(LINALG_CROSS_LANES((q4), (v4)), (two));   \
    LINALG_ADD(LINALG_ADD((v4), LINALG_MUL(LINALG_SHUFFLE((q4), 3, 3, 3, 3), linalg_t_)), \
               LINALG_CROSS_LANES((q4), linalg_t_));                                      \
  })

/* ---- Quaternions -------------------------------------------------------- */

LINALG_INLINE Quat quat_identity(void) {
  Quat r = {0.0f, 0.0f, 0.0f, 1.0f};
  return r;
}

LINALG_INLINE Quat quat_mul(const Quat *a, const Quat *b) {
  /* Lane i is component i; the k-th product of every lane has a's
   * component k (w first, then x, y, z) times the b component its formula
   * names, with the sign of its step. */
  const linalg_float4_ b4 = LINALG_LOAD4(&b->x);
  const linalg_float4_ zero = {0.0f, 0.0f, 0.0f, 0.0f};
#if defined(__SSE2__) && !defined(__AVX__)
  /* SSE2 has no broadcast load: a loaded once, and each factor one shuffle
   * that keeps its source (lanes moved as integers: pshufd) or one of two
   * sources, the signs carried by a and b negated in some lanes:
   * v = (−bx, by, −bz, bw) gives the second products' (bw, −bz, by, −bx)
   * and the fourth's (by, −bx, bw, −bz); with −a, (ay, ay, −ay, −ay) and
   * (−az, −az, az, az) take the third's and fourth's remaining signs. */
  const linalg_float4_ a4 = LINALG_LOAD4(&a->x);
  const linalg_float4_ negated = -a4;
  const linalg_float4_ v = LINALG_FLIP_LANES(b4, 1, 0, 1, 0);
  const linalg_float4_ p0 = LINALG_MUL(LINALG_PERMUTE(a4, 3, 3, 3, 3), b4);
  const linalg_float4_ p1 =
      LINALG_MUL(LINALG_PERMUTE(a4, 0, 0, 0, 0), LINALG_PERMUTE(v, 3, 2, 1, 0));
  const linalg_float4_ p2 =
      LINALG_MUL(LINALG_SHUFFLE2(a4, negated, 1, 1, 5, 5), LINALG_PERMUTE(b4, 2, 3, 0, 1));
  const linalg_float4_ p3 =
      LINALG_MUL(LINALG_SHUFFLE2(negated, a4, 2, 2, 6, 6), LINALG_PERMUTE(v, 1, 0, 3, 2));
#else
  /* a's components are spread over the lanes straight from memory (one
   * broadcast load where the target has one). */
  const linalg_float4_ p0 = LINALG_MUL(LINALG_ROUND(LINALG_SPLAT(a->w)), b4);
  const linalg_float4_ p1 =
      LINALG_MUL(LINALG_ROUND(LINALG_SPLAT(a->x)),
                 LINALG_FLIP_LANES(LINALG_SHUFFLE(b4, 3, 2, 1, 0), 0, 1, 0, 1));
  const linalg_float4_ p2 =
      LINALG_MUL(LINALG_ROUND(LINALG_SPLAT(a->y)),
                 LINALG_FLIP_LANES(LINALG_SHUFFLE(b4, 2, 3, 0, 1), 0, 0, 1, 1));
  const linalg_float4_ p3 =
      LINALG_MUL(LINALG_ROUND(LINALG_SPLAT(a->z)),
                 LINALG_FLIP_LANES(LINALG_SHUFFLE(b4, 1, 0, 3, 2), 1, 0, 0, 1));
#endif
  return LINALG_TO_QUAT(LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ADD(zero, p0), p1), p2), p3));
}

LINALG_INLINE Quat quat_conjugate(const Quat *q) {
  Quat r = {-LINALG_ROUND(q->x), -LINALG_ROUND(q->y), -LINALG_ROUND(q->z), LINALG_ROUND(q->w)};
  return r;
}

LINALG_INLINE float quat_dot(const Quat *a, const Quat *b) {
  const linalg_float4_ p = LINALG_MUL(LINALG_LOAD4(&a->x), LINALG_LOAD4(&b->x));
  return LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ADD(0.0f, p[0]), p[1]), p[2]), p[3]);
}

LINALG_INLINE bool quat_approx_eq(const Quat *a, const Quat *b, float tolerance) {
  Vec4 u, v;
  __builtin_memcpy(&u, a, sizeof u);
  __builtin_memcpy(&v, b, sizeof v);
  return vec4_approx_eq(&u, &v, tolerance);
}

LINALG_INLINE bool quat_approx_eq_rel(const Quat *a, const Quat *b, float rel_tol, float abs_tol) {
  Vec4 u, v;
  __builtin_memcpy(&u, a, sizeof u);
  __builtin_memcpy(&v, b, sizeof v);
  return vec4_approx_eq_rel(&u, &v, rel_tol, abs_tol);
}

LINALG_INLINE float quat_length(const Quat *q) {
  Vec4 v;
  __builtin_memcpy(&v, q, sizeof v);
  return vec4_length(&v);
}

LINALG_INLINE Quat quat_normalize(const Quat *q) {
  /* vec4_normalize's plain quotients where they are its scaled ones (see
   * vec4_length), taken here so that no zero test follows them. */
  const linalg_float4_ lanes = LINALG_LOAD4(&q->x);
  const float squared = LINALG_SQUARED_LENGTH4(lanes);
  if (__builtin_expect(LINALG_PLAIN_RANGE4(lanes, squared), 1)) {
    return LINALG_TO_QUAT(LINALG_DIV(lanes, LINALG_SPLAT(LINALG_SQRT(squared))));
  }
  /* The direction of a quaternion that is not zero has a component of at
   * least 1/2, so an all-zero direction means a zero quaternion. */
  Vec4 v;
  __builtin_memcpy(&v, q, sizeof v);
  const Vec4 n = vec4_normalize(&v);
  if (n.x == 0 && n.y == 0 && n.z == 0 && n.w == 0) return quat_identity();
  Quat r;
  __builtin_memcpy(&r, &n, sizeof r);
  return r;
}

LINALG_INLINE Quat quat_inverse(const Quat *q) {
  const linalg_float4_ lanes = LINALG_LOAD4(&q->x);
  const float x = lanes[0], y = lanes[1], z = lanes[2], w = lanes[3];
  const float largest = LINALG_MAX(LINALG_MAX(__builtin_fabsf(x), __builtin_fabsf(y)),
                                   LINALG_MAX(__builtin_fabsf(z), __builtin_fabsf(w)));
  if (!__builtin_isfinite(x) || !__builtin_isfinite(y) || !__builtin_isfinite(z) ||
      !__builtin_isfinite(w) || largest == 0) {
    const Quat nan = {__builtin_nanf(""), __builtin_nanf(""), __builtin_nanf(""),
                      __builtin_nanf("")};
    return nan;
  }
  const int k = LINALG_UNIT_EXPONENT(largest);
  const linalg_float4_ u = LINALG_SCALE_LANES_POW2(lanes, k);
  const linalg_float4_ squares = LINALG_MUL(u, u);
  const float d = LINALG_ADD(
      LINALG_ADD(LINALG_ADD(LINALG_ADD(0.0f, squares[0]), squares[1]), squares[2]), squares[3]);
  const linalg_float4_ quotients = LINALG_DIV(LINALG_FLIP_LANES(u, 1, 1, 1, 0), LINALG_SPLAT(d));
  /* k > 127 is a quaternion below 2^-126 in every component, whose scaled
   * quotients (at most 2 in magnitude) the first product by 2^64 keeps
   * exact. */
  return LINALG_TO_QUAT(LINALG_SCALE_LANES_POW2(quotients, k));
}

LINALG_INLINE Quat quat_from_axis_angle(const Vec3 *axis, float angle) {
  LINALG_ROUND_PARAMETER(angle);
  /* The axis in lanes from its load to the products with s: one test of
   * its lanes for zero (lane 3 is +0; a NaN is not zero), vec3_normalize
   * in lanes, then the three products and c in one lane product. */
  const linalg_float4_ axis4 = LINALG_LOAD_VEC3(axis);
  const linalg_float4_ zero = {0.0f, 0.0f, 0.0f, 0.0f};
  if (!LINALG_ANY_LANE_(axis4 != zero)) return quat_identity();
  /* The normalization first: its square root and quotient, the slowest
   * steps, then overlap with the sine and cosine. */
  const linalg_float4_ n = LINALG_NORMALIZE_LANES3(axis4);
  /* s, c = linalg_sincosf(angle·0.5). Under Clang as a pair returned in a
   * register (the library's linalg_sincos_half_, the same bits), which
   * spares the two results' trip through memory; GCC moves such a pair's
   * second float through an integer register, and there the pointers of
   * linalg_sincosf cost less. */
#if defined(__clang__)
  const Vec2 sc = linalg_sincos_half_(angle);
  const float s = sc.x, c = sc.y;
#else
  float s, c;
  linalg_sincosf(LINALG_MUL(angle, 0.5f), &s, &c);
#endif
  /* (n, 1)·(s, s, s, c): c is 1·c, exactly. n's lane 3 is +0, so the bits
   * of 1 or'ed into it make it 1. */
  const linalg_int4_ one_in_lane3 = {0, 0, 0, 0x3f800000};
  const linalg_float4_ factors = {s, s, s, c};
  return LINALG_TO_QUAT(LINALG_MUL((linalg_float4_)((linalg_int4_)n | one_in_lane3), factors));
}

LINALG_INLINE Mat3 mat3_from_quat(const Quat *q) {
  /* The nine products in three vectors: squares (xx, yy, zz), mixed
   * (xy, xz, yz) and w's (wz, wy, wx), lined up so that the diagonal is one
   * sum and the six other elements one sum and one difference, lane by
   * lane: sums (xy + wz, xz + wy, yz + wx) are elements 10, 02, 21, and
   * differences (xy − wz, xz − wy, yz − wx) elements 01, 20, 12. */
  const linalg_float4_ q4 = LINALG_LOAD4(&q->x);
  const linalg_float4_ one = {1.0f, 1.0f, 1.0f, 1.0f}, two = {2.0f, 2.0f, 2.0f, 2.0f};
  const linalg_float4_ squares = LINALG_MUL(q4, q4);
  const linalg_float4_ mixed =
      LINALG_MUL(LINALG_SHUFFLE(q4, 0, 0, 1, 3), LINALG_SHUFFLE(q4, 1, 2, 2, 3));
  const linalg_float4_ with_w =
      LINALG_MUL(LINALG_SHUFFLE(q4, 3, 3, 3, 3), LINALG_SHUFFLE(q4, 2, 1, 0, 3));
  const linalg_float4_ diagonal = LINALG_SUB(
      one, LINALG_MUL(
               LINALG_ADD(LINALG_SHUFFLE(squares, 1, 0, 0, 3), LINALG_SHUFFLE(squares, 2, 2, 1, 3)),
               two));
  const linalg_float4_ sums = LINALG_MUL(LINALG_ADD(mixed, with_w), two);
  const linalg_float4_ differences = LINALG_MUL(LINALG_SUB(mixed, with_w), two);
  /* Storage order: 00 10 20 01 | 11 21 02 12 | 22. */
  const linalg_float4_ low =
      LINALG_SHUFFLE2(LINALG_SHUFFLE2(diagonal, sums, 0, 4, 0, 4), differences, 0, 1, 5, 4);
  const linalg_float4_ high =
      LINALG_SHUFFLE2(LINALG_SHUFFLE2(diagonal, sums, 1, 6, 5, 5), differences, 0, 1, 2, 6);
  Mat3 r;
  __builtin_memcpy(&r.m[0], &low, 16);
  __builtin_memcpy(&r.m[4], &high, 16);
  r.m[8] = diagonal[2];
  return r;
}

LINALG_INLINE Quat quat_from_mat3(const Mat3 *m) {
  /* Every element enters a sum or a difference. */
  const float m00 = LINALG_TERM(m->m[0]), m10 = LINALG_TERM(m->m[1]), m20 = LINALG_TERM(m->m[2]);
  const float m01 = LINALG_TERM(m->m[3]), m11 = LINALG_TERM(m->m[4]), m21 = LINALG_TERM(m->m[5]);
  const float m02 = LINALG_TERM(m->m[6]), m12 = LINALG_TERM(m->m[7]), m22 = LINALG_TERM(m->m[8]);
  const float t = LINALG_ADD(LINALG_ADD(m00, m11), m22);
  float x, y, z, w;
  if (t > 0) {
    const float r = LINALG_SQRT(LINALG_ADD(1.0f, t));
    const float d = LINALG_ADD(r, r);
    w = LINALG_MUL(r, 0.5f);
    x = LINALG_DIV(LINALG_SUB(m21, m12), d);
    y = LINALG_DIV(LINALG_SUB(m02, m20), d);
    z = LINALG_DIV(LINALG_SUB(m10, m01), d);
  } else if (m00 >= m11 && m00 >= m22) {
    const float r = LINALG_SQRT(LINALG_SUB(LINALG_SUB(LINALG_ADD(1.0f, m00), m11), m22));
    const float d = LINALG_ADD(r, r);
    x = LINALG_MUL(r, 0.5f);
    y = LINALG_DIV(LINALG_ADD(m01, m10), d);
    z = LINALG_DIV(LINALG_ADD(m02, m20), d);
    w = LINALG_DIV(LINALG_SUB(m21, m12), d);
  } else if (m11 >= m22) {
    const float r = LINALG_SQRT(LINALG_SUB(LINALG_SUB(LINALG_ADD(1.0f, m11), m00), m22));
    const float d = LINALG_ADD(r, r);
    y = LINALG_MUL(r, 0.5f);
    x = LINALG_DIV(LINALG_ADD(m01, m10), d);
    z = LINALG_DIV(LINALG_ADD(m12, m21), d);
    w = LINALG_DIV(LINALG_SUB(m02, m20), d);
  } else {
    const float r = LINALG_SQRT(LINALG_SUB(LINALG_SUB(LINALG_ADD(1.0f, m22), m00), m11));
    const float d = LINALG_ADD(r, r);
    z = LINALG_MUL(r, 0.5f);
    x = LINALG_DIV(LINALG_ADD(m02, m20), d);
    y = LINALG_DIV(LINALG_ADD(m12, m21), d);
    w = LINALG_DIV(LINALG_SUB(m10, m01), d);
  }
  if (w < 0) {
    Quat r = {-x, -y, -z, -w};
    return r;
  }
  Quat r = {x, y, z, w};
  return r;
}

LINALG_INLINE Vec3 quat_rotate_vec3(const Quat *q, const Vec3 *v) {
  const linalg_float4_ two = {2.0f, 2.0f, 2.0f, 2.0f};
  const linalg_float4_ rotated =
      LINALG_QUAT_ROTATE_LANES(LINALG_LOAD4(&q->x), LINALG_TERM(LINALG_LOAD_VEC3(v)), two);
  return LINALG_TO_VEC3(rotated);
}

LINALG_INLINE Quat quat_nlerp(const Quat *a, const Quat *b, float t) {
  LINALG_ROUND_PARAMETER(t);
  const linalg_float4_ a4 = LINALG_TERM(LINALG_LOAD4(&a->x));
  linalg_float4_ b4 = LINALG_TERM(LINALG_LOAD4(&b->x));
  if (quat_dot(a, b) < 0) b4 = LINALG_FLIP_LANES(b4, 1, 1, 1, 1);
  const Quat blend =
      LINALG_TO_QUAT(LINALG_ADD(a4, LINALG_MUL(LINALG_SPLAT(t), LINALG_SUB(b4, a4))));
  return quat_normalize(&blend);
}

LINALG_INLINE Quat quat_slerp(const Quat *a, const Quat *b, float t) {
  LINALG_ROUND_PARAMETER(t);
  /* Where the dot product is below 0, b negated by its sign bits, without
   * a branch: on operands of random sign a branch would be mispredicted half
   * the time. d is the product's magnitude: its negation where it is below
   * 0, and elsewhere itself but for the sign of −0 and NaN, for which the
   * comparison and the arccosine below give the same results either way. */
  const float dot = quat_dot(a, b);
  const linalg_int4_ flip = (linalg_int4_)(LINALG_SPLAT(dot) < 0.0f) & (-2147483647 - 1);
  linalg_float4_ b4 = LINALG_LOAD4(&b->x);
  b4 = (linalg_float4_)((linalg_int4_)b4 ^ flip);
  const float d = __builtin_fabsf(dot);
  /* A float object, so that the threshold is the float nearest 0.9995 where
   * constants are evaluated wider (FLT_EVAL_METHOD 1 or 2). */
  const float threshold = 0.9995f;
  if (d > threshold) {
    /* quat_dot(a, −b) is −quat_dot(a, b) but for a zero's sign, so the
     * blend does not negate the negated b again. */
    const Quat negated = LINALG_TO_QUAT(b4);
    return quat_nlerp(a, &negated, t);
  }
  /* θ = linalg_acosf(d), its three sines side by side and the weights
   * wa and wb, in one call to the library (angles.cpp), each weight then
   * spread over the lanes. */
  const Vec2 w = linalg_slerp_weights_(d, t);
  const linalg_float4_ w4 = {w.x, w.y, w.x, w.y};
  return LINALG_TO_QUAT(LINALG_ADD(LINALG_MUL(LINALG_SHUFFLE(w4, 0, 0, 0, 0), LINALG_LOAD4(&a->x)),
                                   LINALG_MUL(LINALG_SHUFFLE(w4, 1, 1, 1, 1), b4)));
}

LINALG_INLINE Quat quat_integrate(const Quat *q, const Vec3 *omega, float dt) {
  LINALG_ROUND_PARAMETER(dt);
  if (LINALG_ROUND(omega->x) == 0 && LINALG_ROUND(omega->y) == 0 && LINALG_ROUND(omega->z) == 0) {
    return quat_normalize(q);
  }
  const Quat turn = quat_from_axis_angle(omega, LINALG_MUL(vec3_length(omega), dt));
  const Quat turned = quat_mul(&turn, q);
  return quat_normalize(&turned);
}

LINALG_INLINE Quat quat_from_to(const Vec3 *from, const Vec3 *to) {
  if ((LINALG_ROUND(from->x) == 0 && LINALG_ROUND(from->y) == 0 && LINALG_ROUND(from->z) == 0) ||
      (LINALG_ROUND(to->x) == 0 && LINALG_ROUND(to->y) == 0 && LINALG_ROUND(to->z) == 0)) {
    return quat_identity();
  }
  const Vec3 a = vec3_normalize(from), b = vec3_normalize(to);
  const float d = vec3_dot(&a, &b);
  Vec3 c;
  float w;
  if (d >= 0) {
    c = vec3_cross(&a, &b);
    w = LINALG_ADD(1.0f, d);
  } else {
    const Vec3 sum = vec3_add(&a, &b);
    c = vec3_cross(&a, &sum);
    if (c.x == 0 && c.y == 0 && c.z == 0) {
      Vec3 e = {1.0f, 0.0f, 0.0f};
      const float near_x_axis = 0.9f; /* a float object, as slerp's threshold */
      if (__builtin_fabsf(a.x) > near_x_axis) {
        e.x = 0.0f;
        e.y = 1.0f;
      }
      const Vec3 across = vec3_cross(&a, &e);
      const Vec3 p = vec3_normalize(&across);
      Quat r = {p.x, p.y, p.z, 0.0f};
      return r;
    }
    w = LINALG_DIV(vec3_dot(&c, &c), LINALG_SUB(1.0f, d));
  }
  const Quat unnormalized = {c.x, c.y, c.z, w};
  return quat_normalize(&unnormalized);
}

/* ---- Rotation matrices -------------------------------------------------- */

LINALG_INLINE Mat2 mat2_rotation(float angle) {
  LINALG_ROUND_PARAMETER(angle);
  float s, c;
  linalg_sincosf(angle, &s, &c);
  Mat2 r = {{c, s, -s, c}};
  return r;
}

LINALG_INLINE Mat3 mat3_rotation_x(float angle) {
  LINALG_ROUND_PARAMETER(angle);
  float s, c;
  linalg_sincosf(angle, &s, &c);
  Mat3 r = {{1, 0, 0, 0, c, s, 0, -s, c}};
  return r;
}

LINALG_INLINE Mat3 mat3_rotation_y(float angle) {
  LINALG_ROUND_PARAMETER(angle);
  float s, c;
  linalg_sincosf(angle, &s, &c);
  Mat3 r = {{c, 0, -s, 0, 1, 0, s, 0, c}};
  return r;
}

LINALG_INLINE Mat3 mat3_rotation_z(float angle) {
  LINALG_ROUND_PARAMETER(angle);
  float s, c;
  linalg_sincosf(angle, &s, &c);
  Mat3 r = {{c, s, 0, -s, c, 0, 0, 0, 1}};
  return r;
}

LINALG_INLINE Mat3 mat3_rotation(const Vec3 *axis, float angle) {
  const Quat q = quat_from_axis_angle(axis, angle);
  return mat3_from_quat(&q);
}

/* ---- Angles between vectors --------------------------------------------- */

LINALG_INLINE float vec3_angle(const Vec3 *a, const Vec3 *b) {
  const float ax = LINALG_ROUND(a->x), ay = LINALG_ROUND(a->y), az = LINALG_ROUND(a->z);
  const float bx = LINALG_ROUND(b->x), by = LINALG_ROUND(b->y), bz = LINALG_ROUND(b->z);
  if (!__builtin_isfinite(ax) || !__builtin_isfinite(ay) || !__builtin_isfinite(az) ||
      !__builtin_isfinite(bx) || !__builtin_isfinite(by) || !__builtin_isfinite(bz)) {
    return __builtin_nanf("");
  }
  const float largest_a =
      LINALG_MAX(LINALG_MAX(__builtin_fabsf(ax), __builtin_fabsf(ay)), __builtin_fabsf(az));
  const float largest_b =
      LINALG_MAX(LINALG_MAX(__builtin_fabsf(bx), __builtin_fabsf(by)), __builtin_fabsf(bz));
  if (largest_a == 0 || largest_b == 0) return 0.0f;
  const int ka = LINALG_UNIT_EXPONENT(largest_a), kb = LINALG_UNIT_EXPONENT(largest_b);
  const Vec3 u = {LINALG_SCALE_POW2(ax, ka), LINALG_SCALE_POW2(ay, ka), LINALG_SCALE_POW2(az, ka)};
  const Vec3 v = {LINALG_SCALE_POW2(bx, kb), LINALG_SCALE_POW2(by, kb), LINALG_SCALE_POW2(bz, kb)};
  const Vec3 across = vec3_cross(&u, &v);
  return linalg_atan2f(vec3_length(&across), vec3_dot(&u, &v));
}

LINALG_INLINE float vec2_angle(const Vec2 *a, const Vec2 *b) {
  const float ax = LINALG_ROUND(a->x), ay = LINALG_ROUND(a->y);
  const float bx = LINALG_ROUND(b->x), by = LINALG_ROUND(b->y);
  if (!__builtin_isfinite(ax) || !__builtin_isfinite(ay) || !__builtin_isfinite(bx) ||
      !__builtin_isfinite(by)) {
    return __builtin_nanf("");
  }
  const float largest_a = LINALG_MAX(__builtin_fabsf(ax), __builtin_fabsf(ay));
  const float largest_b = LINALG_MAX(__builtin_fabsf(bx), __builtin_fabsf(by));
  /* Taken apart: a zero operand's cross and dot products may be −0, whose
   * arctangent would be ±π. */
  if (largest_a == 0 || largest_b == 0) return 0.0f;
  const int ka = LINALG_UNIT_EXPONENT(largest_a), kb = LINALG_UNIT_EXPONENT(largest_b);
  const Vec2 u = {LINALG_SCALE_POW2(ax, ka), LINALG_SCALE_POW2(ay, ka)};
  const Vec2 v = {LINALG_SCALE_POW2(bx, kb), LINALG_SCALE_POW2(by, kb)};
  return linalg_atan2f(vec2_cross(&u, &v), vec2_dot(&u, &v));
}

#undef LINALG_QUAT_ROTATE_LANES
#undef LINALG_TO_QUAT

LINALG_INLINE void quat_to_axis_angle(const Quat *q, Vec3 *axis, float *angle) {
  const float sign = LINALG_ROUND(q->w) < 0 ? -1.0f : 1.0f; /* a negation where −1: exact */
  const Vec3 v = {LINALG_MUL(LINALG_ROUND(q->x), sign), LINALG_MUL(LINALG_ROUND(q->y), sign),
                  LINALG_MUL(LINALG_ROUND(q->z), sign)};
  const float w = LINALG_MUL(LINALG_ROUND(q->w), sign);
  const float s = vec3_length(&v);
  if (s == 0) {
    const Vec3 x_axis = {1.0f, 0.0f, 0.0f};
    *axis = x_axis;
    *angle = 0.0f;
    return;
  }
  *angle = LINALG_MUL(LINALG_ROUND(linalg_atan2f(s, w)), 2.0f);
  *axis = vec3_normalize(&v);
}

LINALG_INLINE Quat quat_look_rotation(const Vec3 *forward, const Vec3 *up) {
  const Vec3 f = vec3_normalize(forward);
  const Vec3 fxu = vec3_cross(&f, up);
  const Vec3 a = vec3_normalize(&fxu);
  if (a.x == 0 && a.y == 0 && a.z == 0) {
    const Vec3 minus_z = {0.0f, 0.0f, -1.0f};
    return quat_from_to(&minus_z, forward);
  }
  const Vec3 axf = vec3_cross(&a, &f);
  const Vec3 u = vec3_normalize(&axf);
  const Vec3 s = vec3_cross(&f, &u);
  const Vec3 back = vec3_neg(&f);
  const Mat3 m = mat3_from_columns(&s, &u, &back);
  return quat_from_mat3(&m);
}

/* ---- Euler angles ------------------------------------------------------- */

/* Each order's axes, first to third (X = 0, Y = 1, Z = 2), and its parity
 * e: 1 for the cyclic orders, −1 for the others; in EulerOrder's order. */
#define LINALG_EULER_ORDERS_                                                                \
  {                                                                                         \
    {0, 1, 2, 1}, {0, 2, 1, -1}, {1, 0, 2, -1}, {1, 2, 0, 1}, {2, 0, 1, 1}, { 2, 1, 0, -1 } \
  }

LINALG_INLINE Quat quat_from_euler(const Vec3 *angles, EulerOrder order) {
  if ((unsigned)order >= 6) {
    const Quat nan = {__builtin_nanf(""), __builtin_nanf(""), __builtin_nanf(""),
                      __builtin_nanf("")};
    return nan;
  }
  const int orders[6][4] = LINALG_EULER_ORDERS_;
  const int *axes = orders[order];
  const float turns[3] = {angles->x, angles->y, angles->z};
  float sa, ca, sb, cb, sc, cc;
  linalg_sincosf(LINALG_MUL(LINALG_ROUND(turns[axes[0]]), 0.5f), &sa, &ca);
  linalg_sincosf(LINALG_MUL(LINALG_ROUND(turns[axes[1]]), 0.5f), &sb, &cb);
  linalg_sincosf(LINALG_MUL(LINALG_ROUND(turns[axes[2]]), 0.5f), &sc, &cc);
  if (axes[3] < 0) {
    sa = -sa;
    sb = -sb;
    sc = -sc;
  }
  const float sa_cb = LINALG_MUL(sa, cb), ca_sb = LINALG_MUL(ca, sb);
  const float sa_sb = LINALG_MUL(sa, sb), ca_cb = LINALG_MUL(ca, cb);
  const float x = LINALG_ADD(LINALG_MUL(sa_cb, cc), LINALG_MUL(ca_sb, sc));
  const float y = LINALG_SUB(LINALG_MUL(ca_sb, cc), LINALG_MUL(sa_cb, sc));
  const float z = LINALG_ADD(LINALG_MUL(sa_sb, cc), LINALG_MUL(ca_cb, sc));
  const float w = LINALG_SUB(LINALG_MUL(ca_cb, cc), LINALG_MUL(sa_sb, sc));
  /* Component i of the result is e·x, j's e·y, k's e·z: chosen, not
   * stored at a computed index (which Clang 14 miscompiled for WebAssembly
   * without SIMD128, the barrier's operands then being in memory). */
  const float ex = axes[3] < 0 ? -x : x, ey = axes[3] < 0 ? -y : y, ez = axes[3] < 0 ? -z : z;
  const Quat r = {axes[0] == 0   ? ex
                  : axes[1] == 0 ? ey
                                 : ez,
                  axes[0] == 1   ? ex
                  : axes[1] == 1 ? ey
                                 : ez,
                  axes[0] == 2   ? ex
                  : axes[1] == 2 ? ey
                                 : ez,
                  w};
  return r;
}

LINALG_INLINE Mat3 mat3_from_euler(const Vec3 *angles, EulerOrder order) {
  if ((unsigned)order >= 6) {
    const float n = __builtin_nanf("");
    const Mat3 nan = {{n, n, n, n, n, n, n, n, n}};
    return nan;
  }
  Mat3 r;
  const int orders[6][4] = LINALG_EULER_ORDERS_;
  const int *axes = orders[order];
  const float turns[3] = {angles->x, angles->y, angles->z};
  float sa, ca, sb, cb, sc, cc;
  linalg_sincosf(LINALG_ROUND(turns[axes[0]]), &sa, &ca);
  linalg_sincosf(LINALG_ROUND(turns[axes[1]]), &sb, &cb);
  linalg_sincosf(LINALG_ROUND(turns[axes[2]]), &sc, &cc);
  if (axes[3] < 0) {
    sa = -sa;
    sb = -sb;
    sc = -sc;
  }
  const float sa_sb = LINALG_MUL(sa, sb), ca_sb = LINALG_MUL(ca, sb);
  const float x[3][3] = {
      {LINALG_MUL(cb, cc), -LINALG_MUL(cb, sc), sb},
      {LINALG_ADD(LINALG_MUL(ca, sc), LINALG_MUL(sa_sb, cc)),
       LINALG_SUB(LINALG_MUL(ca, cc), LINALG_MUL(sa_sb, sc)), -LINALG_MUL(sa, cb)},
      {LINALG_SUB(LINALG_MUL(sa, sc), LINALG_MUL(ca_sb, cc)),
       LINALG_ADD(LINALG_MUL(sa, cc), LINALG_MUL(ca_sb, sc)), LINALG_MUL(ca, cb)}};
  /* Element (row p_r, column p_t) of a column-major Mat3 is m[3·p_t + p_r]. */
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) r.m[3 * axes[column] + axes[row]] = x[row][column];
  }
  return r;
}

LINALG_INLINE Vec3 mat3_to_euler(const Mat3 *m, EulerOrder order) {
  if ((unsigned)order >= 6) {
    const Vec3 nan = {__builtin_nanf(""), __builtin_nanf(""), __builtin_nanf("")};
    return nan;
  }
  const int orders[6][4] = LINALG_EULER_ORDERS_;
  const int *axes = orders[order];
  const int i = axes[0], j = axes[1], k = axes[2];
  /* X_rt is element (p_r, p_t), m[3·p_t + p_r]; every element used enters
   * products only. */
  const float x02 = LINALG_ROUND(m->m[3 * k + i]);
  const float x10 = LINALG_ROUND(m->m[3 * i + j]), x11 = LINALG_ROUND(m->m[3 * j + j]);
  const float x12 = LINALG_ROUND(m->m[3 * k + j]);
  const float x20 = LINALG_ROUND(m->m[3 * i + k]), x21 = LINALG_ROUND(m->m[3 * j + k]);
  const float x22 = LINALG_ROUND(m->m[3 * k + k]);
  const float q = LINALG_SQRT(LINALG_ADD(LINALG_MUL(x12, x12), LINALG_MUL(x22, x22)));
  const float b = linalg_atan2f(x02, q);
  const float lock_bound = 1.1920928955078125e-7f; /* 2^-23 */
  const bool locked = q < lock_bound;
  float a = 0.0f;
  if (!locked) a = linalg_atan2f(-x12, x22);
  float sa, ca;
  linalg_sincosf(a, &sa, &ca);
  const float c = linalg_atan2f(LINALG_ADD(LINALG_MUL(ca, x10), LINALG_MUL(sa, x20)),
                                LINALG_ADD(LINALG_MUL(ca, x11), LINALG_MUL(sa, x21)));
  /* Component i is e·a (+0 in the lock), j's e·b, k's e·c. */
  float ea = 0.0f;
  if (!locked) ea = axes[3] < 0 ? -a : a;
  const float eb = axes[3] < 0 ? -b : b, ec = axes[3] < 0 ? -c : c;
  const Vec3 r = {i == 0   ? ea
                  : j == 0 ? eb
                           : ec,
                  i == 1   ? ea
                  : j == 1 ? eb
                           : ec,
                  i == 2   ? ea
                  : j == 2 ? eb
                           : ec};
  return r;
}

LINALG_INLINE Vec3 quat_to_euler(const Quat *q, EulerOrder order) {
  const Mat3 m = mat3_from_quat(q);
  return mat3_to_euler(&m, order);
}

#undef LINALG_EULER_ORDERS_

#include "definitions_end.h"

#endif /* LINALG_INTERNAL_QUAT_INLINE_H */
