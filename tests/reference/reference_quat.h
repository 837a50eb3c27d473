// The step-by-step reference (reference.h) for the rotations: double
// arithmetic rounded to float after each step, each operation in its
// documented order, written from the formulas with nothing shared with the
// library's lanes. The sines, cosines and inverses are the library's own
// angle functions, which are correctly rounded (checked against MPFR by
// their own tests), so they are the one right answer a reference could
// compute.
#ifndef LINALG_TESTS_REFERENCE_QUAT_H
#define LINALG_TESTS_REFERENCE_QUAT_H

#include <cmath>
#include <limits>

#include "linalg/linalg.h"
#include "reference/reference.h"
#include "reference/reference_mat4.h"

namespace linalg_reference {

constexpr float kQuatNaN = std::numeric_limits<float>::quiet_NaN();

inline Vec4 AsVec4(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat AsQuat(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
inline bool IsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// A running sum from +0.0 of four signed products: each term is a pair of
// factors and a sign, + adding the product, − taking it away.
struct Term {
  float a, b;
  int sign;
};
inline float RunningSum4(const Term (&t)[4]) {
  float sum = 0.0f;
  for (const Term& term : t) {
    const float p = Mul(term.a, term.b);
    sum = term.sign > 0 ? Add(sum, p) : Sub(sum, p);
  }
  return sum;
}

inline Quat ReferenceQuatMul(const Quat& a, const Quat& b) {
  const Term x[4] = {{a.w, b.x, 1}, {a.x, b.w, 1}, {a.y, b.z, 1}, {a.z, b.y, -1}};
  const Term y[4] = {{a.w, b.y, 1}, {a.x, b.z, -1}, {a.y, b.w, 1}, {a.z, b.x, 1}};
  const Term z[4] = {{a.w, b.z, 1}, {a.x, b.y, 1}, {a.y, b.x, -1}, {a.z, b.w, 1}};
  const Term w[4] = {{a.w, b.w, 1}, {a.x, b.x, -1}, {a.y, b.y, -1}, {a.z, b.z, -1}};
  return {RunningSum4(x), RunningSum4(y), RunningSum4(z), RunningSum4(w)};
}
inline Quat ReferenceQuatConjugate(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }
inline float ReferenceQuatDot(const Quat& a, const Quat& b) {
  return ReferenceVec4Dot(AsVec4(a), AsVec4(b));
}
inline float ReferenceQuatLength(const Quat& q) { return ReferenceVec4Length(AsVec4(q)); }
inline Quat ReferenceQuatNormalize(const Quat& q) {
  if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) return {0, 0, 0, 1};
  return AsQuat(ReferenceVec4Normalize(AsVec4(q)));
}
inline Quat ReferenceQuatInverse(const Quat& q) {
  const float c[4] = {q.x, q.y, q.z, q.w};
  const Scaled s = ScaleToUnitRange(c, 4);
  if (s.kind != Scaled::kFinite) return {kQuatNaN, kQuatNaN, kQuatNaN, kQuatNaN};
  const Quat u = {s.u[0], s.u[1], s.u[2], s.u[3]};
  const float d = ReferenceQuatDot(u, u);
  return {ScalePow2(Div(-u.x, d), s.k), ScalePow2(Div(-u.y, d), s.k), ScalePow2(Div(-u.z, d), s.k),
          ScalePow2(Div(u.w, d), s.k)};
}

inline Quat ReferenceQuatFromAxisAngle(const Vec3& axis, float angle) {
  if (IsZero(axis)) return {0, 0, 0, 1};
  const Vec3 n = ReferenceVec3Normalize(axis);
  float s, c;
  linalg_sincosf(Mul(angle, 0.5f), &s, &c);
  return {Mul(n.x, s), Mul(n.y, s), Mul(n.z, s), c};
}

// Element (r, c) of a Mat3 is m[3c + r].
inline Mat3 ReferenceMat3FromQuat(const Quat& q) {
  const float xx = Mul(q.x, q.x), yy = Mul(q.y, q.y), zz = Mul(q.z, q.z);
  const float xy = Mul(q.x, q.y), xz = Mul(q.x, q.z), yz = Mul(q.y, q.z);
  const float wx = Mul(q.w, q.x), wy = Mul(q.w, q.y), wz = Mul(q.w, q.z);
  float e[3][3];
  e[0][0] = Sub(1.0f, Mul(Add(yy, zz), 2.0f));
  e[1][1] = Sub(1.0f, Mul(Add(xx, zz), 2.0f));
  e[2][2] = Sub(1.0f, Mul(Add(xx, yy), 2.0f));
  e[0][1] = Mul(Sub(xy, wz), 2.0f);
  e[1][0] = Mul(Add(xy, wz), 2.0f);
  e[0][2] = Mul(Add(xz, wy), 2.0f);
  e[2][0] = Mul(Sub(xz, wy), 2.0f);
  e[1][2] = Mul(Sub(yz, wx), 2.0f);
  e[2][1] = Mul(Add(yz, wx), 2.0f);
  Mat3 m;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) m.m[3 * c + r] = e[r][c];
  }
  return m;
}

