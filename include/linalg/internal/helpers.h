/*
 * The helpers that the inline definitions share (internal/inline.h,
 * mat4_inline.h, quat_inline.h, each of which includes this header): the
 * comparisons' rules, the lengths' scaling, and the vector lanes of Vec3s
 * and Vec4s. Each is a macro over the primitives (primitives.h), so that it
 * expands in the definition that uses it, under that definition's IEEE
 * region; each rounds as its comment says, one primitive per step. Internal
 * to the library, like primitives.h: a program uses the functions.
 */
#ifndef LINALG_INTERNAL_HELPERS_H
#define LINALG_INTERNAL_HELPERS_H

#include "../linalg.h"
#include "primitives.h"

/* One pair of elements in an approximate comparison: within the tolerance
 * (which a NaN difference never is), or the same infinity on both sides,
 * whose difference is NaN although they are equal. */
#define LINALG_ELEMENTS_MATCH(x, y, tolerance)             \
  (__builtin_fabsf(LINALG_SUB((x), (y))) <= (tolerance) || \
   (__builtin_isinf_sign(x) != 0 && __builtin_isinf_sign(x) == __builtin_isinf_sign(y)))

/* For the lengths: the k with 1 <= M·2^k < 2, for a finite M > 0, read off
 * M's exponent (or, for a subnormal M, off its leading bit). */
#define LINALG_UNIT_EXPONENT(M)                                                              \
  __extension__({                                                                            \
    const float linalg_m_ = (M);                                                             \
    unsigned linalg_m_bits_;                                                                 \
    __builtin_memcpy(&linalg_m_bits_, &linalg_m_, sizeof linalg_m_bits_);                    \
    const int linalg_biased_ = (int)(linalg_m_bits_ >> 23);                                  \
    linalg_biased_ != 0 ? 127 - linalg_biased_ : 149 - (31 - __builtin_clz(linalg_m_bits_)); \
  })

/* x·2^k for such a k (at most 149): one rounded product when 2^k is a float
 * (k <= 127). Beyond that every component is below 2^-126, and the two
 * products by 2^64 and 2^(k-64) are both exact. */
#define LINALG_SCALE_POW2(x, k)                 \
  ((k) <= 127 ? LINALG_MUL((x), LINALG_POW2(k)) \
              : LINALG_MUL(LINALG_MUL((x), LINALG_POW2(64)), LINALG_POW2((k)-64)))

/* The three components of a Vec3 operand in lanes 0-2 of a vector, lane 3
 * zero, each rounded as LINALG_ROUND does: an 8-byte and a 4-byte load,
 * nothing read past the vector. */
#define LINALG_LOAD_VEC3(p)                                                  \
  __extension__({                                                            \
    long long linalg_xy_, linalg_z0_ = 0;                                    \
    __builtin_memcpy(&linalg_xy_, &(p)->x, sizeof linalg_xy_);               \
    /* z in the first four bytes of the second half, in either byte order */ \
    __builtin_memcpy(&linalg_z0_, &(p)->z, sizeof(p)->z);                    \
    const linalg_int64x2_ linalg_xyz_ = {linalg_xy_, linalg_z0_};            \
    LINALG_ROUND((linalg_float4_)linalg_xyz_);                               \
  })

/* Lanes 0-2 of a vector as a Vec3. */
#define LINALG_TO_VEC3(v)                        \
  __extension__({                                \
    const linalg_float4_ linalg_v_ = (v);        \
    Vec3 linalg_r_;                              \
    __builtin_memcpy(&linalg_r_, &linalg_v_, 8); \
    linalg_r_.z = linalg_v_[2];                  \
    linalg_r_;                                   \
  })

/* vec3_dot(v, v) to the bit, from v's components in lanes 0-2, without its
 * leading 0 + : a square is never -0, so adding it to +0 changes nothing. */
#define LINALG_SQUARED_LENGTH3(lanes)                                                   \
  __extension__({                                                                       \
    const linalg_float4_ linalg_squares_ = LINALG_MUL((lanes), (lanes));                \
    LINALG_ADD(LINALG_ADD(linalg_squares_[0], linalg_squares_[1]), linalg_squares_[2]); \
  })

/* vec4_dot(v, v) to the bit, from v's components in the lanes, without its
 * leading 0 + : a square is never -0, so adding it to +0 changes nothing. */
