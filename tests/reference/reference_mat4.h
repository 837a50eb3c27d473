// The step-by-step reference (reference.h) for the four-dimensional family:
// double arithmetic rounded to float after each step, each operation in its
// documented order, derived by a route that shares nothing with the
// library's lanes (indices and cofactor signs from their definitions).
#ifndef LINALG_TESTS_REFERENCE_MAT4_H
#define LINALG_TESTS_REFERENCE_MAT4_H

#include <cmath>
#include <limits>

#include "linalg/linalg.h"
#include "reference/reference.h"

namespace linalg_reference {

inline Vec4 ReferenceVec4Add(const Vec4& a, const Vec4& b) {
  return {Add(a.x, b.x), Add(a.y, b.y), Add(a.z, b.z), Add(a.w, b.w)};
}
inline Vec4 ReferenceVec4Sub(const Vec4& a, const Vec4& b) {
  return {Sub(a.x, b.x), Sub(a.y, b.y), Sub(a.z, b.z), Sub(a.w, b.w)};
}
inline Vec4 ReferenceVec4Scale(const Vec4& v, float s) {
  return {Mul(v.x, s), Mul(v.y, s), Mul(v.z, s), Mul(v.w, s)};
}
inline Vec4 ReferenceVec4Lerp(const Vec4& a, const Vec4& b, float t) {
  return {Add(a.x, Mul(t, Sub(b.x, a.x))), Add(a.y, Mul(t, Sub(b.y, a.y))),
          Add(a.z, Mul(t, Sub(b.z, a.z))), Add(a.w, Mul(t, Sub(b.w, a.w)))};
}
inline float ReferenceVec4Dot(const Vec4& a, const Vec4& b) {
  return Add(Add(Add(Add(0.0f, Mul(a.x, b.x)), Mul(a.y, b.y)), Mul(a.z, b.z)), Mul(a.w, b.w));
}

// vec3's scaled rule over four components (reference.h's ScaledLength),
// with vec4_dot's order.
inline float ReferenceVec4DotOfItself(const float* u) {
  const Vec4 w = {u[0], u[1], u[2], u[3]};
  return ReferenceVec4Dot(w, w);
}
inline float ReferenceVec4Length(const Vec4& v) {
  const float c[4] = {v.x, v.y, v.z, v.w};
  return ScaledLength(c, 4, ReferenceVec4DotOfItself);
}
inline Vec4 ReferenceVec4Normalize(const Vec4& v) {
  const float c[4] = {v.x, v.y, v.z, v.w};
  float r[4];
  ScaledDirection(c, 4, r, ReferenceVec4DotOfItself);
  return {r[0], r[1], r[2], r[3]};
}

inline Vec4 ReferenceVec4Mul(const Vec4& a, const Vec4& b) {
  return {Mul(a.x, b.x), Mul(a.y, b.y), Mul(a.z, b.z), Mul(a.w, b.w)};
}
inline Vec4 ReferenceVec4Min(const Vec4& a, const Vec4& b) {
  return {Minimum(a.x, b.x), Minimum(a.y, b.y), Minimum(a.z, b.z), Minimum(a.w, b.w)};
}
inline Vec4 ReferenceVec4Max(const Vec4& a, const Vec4& b) {
  return {Maximum(a.x, b.x), Maximum(a.y, b.y), Maximum(a.z, b.z), Maximum(a.w, b.w)};
}
inline Vec4 ReferenceVec4Abs(const Vec4& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)};
}
inline Vec4 ReferenceVec4Clamp(const Vec4& v, const Vec4& lo, const Vec4& hi) {
  return ReferenceVec4Min(ReferenceVec4Max(v, lo), hi);
}
inline float ReferenceVec4Distance(const Vec4& a, const Vec4& b) {
  return ReferenceVec4Length(ReferenceVec4Sub(b, a));
}
inline float ReferenceVec4DistanceSquared(const Vec4& a, const Vec4& b) {
  const Vec4 d = ReferenceVec4Sub(b, a);
  return ReferenceVec4Dot(d, d);
}

// Element (r, c).
inline float At(const Mat4& m, int r, int c) { return m.m[4 * c + r]; }

