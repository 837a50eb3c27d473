// An independent statement of every arithmetic operation, for checking the
// library against. It works in double and rounds to float after each step;
// for a single +, −, ×, / or square root of floats that gives exactly the
// correctly rounded float result (double's 53-bit significand is more than
// 2·24 + 2 bits), so each function below is the documented evaluation order,
// rounded step by step, by a route that shares no code with the library.
#ifndef LINALG_TESTS_REFERENCE_H
#define LINALG_TESTS_REFERENCE_H

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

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

inline float Div(float a, float b) { return ToFloat(static_cast<double>(a) / b); }
inline float Sqrt(float a) { return ToFloat(std::sqrt(static_cast<double>(a))); }

// x·2^k, rounded once to float (exact in double for the k that occur).
inline float ScalePow2(float x, int k) { return ToFloat(std::ldexp(static_cast<double>(x), k)); }

inline Vec3 ReferenceVec3Add(const Vec3& a, const Vec3& b) {
  return {Add(a.x, b.x), Add(a.y, b.y), Add(a.z, b.z)};
}
inline Vec3 ReferenceVec3Sub(const Vec3& a, const Vec3& b) {
  return {Sub(a.x, b.x), Sub(a.y, b.y), Sub(a.z, b.z)};
}
inline Vec3 ReferenceVec3Scale(const Vec3& v, float s) {
  return {Mul(v.x, s), Mul(v.y, s), Mul(v.z, s)};
}
inline Vec3 ReferenceVec3Lerp(const Vec3& a, const Vec3& b, float t) {
  return {Add(a.x, Mul(t, Sub(b.x, a.x))), Add(a.y, Mul(t, Sub(b.y, a.y))),
          Add(a.z, Mul(t, Sub(b.z, a.z)))};
}
inline float ReferenceVec3Dot(const Vec3& a, const Vec3& b) {
  return Add(Add(Add(0.0f, Mul(a.x, b.x)), Mul(a.y, b.y)), Mul(a.z, b.z));
}
inline float ReferenceLerp(float a, float b, float t) { return Add(a, Mul(t, Sub(b, a))); }
inline Vec3 ReferenceVec3AddScaled(const Vec3& a, const Vec3& b, float s) {
  return {Add(a.x, Mul(b.x, s)), Add(a.y, Mul(b.y, s)), Add(a.z, Mul(b.z, s))};
}
inline Vec3 ReferenceVec3Reflect(const Vec3& v, const Vec3& n) {
  const float k = Mul(2.0f, ReferenceVec3Dot(v, n));
  return {Sub(v.x, Mul(k, n.x)), Sub(v.y, Mul(k, n.y)), Sub(v.z, Mul(k, n.z))};
}
// The projection onto a line that is a point (b·b = 0) is that point.
inline Vec3 ReferenceVec3Project(const Vec3& a, const Vec3& b) {
  const float bb = ReferenceVec3Dot(b, b);
  if (bb == 0) return {0.0f, 0.0f, 0.0f};
  return ReferenceVec3Scale(b, Div(ReferenceVec3Dot(a, b), bb));
}
inline Vec3 ReferenceVec3Reject(const Vec3& a, const Vec3& b) {
  return ReferenceVec3Sub(a, ReferenceVec3Project(a, b));
}