#define LINALG_SQUARED_LENGTH4(lanes)                                                  \
  __extension__({                                                                      \
    const linalg_float4_ linalg_sq4_ = LINALG_MUL((lanes), (lanes));                   \
    LINALG_ADD(LINALG_ADD(LINALG_ADD(linalg_sq4_[0], linalg_sq4_[1]), linalg_sq4_[2]), \
               linalg_sq4_[3]);                                                        \
  })

/* Whether any lane of v has a magnitude in (0, T): its bits plus 2^31 − 1,
 * as a signed integer, are then below T's bits plus 2^31 − 1, which is
 * biased_t (0 and every magnitude from T up are not): one addition and one
 * comparison a lane, and on x86 the lanes' signs gathered in one
 * instruction. */
#if defined(__SSE__)
#define LINALG_ANY_LANE_(mask) (__builtin_ia32_movmskps((linalg_float4_)(mask)) != 0)
#else
#define LINALG_ANY_LANE_(mask)                                      \
  __extension__({                                                   \
    const linalg_int64x2_ linalg_halves_ = (linalg_int64x2_)(mask); \
    (linalg_halves_[0] | linalg_halves_[1]) != 0;                   \
  })
#endif
#define LINALG_ANY_LANE_TINY_(v, biased_t)                                           \
  __extension__({                                                                    \
    const linalg_int4_ linalg_biased_ =                                              \
        (linalg_int4_)(((linalg_uint4_)(v)&0x7fffffffu) + 0x7fffffffu);              \
    const linalg_int4_ linalg_t_ = {(biased_t), (biased_t), (biased_t), (biased_t)}; \
    LINALG_ANY_LANE_(linalg_biased_ < linalg_t_);                                    \
  })
/* 2^-63 and 2^-94, biased so. */
#define LINALG_BIASED_2_POW_MINUS_63 (-0x60000001)
#define LINALG_BIASED_2_POW_MINUS_94 (-0x6f800001)

/* The plain formula's range, for the lengths and directions of four
 * components: the squared length in [2^-62, 2^62] (which no NaN is) and
 * every lane zero or of magnitude at least 2^-63, so that no square is
 * subnormal. */
#define LINALG_PLAIN_RANGE4(lanes, squared)                         \
  ((squared) >= LINALG_POW2(-62) && (squared) <= LINALG_POW2(62) && \
   !LINALG_ANY_LANE_TINY_((lanes), LINALG_BIASED_2_POW_MINUS_63))

/* vec3_normalize's plain range (see there), for three components in lanes
 * 0-2 and lane 3 zero: the squared length in [2^-62, 2^62] and every lane
 * zero or of magnitude at least 2^-94. */
#define LINALG_PLAIN_RANGE3(lanes, squared)                         \
  ((squared) >= LINALG_POW2(-62) && (squared) <= LINALG_POW2(62) && \
   !LINALG_ANY_LANE_TINY_((lanes), LINALG_BIASED_2_POW_MINUS_94))

/* A vector of four copies of the float x. */
#define LINALG_SPLAT(x)                                                                 \
  __extension__({                                                                       \
    const float linalg_splat_ = (x);                                                    \
    const linalg_float4_ linalg_splat4_ = {linalg_splat_, linalg_splat_, linalg_splat_, \
                                           linalg_splat_};                              \
    linalg_splat4_;                                                                     \
  })

/* LINALG_SCALE_POW2, lane by lane. */
#define LINALG_SCALE_LANES_POW2(lanes, k)                                      \
  ((k) <= 127 ? LINALG_MUL((lanes), LINALG_SPLAT(LINALG_POW2(k)))              \
              : LINALG_MUL(LINALG_MUL((lanes), LINALG_SPLAT(LINALG_POW2(64))), \
                           LINALG_SPLAT(LINALG_POW2((k)-64))))

/* For the normalizations: x is zero or of magnitude at least 2^-94. */
#define LINALG_NOT_TINY(x) (__builtin_fabsf(x) >= LINALG_POW2(-94) || (x) == 0)

/* The larger of two non-NaN values. */
#define LINALG_MAX(a, b) ((a) > (b) ? (a) : (b))

/* The IEEE 754-2019 minimum and maximum of two floats: NaN if either is
 * NaN; else the smaller (larger); of two equal values (two zeros, say) the
 * one with the sign bit for the minimum, without it for the maximum, so
 * that −0 is below +0. Written as comparisons, whatever instruction the
 * compiler picks for them, so the result is the same on every target. */
/* NOLINTBEGIN(bugprone-macro-parentheses) */
#define LINALG_MINIMUM(a, b) \
  LINALG_MIN_MAX_(a, b, <, 1, LINALG_UNIQUE_(linalg_x_), LINALG_UNIQUE_(linalg_y_))
