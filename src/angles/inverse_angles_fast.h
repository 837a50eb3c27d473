// What the single calls of asin, acos, atan and atan2 (inverse_angles.cpp,
// which gives the bounds) and the batched atan2 (../batch/kernels_atan2.h)
// share: the rounding test and its span, and the coefficients' form.
// Internal to the library.
#ifndef LINALG_SRC_ANGLES_INVERSE_ANGLES_FAST_H_
#define LINALG_SRC_ANGLES_INVERSE_ANGLES_FAST_H_

#include <stdint.h>

#include "../test_hooks.h"
#include "inverse_angles_constants.h"
#include "machinery.h"

namespace linalg_angles {

// The rounding test's span (below): linalg_inverse_angles_span_'s default.
constexpr uint64_t kInverseSpan = 16;

// Entry i of a table of coefficients, stored as the bits of doubles.
static inline double Coefficient(const uint64_t *table, int i) { return DoubleFromBits(table[i]); }

// True when r, a double whose float rounding is a normal float (or 0), lies
// within 2^-50 |f| of the exact value f and so rounds to float as f does.
// For r in [2^e, 2^(e+1)) the double's ulp is 2^(e-52) > 2^-53 |r|, so the
// bound is below 8.0001 ulps of r; the midpoints between floats are the
// doubles whose 29 bits below the float's last bit are 2^28. If the nearest
// midpoint is 9 or more ulps from r, f is on r's side of it. When the test
// fails, the midpoint m is within 8 ulps ≤ 2^-49 |r| of r, so
// |f − m| < 2^-48.4 |f|: the slow paths are needed only for inputs whose
// exact value is within 2^-48 of a midpoint, relative to it. The distance
// is 8 or less exactly when the low bits less 2^28 − 8, as an unsigned
// difference, are at most kInverseSpan (the span, test_hooks.h): one
// comparison.
[[gnu::always_inline]] static inline bool RoundsLikeExact(double r) {
  const uint64_t low = BitsOfDouble(r) & 0x1fffffffu;
  const uint64_t half = 0x10000000u;
  return low - (half - 8) > linalg_inverse_angles_span_;
}

}  // namespace linalg_angles

#endif  // LINALG_SRC_ANGLES_INVERSE_ANGLES_FAST_H_
