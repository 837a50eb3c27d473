// The step-by-step reference (reference.h) for the planes: double
// arithmetic rounded to float after each step, each operation in its
// documented order.
#ifndef LINALG_TESTS_REFERENCE_GEOMETRY_H
#define LINALG_TESTS_REFERENCE_GEOMETRY_H

#include "linalg/linalg.h"
#include "reference/reference.h"

namespace linalg_reference {

inline Plane ReferencePlaneFromPointNormal(const Vec3& point, const Vec3& normal) {
  return {normal, -ReferenceVec3Dot(normal, point)};
}

inline Plane ReferencePlaneFromPoints(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 n =
      ReferenceVec3Normalize(ReferenceCross(ReferenceVec3Sub(b, a), ReferenceVec3Sub(c, a)));
  return {n, -ReferenceVec3Dot(n, a)};
}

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

}  // namespace linalg_reference

#endif  // LINALG_TESTS_REFERENCE_GEOMETRY_H