inline Quat ReferenceQuatFromMat3(const Mat3& m) {
  const auto at = [&m](int r, int c) { return m.m[3 * c + r]; };
  const float t = ReferenceMat3Trace(m);
  float q[4];  // x, y, z, w
  if (t > 0) {
    const float r = Sqrt(Add(1.0f, t)), d = Add(r, r);
    q[3] = Mul(r, 0.5f);
    q[0] = Div(Sub(at(2, 1), at(1, 2)), d);
    q[1] = Div(Sub(at(0, 2), at(2, 0)), d);
    q[2] = Div(Sub(at(1, 0), at(0, 1)), d);
  } else {
    // The largest diagonal element i (the first of equals), and the other
    // two j, k in cyclic order: q_i = r/2, q_j = (m_ij + m_ji)/d,
    // q_k = (m_ik + m_ki)/d, w = (m_kj − m_jk)/d.
    const int i = at(0, 0) >= at(1, 1) && at(0, 0) >= at(2, 2) ? 0 : at(1, 1) >= at(2, 2) ? 1 : 2;
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const int lo = j < k ? j : k, hi = j < k ? k : j;
    const float r = Sqrt(Sub(Sub(Add(1.0f, at(i, i)), at(lo, lo)), at(hi, hi)));
    const float d = Add(r, r);
    q[i] = Mul(r, 0.5f);
    // Each sum of a pair names the lower index first: m01 + m10, m12 + m21.
    const auto pair_sum = [&at](int p, int s) {
      return p < s ? Add(at(p, s), at(s, p)) : Add(at(s, p), at(p, s));
    };
    q[j] = Div(pair_sum(i, j), d);
    q[k] = Div(pair_sum(i, k), d);
    q[3] = Div(Sub(at(k, j), at(j, k)), d);
  }
  if (q[3] < 0) return {-q[0], -q[1], -q[2], -q[3]};
  return {q[0], q[1], q[2], q[3]};
}

inline Vec3 ReferenceQuatRotateVec3(const Quat& q, const Vec3& v) {
  const Vec3 p = {q.x, q.y, q.z};
  const Vec3 t = ReferenceVec3Scale(ReferenceCross(p, v), 2.0f);
  const Vec3 c = ReferenceCross(p, t);
  return {Add(Add(v.x, Mul(q.w, t.x)), c.x), Add(Add(v.y, Mul(q.w, t.y)), c.y),
          Add(Add(v.z, Mul(q.w, t.z)), c.z)};
}

inline Quat ReferenceQuatNlerp(const Quat& a, const Quat& b, float t) {
  const Quat other = ReferenceQuatDot(a, b) < 0 ? Quat{-b.x, -b.y, -b.z, -b.w} : b;
  return ReferenceQuatNormalize(AsQuat(ReferenceVec4Lerp(AsVec4(a), AsVec4(other), t)));
}

inline Quat ReferenceQuatSlerp(const Quat& a, const Quat& b, float t) {
  float d = ReferenceQuatDot(a, b);
  Quat c = b;
  if (d < 0) {
    c = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) return ReferenceQuatNlerp(a, c, t);
  const float theta = linalg_acosf(d), s = linalg_sinf(theta);
  const float wa = Div(linalg_sinf(Mul(Sub(1.0f, t), theta)), s);
  const float wb = Div(linalg_sinf(Mul(t, theta)), s);
  return {Add(Mul(wa, a.x), Mul(wb, c.x)), Add(Mul(wa, a.y), Mul(wb, c.y)),
          Add(Mul(wa, a.z), Mul(wb, c.z)), Add(Mul(wa, a.w), Mul(wb, c.w))};
}