inline Mat4 ReferenceMat4FromColumns(const Vec4& c0, const Vec4& c1, const Vec4& c2,
                                     const Vec4& c3) {
  const Vec4 columns[4] = {c0, c1, c2, c3};
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    const float e[4] = {columns[c].x, columns[c].y, columns[c].z, columns[c].w};
    for (int row = 0; row < 4; ++row) r.m[4 * c + row] = e[row];
  }
  return r;
}
inline Vec4 ReferenceMat4Column(const Mat4& m, int i) {
  return {At(m, 0, i), At(m, 1, i), At(m, 2, i), At(m, 3, i)};
}
inline Vec4 ReferenceMat4Row(const Mat4& m, int i) {
  return {At(m, i, 0), At(m, i, 1), At(m, i, 2), At(m, i, 3)};
}
inline Mat4 ReferenceMat4Diagonal(const Vec4& v) {
  const float d[4] = {v.x, v.y, v.z, v.w};
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) r.m[4 * c + row] = row == c ? d[c] : 0.0f;
  }
  return r;
}
inline Mat4 ReferenceMat4Outer(const Vec4& a, const Vec4& b) {
  const float x[4] = {a.x, a.y, a.z, a.w}, y[4] = {b.x, b.y, b.z, b.w};
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) r.m[4 * c + row] = Mul(x[row], y[c]);
  }
  return r;
}

inline Mat4 ReferenceMat4Transpose(const Mat4& m) {
  Mat4 t;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) t.m[4 * c + r] = At(m, c, r);
  }
  return t;
}
inline float ReferenceMat4Trace(const Mat4& m) {
  return Add(Add(Add(At(m, 0, 0), At(m, 1, 1)), At(m, 2, 2)), At(m, 3, 3));
}

inline Mat4 ReferenceMat4Mul(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum = Add(sum, Mul(At(a, row, k), At(b, k, c)));
      r.m[4 * c + row] = sum;
    }
  }
  return r;
}
inline Vec4 ReferenceMat4MulVec4(const Mat4& m, const Vec4& v) {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4];
  for (int row = 0; row < 4; ++row) {
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k) sum = Add(sum, Mul(At(m, row, k), in[k]));
    out[row] = sum;
  }
  return {out[0], out[1], out[2], out[3]};
}

// The 2×2 minor of rows (r0, r0 + 1) and columns (i, j), i < j:
// m(r0, i)·m(r0+1, j) − m(r0+1, i)·m(r0, j). The header's s are the minors of
// rows 0-1 and its c those of rows 2-3; s_k and c_k are indexed by the
// column pairs in the order (0,1), (0,2), (0,3), (1,2), (1,3), (2,3).
inline float Minor2(const Mat4& m, int r0, int i, int j) {
  return Sub(Mul(At(m, r0, i), At(m, r0 + 1, j)), Mul(At(m, r0 + 1, i), At(m, r0, j)));
}
inline int PairIndex(int i, int j) {
  static const int kIndex[4][4] = {{-1, 0, 1, 2}, {0, -1, 3, 4}, {1, 3, -1, 5}, {2, 4, 5, -1}};
  return kIndex[i][j];
}

// Laplace's expansion along rows 0 and 1: for each column pair (i, j) in
// order, the sign (−1)^(0+1+i+j) times s(i, j) times the minor of rows 2-3
// on the other two columns, as a running sum from +0.0.
inline float ReferenceMat4Det(const Mat4& m) {
  float sum = 0.0f;
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      int other[2], n = 0;
      for (int k = 0; k < 4; ++k) {
        if (k != i && k != j) other[n++] = k;
      }
      const float term = Mul(Minor2(m, 0, i, j), Minor2(m, 2, other[0], other[1]));
      sum = (i + j + 1) % 2 == 0 ? Add(sum, term) : Sub(sum, term);
    }
  }
  return sum;
}

// Element (R, C) of the inverse is cofactor (C, R) over the determinant:
// (−1)^(R+C) times the 3×3 minor without row C and column R, expanded along
// its one row outside the pair of rows C belongs to (row 1 − C for C < 2,
// row 5 − C otherwise), column by column in increasing order with signs
// +, −, +, each times the 2×2 minor of the other pair of rows on the two
// remaining columns; a running sum from +0.0, a negative term subtracted.
inline Mat4 ReferenceMat4Inverse(const Mat4& m) {
  const float det = ReferenceMat4Det(m);
  Mat4 r;
  for (int R = 0; R < 4; ++R) {
    for (int C = 0; C < 4; ++C) {
      const int row = C < 2 ? 1 - C : 5 - C;
      const int minor_rows = C < 2 ? 2 : 0;
      int cols[3], n = 0;
      for (int k = 0; k < 4; ++k) {
        if (k != R) cols[n++] = k;
      }
      float sum = 0.0f;
      for (int t = 0; t < 3; ++t) {
        const int i = cols[t == 0 ? 1 : 0], j = cols[t == 2 ? 1 : 2];
        const float term = Mul(At(m, row, cols[t]), Minor2(m, minor_rows, i, j));
        const bool positive = (R + C + t) % 2 == 0;
        sum = positive ? Add(sum, term) : Sub(sum, term);
      }
      r.m[4 * C + R] = Div(sum, det);
    }
  }
  return r;
}

