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

}  // namespace linalg_reference

#endif  // LINALG_TESTS_MPFR_REFERENCE_H