inline Vec2 ReferenceVec2Add(const Vec2& a, const Vec2& b) {
  return {Add(a.x, b.x), Add(a.y, b.y)};
}
inline Vec2 ReferenceVec2Sub(const Vec2& a, const Vec2& b) {
  return {Sub(a.x, b.x), Sub(a.y, b.y)};
}
inline Vec2 ReferenceVec2Scale(const Vec2& v, float s) { return {Mul(v.x, s), Mul(v.y, s)}; }
inline Vec2 ReferenceVec2Lerp(const Vec2& a, const Vec2& b, float t) {
  return {Add(a.x, Mul(t, Sub(b.x, a.x))), Add(a.y, Mul(t, Sub(b.y, a.y)))};
}
inline float ReferenceVec2Dot(const Vec2& a, const Vec2& b) {
  return Add(Mul(a.x, b.x), Mul(a.y, b.y));
}
inline float ReferenceVec2Cross(const Vec2& a, const Vec2& b) {
  return Sub(Mul(a.x, b.y), Mul(a.y, b.x));
}
inline Vec2 ReferenceVec2AddScaled(const Vec2& a, const Vec2& b, float s) {
  return {Add(a.x, Mul(b.x, s)), Add(a.y, Mul(b.y, s))};
}
inline Vec2 ReferenceVec2Reflect(const Vec2& v, const Vec2& n) {
  const float k = Mul(2.0f, ReferenceVec2Dot(v, n));
  return {Sub(v.x, Mul(k, n.x)), Sub(v.y, Mul(k, n.y))};
}
inline Vec2 ReferenceVec2Project(const Vec2& a, const Vec2& b) {
  const float bb = ReferenceVec2Dot(b, b);
  if (bb == 0) return {0.0f, 0.0f};
  return ReferenceVec2Scale(b, Div(ReferenceVec2Dot(a, b), bb));
}
inline Vec2 ReferenceVec2Reject(const Vec2& a, const Vec2& b) {
  return ReferenceVec2Sub(a, ReferenceVec2Project(a, b));
}

// The lengths and directions of n components: NaN, infinity and zero first,
// then the scaling by 2^k that brings the largest magnitude M into [1, 2),
// with k taken from frexp (M = f·2^e, f in [0.5, 1), so k = 1 − e).
struct Scaled {
  enum Kind { kNaN, kInfinite, kZero, kFinite } kind;
  float u[4];
  int k;
};
inline Scaled ScaleToUnitRange(const float* v, int n) {
  Scaled s{Scaled::kFinite, {0, 0, 0, 0}, 0};
  bool nan = false, infinite = false;
  double largest = 0;
  for (int i = 0; i < n; ++i) {
    nan = nan || std::isnan(v[i]);
    infinite = infinite || std::isinf(v[i]);
    largest = std::fmax(largest, std::fabs(static_cast<double>(v[i])));
  }
  if (nan)
    s.kind = Scaled::kNaN;
  else if (infinite)
    s.kind = Scaled::kInfinite;
  else if (largest == 0)
    s.kind = Scaled::kZero;
  if (s.kind != Scaled::kFinite) return s;
  int e;
  std::frexp(largest, &e);
  s.k = 1 - e;
  for (int i = 0; i < n; ++i) s.u[i] = ScalePow2(v[i], s.k);
  return s;
}
// The length of the n components of v, where dot(u) is the dot product of
// the scaled components u with themselves, in the order of the operation's
// own dot product.
template <typename Dot>
float ScaledLength(const float* v, int n, Dot dot) {
  const Scaled s = ScaleToUnitRange(v, n);
  switch (s.kind) {
    case Scaled::kNaN:
      return std::numeric_limits<float>::quiet_NaN();
    case Scaled::kInfinite:
      return std::numeric_limits<float>::infinity();
    case Scaled::kZero:
      return 0.0f;
    case Scaled::kFinite:
      break;
  }
  return ScalePow2(Sqrt(dot(s.u)), -s.k);
}
// Writes the n components of the direction of v to out, dot as for
// ScaledLength.
template <typename Dot>
void ScaledDirection(const float* v, int n, float* out, Dot dot) {
  const Scaled s = ScaleToUnitRange(v, n);
  for (int i = 0; i < n; ++i) {
    out[i] = s.kind == Scaled::kZero ? 0.0f : std::numeric_limits<float>::quiet_NaN();
  }
  if (s.kind != Scaled::kFinite) return;
  const float length = Sqrt(dot(s.u));
  for (int i = 0; i < n; ++i) out[i] = Div(s.u[i], length);
}
// The dot product of the first n (2 or 3) of u with themselves, as vec2_dot
// and vec3_dot compute it.
inline float ReferenceDotOfItself(const float* u, int n) {
  return n == 3 ? ReferenceVec3Dot({u[0], u[1], u[2]}, {u[0], u[1], u[2]})
                : ReferenceVec2Dot({u[0], u[1]}, {u[0], u[1]});
}
inline float ReferenceLength(const float* v, int n) {
  return ScaledLength(v, n, [n](const float* u) { return ReferenceDotOfItself(u, n); });
}
inline void ReferenceNormalize(const float* v, int n, float* out) {
  ScaledDirection(v, n, out, [n](const float* u) { return ReferenceDotOfItself(u, n); });
}
inline float ReferenceVec3Length(const Vec3& v) {
  const float c[3] = {v.x, v.y, v.z};
  return ReferenceLength(c, 3);
}
inline Vec3 ReferenceVec3Normalize(const Vec3& v) {
  const float c[3] = {v.x, v.y, v.z};
  float r[3];
  ReferenceNormalize(c, 3, r);
  return {r[0], r[1], r[2]};
}
inline float ReferenceVec2Length(const Vec2& v) {
  const float c[2] = {v.x, v.y};
  return ReferenceLength(c, 2);
}
inline Vec2 ReferenceVec2Normalize(const Vec2& v) {
  const float c[2] = {v.x, v.y};
  float r[2];
  ReferenceNormalize(c, 2, r);
  return {r[0], r[1]};
}