// Cramer's rule: column i of m replaced by b, over det m.
inline Vec4 ReferenceMat4Solve(const Mat4& m, const Vec4& b) {
  const float det = ReferenceMat4Det(m);
  float x[4];
  for (int i = 0; i < 4; ++i) {
    Mat4 replaced = m;
    replaced.m[4 * i] = b.x;
    replaced.m[4 * i + 1] = b.y;
    replaced.m[4 * i + 2] = b.z;
    replaced.m[4 * i + 3] = b.w;
    x[i] = Div(ReferenceMat4Det(replaced), det);
  }
  return {x[0], x[1], x[2], x[3]};
}

inline Mat4 ReferenceMat4Identity() {
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = i % 5 == 0 ? 1.0f : 0.0f;
  return r;
}
inline Mat4 ReferenceMat4Translation(const Vec3& t) {
  Mat4 r = ReferenceMat4Identity();
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}
inline Mat4 ReferenceMat4Scaling(const Vec3& s) {
  Mat4 r = ReferenceMat4Identity();
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}
inline Mat3 ReferenceMat3FromMat4(const Mat4& m) {
  Mat3 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[3 * c + row] = m.m[4 * c + row];
  }
  return r;
}
inline Mat4 ReferenceMat4FromMat3(const Mat3& m) {
  Mat4 r = ReferenceMat4Identity();
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r.m[4 * c + row] = m.m[3 * c + row];
  }
  return r;
}

inline Mat4 ReferenceMat4LookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
  const Vec3 f = ReferenceVec3Normalize(ReferenceVec3Sub(target, eye));
  const Vec3 s = ReferenceVec3Normalize(ReferenceCross(f, up));
  const Vec3 u = ReferenceCross(s, f);
  const Vec3 rows[3] = {s, u, {-f.x, -f.y, -f.z}};
  Mat4 r = ReferenceMat4Identity();
  for (int row = 0; row < 3; ++row) {
    r.m[row] = rows[row].x;
    r.m[4 + row] = rows[row].y;
    r.m[8 + row] = rows[row].z;
  }
  r.m[12] = -ReferenceVec3Dot(s, eye);
  r.m[13] = -ReferenceVec3Dot(u, eye);
  r.m[14] = ReferenceVec3Dot(f, eye);
  return r;
}

// The left-handed view: s from up × f, u = f × s, the rows s, u, f.
inline Mat4 ReferenceMat4LookAtLh(const Vec3& eye, const Vec3& target, const Vec3& up) {
  const Vec3 f = ReferenceVec3Normalize(ReferenceVec3Sub(target, eye));
  const Vec3 s = ReferenceVec3Normalize(ReferenceCross(up, f));
  const Vec3 u = ReferenceCross(f, s);
  const Vec3 rows[3] = {s, u, f};
  Mat4 r = ReferenceMat4Identity();
  for (int row = 0; row < 3; ++row) {
    r.m[row] = rows[row].x;
    r.m[4 + row] = rows[row].y;
    r.m[8 + row] = rows[row].z;
  }
  r.m[12] = -ReferenceVec3Dot(s, eye);
  r.m[13] = -ReferenceVec3Dot(u, eye);
  r.m[14] = -ReferenceVec3Dot(f, eye);
  return r;
}

// The inverses of an affine and a rigid transform: the 3×3 block inverted
// (or transposed) and its product with the translation negated.
inline Mat4 ReferenceMat4InverseAffineOrRigid(const Mat4& m, bool rigid) {
  Mat3 a;
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) a.m[3 * c + row] = m.m[4 * c + row];
  const Mat3 b = rigid ? ReferenceMat3Transpose(a) : ReferenceMat3Inverse(a);
  const Vec3 bt = ReferenceMat3MulVec3(b, {m.m[12], m.m[13], m.m[14]});
  Mat4 r = ReferenceMat4Identity();
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r.m[4 * c + row] = b.m[3 * c + row];
  r.m[12] = -bt.x;
  r.m[13] = -bt.y;
  r.m[14] = -bt.z;
  return r;
}

