/*
 * The definitions of linalg's arithmetic operations, included by linalg.h;
 * each function's formula and edge behaviour are documented there. Each
 * definition is written in the documented order, one rounded step per
 * primitive (linalg/internal/primitives.h): LINALG_MUL for a product, LINALG_ADD,
 * LINALG_SUB and LINALG_DIV for a sum, a difference and a quotient,
 * LINALG_SQRT for a square root. Every element read from an operand, and
 * every float parameter, is taken through LINALG_TERM where it enters a sum
 * or a difference and through LINALG_ROUND (LINALG_ROUND_PARAMETER for a
 * parameter) everywhere else, before the library's arithmetic sees it;
 * the vector loads LINALG_LOAD4 and LINALG_LOAD_VEC3 round as LINALG_ROUND
 * does, and their lanes that enter a sum go through LINALG_TERM.
 */
#ifndef LINALG_INTERNAL_INLINE_H
#define LINALG_INTERNAL_INLINE_H

#include "../linalg.h"
#include "definitions_begin.h"
#include "helpers.h"
#include "primitives.h"

/* ---- Scalars ------------------------------------------------------------ */

LINALG_INLINE float linalg_addf(float a, float b) {
  return LINALG_ADD(LINALG_TERM(a), LINALG_TERM(b));
}
LINALG_INLINE float linalg_subf(float a, float b) {
  return LINALG_SUB(LINALG_TERM(a), LINALG_TERM(b));
}
LINALG_INLINE float linalg_mulf(float a, float b) {
  return LINALG_MUL(LINALG_ROUND(a), LINALG_ROUND(b));
}
LINALG_INLINE float linalg_divf(float a, float b) {
  return LINALG_DIV(LINALG_ROUND(a), LINALG_ROUND(b));
}
LINALG_INLINE float linalg_sqrtf(float a) { return LINALG_SQRT(LINALG_ROUND(a)); }
LINALG_INLINE float linalg_mul_addf(float a, float b, float c) {
  return LINALG_ADD(LINALG_MUL(LINALG_ROUND(a), LINALG_ROUND(b)), LINALG_TERM(c));
}

LINALG_INLINE float linalg_lerpf(float a, float b, float t) {
  LINALG_ROUND_PARAMETER(t);
  const float a_term = LINALG_TERM(a);
  return LINALG_ADD(a_term, LINALG_MUL(t, LINALG_SUB(LINALG_TERM(b), a_term)));
}

LINALG_INLINE float linalg_minf(float a, float b) {
  return LINALG_MINIMUM(LINALG_ROUND(a), LINALG_ROUND(b));
}

LINALG_INLINE float linalg_maxf(float a, float b) {
  return LINALG_MAXIMUM(LINALG_ROUND(a), LINALG_ROUND(b));
}

LINALG_INLINE float linalg_clampf(float x, float lo, float hi) {
  return linalg_minf(linalg_maxf(x, lo), hi);
}

/* ---- Vectors ------------------------------------------------------------ */

LINALG_INLINE Vec3 vec3_add(const Vec3 *a, const Vec3 *b) {
  /* Lane by lane: lane 0 is x, and so on. */
  return LINALG_TO_VEC3(
      LINALG_ADD(LINALG_TERM(LINALG_LOAD_VEC3(a)), LINALG_TERM(LINALG_LOAD_VEC3(b))));
}

LINALG_INLINE Vec3 vec3_sub(const Vec3 *a, const Vec3 *b) {
  /* Lane by lane: lane 0 is x, and so on. */
  return LINALG_TO_VEC3(
      LINALG_SUB(LINALG_TERM(LINALG_LOAD_VEC3(a)), LINALG_TERM(LINALG_LOAD_VEC3(b))));
}

LINALG_INLINE Vec3 vec3_scale(const Vec3 *v, float s) {
  LINALG_ROUND_PARAMETER(s);
  const linalg_float4_ factor = {s, s, s, s};
  return LINALG_TO_VEC3(LINALG_MUL(LINALG_LOAD_VEC3(v), factor));
}

LINALG_INLINE Vec3 vec3_neg(const Vec3 *v) {
  Vec3 r = {-LINALG_ROUND(v->x), -LINALG_ROUND(v->y), -LINALG_ROUND(v->z)};
  return r;
}

LINALG_INLINE float vec3_dot(const Vec3 *a, const Vec3 *b) {
  const float ax = LINALG_ROUND(a->x), ay = LINALG_ROUND(a->y), az = LINALG_ROUND(a->z);
  const float bx = LINALG_ROUND(b->x), by = LINALG_ROUND(b->y), bz = LINALG_ROUND(b->z);
  return LINALG_ADD(LINALG_ADD(LINALG_ADD(0.0f, LINALG_MUL(ax, bx)), LINALG_MUL(ay, by)),
                    LINALG_MUL(az, bz));
}

LINALG_INLINE Vec3 vec3_cross(const Vec3 *a, const Vec3 *b) {
  return LINALG_TO_VEC3(LINALG_CROSS_LANES(LINALG_LOAD_VEC3(a), LINALG_LOAD_VEC3(b)));
}

