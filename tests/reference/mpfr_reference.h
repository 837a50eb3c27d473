// The correctly rounded reference for the angle functions: GNU MPFR's value
// at the float argument, rounded once to float (24 bits, round to nearest,
// ties to even, subnormals as IEEE 754 gives them). reference.h states the
// library's arithmetic by double arithmetic rounded step by step; that cannot
// state a correctly rounded sine (no finite double computation is known to
// round every float input correctly without a proof of its own), so the
// reference for those is MPFR, which only the native builds have: the
// platform builds check stored result bits instead (angles_test.cpp).
#ifndef LINALG_TESTS_MPFR_REFERENCE_H
#define LINALG_TESTS_MPFR_REFERENCE_H

#include <mpfr.h>

namespace linalg_reference {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x) correctly rounded to float, by MPFR.
inline float MpfrFloat(MpfrFunction f, float x) {
  // The float format: 24 bits, exponents (MPFR's 0.1b × 2^e) from −148 to
  // 128; the previous range is restored, for any other MPFR user.
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-148);
  mpfr_set_emax(128);
  mpfr_t mx, my;
  mpfr_inits2(24, mx, my, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(mx, x, MPFR_RNDN);
  int inexact = f(my, mx, MPFR_RNDN);
  inexact = mpfr_subnormalize(my, inexact, MPFR_RNDN);
  const float y = mpfr_get_flt(my, MPFR_RNDN);
  mpfr_clears(mx, my, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return y;
}

// atan2(y, x) correctly rounded to float, by MPFR, the same way.
inline float MpfrAtan2(float y, float x) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-148);
  mpfr_set_emax(128);
  mpfr_t my, mx, r;
  mpfr_inits2(24, my, mx, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(my, y, MPFR_RNDN);
  mpfr_set_flt(mx, x, MPFR_RNDN);
  int inexact = mpfr_atan2(r, my, mx, MPFR_RNDN);
  inexact = mpfr_subnormalize(r, inexact, MPFR_RNDN);
  const float v = mpfr_get_flt(r, MPFR_RNDN);
  mpfr_clears(my, mx, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return v;
}

// x·π/180 and x·180/π to 256 bits in MPFR's whole exponent range, then
// rounded into y's precision and range (the caller's): a 256-bit value
// never lies on a 24-bit midpoint, so the one rounding is the exact value's.
inline int MpfrTimesPiOver(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t rnd, bool degrees) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_t pi, t;
  mpfr_init2(pi, 256);
  mpfr_init2(t, 256);
  mpfr_const_pi(pi, MPFR_RNDN);
  if (degrees) {
    mpfr_mul_ui(t, x, 180, MPFR_RNDN);
    mpfr_div(t, t, pi, MPFR_RNDN);
  } else {
    mpfr_mul(t, x, pi, MPFR_RNDN);
    mpfr_div_ui(t, t, 180, MPFR_RNDN);
  }
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  // mpfr_set rounds to y's precision only; the range check rounds what
  // underflows or overflows the caller's range.
  const int inexact = mpfr_check_range(y, mpfr_set(y, t, rnd), rnd);
  mpfr_clear(pi);
  mpfr_clear(t);
  return inexact;
}
inline int MpfrRadians(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t rnd) {
  return MpfrTimesPiOver(y, x, rnd, false);
}
inline int MpfrDegrees(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t rnd) {
  return MpfrTimesPiOver(y, x, rnd, true);
}

}  // namespace linalg_reference

#endif  // LINALG_TESTS_MPFR_REFERENCE_H
