// Degrees to radians and back, correctly rounded: x·π/180 and x·180/π, the
// exact product rounded once to float.
//
// In integers, with no floating-point operation at all, so that no flag,
// target or environment can change a bit. The factor is K·2^-s with K a
// 64-bit integer, K = floor(factor·2^s) in [2^63, 2^64)
// (angles_constants.h, from Sollya); x = m·2^e with m a 24-bit significand
// (a subnormal's normalized first). Then m·K, an 88-bit product, is exact,
// and x·factor = (m·K + d)·2^(e−s) with 0 < d < m < 2^24: the product is
// below the exact value by less than 2^-64 of it (K's truncation). The
// result is m·K rounded to 24 bits (fewer for a subnormal result) at the
// position the exact value's exponent gives, upwards from the midpoint
// itself: the exact value is never a midpoint (π is irrational, x ≠ 0), and
// it lies above m·K. So the rounding is the exact value's unless a midpoint
// lies in the sliver between m·K and the exact value, that is, unless the
// exact value lies within 2^-64 of it, relatively, above a midpoint that
// m·K is below. No float comes that close: the exhaustive check against
// MPFR (tests/exhaustive/run.sh radiansf degreesf) runs every one.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <stdint.h>

#include "angles_constants.h"
#include "linalg/linalg.h"
#include "machinery.h"

using namespace linalg_angles;  // NOLINT(google-build-using-namespace): this unit's own

namespace {

// x·K·2^-s correctly rounded, for K in [2^63, 2^64) as above.
float TimesFactor(float x, uint64_t k, int s) {
  const uint32_t bits = BitsOfFloat(x);
  const uint32_t sign = bits & 0x80000000u, ab = bits & 0x7fffffffu;
  if (ab == 0) return x;                // ±0
  if (ab >= 0x7f800000u) return x + x;  // ±inf, and NaN (quieted)
  // x = m·2^(e − 23), m in [2^23, 2^24).
  int e = static_cast<int>(ab >> 23) - 127;
  uint64_t m = ab & 0x7fffffu;
  if (e == -127) {                           // subnormal: m·2^-149, normalized
    const int lz = __builtin_clzll(m) - 40;  // to bring the top bit to bit 23
    m <<= lz;
    e = -126 - lz;
  } else {
    m |= 0x800000u;
  }
  // m·K in [2^86, 2^88): its bits 24 to 87 in top, normalized to [2^63, 2^64);
  // then x·factor ≈ top·2^scale.
  const U128 p = Mul64(m, k);
  uint64_t top = (p.hi << 40) | (p.lo >> 24);
  int scale = e - 23 - s + 24;
  if (!(top >> 63)) {
    top = (top << 1) | ((p.lo >> 23) & 1);
    scale -= 1;
  }
  // The float's biased exponent: x·factor in [2^(63 + scale), 2^(64 + scale)).
  const int biased = 63 + scale + 127;
  if (biased >= 255) return FloatFromBits(sign | 0x7f800000u);  // overflows to ±inf
  // The bits kept: 24 for a normal result; for a subnormal one, those of
  // multiples of 2^-149 (none below 2^-150, where the result rounds to 0).
  const int drop = biased >= 1 ? 40 : 41 - biased;
  if (drop > 64) return FloatFromBits(sign);
  const uint64_t kept = drop == 64 ? 0 : top >> drop;
  const uint64_t rest = drop == 64 ? top : top & ((UINT64_C(1) << drop) - 1);
  const uint64_t half = UINT64_C(1) << (drop - 1);
  // Up from the midpoint itself: the exact value lies above m·K. A carry
  // out of the significand moves into the exponent, to infinity at the top.
  const auto significand = static_cast<uint32_t>(kept + (rest >= half));
  const uint32_t field = biased >= 1 ? static_cast<uint32_t>(biased - 1) << 23 : 0;
  return FloatFromBits(sign | (field + significand));
}

}  // namespace

float linalg_radiansf(float x) { return TimesFactor(x, kRadiansPerDegreeQ69, 69); }
float linalg_degreesf(float x) { return TimesFactor(x, kDegreesPerRadianQ58, 58); }