#define LINALG_MAXIMUM(a, b) \
  LINALG_MIN_MAX_(a, b, >, 0, LINALG_UNIQUE_(linalg_x_), LINALG_UNIQUE_(linalg_y_))
/* Of two equal values, x is the pick when its sign bit is what is wanted
 * (set for the minimum); otherwise y, which is then the other zero or x's
 * own value. */
#define LINALG_MIN_MAX_(a, b, before, want_sign, x, y)                \
  __extension__({                                                     \
    const float x = (a), y = (b);                                     \
    __builtin_isnan(x) || __builtin_isnan(y)     ? __builtin_nanf("") \
    : x before y                                 ? x                  \
    : y before x                                 ? y                  \
    : (__builtin_signbit(x) != 0) == (want_sign) ? x                  \
                                                 : y;                 \
  })
/* NOLINTEND(bugprone-macro-parentheses) */

/* One pair of elements in a relative comparison: the same infinity on both
 * sides where either is infinite; otherwise |x − y| within
 * abs_tol + rel_tol·max(|x|, |y|), which a NaN difference never is. */
#define LINALG_ELEMENTS_CLOSE(x, y, rel_tol, abs_tol)                                   \
  (__builtin_isinf(x) || __builtin_isinf(y)                                             \
       ? (x) == (y)                                                                     \
       : __builtin_fabsf(LINALG_SUB((x), (y))) <=                                       \
             LINALG_ADD((abs_tol), LINALG_MUL((rel_tol), LINALG_MAX(__builtin_fabsf(x), \
                                                                    __builtin_fabsf(y)))))

/* n elements of a and b (arrays of operands) by LINALG_ELEMENTS_CLOSE, in
 * order, with the tolerances taken as operands and a NaN one failing. */
#define LINALG_ALL_CLOSE(a, b, n, rel_tol, abs_tol)                                  \
  __extension__({                                                                    \
    bool linalg_close_ = !__builtin_isnan(rel_tol) && !__builtin_isnan(abs_tol);     \
    for (int linalg_i_ = 0; linalg_close_ && linalg_i_ < (n); ++linalg_i_) {         \
      const float linalg_x_ = LINALG_TERM((a)[linalg_i_]);                           \
      const float linalg_y_ = LINALG_TERM((b)[linalg_i_]);                           \
      linalg_close_ = LINALG_ELEMENTS_CLOSE(linalg_x_, linalg_y_, rel_tol, abs_tol); \
    }                                                                                \
    linalg_close_;                                                                   \
  })

/* The right-handed cross product of lanes 0-2 of a and b, in lanes 0-2
 * (lane 3 holds no component): lanes 0, 1, 2 of the difference are z, x, y,
 * a.x·b.y − a.y·b.x and so on, each the documented pair of products, moved
 * back to x, y, z. */
#define LINALG_CROSS_LANES(a, b)                                               \
  LINALG_SHUFFLE(LINALG_SUB(LINALG_MUL((a), LINALG_SHUFFLE((b), 1, 2, 0, 3)),  \
                            LINALG_MUL(LINALG_SHUFFLE((a), 1, 2, 0, 3), (b))), \
                 1, 2, 0, 3)

/* vec3_normalize of the vector in lanes 0-2 (lane 3 +0, kept so): its
 * plain quotients where it takes them, else the call. */
#define LINALG_NORMALIZE_LANES3(v)                                                 \
  __extension__({                                                                  \
    const linalg_float4_ linalg_l3_ = (v);                                         \
    const float linalg_sq3_ = LINALG_SQUARED_LENGTH3(linalg_l3_);                  \
    linalg_float4_ linalg_n3_;                                                     \
    if (__builtin_expect(LINALG_PLAIN_RANGE3(linalg_l3_, linalg_sq3_), 1)) {       \
      linalg_n3_ = LINALG_DIV(linalg_l3_, LINALG_SPLAT(LINALG_SQRT(linalg_sq3_))); \
    } else {                                                                       \
      const Vec3 linalg_v3_ = LINALG_TO_VEC3(linalg_l3_);                          \
      const Vec3 linalg_u3_ = vec3_normalize(&linalg_v3_);                         \
      linalg_n3_ = LINALG_LOAD_VEC3(&linalg_u3_);                                  \
    }                                                                              \
    linalg_n3_;                                                                    \
  })

#endif /* LINALG_INTERNAL_HELPERS_H */