// Element by element, for either matrix size: r[i] = op(a[i], b[i]).
template <typename Matrix, typename Op>
Matrix ElementByElement(const Matrix& a, const Matrix& b, Op op) {
  Matrix r;
  for (std::size_t i = 0; i < sizeof r.m / sizeof r.m[0]; ++i) r.m[i] = op(a.m[i], b.m[i]);
  return r;
}
template <typename Matrix>
Matrix ReferenceMatAdd(const Matrix& a, const Matrix& b) {
  return ElementByElement(a, b, Add);
}
template <typename Matrix>
Matrix ReferenceMatSub(const Matrix& a, const Matrix& b) {
  return ElementByElement(a, b, Sub);
}
template <typename Matrix>
Matrix ReferenceMatScale(const Matrix& m, float s) {
  return ElementByElement(m, m, [s](float e, float) { return Mul(e, s); });
}

inline Mat3 ReferenceMat3Transpose(const Mat3& m) {
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[3 * c + row] = m.m[3 * row + c];
  }
  return r;
}
inline float ReferenceMat3Trace(const Mat3& m) { return Add(Add(m.m[0], m.m[4]), m.m[8]); }

inline Mat2 ReferenceMat2Transpose(const Mat2& m) { return {{m.m[0], m.m[2], m.m[1], m.m[3]}}; }
inline float ReferenceMat2Trace(const Mat2& m) { return Add(m.m[0], m.m[3]); }
inline float ReferenceMat2Det(const Mat2& m) {
  return Sub(Mul(m.m[0], m.m[3]), Mul(m.m[2], m.m[1]));
}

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

// Row r of m times v, from +0.0, like an element of the product.
inline Vec3 ReferenceMat3MulVec3(const Mat3& m, const Vec3& v) {
  float r[3];
  for (int row = 0; row < 3; ++row) {
    r[row] =
        Add(Add(Add(0.0f, Mul(m.m[row], v.x)), Mul(m.m[3 + row], v.y)), Mul(m.m[6 + row], v.z));
  }
  return {r[0], r[1], r[2]};
}

// The adjugate over the determinant. Cofactor (i, j) is (−1)^(i+j) times the
// minor that leaves out row i and column j, written here as the difference
// of two products a·d − b·c of the remaining 2×2 block, the sign folded into
// the order; element (r, c) of the inverse is cofactor (c, r) over det.
inline Mat3 ReferenceMat3Inverse(const Mat3& m) {
  auto at = [&m](int row, int col) { return m.m[3 * col + row]; };
  const float det = ReferenceMat3Det(m);
  Mat3 r;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Cofactor (col, row): the rows other than col, the columns other than row,
      // taken cyclically, which carries the sign (−1)^(i+j).
      const int r0 = (col + 1) % 3, r1 = (col + 2) % 3;
      const int c0 = (row + 1) % 3, c1 = (row + 2) % 3;
      const float cofactor = Sub(Mul(at(r0, c0), at(r1, c1)), Mul(at(r0, c1), at(r1, c0)));
      r.m[3 * col + row] = Div(cofactor, det);
    }
  }
  return r;
}

inline Vec2 ReferenceMat2MulVec2(const Mat2& m, const Vec2& v) {
  return {Add(Mul(m.m[0], v.x), Mul(m.m[2], v.y)), Add(Mul(m.m[1], v.x), Mul(m.m[3], v.y))};
}