// zero_to_one selects mat4_ortho_zo's row 2.
inline Mat4 ReferenceMat4Ortho(float l, float r, float b, float t, float n, float f,
                               bool zero_to_one) {
  Mat4 m = ReferenceMat4Identity();
  m.m[0] = Div(2.0f, Sub(r, l));
  m.m[5] = Div(2.0f, Sub(t, b));
  m.m[12] = Div(-Add(r, l), Sub(r, l));
  m.m[13] = Div(-Add(t, b), Sub(t, b));
  m.m[10] = Div(zero_to_one ? -1.0f : -2.0f, Sub(f, n));
  m.m[14] = Div(zero_to_one ? -n : -Add(f, n), Sub(f, n));
  return m;
}

// The perspective projections, element (r, c) set by name. The tangent is
// linalg_tanf's, the one correctly rounded value (checked on its own
// against MPFR by the angle tests and the exhaustive run); a double tangent
// rounded to float would differ from it where the double lands within an
// ulp of a float midpoint, and the C library's tan is not correctly rounded
// on every target.
enum class Depth { kMinusOneToOne, kZeroToOne, kReverseInfinite };
// The left-handed orthographic projections: m22 = 2 / (f − n) (or 1 / (f − n)).
inline Mat4 ReferenceMat4OrthoLh(float l, float r, float b, float t, float n, float f,
                                 bool zero_to_one) {
  Mat4 m = ReferenceMat4Ortho(l, r, b, t, n, f, zero_to_one);
  m.m[10] = Div(zero_to_one ? 1.0f : 2.0f, Sub(f, n));
  return m;
}

inline Mat4 ReferenceMat4Perspective(float fovy, float aspect, float n, float f, Depth depth) {
  const float t = linalg_tanf(Mul(fovy, 0.5f));
  Mat4 m;
  for (float& e : m.m) e = 0.0f;
  auto at = [&m](int r, int c) -> float& { return m.m[4 * c + r]; };
  at(0, 0) = Div(1.0f, Mul(aspect, t));
  at(1, 1) = Div(1.0f, t);
  at(3, 2) = -1.0f;
  switch (depth) {
    case Depth::kMinusOneToOne:
      at(2, 2) = Div(Add(f, n), Sub(n, f));
      at(2, 3) = Div(Mul(Mul(f, n), 2.0f), Sub(n, f));
      break;
    case Depth::kZeroToOne:
      at(2, 2) = Div(f, Sub(n, f));
      at(2, 3) = Div(Mul(f, n), Sub(n, f));
      break;
    case Depth::kReverseInfinite:
      at(2, 3) = n;
      break;
  }
  return m;
}

// The left-handed perspective projections: m22 the right-handed quotient
// negated, m32 = +1.
inline Mat4 ReferenceMat4PerspectiveLh(float fovy, float aspect, float n, float f,
                                       bool zero_to_one) {
  Mat4 m = ReferenceMat4Perspective(fovy, aspect, n, f,
                                    zero_to_one ? Depth::kZeroToOne : Depth::kMinusOneToOne);
  m.m[10] = -Div(zero_to_one ? f : Add(f, n), Sub(n, f));
  m.m[11] = 1.0f;
  return m;
}

inline Vec3 ReferenceMat4TransformPoint(const Mat4& m, const Vec3& p) {
  const Vec4 r = ReferenceMat4MulVec4(m, {p.x, p.y, p.z, 1.0f});
  return {r.x, r.y, r.z};
}
inline Vec3 ReferenceMat4TransformDir(const Mat4& m, const Vec3& d) {
  const Vec4 r = ReferenceMat4MulVec4(m, {d.x, d.y, d.z, 0.0f});
  return {r.x, r.y, r.z};
}
inline Vec3 ReferenceMat4ProjectPoint(const Mat4& m, const Vec3& p) {
  const Vec4 r = ReferenceMat4MulVec4(m, {p.x, p.y, p.z, 1.0f});
  return {Div(r.x, r.w), Div(r.y, r.w), Div(r.z, r.w)};
}

}  // namespace linalg_reference

#endif  // LINALG_TESTS_REFERENCE_MAT4_H