LINALG_INLINE float vec3_length(const Vec3 *v) {
  /* Where the plain squared length lies in [2^-62, 2^62], the scaling by
   * 2^k changes no step but its exponent, so the length is the plain
   * sqrt(vec3_dot(v, v)) to the bit (the sum below is that dot product
   * without its leading 0 + , which no square, never -0, is changed by).
   * The largest square M² is then above 2^-64, and a square that rounds in
   * one form and not the other (subnormal, or from a component scaled to a
   * subnormal) is below 2^-61·M² in both: added to M² or to a sum holding
   * it, it is under half an ulp and absorbed in both forms; added first to
   * the other small square, the sum grows by at most 2^25.1 unless that
   * square absorbs it, and the result is still absorbed by M². Terms are
   * never negative, so nothing cancels. A NaN, an infinity or a zero
   * vector fails the test. */
  const float x = LINALG_ROUND(v->x), y = LINALG_ROUND(v->y), z = LINALG_ROUND(v->z);
  const float squared =
      LINALG_ADD(LINALG_ADD(LINALG_MUL(x, x), LINALG_MUL(y, y)), LINALG_MUL(z, z));
  if (__builtin_expect(squared >= LINALG_POW2(-62) && squared <= LINALG_POW2(62), 1)) {
    return LINALG_SQRT(squared);
  }
  /* No square is negative, so only a NaN component makes the sum NaN. */
  if (__builtin_isnan(squared)) return __builtin_nanf("");
  const float largest =
      LINALG_MAX(LINALG_MAX(__builtin_fabsf(x), __builtin_fabsf(y)), __builtin_fabsf(z));
  if (largest == __builtin_inff()) return __builtin_inff();
  if (largest == 0) return 0.0f;
  const int k = LINALG_UNIT_EXPONENT(largest);
  const linalg_float4_ u = LINALG_SCALE_LANES_POW2(LINALG_LOAD_VEC3(v), k);
  return LINALG_MUL(LINALG_SQRT(LINALG_SQUARED_LENGTH3(u)), LINALG_POW2(-k));
}

LINALG_INLINE Vec3 vec3_normalize(const Vec3 *v) {
  /* As in vec3_length, where the plain squared length lies well inside the
   * normal range the length is the plain one scaled by 2^k; and each u.x is
   * v.x·2^k exactly, so u.x / L is the same quotient as v.x / length, when
   * every component is zero or at least 2^-94 (which 2^k, at least 2^-31
   * here, keeps normal; k >= 0, a squared length below 4, would do too, but
   * one test of the three lanes is cheaper than two). The three quotients
   * are one division, lane by lane. */
  const linalg_float4_ lanes = LINALG_LOAD_VEC3(v);
  const float x = LINALG_ROUND(v->x), y = LINALG_ROUND(v->y), z = LINALG_ROUND(v->z);
  const float squared = LINALG_SQUARED_LENGTH3(lanes);
  if (__builtin_expect(LINALG_PLAIN_RANGE3(lanes, squared), 1)) {
    return LINALG_TO_VEC3(LINALG_DIV(lanes, LINALG_SPLAT(LINALG_SQRT(squared))));
  }
  const float largest =
      LINALG_MAX(LINALG_MAX(__builtin_fabsf(x), __builtin_fabsf(y)), __builtin_fabsf(z));
  /* A NaN component makes the squared length NaN (no square is negative). */
  if (__builtin_isnan(squared) || largest == __builtin_inff()) {
    const Vec3 nan = {__builtin_nanf(""), __builtin_nanf(""), __builtin_nanf("")};
    return nan;
  }
  if (largest == 0) {
    const Vec3 zero = {0.0f, 0.0f, 0.0f};
    return zero;
  }
  const linalg_float4_ u = LINALG_SCALE_LANES_POW2(lanes, LINALG_UNIT_EXPONENT(largest));
  return LINALG_TO_VEC3(LINALG_DIV(u, LINALG_SPLAT(LINALG_SQRT(LINALG_SQUARED_LENGTH3(u)))));
}

LINALG_INLINE Vec3 vec3_lerp(const Vec3 *a, const Vec3 *b, float t) {
  LINALG_ROUND_PARAMETER(t);
  /* Lane by lane: lane 0 is x, and so on. */
  const linalg_float4_ a_lanes = LINALG_TERM(LINALG_LOAD_VEC3(a));
  const linalg_float4_ t_lanes = {t, t, t, t};
  return LINALG_TO_VEC3(LINALG_ADD(
      a_lanes, LINALG_MUL(t_lanes, LINALG_SUB(LINALG_TERM(LINALG_LOAD_VEC3(b)), a_lanes))));
}

LINALG_INLINE bool vec3_approx_eq(const Vec3 *a, const Vec3 *b, float tolerance) {
  LINALG_ROUND_PARAMETER(tolerance);
  if (__builtin_isnan(tolerance)) return false;
  return LINALG_ELEMENTS_MATCH(LINALG_TERM(a->x), LINALG_TERM(b->x), tolerance) &&
         LINALG_ELEMENTS_MATCH(LINALG_TERM(a->y), LINALG_TERM(b->y), tolerance) &&
         LINALG_ELEMENTS_MATCH(LINALG_TERM(a->z), LINALG_TERM(b->z), tolerance);
}

LINALG_INLINE Vec3 vec3_add_scaled(const Vec3 *a, const Vec3 *b, float s) {
  LINALG_ROUND_PARAMETER(s);
  /* Lane by lane: lane 0 is x, and so on. */
  const linalg_float4_ factor = {s, s, s, s};
  return LINALG_TO_VEC3(
      LINALG_ADD(LINALG_TERM(LINALG_LOAD_VEC3(a)), LINALG_MUL(LINALG_LOAD_VEC3(b), factor)));
}

LINALG_INLINE Vec3 vec3_reflect(const Vec3 *v, const Vec3 *n) {
  const float k = LINALG_MUL(2.0f, vec3_dot(v, n));
  const linalg_float4_ k_lanes = {k, k, k, k};
  return LINALG_TO_VEC3(
      LINALG_SUB(LINALG_TERM(LINALG_LOAD_VEC3(v)), LINALG_MUL(k_lanes, LINALG_LOAD_VEC3(n))));
}

LINALG_INLINE Vec3 vec3_project(const Vec3 *a, const Vec3 *b) {
  const float bb = vec3_dot(b, b);
  if (bb == 0) {
    Vec3 zero = {0.0f, 0.0f, 0.0f};
    return zero;
  }
  return vec3_scale(b, LINALG_DIV(vec3_dot(a, b), bb));
}

LINALG_INLINE Vec3 vec3_reject(const Vec3 *a, const Vec3 *b) {
  const Vec3 p = vec3_project(a, b);
  return vec3_sub(a, &p);
}

LINALG_INLINE Vec2 vec2_add(const Vec2 *a, const Vec2 *b) {
  Vec2 r = {LINALG_ADD(LINALG_TERM(a->x), LINALG_TERM(b->x)),
            LINALG_ADD(LINALG_TERM(a->y), LINALG_TERM(b->y))};
  return r;
}