inline Mat2 ReferenceMat2Inverse(const Mat2& m) {
  const float det = ReferenceMat2Det(m);
  return {{Div(m.m[3], det), Div(-m.m[1], det), Div(-m.m[2], det), Div(m.m[0], det)}};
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

// The IEEE 754-2019 minimum and maximum, stated by cases on the values as
// doubles: NaN if either is; else the smaller (larger); of two equal values
// −0 is below +0.
inline float Minimum(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
  if (a == b) return std::signbit(a) ? a : b;
  return static_cast<double>(a) < b ? a : b;
}
inline float Maximum(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
  if (a == b) return std::signbit(a) ? b : a;
  return static_cast<double>(a) > b ? a : b;
}

inline Vec3 ReferenceVec3Mul(const Vec3& a, const Vec3& b) {
  return {Mul(a.x, b.x), Mul(a.y, b.y), Mul(a.z, b.z)};
}
inline Vec3 ReferenceVec3Min(const Vec3& a, const Vec3& b) {
  return {Minimum(a.x, b.x), Minimum(a.y, b.y), Minimum(a.z, b.z)};
}
inline Vec3 ReferenceVec3Max(const Vec3& a, const Vec3& b) {
  return {Maximum(a.x, b.x), Maximum(a.y, b.y), Maximum(a.z, b.z)};
}
inline Vec3 ReferenceVec3Abs(const Vec3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
inline Vec3 ReferenceVec3Clamp(const Vec3& v, const Vec3& lo, const Vec3& hi) {
  return ReferenceVec3Min(ReferenceVec3Max(v, lo), hi);
}
inline float ReferenceVec3Distance(const Vec3& a, const Vec3& b) {
  return ReferenceVec3Length(ReferenceVec3Sub(b, a));
}
inline float ReferenceVec3DistanceSquared(const Vec3& a, const Vec3& b) {
  const Vec3 d = ReferenceVec3Sub(b, a);
  return ReferenceVec3Dot(d, d);
}

inline Vec2 ReferenceVec2Mul(const Vec2& a, const Vec2& b) {
  return {Mul(a.x, b.x), Mul(a.y, b.y)};
}
inline Vec2 ReferenceVec2Min(const Vec2& a, const Vec2& b) {
  return {Minimum(a.x, b.x), Minimum(a.y, b.y)};
}
inline Vec2 ReferenceVec2Max(const Vec2& a, const Vec2& b) {
  return {Maximum(a.x, b.x), Maximum(a.y, b.y)};
}
inline Vec2 ReferenceVec2Abs(const Vec2& v) { return {std::fabs(v.x), std::fabs(v.y)}; }
inline Vec2 ReferenceVec2Clamp(const Vec2& v, const Vec2& lo, const Vec2& hi) {
  return ReferenceVec2Min(ReferenceVec2Max(v, lo), hi);
}
inline float ReferenceVec2Distance(const Vec2& a, const Vec2& b) {
  return ReferenceVec2Length(ReferenceVec2Sub(b, a));
}
inline float ReferenceVec2DistanceSquared(const Vec2& a, const Vec2& b) {
  const Vec2 d = ReferenceVec2Sub(b, a);
  return ReferenceVec2Dot(d, d);
}

// Element (r, c) is m.m[3c + r] of Mat3 (2c + r of Mat2), read through at().
inline Mat3 ReferenceMat3FromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
  const Vec3 columns[3] = {c0, c1, c2};
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    r.m[3 * c] = columns[c].x;
    r.m[3 * c + 1] = columns[c].y;
    r.m[3 * c + 2] = columns[c].z;
  }
  return r;
}
inline Vec3 ReferenceMat3Column(const Mat3& m, int i) {
  return {m.m[3 * i], m.m[3 * i + 1], m.m[3 * i + 2]};
}
inline Vec3 ReferenceMat3Row(const Mat3& m, int i) { return {m.m[i], m.m[3 + i], m.m[6 + i]}; }
inline Mat3 ReferenceMat3Diagonal(const Vec3& v) {
  Mat3 r = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};
  r.m[0] = v.x;
  r.m[4] = v.y;
  r.m[8] = v.z;
  return r;
}
inline Mat3 ReferenceMat3Outer(const Vec3& a, const Vec3& b) {
  const float x[3] = {a.x, a.y, a.z}, y[3] = {b.x, b.y, b.z};
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[3 * c + row] = Mul(x[row], y[c]);
  }
  return r;
}
// Row r, column c of skew(v) is the coefficient of u_c in (v × u)_r.
inline Mat3 ReferenceMat3Skew(const Vec3& v) {
  const float rows[3][3] = {{0, -v.z, v.y}, {v.z, 0, -v.x}, {-v.y, v.x, 0}};
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[3 * c + row] = rows[row][c];
  }
  return r;
}
inline Mat3 ReferenceMat3Orthonormalize(const Mat3& m) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Mat3 degenerate = {{nan, nan, nan, nan, nan, nan, nan, nan, nan}};
  const Vec3 c0 = ReferenceMat3Column(m, 0), c1 = ReferenceMat3Column(m, 1);
  const Vec3 e0 = ReferenceVec3Normalize(c0);
  if (std::isnan(e0.x) || (e0.x == 0 && e0.y == 0 && e0.z == 0)) return degenerate;
  const Vec3 w = ReferenceVec3Sub(c1, ReferenceVec3Scale(e0, ReferenceVec3Dot(e0, c1)));
  const float threshold = ScalePow2(ReferenceVec3Length(c1), -12);
  if (!(ReferenceVec3Length(w) > threshold)) return degenerate;
  const Vec3 e1 = ReferenceVec3Normalize(w);
  return ReferenceMat3FromColumns(e0, e1, ReferenceCross(e0, e1));
}
// Cramer's rule: column i of m replaced by b, over det m.
inline Vec3 ReferenceMat3Solve(const Mat3& m, const Vec3& b) {
  const float det = ReferenceMat3Det(m);
  float x[3];
  for (int i = 0; i < 3; ++i) {
    Mat3 replaced = m;
    replaced.m[3 * i] = b.x;
    replaced.m[3 * i + 1] = b.y;
    replaced.m[3 * i + 2] = b.z;
    x[i] = Div(ReferenceMat3Det(replaced), det);
  }
  return {x[0], x[1], x[2]};
}

