// The fast path of sin, cos, tan, sincos, sinpi and cospi that the single
// calls (angles.cpp, which gives the bounds) and the batched kernels
// (../batch/kernels_sincos.h) share: the reductions of the argument, the
// rounding test and its width. Internal to the library.
#ifndef LINALG_SRC_ANGLES_ANGLES_FAST_H_
#define LINALG_SRC_ANGLES_ANGLES_FAST_H_

#include <float.h>
#include <stdint.h>
#include <string.h>

#include "../test_hooks.h"
#include "angles_constants.h"
#include "linalg/internal/primitives.h"
#include "machinery.h"

namespace linalg_angles {

// 1.5·2^52, exactly: added to a double below 2^51, it rounds it to an
// integer (where double arithmetic is double).
constexpr double kRounder = 6755399441055744.0;

// m·b for m < 2^32: the high and low 64 bits. (Two 32 by 64-bit products
// where there is no 128-bit product: m's high half is zero.)
[[gnu::always_inline]] static inline U128 MulSmall(uint64_t m, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  return Mul64(m, b);
#else
  const uint64_t p0 = m * (b & 0xffffffffu), p1 = m * (b >> 32);
  return {(p1 + (p0 >> 32)) >> 32, (p1 << 32) + p0};
#endif
}

// |x|·2/π mod 4, for |x| ≥ π/4 (the bits of |x|: ab), in units of 2^-126:
// with |x| = m·2^(E-150), E its biased exponent, m times E's window of 2/π
// (kTwoOverPiWindow: the 128 bits from the first whose product with
// m·2^(E-150) is not a multiple of 4), mod 2^128. Each window is a row of
// the table, so the product is two: m by the low 64 bits, whose high part
// carries into m by the high 64 bits, mod 2^64.
[[gnu::always_inline]] static inline U128 QuarterTurns(uint32_t ab) {
  const uint64_t *const window = kTwoOverPiWindow[(ab >> 23) - 126];
  const uint64_t m = (ab & 0x7fffffu) | 0x800000u;
  const U128 low = MulSmall(m, window[1]);
  return {m * window[0] + low.hi, low.lo};
}
// The rounding test, on y as a double (stored: on x87 that rounds it once
// more, by u, which the widths below allow for). Its float is its top 24
// significant bits rounded; the 29 bits below say how far y is from the
// midpoint between two floats, in units of y's last place (an ulp of y is
// at least 2^-53 of |y| and at most 2^-52). If it is further than the
// width, in those units, then so is the exact value from every midpoint,
// on the same side, and y's float is the correctly rounded result. The
// result must be a normal float (the callers see to it); the width covers
// the bounds (at the top of angles.cpp) plus that storage (u·|y| is below
// an ulp of y): 4096 ulps for every function (the bounds are below 3096u).
constexpr uint64_t kWidth = 4096;
[[gnu::always_inline]] static inline bool RoundsTo(double y, float *out) {
  uint64_t b;
  memcpy(&b, &y, sizeof b);
  const uint64_t below = b & ((UINT64_C(1) << 29) - 1), half = UINT64_C(1) << 28;
  if (below - (half - kWidth) <= linalg_angles_span_) return false;  // 2·kWidth (test_hooks.h)
  double stored;
  memcpy(&stored, &b, sizeof stored);
  *out = LINALG_ROUND(static_cast<float>(stored));
  return true;
}

// The fast path's reduction: x = q·s + r, for the step s of Quadrants
// (π/2: the tangent's) or of Steps (π/64: the sine and cosine's), whose
// constants follow; of q only its low kBits count (the steps in a turn).
struct Fast {
  double r;
  unsigned q;
};
struct Quadrants {
  static constexpr uint64_t kInverse = kTwoOverPiDouble, kPart1 = kPiOver2Part1,
                            kPart2 = kPiOver2Part2;
  static constexpr int kBits = 2;
};
struct Steps {
  static constexpr uint64_t kInverse = kSixtyFourOverPiDouble, kPart1 = kPiOver64Part1,
                            kPart2 = kPiOver64Part2;
  static constexpr int kBits = 7;
};
// Below 2^14, Cody and Waite's, on x itself: q the integer nearest x/s (or
// next to it: x/s is rounded twice, so |r| may exceed s/2 by 2^-33 of s),
// r = (x − q·s1) − q·s2, with s1 + s2 within ε < 2^-93 of s:
// - the quadrants: |q| < 10432 (2^13.35), s1 of 39 bits, |q·s2| ≤ 2^-26.4;
// - the steps: |q| < 333773 (2^18.35), s1 of 34 bits, |q·s2| ≤ 2^-20.7.
// q·s1 is exact (53 bits at most), and so is x − q·s1 (the two are within
// a factor 2: Sterbenz); q·s2 rounds by u' of it, the last difference by
// u' of |r|, and q·ε is below 2^-79.6 (quadrants) or 2^-74.6 (steps). Where
// q·s is a nonzero multiple of π/2, |r| ≥ 2^-28 (the nearest a float
// beyond π/4 below 2^14 comes to one, from the same run as the bound at
// the top of angles.cpp), so r is within δ of itself, relatively: δ ≤ u' + 2^-51.4 +
// 2^-51.65, under 6.6u, for the quadrants, and δ ≤ u' + 2^-45.7 + 2^-46.6,
// under 242u, for the steps. Elsewhere (the steps only) r is within
// u'·|r| + 2^-73 of itself, which SinAtStep's bound takes. At q = 0, r = x.
// (A fused q·s2 and difference round once: less.) Every step is odd
// (rounding to nearest is symmetric), so −x gives exactly −q and −r: q's
// low bits are x's own step, no sign to carry apart.
//
// At 2^14 and beyond, the integer reduction's 128 bits P = |x|·2/π mod 4
// (within 2^-102) in units of 2^-126, read as q, the nearest multiple of
// a step (the top kBits of P + s/2), and the rest f = P − q·s in
// [−s/2, s/2), a signed 128-bit number in the same units: its top 64 bits
// fh (signed) and its low 64 bits fl. Then
// r = fh·(π/2·2^-62) + (fl/2^11)·(π/2·2^-115) in double, without a branch:
// fh's conversion rounds by at most u of it (it is exact below 2^53), the
// first product and the sum by u' each, the second term is below 2^-61,
// and π/2's double is within 0.36u of it: δ ≤ 3.4u where q·s is a multiple
// of π/2 (the second term is under 2^-31 of |r| there, which is at least
// 2^-29.2); elsewhere r is within 3.4u·|r| + 2^-100 of itself. That is for
// |x|; x's own r and q are their negatives when x < 0, as below 2^14.
constexpr uint32_t kHugeBits = 0x46800000u;  // 2^14: Cody and Waite's bound
// x as a double: Widened (machinery.h).
// v (|v| < 2^63) as a double, rounded as the conversion rounds, in a
// register zeroed first, as Widened's (the same wait: Clang let the integer
// reduction's conversions wait for the previous call's result).
[[gnu::always_inline]] static inline double IntToDouble(int64_t v) {
#if defined(__x86_64__) && defined(__AVX__)
  double d;
  __asm__("vxorps %0, %0, %0\n\tvcvtsi2sd{q %1, %0, %0| %0, %0, %1}" : "=&x"(d) : "r"(v));
  return d;
#elif defined(__x86_64__) && defined(__SSE2_MATH__)
  double d;
  __asm__("xorps %0, %0\n\tcvtsi2sd{q %1, %0| %0, %1}" : "=&x"(d) : "r"(v));
  return d;
#else
  return static_cast<double>(v);
#endif
}
template <typename Step>
[[gnu::always_inline]] static inline Fast CodyWaite(float x) {
  const double xd = Widened(x);
#if FLT_EVAL_METHOD == 0
  // The nearest integer by adding 1.5·2^52, where double arithmetic is
  // double: q is then the low bits of the sum (q + 2^51 for negative q, the
  // same step of the turn). (x87's wider sum would not round to an integer;
  // there the conversion below does it.)
  const double t = xd * DoubleFromBits(Step::kInverse) + kRounder;
  uint64_t tb;
  memcpy(&tb, &t, sizeof tb);
  const double kd = t - kRounder;
  const auto q = static_cast<unsigned>(tb);
#else
  const double y = xd * DoubleFromBits(Step::kInverse);
  const int k =
      static_cast<int>(y < 0 ? y - 0.5 : y + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  const double kd = k;
  const unsigned q = static_cast<unsigned>(k);
#endif
  const double r = (xd - kd * DoubleFromBits(Step::kPart1)) - kd * DoubleFromBits(Step::kPart2);
  return {r, q};
}
template <typename Step>
[[gnu::always_inline]] static inline Fast PayneHanek(uint32_t ab) {
  const U128 p = QuarterTurns(ab);
  constexpr int kRest = 64 - Step::kBits;  // hi's bits below the step's
  const uint64_t top = p.hi & ((UINT64_C(1) << kRest) - 1), half = UINT64_C(1) << (kRest - 1);
  const int64_t fh = static_cast<int64_t>(top ^ half) - static_cast<int64_t>(half);
  // π/2 times 2^-62 and 2^-115: the exponent lowered, exactly.
  const double r = IntToDouble(fh) * DoubleFromBits(kPiOver2Double - (UINT64_C(62) << 52)) +
                   IntToDouble(static_cast<int64_t>(p.lo >> 11)) *
                       DoubleFromBits(kPiOver2Double - (UINT64_C(115) << 52));
  return {r, static_cast<unsigned>((p.hi + half) >> kRest)};
}

// Below 2^-12, sin x = x(1 − x^2/6 + ...) and tan x = x(1 + x^2/3 + ...)
// are within 2^-25.5 of x, relatively, closer than either midpoint next to
// x (at least 2^-25 away): both round to x itself; cos x is above
// 1 − x^2/2 > 1 − 2^-25, the midpoint below 1, and rounds to 1. From 2^-12
// on, every result of sin, cos and tan is at least 2^-29 (the reduction's
// bound): a normal float.
constexpr uint32_t kTinyBits = 0x39800000u;       // 2^-12
constexpr uint32_t kNotFiniteBits = 0x7f800000u;  // ±inf, and NaN beyond
}  // namespace linalg_angles

#endif  // LINALG_SRC_ANGLES_ANGLES_FAST_H_
