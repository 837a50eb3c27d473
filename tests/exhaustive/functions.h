// The one-argument functions the exhaustive check knows: one row each. To add
// a function, add its row to kFunctions (and, if the C library has no double
// version, a double evaluation here whose error bound you state).
//
//   name         what run.sh takes on its command line
//   ours         the library's function
//   mpfr         MPFR's correctly rounded function: the reference
//   libc_float   this machine's C library float function, counted for the
//                record (how many inputs it rounds wrongly); may be null
//   libc_double  a double evaluation whose error is below double_ulps units
//                in the last place of its result; the reference is its value
//                rounded to float wherever that lies further than double_ulps
//                from every midpoint between two floats, and MPFR decides
//                every other input. May be null: then MPFR decides all.
//   double_ulps  that bound
//   sleef_u10, sleef_u35
//                SLEEF's most accurate (1.0-ulp, or 0.506 for sinpi and cospi)
//                and 3.5-ulp AVX2 functions, one lane used;
//                their largest error is measured. May be null.
#ifndef LINALG_TESTS_EXHAUSTIVE_FUNCTIONS_H
#define LINALG_TESTS_EXHAUSTIVE_FUNCTIONS_H

#include <mpfr.h>

#include <cmath>

#include "../reference/mpfr_reference.h"
#include "linalg/linalg.h"

namespace exhaustive {

// SLEEF's 8-lane AVX2 functions, called on one value (sleef_peers.cpp,
// compiled for AVX2; on other machines the peers are left out).
#if defined(__x86_64__)
#define EXHAUSTIVE_SLEEF(name) float OneLane_##name(float x);
#define SLEEF_FN(name) OneLane_##name
#else
#define EXHAUSTIVE_SLEEF(name)
#define SLEEF_FN(name) nullptr
#endif
#define EXHAUSTIVE_SLEEF_PEERS  \
  EXHAUSTIVE_SLEEF(sinf8_u10)   \
  EXHAUSTIVE_SLEEF(sinf8_u35)   \
  EXHAUSTIVE_SLEEF(cosf8_u10)   \
  EXHAUSTIVE_SLEEF(cosf8_u35)   \
  EXHAUSTIVE_SLEEF(tanf8_u10)   \
  EXHAUSTIVE_SLEEF(tanf8_u35)   \
  EXHAUSTIVE_SLEEF(sinpif8_u05) \
  EXHAUSTIVE_SLEEF(cospif8_u05) \
  EXHAUSTIVE_SLEEF(asinf8_u10)  \
  EXHAUSTIVE_SLEEF(asinf8_u35)  \
  EXHAUSTIVE_SLEEF(acosf8_u10)  \
  EXHAUSTIVE_SLEEF(acosf8_u35)  \
  EXHAUSTIVE_SLEEF(atanf8_u10)  \
  EXHAUSTIVE_SLEEF(atanf8_u35)
EXHAUSTIVE_SLEEF_PEERS

struct Function {
  const char *name;
  float (*ours)(float);
  int (*mpfr)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  float (*libc_float)(float);
  double (*libc_double)(double);
  double double_ulps;
  float (*sleef_u10)(float);
  float (*sleef_u35)(float);
};

// sincos checked through each of its results: they must be the bits of the
// single functions, which are checked on their own rows.
inline float SincosSin(float x) {
  float s, c;
  linalg_sincosf(x, &s, &c);
  return s;
}
inline float SincosCos(float x) {
  float s, c;
  linalg_sincosf(x, &s, &c);
  return c;
}

// sin(πx) and cos(πx) in double, which the C library does not have. x is a
// float, so x = n/2 + r with n = round(2x) and |r| ≤ 1/4 is exact, and then
// one of ±sin(πr), ±cos(πr). π·r in double is πr(1 + δ), |δ| < 2^-52 (π's
// rounding and the product's); that moves sin(πr) by at most |δ| relative
// (πr·cot(πr) ≤ 1) and cos(πr) by at most 0.8|δ| (πr·tan(πr) ≤ π/4), and
// glibc's sin and cos add less than 1 ulp: under 4 ulps in all. The signs
// of the exact zeros are the header's: sinpi(n) is ±0 with x's sign, cospi
// of a half-integer is +0.
inline double SinpiDouble(double x) {
  double n = std::nearbyint(2 * x);
  double r = x - n / 2;
  long q = static_cast<long>(std::fmod(n, 4.0));
  if (q < 0) q += 4;
  double v = (q & 1) ? std::cos(M_PI * r) : std::sin(M_PI * r);
  if (q >= 2) v = -v;
  return v == 0 ? std::copysign(0.0, x) : v;
}
inline double CospiDouble(double x) {
  double n = std::nearbyint(2 * x);
  double r = x - n / 2;
  long q = static_cast<long>(std::fmod(n, 4.0));
  if (q < 0) q += 4;
  double v = (q & 1) ? std::sin(M_PI * r) : std::cos(M_PI * r);
  if (q == 1 || q == 2) v = -v;
  return v == 0 ? 0.0 : v;
}

// In double: the factor's rounding and the product's, under 2 ulps.
inline double RadiansDouble(double x) { return x * (M_PI / 180); }
inline double DegreesDouble(double x) { return x * (180 / M_PI); }

// glibc documents its double sin, cos and tan as below 1 ulp; 2 leaves room.
inline const Function kFunctions[] = {
    {"sinf", linalg_sinf, mpfr_sin, sinf, sin, 2, SLEEF_FN(sinf8_u10), SLEEF_FN(sinf8_u35)},
    {"cosf", linalg_cosf, mpfr_cos, cosf, cos, 2, SLEEF_FN(cosf8_u10), SLEEF_FN(cosf8_u35)},
    {"tanf", linalg_tanf, mpfr_tan, tanf, tan, 2, SLEEF_FN(tanf8_u10), SLEEF_FN(tanf8_u35)},
    {"sincosf-sin", SincosSin, mpfr_sin, nullptr, sin, 2, nullptr, nullptr},
    {"sincosf-cos", SincosCos, mpfr_cos, nullptr, cos, 2, nullptr, nullptr},
    // SLEEF's sinpi and cospi come in a 0.506-ulp version only.
    {"sinpif", linalg_sinpif, mpfr_sinpi, nullptr, SinpiDouble, 4, SLEEF_FN(sinpif8_u05), nullptr},
    {"cospif", linalg_cospif, mpfr_cospi, nullptr, CospiDouble, 4, SLEEF_FN(cospif8_u05), nullptr},
    // glibc documents its double asin, acos and atan as below 1 ulp too.
    {"asinf", linalg_asinf, mpfr_asin, asinf, asin, 2, SLEEF_FN(asinf8_u10), SLEEF_FN(asinf8_u35)},
    {"acosf", linalg_acosf, mpfr_acos, acosf, acos, 2, SLEEF_FN(acosf8_u10), SLEEF_FN(acosf8_u35)},
    {"atanf", linalg_atanf, mpfr_atan, atanf, atan, 2, SLEEF_FN(atanf8_u10), SLEEF_FN(atanf8_u35)},
    // No C library has them; the double forms are the common way to write them.
    {"radiansf", linalg_radiansf, linalg_reference::MpfrRadians, nullptr, RadiansDouble, 2, nullptr,
     nullptr},
    {"degreesf", linalg_degreesf, linalg_reference::MpfrDegrees, nullptr, DegreesDouble, 2, nullptr,
     nullptr},
};

}  // namespace exhaustive

#endif  // LINALG_TESTS_EXHAUSTIVE_FUNCTIONS_H