inline Quat ReferenceQuatIntegrate(const Quat& q, const Vec3& omega, float dt) {
  if (IsZero(omega)) return ReferenceQuatNormalize(q);
  const Quat turn = ReferenceQuatFromAxisAngle(omega, Mul(ReferenceVec3Length(omega), dt));
  return ReferenceQuatNormalize(ReferenceQuatMul(turn, q));
}

inline Quat ReferenceQuatFromTo(const Vec3& from, const Vec3& to) {
  if (IsZero(from) || IsZero(to)) return {0, 0, 0, 1};
  const Vec3 a = ReferenceVec3Normalize(from), b = ReferenceVec3Normalize(to);
  const float d = ReferenceVec3Dot(a, b);
  if (d >= 0) {
    const Vec3 c = ReferenceCross(a, b);
    return ReferenceQuatNormalize({c.x, c.y, c.z, Add(1.0f, d)});
  }
  const Vec3 c = ReferenceCross(a, ReferenceVec3Add(a, b));
  if (IsZero(c)) {
    const Vec3 e = std::fabs(a.x) > 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const Vec3 p = ReferenceVec3Normalize(ReferenceCross(a, e));
    return {p.x, p.y, p.z, 0};
  }
  return ReferenceQuatNormalize({c.x, c.y, c.z, Div(ReferenceVec3Dot(c, c), Sub(1.0f, d))});
}

// The axis and angle: q negated where w < 0, the angle from the correctly
// rounded atan2 of the vector part's length and w (linalg_atan2f is the one
// correctly rounded value, checked against MPFR on its own), doubled.
inline void ReferenceQuatToAxisAngle(const Quat& q, Vec3* axis, float* angle) {
  const bool flip = q.w < 0;
  const Vec3 v = flip ? Vec3{-q.x, -q.y, -q.z} : Vec3{q.x, q.y, q.z};
  const float w = flip ? -q.w : q.w;
  const float s = ReferenceVec3Length(v);
  if (s == 0) {
    *axis = {1, 0, 0};
    *angle = 0;
    return;
  }
  *angle = Mul(linalg_atan2f(s, w), 2.0f);
  *axis = ReferenceVec3Normalize(v);
}

// The camera's orientation: columns s, u, −f, or the shortest rotation from
// −Z where f × up normalizes to zero.
inline Quat ReferenceQuatLookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = ReferenceVec3Normalize(forward);
  const Vec3 a = ReferenceVec3Normalize(ReferenceCross(f, up));
  if (IsZero(a)) return ReferenceQuatFromTo({0, 0, -1}, forward);
  const Vec3 u = ReferenceVec3Normalize(ReferenceCross(a, f));
  const Vec3 s = ReferenceCross(f, u);
  const Mat3 m = {{s.x, s.y, s.z, u.x, u.y, u.z, -f.x, -f.y, -f.z}};
  return ReferenceQuatFromMat3(m);
}