LINALG_INLINE Vec2 vec2_sub(const Vec2 *a, const Vec2 *b) {
  Vec2 r = {LINALG_SUB(LINALG_TERM(a->x), LINALG_TERM(b->x)),
            LINALG_SUB(LINALG_TERM(a->y), LINALG_TERM(b->y))};
  return r;
}

LINALG_INLINE Vec2 vec2_scale(const Vec2 *v, float s) {
  LINALG_ROUND_PARAMETER(s);
  Vec2 r = {LINALG_MUL(LINALG_ROUND(v->x), s), LINALG_MUL(LINALG_ROUND(v->y), s)};
  return r;
}

LINALG_INLINE Vec2 vec2_neg(const Vec2 *v) {
  Vec2 r = {-LINALG_ROUND(v->x), -LINALG_ROUND(v->y)};
  return r;
}

LINALG_INLINE Vec2 vec2_lerp(const Vec2 *a, const Vec2 *b, float t) {
  LINALG_ROUND_PARAMETER(t);
  const float ax = LINALG_TERM(a->x), ay = LINALG_TERM(a->y);
  const float bx = LINALG_TERM(b->x), by = LINALG_TERM(b->y);
  Vec2 r = {LINALG_ADD(ax, LINALG_MUL(t, LINALG_SUB(bx, ax))),
            LINALG_ADD(ay, LINALG_MUL(t, LINALG_SUB(by, ay)))};
  return r;
}

