// An independent statement of every arithmetic operation, for checking the
// library against. It works in double and rounds to float after each step;
// for a single +, − or × of two floats that gives exactly the correctly
// rounded float result, so each function below is the documented evaluation
// order, rounded step by step, by a route that shares no code with the
// library.
#ifndef LINALG_TESTS_REFERENCE_H
#define LINALG_TESTS_REFERENCE_H

#include <cfloat>
#include <cmath>
#include <cstring>

#include "linalg/linalg.h"

namespace linalg_reference {

// Same value to the bit, telling -0.0 from +0.0; any NaN matches any NaN,
// since only NaN-ness is promised.
inline bool SameBits(float actual, float expected) {
  if (std::isnan(expected)) return std::isnan(actual);
  return std::memcmp(&actual, &expected, sizeof actual) == 0;
}

// The double result rounded to float. Where float and double arithmetic is
// evaluated wider (x87, FLT_EVAL_METHOD 2), GCC's C++ may keep a converted
// value in its 80-bit register, unrounded; a store to a float rounds it.
inline float ToFloat(double x) {
#if FLT_EVAL_METHOD == 0
  return static_cast<float>(x);
#else
  volatile float rounded = static_cast<float>(x);
  return rounded;
#endif
}

// The compiler knows that rounding an exact double product of floats to float
// is a float multiply, and would then fuse it into the next sum under
// -ffp-contract=fast: the volatile keeps the reference's own steps apart.
inline float Mul(float a, float b) {
  volatile double exact = static_cast<double>(a) * b;
  return ToFloat(exact);
}
inline float Add(float a, float b) { return ToFloat(static_cast<double>(a) + b); }
inline float Sub(float a, float b) { return ToFloat(static_cast<double>(a) - b); }

inline Mat3 ReferenceMat3Mul(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 3; ++k) sum = Add(sum, Mul(a.m[3 * k + row], b.m[3 * c + k]));
      r.m[3 * c + row] = sum;
    }
  }
  return r;
}

inline float ReferenceMat3Det(const Mat3& m) {
  const float* e = m.m;
  const float t0 = Mul(e[0], Sub(Mul(e[4], e[8]), Mul(e[7], e[5])));
  const float t1 = Mul(e[3], Sub(Mul(e[1], e[8]), Mul(e[7], e[2])));
  const float t2 = Mul(e[6], Sub(Mul(e[1], e[5]), Mul(e[4], e[2])));
  return Add(Sub(t0, t1), t2);
}

inline Vec3 ReferenceCross(const Vec3& a, const Vec3& b) {
  return {Sub(Mul(a.y, b.z), Mul(a.z, b.y)), Sub(Mul(a.z, b.x), Mul(a.x, b.z)),
          Sub(Mul(a.x, b.y), Mul(a.y, b.x))};
}

inline Mat2 ReferenceMat2Mul(const Mat2& a, const Mat2& b) {
  Mat2 r;
  for (int c = 0; c < 2; ++c) {
    for (int row = 0; row < 2; ++row) {
      r.m[2 * c + row] = Add(Mul(a.m[row], b.m[2 * c]), Mul(a.m[2 + row], b.m[2 * c + 1]));
    }
  }
  return r;
}

inline bool ReferenceApproxEq(const float* a, const float* b, int n, float tolerance) {
  if (std::isnan(tolerance)) return false;
  for (int i = 0; i < n; ++i) {
    const float d = std::fabs(Sub(a[i], b[i]));
    const bool within = !std::isnan(d) && !(d > tolerance);
    const bool same_infinity = std::isinf(a[i]) && a[i] == b[i];
    if (!within && !same_infinity) return false;
  }
  return true;
}

}  // namespace linalg_reference

#endif  // LINALG_TESTS_REFERENCE_H