inline Mat2 ReferenceMat2FromColumns(const Vec2& c0, const Vec2& c1) {
  return {{c0.x, c0.y, c1.x, c1.y}};
}
inline Vec2 ReferenceMat2Column(const Mat2& m, int i) { return {m.m[2 * i], m.m[2 * i + 1]}; }
inline Vec2 ReferenceMat2Row(const Mat2& m, int i) { return {m.m[i], m.m[2 + i]}; }
inline Mat2 ReferenceMat2Diagonal(const Vec2& v) { return {{v.x, 0, 0, v.y}}; }
inline Mat2 ReferenceMat2Outer(const Vec2& a, const Vec2& b) {
  return {{Mul(a.x, b.x), Mul(a.y, b.x), Mul(a.x, b.y), Mul(a.y, b.y)}};
}
inline Vec2 ReferenceMat2Solve(const Mat2& m, const Vec2& b) {
  const float det = ReferenceMat2Det(m);
  const Mat2 first = {{b.x, b.y, m.m[2], m.m[3]}}, second = {{m.m[0], m.m[1], b.x, b.y}};
  return {Div(ReferenceMat2Det(first), det), Div(ReferenceMat2Det(second), det)};
}

// |a − b| <= abs_tol + rel_tol·max(|a|, |b|), each step rounded; where either
// is infinite, only the same infinity matches.
inline bool ReferenceApproxEqRel(const float* a, const float* b, int n, float rel_tol,
                                 float abs_tol) {
  if (std::isnan(rel_tol) || std::isnan(abs_tol)) return false;
  for (int i = 0; i < n; ++i) {
    bool match;
    if (std::isinf(a[i]) || std::isinf(b[i])) {
      match = a[i] == b[i];
    } else {
      const float d = std::fabs(Sub(a[i], b[i]));
      const float larger = std::fmax(std::fabs(a[i]), std::fabs(b[i]));
      match = !std::isnan(d) && d <= Add(abs_tol, Mul(rel_tol, larger));
    }
    if (!match) return false;
  }
  return true;
}

}  // namespace linalg_reference

#endif  // LINALG_TESTS_REFERENCE_H