// The Euler angles. An order's three axes, first to last, spelled out, and
// whether the order is cyclic (XYZ, YZX, ZXY), where the mirrored orders
// turn every sine the other way.
struct EulerAxes {
  int first, second, third;
  bool cyclic;
};
inline bool EulerAxesOf(EulerOrder order, EulerAxes* axes) {
  switch (order) {
    case LINALG_EULER_XYZ:
      *axes = {0, 1, 2, true};
      return true;
    case LINALG_EULER_XZY:
      *axes = {0, 2, 1, false};
      return true;
    case LINALG_EULER_YXZ:
      *axes = {1, 0, 2, false};
      return true;
    case LINALG_EULER_YZX:
      *axes = {1, 2, 0, true};
      return true;
    case LINALG_EULER_ZXY:
      *axes = {2, 0, 1, true};
      return true;
    case LINALG_EULER_ZYX:
      *axes = {2, 1, 0, false};
      return true;
  }
  return false;
}
inline float Component(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
inline void SetComponent(float* xyz, int axis, float value) { xyz[axis] = value; }

inline Quat ReferenceQuatFromEuler(const Vec3& angles, EulerOrder order) {
  EulerAxes o;
  if (!EulerAxesOf(order, &o)) return {kQuatNaN, kQuatNaN, kQuatNaN, kQuatNaN};
  float sa, ca, sb, cb, sc, cc;
  linalg_sincosf(Mul(Component(angles, o.first), 0.5f), &sa, &ca);
  linalg_sincosf(Mul(Component(angles, o.second), 0.5f), &sb, &cb);
  linalg_sincosf(Mul(Component(angles, o.third), 0.5f), &sc, &cc);
  if (!o.cyclic) sa = -sa, sb = -sb, sc = -sc;
  const float x = Add(Mul(Mul(sa, cb), cc), Mul(Mul(ca, sb), sc));
  const float y = Sub(Mul(Mul(ca, sb), cc), Mul(Mul(sa, cb), sc));
  const float z = Add(Mul(Mul(sa, sb), cc), Mul(Mul(ca, cb), sc));
  const float w = Sub(Mul(Mul(ca, cb), cc), Mul(Mul(sa, sb), sc));
  float v[3];
  SetComponent(v, o.first, o.cyclic ? x : -x);
  SetComponent(v, o.second, o.cyclic ? y : -y);
  SetComponent(v, o.third, o.cyclic ? z : -z);
  return {v[0], v[1], v[2], w};
}

inline Mat3 ReferenceMat3FromEuler(const Vec3& angles, EulerOrder order) {
  EulerAxes o;
  Mat3 m;
  if (!EulerAxesOf(order, &o)) {
    for (float& e : m.m) e = kQuatNaN;
    return m;
  }
  float sa, ca, sb, cb, sc, cc;
  linalg_sincosf(Component(angles, o.first), &sa, &ca);
  linalg_sincosf(Component(angles, o.second), &sb, &cb);
  linalg_sincosf(Component(angles, o.third), &sc, &cc);
  if (!o.cyclic) sa = -sa, sb = -sb, sc = -sc;
  // Rx(a)·Ry(b)·Rz(c), rows r and columns t, then element (p_r, p_t).
  const float x[3][3] = {{Mul(cb, cc), -Mul(cb, sc), sb},
                         {Add(Mul(ca, sc), Mul(Mul(sa, sb), cc)),
                          Sub(Mul(ca, cc), Mul(Mul(sa, sb), sc)), -Mul(sa, cb)},
                         {Sub(Mul(sa, sc), Mul(Mul(ca, sb), cc)),
                          Add(Mul(sa, cc), Mul(Mul(ca, sb), sc)), Mul(ca, cb)}};
  const int p[3] = {o.first, o.second, o.third};
  for (int r = 0; r < 3; ++r)
    for (int t = 0; t < 3; ++t) m.m[3 * p[t] + p[r]] = x[r][t];
  return m;
}

inline Vec3 ReferenceMat3ToEuler(const Mat3& m, EulerOrder order) {
  EulerAxes o;
  if (!EulerAxesOf(order, &o)) return {kQuatNaN, kQuatNaN, kQuatNaN};
  const int p[3] = {o.first, o.second, o.third};
  const auto x = [&](int r, int t) { return m.m[3 * p[t] + p[r]]; };
  const float q = Sqrt(Add(Mul(x(1, 2), x(1, 2)), Mul(x(2, 2), x(2, 2))));
  const float b = linalg_atan2f(x(0, 2), q);
  const bool locked = q < std::ldexp(1.0f, -23);
  const float a = locked ? 0.0f : linalg_atan2f(-x(1, 2), x(2, 2));
  float sa, ca;
  linalg_sincosf(a, &sa, &ca);
  const float c = linalg_atan2f(Add(Mul(ca, x(1, 0)), Mul(sa, x(2, 0))),
                                Add(Mul(ca, x(1, 1)), Mul(sa, x(2, 1))));
  float v[3];
  SetComponent(v, o.first, locked ? 0.0f : o.cyclic ? a : -a);
  SetComponent(v, o.second, o.cyclic ? b : -b);
  SetComponent(v, o.third, o.cyclic ? c : -c);
  return {v[0], v[1], v[2]};
}

inline Vec3 ReferenceQuatToEuler(const Quat& q, EulerOrder order) {
  return ReferenceMat3ToEuler(ReferenceMat3FromQuat(q), order);
}

inline Mat2 ReferenceMat2Rotation(float angle) {
  float s, c;
  linalg_sincosf(angle, &s, &c);
  return {{c, s, -s, c}};  // rows (c, −s) and (s, c), column-major
}
// The rotation about axis i: the identity, with the plane of the other two
// axes j, k (cyclic order) turned from j toward k: (j, j) = (k, k) = c,
// (k, j) = s, (j, k) = −s.
inline Mat3 ReferenceMat3RotationAxis(int i, float angle) {
  float s, c;
  linalg_sincosf(angle, &s, &c);
  Mat3 m = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  m.m[3 * j + j] = c;
  m.m[3 * k + k] = c;
  m.m[3 * j + k] = s;
  m.m[3 * k + j] = -s;
  return m;
}
inline Mat3 ReferenceMat3Rotation(const Vec3& axis, float angle) {
  return ReferenceMat3FromQuat(ReferenceQuatFromAxisAngle(axis, angle));
}

inline Mat4 ReferenceMat4Rotation(const Vec3& axis, float angle) {
  return ReferenceMat4FromMat3(ReferenceMat3Rotation(axis, angle));
}
inline Mat4 ReferenceMat4FromQuat(const Quat& q) {
  return ReferenceMat4FromMat3(ReferenceMat3FromQuat(q));
}
// Column c < 3 of the rotation times s_c, then the translation's column.
inline Mat4 ReferenceMat4Trs(const Vec3& t, const Quat& q, const Vec3& s) {
  const Mat3 r = ReferenceMat3FromQuat(q);
  const float scale[3] = {s.x, s.y, s.z};
  Mat4 m = ReferenceMat4Translation(t);
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) m.m[4 * c + row] = Mul(r.m[3 * c + row], scale[c]);
  }
  return m;
}