LINALG_INLINE float vec2_dot(const Vec2 *a, const Vec2 *b) {
  return LINALG_ADD(LINALG_MUL(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
                    LINALG_MUL(LINALG_ROUND(a->y), LINALG_ROUND(b->y)));
}

LINALG_INLINE float vec2_cross(const Vec2 *a, const Vec2 *b) {
  return LINALG_SUB(LINALG_MUL(LINALG_ROUND(a->x), LINALG_ROUND(b->y)),
                    LINALG_MUL(LINALG_ROUND(a->y), LINALG_ROUND(b->x)));
}

LINALG_INLINE float vec2_length(const Vec2 *v) {
  /* As vec3_length: where the plain squared length lies in [2^-62, 2^62], a
   * square that the scaling would round differently is absorbed by the
   * other in both forms, so the plain sqrt(vec2_dot(v, v)) is the scaled
   * length to the bit. */
  const float x = LINALG_ROUND(v->x), y = LINALG_ROUND(v->y);
  const float squared = LINALG_ADD(LINALG_MUL(x, x), LINALG_MUL(y, y));
  if (__builtin_expect(squared >= LINALG_POW2(-62) && squared <= LINALG_POW2(62), 1)) {
    return LINALG_SQRT(squared);
  }
  if (__builtin_isnan(x) || __builtin_isnan(y)) return __builtin_nanf("");
  if (__builtin_isinf(x) || __builtin_isinf(y)) return __builtin_inff();
  const float largest = LINALG_MAX(__builtin_fabsf(x), __builtin_fabsf(y));
  if (largest == 0) return 0.0f;
  const int k = LINALG_UNIT_EXPONENT(largest);
  const Vec2 u = {LINALG_SCALE_POW2(x, k), LINALG_SCALE_POW2(y, k)};
  return LINALG_MUL(LINALG_SQRT(vec2_dot(&u, &u)), LINALG_POW2(-k));
}

LINALG_INLINE Vec2 vec2_normalize(const Vec2 *v) {
  /* As vec3_normalize: the plain quotients where they are the scaled ones. */
  const float x = LINALG_ROUND(v->x), y = LINALG_ROUND(v->y);
  const float squared = LINALG_ADD(LINALG_MUL(x, x), LINALG_MUL(y, y));
  if (__builtin_expect(squared >= LINALG_POW2(-62) && squared <= LINALG_POW2(62) &&
                           (squared < 4 || (LINALG_NOT_TINY(x) && LINALG_NOT_TINY(y))),
                       1)) {
    const float length = LINALG_SQRT(squared);
    const Vec2 r = {LINALG_DIV(x, length), LINALG_DIV(y, length)};
    return r;
  }
  if (!__builtin_isfinite(x) || !__builtin_isfinite(y)) {
    const Vec2 nan = {__builtin_nanf(""), __builtin_nanf("")};
    return nan;
  }
  const float largest = LINALG_MAX(__builtin_fabsf(x), __builtin_fabsf(y));
  if (largest == 0) {
    const Vec2 zero = {0.0f, 0.0f};
    return zero;
  }
  const int k = LINALG_UNIT_EXPONENT(largest);
  const Vec2 u = {LINALG_SCALE_POW2(x, k), LINALG_SCALE_POW2(y, k)};
  const float length = LINALG_SQRT(vec2_dot(&u, &u));
  Vec2 r = {LINALG_DIV(u.x, length), LINALG_DIV(u.y, length)};
  return r;
}

LINALG_INLINE bool vec2_approx_eq(const Vec2 *a, const Vec2 *b, float tolerance) {
  LINALG_ROUND_PARAMETER(tolerance);
  if (__builtin_isnan(tolerance)) return false;
  return LINALG_ELEMENTS_MATCH(LINALG_TERM(a->x), LINALG_TERM(b->x), tolerance) &&
         LINALG_ELEMENTS_MATCH(LINALG_TERM(a->y), LINALG_TERM(b->y), tolerance);
}

LINALG_INLINE Vec2 vec2_add_scaled(const Vec2 *a, const Vec2 *b, float s) {
  LINALG_ROUND_PARAMETER(s);
  Vec2 r = {LINALG_ADD(LINALG_TERM(a->x), LINALG_MUL(LINALG_ROUND(b->x), s)),
            LINALG_ADD(LINALG_TERM(a->y), LINALG_MUL(LINALG_ROUND(b->y), s))};
  return r;
}

LINALG_INLINE Vec2 vec2_reflect(const Vec2 *v, const Vec2 *n) {
  const float k = LINALG_MUL(2.0f, vec2_dot(v, n));
  Vec2 r = {LINALG_SUB(LINALG_TERM(v->x), LINALG_MUL(k, LINALG_ROUND(n->x))),
            LINALG_SUB(LINALG_TERM(v->y), LINALG_MUL(k, LINALG_ROUND(n->y)))};
  return r;
}

LINALG_INLINE Vec2 vec2_project(const Vec2 *a, const Vec2 *b) {
  const float bb = vec2_dot(b, b);
  if (bb == 0) {
    Vec2 zero = {0.0f, 0.0f};
    return zero;
  }
  return vec2_scale(b, LINALG_DIV(vec2_dot(a, b), bb));
}

LINALG_INLINE Vec2 vec2_reject(const Vec2 *a, const Vec2 *b) {
  const Vec2 p = vec2_project(a, b);
  return vec2_sub(a, &p);
}

/* ---- Component-wise operations and distances ---------------------------- */

LINALG_INLINE Vec3 vec3_mul(const Vec3 *a, const Vec3 *b) {
  Vec3 r = {LINALG_MUL(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
            LINALG_MUL(LINALG_ROUND(a->y), LINALG_ROUND(b->y)),
            LINALG_MUL(LINALG_ROUND(a->z), LINALG_ROUND(b->z))};
  return r;
}

LINALG_INLINE Vec3 vec3_min(const Vec3 *a, const Vec3 *b) {
  Vec3 r = {LINALG_MINIMUM(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
            LINALG_MINIMUM(LINALG_ROUND(a->y), LINALG_ROUND(b->y)),
            LINALG_MINIMUM(LINALG_ROUND(a->z), LINALG_ROUND(b->z))};
  return r;
}

LINALG_INLINE Vec3 vec3_max(const Vec3 *a, const Vec3 *b) {
  Vec3 r = {LINALG_MAXIMUM(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
            LINALG_MAXIMUM(LINALG_ROUND(a->y), LINALG_ROUND(b->y)),
            LINALG_MAXIMUM(LINALG_ROUND(a->z), LINALG_ROUND(b->z))};
  return r;
}

LINALG_INLINE Vec3 vec3_abs(const Vec3 *v) {
  Vec3 r = {__builtin_fabsf(LINALG_ROUND(v->x)), __builtin_fabsf(LINALG_ROUND(v->y)),
            __builtin_fabsf(LINALG_ROUND(v->z))};
  return r;
}

LINALG_INLINE Vec3 vec3_clamp(const Vec3 *v, const Vec3 *lo, const Vec3 *hi) {
  const Vec3 at_least_lo = vec3_max(v, lo);
  return vec3_min(&at_least_lo, hi);
}

LINALG_INLINE float vec3_length_squared(const Vec3 *v) { return vec3_dot(v, v); }

LINALG_INLINE float vec3_distance(const Vec3 *a, const Vec3 *b) {
  const Vec3 d = vec3_sub(b, a);
  return vec3_length(&d);
}

LINALG_INLINE float vec3_distance_squared(const Vec3 *a, const Vec3 *b) {
  const Vec3 d = vec3_sub(b, a);
  return vec3_dot(&d, &d);
}

LINALG_INLINE bool vec3_approx_eq_rel(const Vec3 *a, const Vec3 *b, float rel_tol, float abs_tol) {
  LINALG_ROUND_PARAMETER(rel_tol);
  abs_tol = LINALG_TERM(abs_tol); /* a term of the tolerance's sum */
  const float x[3] = {a->x, a->y, a->z}, y[3] = {b->x, b->y, b->z};
  return LINALG_ALL_CLOSE(x, y, 3, rel_tol, abs_tol);
}

LINALG_INLINE Vec2 vec2_mul(const Vec2 *a, const Vec2 *b) {
  Vec2 r = {LINALG_MUL(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
            LINALG_MUL(LINALG_ROUND(a->y), LINALG_ROUND(b->y))};
  return r;
}

LINALG_INLINE Vec2 vec2_min(const Vec2 *a, const Vec2 *b) {
  Vec2 r = {LINALG_MINIMUM(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
            LINALG_MINIMUM(LINALG_ROUND(a->y), LINALG_ROUND(b->y))};
  return r;
}

LINALG_INLINE Vec2 vec2_max(const Vec2 *a, const Vec2 *b) {
  Vec2 r = {LINALG_MAXIMUM(LINALG_ROUND(a->x), LINALG_ROUND(b->x)),
            LINALG_MAXIMUM(LINALG_ROUND(a->y), LINALG_ROUND(b->y))};
  return r;
}

LINALG_INLINE Vec2 vec2_abs(const Vec2 *v) {
  Vec2 r = {__builtin_fabsf(LINALG_ROUND(v->x)), __builtin_fabsf(LINALG_ROUND(v->y))};
  return r;
}

LINALG_INLINE Vec2 vec2_clamp(const Vec2 *v, const Vec2 *lo, const Vec2 *hi) {
  const Vec2 at_least_lo = vec2_max(v, lo);
  return vec2_min(&at_least_lo, hi);
}

LINALG_INLINE float vec2_length_squared(const Vec2 *v) { return vec2_dot(v, v); }

LINALG_INLINE float vec2_distance(const Vec2 *a, const Vec2 *b) {
  const Vec2 d = vec2_sub(b, a);
  return vec2_length(&d);
}

LINALG_INLINE float vec2_distance_squared(const Vec2 *a, const Vec2 *b) {
  const Vec2 d = vec2_sub(b, a);
  return vec2_dot(&d, &d);
}

LINALG_INLINE bool vec2_approx_eq_rel(const Vec2 *a, const Vec2 *b, float rel_tol, float abs_tol) {
  LINALG_ROUND_PARAMETER(rel_tol);
  abs_tol = LINALG_TERM(abs_tol); /* a term of the tolerance's sum */
  const float x[2] = {a->x, a->y}, y[2] = {b->x, b->y};
  return LINALG_ALL_CLOSE(x, y, 2, rel_tol, abs_tol);
}

/* ---- 3×3 matrices ------------------------------------------------------- */

LINALG_INLINE Mat3 mat3_identity(void) {
  Mat3 r = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
  return r;
}

LINALG_INLINE Mat3 mat3_add(const Mat3 *a, const Mat3 *b) {
  /* Elements 0-3 and 4-7 lane by lane, then element 8. */
  const linalg_float4_ low =
      LINALG_ADD(LINALG_TERM(LINALG_LOAD4(a->m)), LINALG_TERM(LINALG_LOAD4(b->m)));
  const linalg_float4_ high =
      LINALG_ADD(LINALG_TERM(LINALG_LOAD4(a->m + 4)), LINALG_TERM(LINALG_LOAD4(b->m + 4)));
  Mat3 r;
  __builtin_memcpy(&r.m[0], &low, 16);
  __builtin_memcpy(&r.m[4], &high, 16);
  r.m[8] = LINALG_ADD(LINALG_TERM(a->m[8]), LINALG_TERM(b->m[8]));
  return r;
}

LINALG_INLINE Mat3 mat3_sub(const Mat3 *a, const Mat3 *b) {
  /* Elements 0-3 and 4-7 lane by lane, then element 8. */
  const linalg_float4_ low =
      LINALG_SUB(LINALG_TERM(LINALG_LOAD4(a->m)), LINALG_TERM(LINALG_LOAD4(b->m)));
  const linalg_float4_ high =
      LINALG_SUB(LINALG_TERM(LINALG_LOAD4(a->m + 4)), LINALG_TERM(LINALG_LOAD4(b->m + 4)));
  Mat3 r;
  __builtin_memcpy(&r.m[0], &low, 16);
  __builtin_memcpy(&r.m[4], &high, 16);
  r.m[8] = LINALG_SUB(LINALG_TERM(a->m[8]), LINALG_TERM(b->m[8]));
  return r;
}

LINALG_INLINE Mat3 mat3_scale(const Mat3 *m, float s) {
  LINALG_ROUND_PARAMETER(s);
  Mat3 r;
  for (int i = 0; i < 9; ++i) r.m[i] = LINALG_MUL(LINALG_ROUND(m->m[i]), s);
  return r;
}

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
  low = LINALG_ADD(low, LINALG_MUL(LINALG_SHUFFLE(a0_3, 0, 1, 2, 0),
                                   LINALG_SHUFFLE(LINALG_LOAD4(b->m + 0), 0, 0, 0, 3)));
  low = LINALG_ADD(low, LINALG_MUL(LINALG_SHUFFLE(a3_6, 0, 1, 2, 0),
                                   LINALG_SHUFFLE(LINALG_LOAD4(b->m + 1), 0, 0, 0, 3)));
  low = LINALG_ADD(low, LINALG_MUL(LINALG_SHUFFLE(a5_8, 1, 2, 3, 1),
                                   LINALG_SHUFFLE(LINALG_LOAD4(b->m + 2), 0, 0, 0, 3)));

  high = LINALG_ADD(high, LINALG_MUL(LINALG_SHUFFLE(a0_3, 1, 2, 0, 1),
                                     LINALG_SHUFFLE(LINALG_LOAD4(b->m + 3), 0, 0, 3, 3)));
  high = LINALG_ADD(high, LINALG_MUL(LINALG_SHUFFLE(a3_6, 1, 2, 0, 1),
                                     LINALG_SHUFFLE(LINALG_LOAD4(b->m + 4), 0, 0, 3, 3)));
  high = LINALG_ADD(high, LINALG_MUL(LINALG_SHUFFLE(a5_8, 2, 3, 1, 2),
                                     LINALG_SHUFFLE(LINALG_LOAD4(b->m + 5), 0, 0, 3, 3)));

  Mat3 r;
  __builtin_memcpy(&r.m[0], &low, 16);
  __builtin_memcpy(&r.m[4], &high, 16);
  r.m[8] = LINALG_ADD(
      LINALG_ADD(LINALG_ADD(0.0f, LINALG_MUL(LINALG_ROUND(a->m[2]), LINALG_ROUND(b->m[6]))),
                 LINALG_MUL(LINALG_ROUND(a->m[5]), LINALG_ROUND(b->m[7]))),
      LINALG_MUL(LINALG_ROUND(a->m[8]), LINALG_ROUND(b->m[8])));
  return r;
}

LINALG_INLINE Vec3 mat3_mul_vec3(const Mat3 *m, const Vec3 *v) {
  /* Lane r is component r, the columns of m times the components of v
   * summed in the documented order; lane 3 holds no component. */
  const linalg_float4_ xyz = LINALG_LOAD_VEC3(v);
  const linalg_float4_ zero = {0.0f, 0.0f, 0.0f, 0.0f};
  const linalg_float4_ col2 = LINALG_SHUFFLE(LINALG_LOAD4(m->m + 5), 1, 2, 3, 0);
  linalg_float4_ sum =
      LINALG_ADD(zero, LINALG_MUL(LINALG_LOAD4(m->m), LINALG_SHUFFLE(xyz, 0, 0, 0, 0)));
  sum = LINALG_ADD(sum, LINALG_MUL(LINALG_LOAD4(m->m + 3), LINALG_SHUFFLE(xyz, 1, 1, 1, 1)));
  sum = LINALG_ADD(sum, LINALG_MUL(col2, LINALG_SHUFFLE(xyz, 2, 2, 2, 2)));
  return LINALG_TO_VEC3(sum);
}

LINALG_INLINE Mat3 mat3_transpose(const Mat3 *m) {
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[3 * c + row] = LINALG_ROUND(m->m[3 * row + c]);
  }
  return r;
}

LINALG_INLINE float mat3_trace(const Mat3 *m) {
  return LINALG_ADD(LINALG_ADD(LINALG_TERM(m->m[0]), LINALG_TERM(m->m[4])), LINALG_TERM(m->m[8]));
}

LINALG_INLINE float mat3_det(const Mat3 *m) {
  float e[9];
  for (int i = 0; i < 9; ++i) e[i] = LINALG_ROUND(m->m[i]);
  const float minor0 = LINALG_SUB(LINALG_MUL(e[4], e[8]), LINALG_MUL(e[7], e[5]));
  const float minor1 = LINALG_SUB(LINALG_MUL(e[1], e[8]), LINALG_MUL(e[7], e[2]));
  const float minor2 = LINALG_SUB(LINALG_MUL(e[1], e[5]), LINALG_MUL(e[4], e[2]));
  const float t0 = LINALG_MUL(e[0], minor0);
  const float t1 = LINALG_MUL(e[3], minor1);
  const float t2 = LINALG_MUL(e[6], minor2);
  return LINALG_ADD(LINALG_SUB(t0, t1), t2);
}

LINALG_INLINE Mat3 mat3_inverse(const Mat3 *m) {
  /* Row i of the adjugate is the cross product of columns i+1 and i+2, and
   * each of its lanes is the documented cofactor: row 0 is C_0, C_3, C_6,
   * row 1 is C_1, C_4, C_7, row 2 is C_2, C_5, C_8, each the same two
   * products in the same difference (a product of two floats is the same
   * bits either way round). The rows are transposed into storage order and
   * divided, four quotients at a time. Lane 3 holds no element. */
  const linalg_float4_ col0 = LINALG_LOAD4(m->m);     /* m0 m1 m2 (m3) */
  const linalg_float4_ col1 = LINALG_LOAD4(m->m + 3); /* m3 m4 m5 (m6) */
  const linalg_float4_ m5_8 = LINALG_LOAD4(m->m + 5); /* (m5) m6 m7 m8 */
  const linalg_float4_ col0_yzx = LINALG_SHUFFLE(col0, 1, 2, 0, 3);
  const linalg_float4_ col0_zxy = LINALG_SHUFFLE(col0, 2, 0, 1, 3);
  const linalg_float4_ col1_yzx = LINALG_SHUFFLE(col1, 1, 2, 0, 3);
  const linalg_float4_ col1_zxy = LINALG_SHUFFLE(col1, 2, 0, 1, 3);
  const linalg_float4_ col2_yzx = LINALG_SHUFFLE(m5_8, 2, 3, 1, 0);
  const linalg_float4_ col2_zxy = LINALG_SHUFFLE(m5_8, 3, 1, 2, 0);
  const linalg_float4_ row0 =
      LINALG_SUB(LINALG_MUL(col1_yzx, col2_zxy), LINALG_MUL(col1_zxy, col2_yzx));
  const linalg_float4_ row1 =
      LINALG_SUB(LINALG_MUL(col2_yzx, col0_zxy), LINALG_MUL(col2_zxy, col0_yzx));
  const linalg_float4_ row2 =
      LINALG_SUB(LINALG_MUL(col0_yzx, col1_zxy), LINALG_MUL(col0_zxy, col1_yzx));

  /* mat3_det(m), whose first and third minors are C_0 and C_2. */
  float e[9];
  for (int i = 0; i < 9; ++i) e[i] = LINALG_ROUND(m->m[i]);
  const float minor1 = LINALG_SUB(LINALG_MUL(e[1], e[8]), LINALG_MUL(e[7], e[2]));
  const float t0 = LINALG_MUL(e[0], row0[0]);
  const float t1 = LINALG_MUL(e[3], minor1);
  const float t2 = LINALG_MUL(e[6], row2[0]);
  const float d = LINALG_ADD(LINALG_SUB(t0, t1), t2);
  const linalg_float4_ divisor = {d, d, d, d};

  const linalg_float4_ c0_c1 = LINALG_SHUFFLE2(row0, row1, 0, 4, 0, 4); /* C_0 C_1 C_0 C_1 */
  const linalg_float4_ c2_c3 = LINALG_SHUFFLE2(row2, row0, 0, 4, 0, 5); /* C_2 C_0 C_2 C_3 */
  const linalg_float4_ c4_c5 = LINALG_SHUFFLE2(row1, row2, 1, 5, 1, 5); /* C_4 C_5 C_4 C_5 */
  const linalg_float4_ c6_c7 = LINALG_SHUFFLE2(row0, row1, 2, 6, 2, 6); /* C_6 C_7 C_6 C_7 */
  const linalg_float4_ low = LINALG_DIV(LINALG_SHUFFLE2(c0_c1, c2_c3, 0, 1, 4, 7), divisor);
  const linalg_float4_ high = LINALG_DIV(LINALG_SHUFFLE2(c4_c5, c6_c7, 0, 1, 4, 5), divisor);
  Mat3 r;
  __builtin_memcpy(&r.m[0], &low, 16);
  __builtin_memcpy(&r.m[4], &high, 16);
  r.m[8] = LINALG_DIV(row2[2], d);
  return r;
}

LINALG_INLINE bool mat3_approx_eq(const Mat3 *a, const Mat3 *b, float tolerance) {
  LINALG_ROUND_PARAMETER(tolerance);
  if (__builtin_isnan(tolerance)) return false;
  for (int i = 0; i < 9; ++i) {
    if (!LINALG_ELEMENTS_MATCH(LINALG_TERM(a->m[i]), LINALG_TERM(b->m[i]), tolerance)) {
      return false;
    }
  }
  return true;
}

LINALG_INLINE bool mat3_approx_eq_rel(const Mat3 *a, const Mat3 *b, float rel_tol, float abs_tol) {
  LINALG_ROUND_PARAMETER(rel_tol);
  abs_tol = LINALG_TERM(abs_tol); /* a term of the tolerance's sum */
  return LINALG_ALL_CLOSE(a->m, b->m, 9, rel_tol, abs_tol);
}

LINALG_INLINE Mat3 mat3_from_columns(const Vec3 *c0, const Vec3 *c1, const Vec3 *c2) {
  Mat3 r = {{LINALG_ROUND(c0->x), LINALG_ROUND(c0->y), LINALG_ROUND(c0->z), LINALG_ROUND(c1->x),
             LINALG_ROUND(c1->y), LINALG_ROUND(c1->z), LINALG_ROUND(c2->x), LINALG_ROUND(c2->y),
             LINALG_ROUND(c2->z)}};
  return r;
}

LINALG_INLINE Vec3 mat3_column(const Mat3 *m, int i) {
  assert(i >= 0 && i < 3);
  Vec3 r = {LINALG_ROUND(m->m[3 * i]), LINALG_ROUND(m->m[3 * i + 1]),
            LINALG_ROUND(m->m[3 * i + 2])};
  return r;
}

LINALG_INLINE Vec3 mat3_row(const Mat3 *m, int i) {
  assert(i >= 0 && i < 3);
  Vec3 r = {LINALG_ROUND(m->m[i]), LINALG_ROUND(m->m[3 + i]), LINALG_ROUND(m->m[6 + i])};
  return r;
}

LINALG_INLINE Mat3 mat3_diagonal(const Vec3 *v) {
  Mat3 r = {{LINALG_ROUND(v->x), 0, 0, 0, LINALG_ROUND(v->y), 0, 0, 0, LINALG_ROUND(v->z)}};
  return r;
}

LINALG_INLINE Mat3 mat3_outer(const Vec3 *a, const Vec3 *b) {
  const float x[3] = {LINALG_ROUND(a->x), LINALG_ROUND(a->y), LINALG_ROUND(a->z)};
  const float y[3] = {LINALG_ROUND(b->x), LINALG_ROUND(b->y), LINALG_ROUND(b->z)};
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[3 * c + row] = LINALG_MUL(x[row], y[c]);
  }
  return r;
}

LINALG_INLINE Mat3 mat3_skew(const Vec3 *v) {
  const float x = LINALG_ROUND(v->x), y = LINALG_ROUND(v->y), z = LINALG_ROUND(v->z);
  Mat3 r = {{0, z, -y, -z, 0, x, y, -x, 0}};
  return r;
}

LINALG_INLINE Mat3 mat3_orthonormalize(const Mat3 *m) {
  const Mat3 nan = {{__builtin_nanf(""), __builtin_nanf(""), __builtin_nanf(""), __builtin_nanf(""),
                     __builtin_nanf(""), __builtin_nanf(""), __builtin_nanf(""), __builtin_nanf(""),
                     __builtin_nanf("")}};
  const Vec3 c0 = {m->m[0], m->m[1], m->m[2]}, c1 = {m->m[3], m->m[4], m->m[5]};
  const Vec3 e0 = vec3_normalize(&c0);
  /* A unit vector has a non-zero component; the normalization of a zero
   * vector has none, of a vector that is not finite NaNs. */
  if (__builtin_isnan(e0.x) || (e0.x == 0 && e0.y == 0 && e0.z == 0)) return nan;
  const Vec3 along = vec3_scale(&e0, vec3_dot(&e0, &c1));
  const Vec3 w = vec3_sub(&c1, &along);
  if (!(vec3_length(&w) > LINALG_MUL(vec3_length(&c1), LINALG_POW2(-12)))) return nan;
  const Vec3 e1 = vec3_normalize(&w);
  const Vec3 e2 = vec3_cross(&e0, &e1);
  return mat3_from_columns(&e0, &e1, &e2);
}

LINALG_INLINE Vec3 mat3_solve(const Mat3 *m, const Vec3 *b) {
  float e[9];
  for (int i = 0; i < 9; ++i) e[i] = LINALG_ROUND(m->m[i]);
  const float x = LINALG_ROUND(b->x), y = LINALG_ROUND(b->y), z = LINALG_ROUND(b->z);
  const Mat3 m0 = {{x, y, z, e[3], e[4], e[5], e[6], e[7], e[8]}};
  const Mat3 m1 = {{e[0], e[1], e[2], x, y, z, e[6], e[7], e[8]}};
  const Mat3 m2 = {{e[0], e[1], e[2], e[3], e[4], e[5], x, y, z}};
  const Mat3 whole = {{e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]}};
  const float d = mat3_det(&whole);
  Vec3 r = {LINALG_DIV(mat3_det(&m0), d), LINALG_DIV(mat3_det(&m1), d),
            LINALG_DIV(mat3_det(&m2), d)};
  return r;
}

/* ---- 2×2 matrices ------------------------------------------------------- */

LINALG_INLINE Mat2 mat2_identity(void) {
  Mat2 r = {{1, 0, 0, 1}};
  return r;
}

LINALG_INLINE Mat2 mat2_add(const Mat2 *a, const Mat2 *b) {
  /* Lane i is element i. */
  const linalg_float4_ all =
      LINALG_ADD(LINALG_TERM(LINALG_LOAD4(a->m)), LINALG_TERM(LINALG_LOAD4(b->m)));
  Mat2 r;
  __builtin_memcpy(r.m, &all, sizeof r.m);
  return r;
}

LINALG_INLINE Mat2 mat2_sub(const Mat2 *a, const Mat2 *b) {
  /* Lane i is element i. */
  const linalg_float4_ all =
      LINALG_SUB(LINALG_TERM(LINALG_LOAD4(a->m)), LINALG_TERM(LINALG_LOAD4(b->m)));
  Mat2 r;
  __builtin_memcpy(r.m, &all, sizeof r.m);
  return r;
}

LINALG_INLINE Mat2 mat2_scale(const Mat2 *m, float s) {
  LINALG_ROUND_PARAMETER(s);
  Mat2 r;
  for (int i = 0; i < 4; ++i) r.m[i] = LINALG_MUL(LINALG_ROUND(m->m[i]), s);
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
  const linalg_float4_ sum = LINALG_ADD(LINALG_MUL(a_col0, b_row0), LINALG_MUL(a_col1, b_row1));
  Mat2 r;
  __builtin_memcpy(r.m, &sum, 16);
  return r;
}

LINALG_INLINE Vec2 mat2_mul_vec2(const Mat2 *m, const Vec2 *v) {
  /* Lanes m[0]·v.x, m[1]·v.x, m[2]·v.y, m[3]·v.y; the sum of lanes 0 and 2
   * is x, of lanes 1 and 3 is y. */
  long long xy_bits; /* v.x and v.y, as one 8-byte load */
  __builtin_memcpy(&xy_bits, v, sizeof xy_bits);
  const linalg_int64x2_ xy_0 = {xy_bits, 0};
  const linalg_float4_ xy = LINALG_ROUND((linalg_float4_)xy_0);
  const linalg_float4_ products = LINALG_MUL(LINALG_LOAD4(m->m), LINALG_SHUFFLE(xy, 0, 0, 1, 1));
  const linalg_float4_ sum = LINALG_ADD(products, LINALG_SHUFFLE(products, 2, 3, 2, 3));
  Vec2 r;
  __builtin_memcpy(&r, &sum, sizeof r);
  return r;
}

LINALG_INLINE Mat2 mat2_transpose(const Mat2 *m) {
  Mat2 r = {
      {LINALG_ROUND(m->m[0]), LINALG_ROUND(m->m[2]), LINALG_ROUND(m->m[1]), LINALG_ROUND(m->m[3])}};
  return r;
}

LINALG_INLINE float mat2_trace(const Mat2 *m) {
  return LINALG_ADD(LINALG_TERM(m->m[0]), LINALG_TERM(m->m[3]));
}

LINALG_INLINE float mat2_det(const Mat2 *m) {
  return LINALG_SUB(LINALG_MUL(LINALG_ROUND(m->m[0]), LINALG_ROUND(m->m[3])),
                    LINALG_MUL(LINALG_ROUND(m->m[2]), LINALG_ROUND(m->m[1])));
}

LINALG_INLINE Mat2 mat2_inverse(const Mat2 *m) {
  /* Lanes 0 and 1 of the products are m[0]·m[3] and m[1]·m[2] (the same bits
   * as m[2]·m[1]), so their difference is mat2_det(m); the four quotients
   * are one division, lane by lane, of m[3], −m[1], −m[2], m[0]. */
  const linalg_float4_ e = LINALG_LOAD4(m->m);
  const linalg_float4_ products = LINALG_MUL(e, LINALG_SHUFFLE(e, 3, 2, 1, 0));
  const float d = LINALG_SUB(products[0], products[1]);
  const linalg_float4_ divisor = {d, d, d, d};
  const linalg_int4_ negate_1_2 = {0, -2147483647 - 1, -2147483647 - 1, 0};
  const linalg_int4_ numerator_bits = (linalg_int4_)LINALG_SHUFFLE(e, 3, 1, 2, 0) ^ negate_1_2;
  const linalg_float4_ quotients = LINALG_DIV((linalg_float4_)numerator_bits, divisor);
  Mat2 r;
  __builtin_memcpy(r.m, &quotients, sizeof r.m);
  return r;
}

LINALG_INLINE bool mat2_approx_eq(const Mat2 *a, const Mat2 *b, float tolerance) {
  LINALG_ROUND_PARAMETER(tolerance);
  if (__builtin_isnan(tolerance)) return false;
  for (int i = 0; i < 4; ++i) {
    if (!LINALG_ELEMENTS_MATCH(LINALG_TERM(a->m[i]), LINALG_TERM(b->m[i]), tolerance)) {
      return false;
    }
  }
  return true;
}

LINALG_INLINE bool mat2_approx_eq_rel(const Mat2 *a, const Mat2 *b, float rel_tol, float abs_tol) {
  LINALG_ROUND_PARAMETER(rel_tol);
  abs_tol = LINALG_TERM(abs_tol); /* a term of the tolerance's sum */
  return LINALG_ALL_CLOSE(a->m, b->m, 4, rel_tol, abs_tol);
}

LINALG_INLINE Mat2 mat2_from_columns(const Vec2 *c0, const Vec2 *c1) {
  Mat2 r = {{LINALG_ROUND(c0->x), LINALG_ROUND(c0->y), LINALG_ROUND(c1->x), LINALG_ROUND(c1->y)}};
  return r;
}

LINALG_INLINE Vec2 mat2_column(const Mat2 *m, int i) {
  assert(i >= 0 && i < 2);
  Vec2 r = {LINALG_ROUND(m->m[2 * i]), LINALG_ROUND(m->m[2 * i + 1])};
  return r;
}

LINALG_INLINE Vec2 mat2_row(const Mat2 *m, int i) {
  assert(i >= 0 && i < 2);
  Vec2 r = {LINALG_ROUND(m->m[i]), LINALG_ROUND(m->m[2 + i])};
  return r;
}

LINALG_INLINE Mat2 mat2_diagonal(const Vec2 *v) {
  Mat2 r = {{LINALG_ROUND(v->x), 0, 0, LINALG_ROUND(v->y)}};
  return r;
}

LINALG_INLINE Mat2 mat2_outer(const Vec2 *a, const Vec2 *b) {
  const float ax = LINALG_ROUND(a->x), ay = LINALG_ROUND(a->y);
  const float bx = LINALG_ROUND(b->x), by = LINALG_ROUND(b->y);
  Mat2 r = {{LINALG_MUL(ax, bx), LINALG_MUL(ay, bx), LINALG_MUL(ax, by), LINALG_MUL(ay, by)}};
  return r;
}

LINALG_INLINE Vec2 mat2_solve(const Mat2 *m, const Vec2 *b) {
  const float m0 = LINALG_ROUND(m->m[0]), m1 = LINALG_ROUND(m->m[1]);
  const float m2 = LINALG_ROUND(m->m[2]), m3 = LINALG_ROUND(m->m[3]);
  const float x = LINALG_ROUND(b->x), y = LINALG_ROUND(b->y);
  const Mat2 whole = {{m0, m1, m2, m3}}, first = {{x, y, m2, m3}}, second = {{m0, m1, x, y}};
  const float d = mat2_det(&whole);
  Vec2 r = {LINALG_DIV(mat2_det(&first), d), LINALG_DIV(mat2_det(&second), d)};
  return r;
}

#include "definitions_end.h"

#endif /* LINALG_INTERNAL_INLINE_H */
