/*
 * linalg's angle functions: the circular functions of single-precision
 * arguments and their inverses, each correctly rounded. Included by
 * linalg.h; a program includes linalg.h, not this header.
 *
 *   float linalg_sinf(float x)                    sin x
 *   float linalg_cosf(float x)                    cos x
 *   float linalg_tanf(float x)                    tan x
 *   void  linalg_sincosf(float x, float *s, float *c)
 *                                                 *s = sin x, *c = cos x
 *   float linalg_sinpif(float x)                  sin(π·x)
 *   float linalg_cospif(float x)                  cos(π·x)
 *   float linalg_asinf(float x)                   arcsin x, in [−π/2, π/2]
 *   float linalg_acosf(float x)                   arccos x, in [0, π]
 *   float linalg_atanf(float x)                   arctan x, in [−π/2, π/2]
 *   float linalg_atan2f(float y, float x)         the angle of (x, y), in [−π, π]
 *   float linalg_radiansf(float x)                x·π/180, degrees to radians
 *   float linalg_degreesf(float x)                x·180/π, radians to degrees
 *   void  linalg_sinf_array(const float *x, float *out, size_t n)
 *   void  linalg_cosf_array(const float *x, float *out, size_t n)
 *   void  linalg_sincosf_array(const float *x, float *s, float *c, size_t n)
 *   void  linalg_atan2f_array(const float *y, const float *x, float *out, size_t n)
 *                                                 the same over arrays
 *
 * Conventions, for every function here:
 *   - Angles are in radians (sinpi and cospi take half-turns: x = degrees /
 *     180 gives the sine of an angle in degrees, exact at the right angles).
 *   - The result is correctly rounded: the float nearest the exact
 *     mathematical value at the float argument(s), ties to even, for every
 *     argument, subnormal arguments and results included. That is the one
 *     right answer, so it is the same bits on every platform, with every
 *     compiler and flag set, and equal to any other correctly rounded
 *     implementation's and to GNU MPFR's. The functions do not call the C
 *     library's <math.h>, and their results depend on neither the compiler's
 *     contraction or wider evaluation nor the floating-point environment.
 *   - The default rounding mode (to nearest) is assumed, as everywhere in
 *     linalg: the results are promised under it only. No function sets
 *     errno; none traps.
 *   - Special values as C's Annex F gives them for the <math.h> functions:
 *     a NaN argument gives NaN; an infinite argument to sin, cos, tan,
 *     sinpi or cospi, and an argument outside [−1, 1] to asin or acos, gives
 *     NaN. Where the exact value is a float, that float is the result, with
 *     Annex F's sign: sin(±0) = ±0, cos(±0) = 1, acos(1) = +0, atan(±0) =
 *     ±0, sinpi of an integer n is +0 for n ≥ 0 and −0 for n < 0 (and ±0 for
 *     ±0), cospi of n + 1/2 is +0.
 */
#ifndef LINALG_LINALG_H
#include "linalg.h" /* which includes this header at its place */
#elif !defined(LINALG_LINALG_ANGLES_H)
#define LINALG_LINALG_ANGLES_H

#ifdef __cplusplus
extern "C" {
#endif

/* sin x, for every finite x: the reduction of the argument is exact for
 * the largest floats too. sin(±0) = ±0; sin(±inf) and sin(NaN) are NaN. */
LINALG_API float linalg_sinf(float x);

/* cos x, for every finite x. cos(±0) = 1; cos(±inf) and cos(NaN) are NaN. */
LINALG_API float linalg_cosf(float x);

/* tan x, for every finite x (no float is a pole). tan(±0) = ±0;
 * tan(±inf) and tan(NaN) are NaN. */
LINALG_API float linalg_tanf(float x);

/* *s = linalg_sinf(x) and *c = linalg_cosf(x), the same bits, for about
 * the cost of one of them. s and c point to distinct floats. */
LINALG_API LINALG_NONNULL void linalg_sincosf(float x, float *s, float *c);

/* sin(π·x), with π·x exact (never rounded before the sine). Exactly ±0 at
 * every integer (the sign of x for |x| < 1, else +0 for x > 0 and −0 for
 * x < 0) and exactly ±1 at every half-integer; NaN for ±inf and NaN. */
LINALG_API float linalg_sinpif(float x);

/* cos(π·x), with π·x exact. Exactly 1 at ±0, exactly ±1 at every integer,
 * +0 at every half-integer; NaN for ±inf and NaN. */
LINALG_API float linalg_cospif(float x);

/* arcsin x, the principal value in [−π/2, π/2]. asin(±0) = ±0; NaN for
 * |x| > 1 and for NaN. */
LINALG_API float linalg_asinf(float x);

/* arccos x, the principal value in [0, π]. acos(1) = +0; NaN for |x| > 1
 * and for NaN. */
LINALG_API float linalg_acosf(float x);

/* arctan x, the principal value in [−π/2, π/2]. atan(±0) = ±0,
 * atan(±inf) = ±π/2 rounded; NaN for NaN. */
LINALG_API float linalg_atanf(float x);

/* The angle of the point (x, y) from the positive x axis, in [−π, π]: the
 * correctly rounded arctan(y/x) with the quadrant of (x, y), computed
 * without forming y/x (no overflow or underflow on the way). Annex F's
 * table: atan2(±0, +0) = ±0, atan2(±0, −0) = ±π rounded, atan2(±0, x) = ±0
 * for x > 0 and ±π for x < 0, atan2(y, ±0) = ±π/2 for y ≠ 0 (its sign
 * y's), atan2(±y, +inf) = ±0 and atan2(±y, −inf) = ±π for finite y > 0,
 * atan2(±inf, x) = ±π/2 for finite x, atan2(±inf, +inf) = ±π/4 and
 * atan2(±inf, −inf) = ±3π/4, each rounded; NaN if either is NaN. */
LINALG_API float linalg_atan2f(float y, float x);

/* x·π/180 and x·180/π, the exact products rounded once: not x times the
 * factor rounded to float, which rounds twice and is often an ulp off
 * (docs/angles.md). ±0 gives ±0, ±inf ±inf, NaN NaN; degrees overflow to
 * ±inf from about 5.94·10^36 on; radians of the smallest arguments are
 * subnormal, and ±0 below about 4.0·10^-44. */
LINALG_API float linalg_radiansf(float x);
LINALG_API float linalg_degreesf(float x);

/* Batched forms, by the conventions of linalg.h's batched forms: element i
 * of the result is, to the bit, the single call's for x[i] (for atan2, for
 * y[i] and x[i]), whatever instruction set the library picks (once, on the
 * first call); n = 0 does nothing, and the pointers may then be null; out
 * (s, c) may be x itself (for atan2, y or x), other overlaps are not
 * supported; s and c are distinct arrays. */
LINALG_API void linalg_sinf_array(const float *x, float *out, size_t n); /* linalg_sinf */
LINALG_API void linalg_cosf_array(const float *x, float *out, size_t n); /* linalg_cosf */
LINALG_API void linalg_sincosf_array(const float *x, float *s, float *c, size_t n);
/* out[i] = linalg_atan2f(y[i], x[i]), operands in atan2's order: y, then x. */
LINALG_API void linalg_atan2f_array(const float *y, const float *x, float *out, size_t n);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LINALG_LINALG_ANGLES_H */