// mat4_trs taken apart, as documented.
inline bool ReferenceMat4Decompose(const Mat4& m, Vec3* t, Quat* r, Vec3* s) {
  Vec3 c[3];
  for (int k = 0; k < 3; ++k) c[k] = {m.m[4 * k], m.m[4 * k + 1], m.m[4 * k + 2]};
  *t = {m.m[12], m.m[13], m.m[14]};
  float scale[3] = {ReferenceVec3Length(c[0]), ReferenceVec3Length(c[1]),
                    ReferenceVec3Length(c[2])};
  const Mat3 block = {{c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z, c[2].x, c[2].y, c[2].z}};
  if (ReferenceMat3Det(block) < 0) scale[0] = -scale[0];
  *s = {scale[0], scale[1], scale[2]};
  if (scale[0] == 0 || scale[1] == 0 || scale[2] == 0) {
    *r = {0, 0, 0, 1};
    return false;
  }
  Mat3 rotation;
  for (int k = 0; k < 3; ++k) {
    rotation.m[3 * k] = Div(c[k].x, scale[k]);
    rotation.m[3 * k + 1] = Div(c[k].y, scale[k]);
    rotation.m[3 * k + 2] = Div(c[k].z, scale[k]);
  }
  *r = ReferenceQuatFromMat3(rotation);
  return true;
}

// The scaled form of n components (a zero vector stays zero), and whether
// every component is finite.
inline bool ScaledForm(const float* v, int n, float* u) {
  const Scaled s = ScaleToUnitRange(v, n);
  for (int i = 0; i < n; ++i) u[i] = s.kind == Scaled::kFinite ? s.u[i] : v[i];
  return s.kind == Scaled::kFinite || s.kind == Scaled::kZero;
}
inline float ReferenceVec3Angle(const Vec3& a, const Vec3& b) {
  const float x[3] = {a.x, a.y, a.z}, y[3] = {b.x, b.y, b.z};
  float u[3], v[3];
  const bool finite_a = ScaledForm(x, 3, u), finite_b = ScaledForm(y, 3, v);
  if (!finite_a || !finite_b) return kQuatNaN;
  if (IsZero(a) || IsZero(b)) return 0.0f;
  const Vec3 uu = {u[0], u[1], u[2]}, vv = {v[0], v[1], v[2]};
  return linalg_atan2f(ReferenceVec3Length(ReferenceCross(uu, vv)), ReferenceVec3Dot(uu, vv));
}
inline float ReferenceVec2Angle(const Vec2& a, const Vec2& b) {
  const float x[2] = {a.x, a.y}, y[2] = {b.x, b.y};
  float u[2], v[2];
  const bool finite_a = ScaledForm(x, 2, u), finite_b = ScaledForm(y, 2, v);
  if (!finite_a || !finite_b) return kQuatNaN;
  if ((a.x == 0 && a.y == 0) || (b.x == 0 && b.y == 0)) return 0.0f;
  return linalg_atan2f(Sub(Mul(u[0], v[1]), Mul(u[1], v[0])),
                       Add(Mul(u[0], v[0]), Mul(u[1], v[1])));
}

}  // namespace linalg_reference

#endif  // LINALG_TESTS_REFERENCE_QUAT_H
