// The step-by-step reference (reference.h) for the planes: double
// arithmetic rounded to float after each step, each operation in its
// documented order.
#ifndef LINALG_TESTS_REFERENCE_GEOMETRY_H
#define LINALG_TESTS_REFERENCE_GEOMETRY_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "linalg/linalg.h"
#include "reference/reference.h"
#include "reference/reference_mat4.h"

namespace linalg_reference {

// The normal is kept as given, not normalized: normal (0, 0, 2) through point (0, 0, 3) gives d =
// -6, and distances measured with that plane come out doubled.
inline Plane ReferencePlaneFromPointNormal(const Vec3& point, const Vec3& normal) {
  return {normal, -ReferenceVec3Dot(normal, point)};
}

// The normal points to the side from which a, b, c appear counterclockwise; swapping two points
// flips the plane.
inline Plane ReferencePlaneFromPoints(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 n =
      ReferenceVec3Normalize(ReferenceCross(ReferenceVec3Sub(b, a), ReferenceVec3Sub(c, a)));
  return {n, -ReferenceVec3Dot(n, a)};
}

// Dividing d by the same length keeps the plane where it was: (0, 0, 2) with d = -6 becomes (0, 0,
// 1) with d = -3.
inline Plane ReferencePlaneNormalize(const Plane& p) {
  const float length = ReferenceVec3Length(p.n);
  return {{Div(p.n.x, length), Div(p.n.y, length), Div(p.n.z, length)}, Div(p.d, length)};
}

inline float ReferencePlaneSignedDistance(const Plane& p, const Vec3& x) {
  return Add(ReferenceVec3Dot(p.n, x), p.d);
}

// Row r of m: m(r, 0..3); the planes from their sums, in the documented
// order (left, right, bottom, top, near, far).
inline void ReferenceFrustumPlanes(const Mat4& m, bool zero_to_one, Plane out[6]) {
  auto at = [&m](int r, int c) { return m.m[4 * c + r]; };
  for (int k = 0; k < 6; ++k) {
    float e[4];
    for (int c = 0; c < 4; ++c) {
      const float w = at(3, c);
      switch (k) {
        case 0:
          e[c] = Add(w, at(0, c));
          break;
        case 1:
          e[c] = Sub(w, at(0, c));
          break;
        case 2:
          e[c] = Add(w, at(1, c));
          break;
        case 3:
          e[c] = Sub(w, at(1, c));
          break;
        case 4:
          // With depth from 0 to w the near bound is z >= 0, so row 2 alone is the plane;
          // otherwise it is z >= -w.
          e[c] = zero_to_one ? at(2, c) : Add(w, at(2, c));
          break;
        default:
          e[c] = Sub(w, at(2, c));
          break;
      }
    }
    out[k] = ReferencePlaneNormalize({{e[0], e[1], e[2]}, e[3]});
  }
}

// The IEEE minimum and maximum of reference.h, per component.
inline Aabb ReferenceAabbFromPoints(const Vec3* p, size_t n) {
  // With n = 0 this inverted box is returned and p is never read; NotEmpty reports it as empty.
  const float inf = std::numeric_limits<float>::infinity();
  Aabb box = {{inf, inf, inf}, {-inf, -inf, -inf}};
  for (size_t i = 0; i < n; ++i) {
    box.min = i == 0 ? p[0] : ReferenceVec3Min(box.min, p[i]);
    box.max = i == 0 ? p[0] : ReferenceVec3Max(box.max, p[i]);
  }
  // vec3_min(p, p) of the first point: itself, but a NaN of either sign a NaN.
  return box;
}

// The infinite inverted box leaves the other operand's numbers unchanged, but a finite inverted
// box still contributes its bounds.
inline Aabb ReferenceAabbUnion(const Aabb& a, const Aabb& b) {
  return {ReferenceVec3Min(a.min, b.min), ReferenceVec3Max(a.max, b.max)};
}

inline bool ReferenceAabbContainsPoint(const Aabb& box, const Vec3& p) {
  return box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y &&
         box.min.z <= p.z && p.z <= box.max.z;
}

// One inverted or NaN axis makes the box empty; a flat box with min equal to max is not.
inline bool NotEmpty(const Aabb& b) {
  return b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
}

// Touching faces count as overlap. The emptiness tests are needed because an inverted interval can
// pass the others: [5, 3] against [0, 10] has 5 <= 10 and 0 <= 3.
inline bool ReferenceAabbOverlaps(const Aabb& a, const Aabb& b) {
  return NotEmpty(a) && NotEmpty(b) && a.min.x <= b.max.x && b.min.x <= a.max.x &&
         a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

inline Aabb ReferenceAabbTransform(const Mat4& m, const Aabb& box) {
  // The corners of an inverted box would span an ordinary one, so emptiness has to be settled
  // first.
  if (!NotEmpty(box)) return ReferenceAabbFromPoints(nullptr, 0);
  Vec3 corners[8];
  for (int k = 0; k < 8; ++k) {
    // Bits 0, 1 and 2 of k choose max over min for x, y and z: k = 5 is max x, min y, max z.
    const Vec3 c = {(k & 1) ? box.max.x : box.min.x, (k & 2) ? box.max.y : box.min.y,
                    (k & 4) ? box.max.z : box.min.z};
    corners[k] = ReferenceMat4TransformPoint(m, c);
  }
  return ReferenceAabbFromPoints(corners, 8);
}

inline bool ReferenceRayPlane(const Ray& r, const Plane& p, float* t) {
  const float e = ReferenceVec3Dot(p.n, r.dir);
  // A ray parallel to the plane misses even when its origin lies in it.
  if (e == 0) return false;
  const float hit = Div(-ReferencePlaneSignedDistance(p, r.origin), e);
  // Written negated so that a NaN is rejected along with negative times.
  if (!(hit >= 0)) return false;
  *t = hit;
  return true;
}

// Solves a·t² + 2b·t + c = 0. From (0, 0, -5) along +z at a unit sphere around zero: a = 1, b =
// -5, c = 24, q = 1, so t = 5 - 1 = 4.
inline bool ReferenceRaySphere(const Ray& r, const Vec3& center, float radius, float* t) {
  const Vec3 m = ReferenceVec3Sub(r.origin, center);
  const float a = ReferenceVec3Dot(r.dir, r.dir), b = ReferenceVec3Dot(m, r.dir);
  const float c = Sub(ReferenceVec3Dot(m, m), Mul(radius, radius));
  const float q = Sub(Mul(b, b), Mul(a, c));
  if (!(q >= 0)) return false;
  const float s = Sqrt(q);
  float hit = Div(Sub(-b, s), a);
  // A negative first root means the origin may be inside the sphere, so the exit is tried; if that
  // is negative too, the sphere lies behind.
  if (hit < 0) hit = Div(Add(-b, s), a);
  if (!(hit >= 0)) return false;
  *t = hit;
  return true;
}

inline bool ReferenceRayAabb(const Ray& r, const Aabb& box, float* t_near, float* t_far) {
  const float o[3] = {r.origin.x, r.origin.y, r.origin.z}, d[3] = {r.dir.x, r.dir.y, r.dir.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
  // Starting at 0 clips away what lies behind the origin, so a ray starting inside the box reports
  // a near time of 0.
  float near = 0, far = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (!(lo[i] <= hi[i])) return false;
    // A direction component of zero never crosses this pair of faces; the axis only decides
    // whether the origin lies between them, faces included.
    if (d[i] == 0) {
      if (!(lo[i] <= o[i] && o[i] <= hi[i])) return false;
      continue;
    }
    const float t1 = Div(Sub(lo[i], o[i]), d[i]), t2 = Div(Sub(hi[i], o[i]), d[i]);
    // A NaN compares false, so without this test it could leave near or far unnarrowed and turn a
    // miss into a hit.
    if (std::isnan(t1) || std::isnan(t2)) return false;
    // Of two equal times (zeros of either sign), t2 enters and t1 leaves;
    // an equal time does not replace the one kept.
    const float enter = t1 < t2 ? t1 : t2, leave = t1 < t2 ? t2 : t1;
    if (enter > near) near = enter;
    if (leave < far) far = leave;
  }
  if (!(near <= far)) return false;
  *t_near = Add(near, 0.0f);  // a zero time is +0
  *t_far = Add(far, 0.0f);
  return true;
}

// Dekker's product error with Veltkamp's split, the operands in the order
// of their bits, each step rounded to float.
inline float ReferenceProductError(float x, float y) {
  std::uint32_t xb, yb;
  std::memcpy(&xb, &x, sizeof xb);
  std::memcpy(&yb, &y, sizeof yb);
  // The steps below treat x and y differently; a fixed order gives the same error for (x, y) and
  // (y, x), which two triangles sharing an edge in opposite directions rely on.
  if (xb > yb) std::swap(x, y);
  const float h = Mul(x, y);
  // 4097 is 2^12 + 1: it splits a 24-bit significand into halves short enough for their products
  // to be exact.
  const float cx = Mul(4097.0f, x), cy = Mul(4097.0f, y);
  const float xh = Sub(cx, Sub(cx, x)), yh = Sub(cy, Sub(cy, y));
  const float xl = Sub(x, xh), yl = Sub(y, yh);
  return Add(Add(Add(Sub(Mul(xh, yh), h), Mul(xh, yl)), Mul(xl, yh)), Mul(xl, yl));
}
inline float ReferenceEdge(float p, float q, float r, float s) {
  const float e = Sub(Mul(p, q), Mul(r, s));
  // The errors matter only when the rounded products cancel. With p = q = 1 + 2^-12, r = 1 + 2^-11
  // and s = 1, both products round to 1 + 2^-11, and the errors leave 2^-24.
  return e != 0 ? e : Sub(ReferenceProductError(p, q), ReferenceProductError(r, s));
}

// The watertight test, step by step as documented.
inline bool ReferenceRayTriangle(const Ray& ray, const Vec3& a, const Vec3& b, const Vec3& c,
                                 float* t, float* u, float* v) {
  const float d[3] = {ray.dir.x, ray.dir.y, ray.dir.z};
  int k = 0;
  if (std::fabs(d[1]) > std::fabs(d[k])) k = 1;
  if (std::fabs(d[2]) > std::fabs(d[k])) k = 2;
  int i = (k + 1) % 3, j = (k + 2) % 3;
  if (!(d[k] != 0)) return false;
  // Looking down a negative axis mirrors the other two; the swap preserves the winding.
  if (d[k] < 0) std::swap(i, j);
  // These shear the ray onto axis k, reducing the test to whether the origin lies inside a 2D
  // triangle.
  const float si = Div(d[i], d[k]), sj = Div(d[j], d[k]), sk = Div(1.0f, d[k]);
  const Vec3 pv = ReferenceVec3Sub(a, ray.origin), qv = ReferenceVec3Sub(b, ray.origin),
             rv = ReferenceVec3Sub(c, ray.origin);
  const float p[3] = {pv.x, pv.y, pv.z}, q[3] = {qv.x, qv.y, qv.z}, r[3] = {rv.x, rv.y, rv.z};
  const float pi = Sub(p[i], Mul(si, p[k])), pj = Sub(p[j], Mul(sj, p[k]));
  const float qi = Sub(q[i], Mul(si, q[k])), qj = Sub(q[j], Mul(sj, q[k]));
  const float ri = Sub(r[i], Mul(si, r[k])), rj = Sub(r[j], Mul(sj, r[k]));
  const float eu = ReferenceEdge(ri, qj, rj, qi), ev = ReferenceEdge(pi, rj, pj, ri),
              ew = ReferenceEdge(qi, pj, qj, pi);
  // Mixed signs mean outside. Zeros pass, so edges and corners hit, and either winding is
  // accepted.
  if ((eu < 0 || ev < 0 || ew < 0) && (eu > 0 || ev > 0 || ew > 0)) return false;
  const float det = Add(Add(eu, ev), ew);
  if (!(det != 0)) return false;
  const float tt = Add(Add(Mul(eu, Mul(sk, p[k])), Mul(ev, Mul(sk, q[k]))), Mul(ew, Mul(sk, r[k])));
  // tt is still scaled by det, so a sign opposite to det's means a hit behind the origin.
  if ((det > 0 && tt < 0) || (det < 0 && tt > 0) || std::isnan(tt)) return false;
  *t = Div(tt, det);
  *u = Div(ev, det);
  *v = Div(ew, det);
  // u weighs b and v weighs c, leaving 1 - u - v for a.
  return true;
}

}  // namespace linalg_reference

#endif  // LINALG_TESTS_REFERENCE_GEOMETRY_H
