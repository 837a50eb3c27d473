/*
 * The definitions of the planes, boxes and rays (linalg_geometry.h, where each formula is
 * documented), included by linalg.h; with the rules of internal/inline.h:
 * every element read from an operand is taken through LINALG_TERM where it
 * enters a sum or a difference and is rounded with LINALG_ROUND everywhere
 * else; each product, sum, difference and quotient is its own primitive.
 */
#ifndef LINALG_INTERNAL_GEOMETRY_INLINE_H
#define LINALG_INTERNAL_GEOMETRY_INLINE_H

#include "../linalg.h"
#include "definitions_begin.h"
#include "primitives.h"

/* Builds planes and axis-aligned boxes, and tests rays against them and against spheres and
   triangles. A plane is the set of points x with n·x + d = 0, so the constructors set d to minus
   the dot product of the normal and a point known to lie on it. A box whose min exceeds its max on
   some axis is empty, and the box tests and the transform treat it so. A ray is origin + t·dir
   with t counted in lengths of dir, which need not be a unit vector, and nothing behind the origin
   counts as a hit. The ray tests write their outputs just before returning true, so on false the
   caller's values are untouched. */
LINALG_INLINE Plane plane_from_point_normal(const Vec3 *point, const Vec3 *normal) {
  Plane p;
  p.n.x = LINALG_ROUND(normal->x);
  p.n.y = LINALG_ROUND(normal->y);
  p.n.z = LINALG_ROUND(normal->z);
  p.d = -vec3_dot(normal, point);
  return p;
}

/* The normal follows the right-hand rule: it points to the side from which a, b, c run
   counterclockwise, so swapping two points flips the plane. */
LINALG_INLINE Plane plane_from_points(const Vec3 *a, const Vec3 *b, const Vec3 *c) {
  const Vec3 ab = vec3_sub(b, a), ac = vec3_sub(c, a);
  const Vec3 normal = vec3_cross(&ab, &ac);
  Plane p;
  p.n = vec3_normalize(&normal);
  p.d = -vec3_dot(&p.n, a);
  return p;
}

/* Dividing d along with the normal keeps the plane's points the same while making
   plane_signed_distance a true length: n = (0, 2, 0), d = -6 becomes (0, 1, 0), -3, still y = 3.
   The length is not tested for zero, and a zero normal gives NaN components (0/0). */
LINALG_INLINE Plane plane_normalize(const Plane *p) {
  const float length = vec3_length(&p->n);
  Plane r;
  r.n.x = LINALG_DIV(LINALG_ROUND(p->n.x), length);
  r.n.y = LINALG_DIV(LINALG_ROUND(p->n.y), length);
  r.n.z = LINALG_DIV(LINALG_ROUND(p->n.z), length);
  r.d = LINALG_DIV(LINALG_ROUND(p->d), length);
  return r;
}

/* Positive on the side the normal points to. The value is scaled by the normal's length, so it is
   a distance only for a unit normal; ray_plane needs just the ratio and takes any length. */
LINALG_INLINE float plane_signed_distance(const Plane *p, const Vec3 *x) {
  return LINALG_ADD(vec3_dot(&p->n, x), LINALG_TERM(p->d));
}

/* A point is inside the clip volume where -w <= x <= w, and likewise for y and z. Each bound is a
   sum or difference of matrix rows applied to the point, so it is itself a plane in the space m
   maps from. The planes come out as left, right, bottom, top, near, far, with normals pointing
   inward. With the identity matrix, row 3 + row 0 is (1, 0, 0, 1), that is x >= -1. */
LINALG_INLINE void mat4_frustum_planes(const Mat4 *m, bool zero_to_one, Plane out[6]) {
  /* Row i of m is elements i, 4 + i, 8 + i, 12 + i. */
  float row[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 4; ++c) row[i][c] = LINALG_TERM(m->m[4 * c + i]);
  }
  float sums[6][4];
  for (int c = 0; c < 4; ++c) {
    sums[0][c] = LINALG_ADD(row[3][c], row[0][c]);
    sums[1][c] = LINALG_SUB(row[3][c], row[0][c]);
    sums[2][c] = LINALG_ADD(row[3][c], row[1][c]);
    sums[3][c] = LINALG_SUB(row[3][c], row[1][c]);
    /* With a clip depth of 0 to w the near bound is z >= 0, which is row 2 alone; with -w to w it
       is w + z >= 0. The far bound, w - z >= 0, is the same for both. */
    sums[4][c] = zero_to_one ? row[2][c] : LINALG_ADD(row[3][c], row[2][c]);
    sums[5][c] = LINALG_SUB(row[3][c], row[2][c]);
  }
  for (int k = 0; k < 6; ++k) {
    Plane p;
    p.n.x = sums[k][0];
    p.n.y = sums[k][1];
    p.n.z = sums[k][2];
    p.d = sums[k][3];
    out[k] = plane_normalize(&p);
  }
}

/* With n = 0 no element of p is read and the result is the inverted infinite box, min +infinity
   and max -infinity, which is the empty box. */
LINALG_INLINE Aabb aabb_from_points(const Vec3 *p, size_t n) {
  Aabb box;
  const Vec3 up = {__builtin_inff(), __builtin_inff(), __builtin_inff()};
  const Vec3 down = {-__builtin_inff(), -__builtin_inff(), -__builtin_inff()};
  box.min = up;
  box.max = down;
  for (size_t i = 0; i < n; ++i) {
    /* The first point is paired with itself rather than with the starting infinities, so those
       reach the result only when there are no points. */
    box.min = i == 0 ? vec3_min(&p[0], &p[0]) : vec3_min(&box.min, &p[i]);
    box.max = i == 0 ? vec3_max(&p[0], &p[0]) : vec3_max(&box.max, &p[i]);
  }
  return box;
}

/* The empty box of aabb_from_points is neutral here: its infinities lose every minimum and maximum
   against ordinary numbers, so the other box comes back. */
LINALG_INLINE Aabb aabb_union(const Aabb *a, const Aabb *b) {
  Aabb box;
  box.min = vec3_min(&a->min, &b->min);
  box.max = vec3_max(&a->max, &b->max);
  return box;
}

/* Each comparison below that a NaN can reach has the NaN ruled out first,
 * explicitly: a comparison with no arithmetic around it can be compiled
 * with a caller's finite-math options under link-time optimization, and
 * then gives "true" for a NaN (GCC does so where units built with
 * -ffast-math are linked with -flto). */
#define LINALG_ANY_NAN3_(v) \
  (__builtin_isnan((v).x) || __builtin_isnan((v).y) || __builtin_isnan((v).z))

/* The faces belong to the box, so a point exactly on one is contained. An empty box needs no test
   of its own, since no x satisfies lo <= x <= hi when lo > hi. */
LINALG_INLINE bool aabb_contains_point(const Aabb *box, const Vec3 *p) {
  const Vec3 lo = {LINALG_ROUND(box->min.x), LINALG_ROUND(box->min.y), LINALG_ROUND(box->min.z)};
  const Vec3 hi = {LINALG_ROUND(box->max.x), LINALG_ROUND(box->max.y), LINALG_ROUND(box->max.z)};
  const Vec3 x = {LINALG_ROUND(p->x), LINALG_ROUND(p->y), LINALG_ROUND(p->z)};
  if (LINALG_ANY_NAN3_(lo) || LINALG_ANY_NAN3_(hi) || LINALG_ANY_NAN3_(x)) return false;
  return lo.x <= x.x && x.x <= hi.x && lo.y <= x.y && x.y <= hi.y && lo.z <= x.z && x.z <= hi.z;
}

LINALG_INLINE bool aabb_overlaps(const Aabb *a, const Aabb *b) {
  if (LINALG_ANY_NAN3_(a->min) || LINALG_ANY_NAN3_(a->max) || LINALG_ANY_NAN3_(b->min) ||
      LINALG_ANY_NAN3_(b->max)) {
    return false;
  }
  /* The first six comparisons test the intervals axis by axis, and boxes that merely touch
     overlap. The last six require both boxes to be non-empty, which the first six do not ensure:
     an inverted interval from 5 down to 1 against 0 to 10 passes both 5 <= 10 and 0 <= 1. */
  return LINALG_ROUND(a->min.x) <= LINALG_ROUND(b->max.x) &&
         LINALG_ROUND(b->min.x) <= LINALG_ROUND(a->max.x) &&
         LINALG_ROUND(a->min.y) <= LINALG_ROUND(b->max.y) &&
         LINALG_ROUND(b->min.y) <= LINALG_ROUND(a->max.y) &&
         LINALG_ROUND(a->min.z) <= LINALG_ROUND(b->max.z) &&
         LINALG_ROUND(b->min.z) <= LINALG_ROUND(a->max.z) &&
         LINALG_ROUND(a->min.x) <= LINALG_ROUND(a->max.x) &&
         LINALG_ROUND(a->min.y) <= LINALG_ROUND(a->max.y) &&
         LINALG_ROUND(a->min.z) <= LINALG_ROUND(a->max.z) &&
         LINALG_ROUND(b->min.x) <= LINALG_ROUND(b->max.x) &&
         LINALG_ROUND(b->min.y) <= LINALG_ROUND(b->max.y) &&
         LINALG_ROUND(b->min.z) <= LINALG_ROUND(b->max.z);
}

/* Returns the box around the eight transformed corners, which can be larger than the transformed
   shape: a unit square turned by 45 degrees gets a box of side √2. */
LINALG_INLINE Aabb aabb_transform(const Mat4 *m, const Aabb *box) {
  /* An empty box must leave here, because taking the extremes of its corners would turn it into a
     real one: min 5 and max 1 would come back as 1 to 5 under the identity. */
  if (LINALG_ANY_NAN3_(box->min) || LINALG_ANY_NAN3_(box->max) ||
      !(LINALG_ROUND(box->min.x) <= LINALG_ROUND(box->max.x) &&
        LINALG_ROUND(box->min.y) <= LINALG_ROUND(box->max.y) &&
        LINALG_ROUND(box->min.z) <= LINALG_ROUND(box->max.z))) {
    return aabb_from_points(&box->min, 0); /* no points: the empty box */
  }
  Vec3 corners[8];
  for (int k = 0; k < 8; ++k) {
    /* Bits 0, 1 and 2 of k choose max over min for x, y and z, so k = 5 is (max.x, min.y, max.z). */
    const Vec3 corner = {(k & 1) ? box->max.x : box->min.x, (k & 2) ? box->max.y : box->min.y,
                         (k & 4) ? box->max.z : box->min.z};
    corners[k] = mat4_transform_point(m, &corner);
  }
  return aabb_from_points(corners, 8);
}

/* Solves n·(origin + t·dir) + d = 0 for t. From height 5 above the plane y = 0 with dir (0, -2,
   0), e is -2 and t is -5 / -2 = 2.5. Either side of the plane can be hit. */
LINALG_INLINE bool ray_plane(const Ray *r, const Plane *p, float *t) {
  const float e = vec3_dot(&p->n, &r->dir);
  /* A ray parallel to the plane is a miss even when it lies in the plane, as no single t would
     describe the hit. */
  if (__builtin_isnan(e) || e == 0) return false;
  const float hit = LINALG_DIV(-plane_signed_distance(p, &r->origin), e);
  if (__builtin_isnan(hit) || hit < 0) return false;
  *t = hit;
  return true;
}

/* Solves a·t² + 2b·t + c = 0, where the halved middle term reduces the roots to (-b ± √(b² - a·c))
   / a. From (0, 0, -5) along +z to a unit sphere at zero: a = 1, b = -5, c = 24, q = 1, so t = 4. */
LINALG_INLINE bool ray_sphere(const Ray *r, const Vec3 *center, float radius, float *t) {
  LINALG_ROUND_PARAMETER(radius);
  const Vec3 m = vec3_sub(&r->origin, center);
  const float a = vec3_dot(&r->dir, &r->dir), b = vec3_dot(&m, &r->dir);
  const float c = LINALG_SUB(vec3_dot(&m, &m), LINALG_MUL(radius, radius));
  const float q = LINALG_SUB(LINALG_MUL(b, b), LINALG_MUL(a, c));
  /* A negative q means the line misses the sphere; q = 0 is a tangent and counts as a hit. */
  if (__builtin_isnan(q) || q < 0) return false;
  const float s = LINALG_SQRT(q);
  float hit = LINALG_DIV(LINALG_SUB(-b, s), a);
  /* The nearer root is negative when the origin is inside the sphere or past it. The farther root
     is then the exit point, or negative too if the whole sphere lies behind. A zero dir makes a
     zero and the quotient 0/0, which the NaN test below turns into a miss. */
  if (!__builtin_isnan(hit) && hit < 0) hit = LINALG_DIV(LINALG_ADD(-b, s), a);
  if (__builtin_isnan(hit) || hit < 0) return false;
  *t = hit;
  return true;
}

/* Intersects the ray's t interval with the interval it spends between each pair of opposite faces;
   what remains after three axes is the stretch inside the box. */
LINALG_INLINE bool ray_aabb(const Ray *r, const Aabb *box, float *t_near, float *t_far) {
  const float origin[3] = {LINALG_TERM(r->origin.x), LINALG_TERM(r->origin.y),
                           LINALG_TERM(r->origin.z)};
  const float dir[3] = {LINALG_ROUND(r->dir.x), LINALG_ROUND(r->dir.y), LINALG_ROUND(r->dir.z)};
  const float lo[3] = {LINALG_TERM(box->min.x), LINALG_TERM(box->min.y), LINALG_TERM(box->min.z)};
  const float hi[3] = {LINALG_TERM(box->max.x), LINALG_TERM(box->max.y), LINALG_TERM(box->max.z)};
  /* Starting near at 0 cuts off what lies behind the origin, so a ray that starts inside the box
     reports t_near = 0. */
  float near = 0.0f, far = __builtin_inff();
  for (int i = 0; i < 3; ++i) {
    if (__builtin_isnan(lo[i]) || __builtin_isnan(hi[i]) || __builtin_isnan(origin[i]) ||
        __builtin_isnan(dir[i]) || lo[i] > hi[i]) {
      return false; /* an empty box, or a NaN */
    }
    /* A ray parallel to these faces is between them for all t or for none. It is decided without
       dividing, since an origin lying on a face would give 0/0. */
    if (dir[i] == 0) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    const float t1 = LINALG_DIV(LINALG_SUB(lo[i], origin[i]), dir[i]);
    const float t2 = LINALG_DIV(LINALG_SUB(hi[i], origin[i]), dir[i]);
    /* A negative direction meets the hi face first, so the times are ordered here. If either is
       NaN the comparison is false and both are still carried into enter and leave, where the next
       test finds it. */
    const float enter = t1 < t2 ? t1 : t2, leave = t1 < t2 ? t2 : t1;
    if (__builtin_isnan(enter) || __builtin_isnan(leave)) return false;
    if (enter > near) near = enter;
    if (leave < far) far = leave;
  }
  /* Equality passes, so grazing an edge or corner is a hit. A box wholly behind the origin has far
     below 0 and fails here. */
  if (near > far) return false;
  /* A zero time is +0 (x + 0 is x but for −0): which of two zeros a
   * comparison keeps can differ where a compiler turns the selections
   * into minimum and maximum instructions. */
  *t_near = LINALG_ADD(near, 0.0f);
  *t_far = LINALG_ADD(far, 0.0f);
  return true;
}

/* x·y − fl(x·y), exactly where nothing underflows or overflows: Dekker's
 * product with Veltkamp's split (no fused multiply-add), the operands in
 * the order of their bits so that the error is the same for y·x. */
#define LINALG_PRODUCT_ERROR_(x, y)                                                             \
  __extension__({                                                                               \
    float linalg_x_ = (x), linalg_y_ = (y);                                                     \
    unsigned linalg_xb_, linalg_yb_;                                                            \
    __builtin_memcpy(&linalg_xb_, &linalg_x_, sizeof linalg_xb_);                               \
    __builtin_memcpy(&linalg_yb_, &linalg_y_, sizeof linalg_yb_);                               \
    if (linalg_xb_ > linalg_yb_) {                                                              \
      const float linalg_swap_ = linalg_x_;                                                     \
      linalg_x_ = linalg_y_;                                                                    \
      linalg_y_ = linalg_swap_;                                                                 \
    }                                                                                           \
    const float linalg_h_ = LINALG_MUL(linalg_x_, linalg_y_);                                   \
    const float linalg_cx_ = LINALG_MUL(4097.0f, linalg_x_);                                    \
    const float linalg_cy_ = LINALG_MUL(4097.0f, linalg_y_);                                    \
    const float linalg_xh_ = LINALG_SUB(linalg_cx_, LINALG_SUB(linalg_cx_, linalg_x_));         \
    const float linalg_yh_ = LINALG_SUB(linalg_cy_, LINALG_SUB(linalg_cy_, linalg_y_));         \
    const float linalg_xl_ = LINALG_SUB(linalg_x_, linalg_xh_);                                 \
    const float linalg_yl_ = LINALG_SUB(linalg_y_, linalg_yh_);                                 \
    LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_SUB(LINALG_MUL(linalg_xh_, linalg_yh_), linalg_h_), \
                                     LINALG_MUL(linalg_xh_, linalg_yl_)),                       \
                          LINALG_MUL(linalg_xl_, linalg_yh_)),                                  \
               LINALG_MUL(linalg_xl_, linalg_yl_));                                             \
  })

/* p·q − r·s, one rounded difference of two rounded products, or, where
 * that is 0, the rounded difference of their rounding errors. */
#define LINALG_EDGE_(p, q, r, s)                                                        \
  __extension__({                                                                       \
    const float linalg_p_ = (p), linalg_q_ = (q), linalg_r_ = (r), linalg_s_ = (s);     \
    const float linalg_e_ =                                                             \
        LINALG_SUB(LINALG_MUL(linalg_p_, linalg_q_), LINALG_MUL(linalg_r_, linalg_s_)); \
    linalg_e_ != 0 ? linalg_e_                                                          \
                   : LINALG_SUB(LINALG_PRODUCT_ERROR_(linalg_p_, linalg_q_),            \
                                LINALG_PRODUCT_ERROR_(linalg_r_, linalg_s_));           \
  })

/* Shears space so that the ray runs along one axis, then asks in two dimensions whether the origin
   lies in the projected triangle. Both faces can be hit. The hit point is (1 - u - v)·a + u·b +
   v·c. */
LINALG_INLINE bool ray_triangle(const Ray *r, const Vec3 *a, const Vec3 *b, const Vec3 *c, float *t,
                                float *u, float *v) {
  const float d[3] = {LINALG_ROUND(r->dir.x), LINALG_ROUND(r->dir.y), LINALG_ROUND(r->dir.z)};
  const float m[3] = {__builtin_fabsf(d[0]), __builtin_fabsf(d[1]), __builtin_fabsf(d[2])};
  /* k is the axis where dir is largest in magnitude, which keeps the shear factors si and sj
     within ±1 and makes d[k] zero only if all of dir is. */
  const int k = m[2] > m[1] && m[2] > m[0] ? 2 : (m[1] > m[0] ? 1 : 0);
  int i = k == 2 ? 0 : k + 1, j = i == 2 ? 0 : i + 1;
  if (__builtin_isnan(d[0]) || __builtin_isnan(d[1]) || __builtin_isnan(d[2]) || d[k] == 0) {
    return false; /* a zero dir, or NaN */
  }
  /* Exchanging the two other axes undoes the mirroring that a negative d[k] would cause, so the
     sign of det depends on which side of the triangle the ray meets, not on the axis direction. */
  if (d[k] < 0) {
    const int swap = i;
    i = j;
    j = swap;
  }
  const float si = LINALG_DIV(d[i], d[k]), sj = LINALG_DIV(d[j], d[k]);
  const float sk = LINALG_DIV(1.0f, d[k]);
  const Vec3 pv = vec3_sub(a, &r->origin), qv = vec3_sub(b, &r->origin);
  const Vec3 rv = vec3_sub(c, &r->origin);
  const float p[3] = {pv.x, pv.y, pv.z}, q[3] = {qv.x, qv.y, qv.z}, w3[3] = {rv.x, rv.y, rv.z};
  const float pi = LINALG_SUB(p[i], LINALG_MUL(si, p[k])),
              pj = LINALG_SUB(p[j], LINALG_MUL(sj, p[k]));
  const float qi = LINALG_SUB(q[i], LINALG_MUL(si, q[k])),
              qj = LINALG_SUB(q[j], LINALG_MUL(sj, q[k]));
  const float ri = LINALG_SUB(w3[i], LINALG_MUL(si, w3[k]));
  const float rj = LINALG_SUB(w3[j], LINALG_MUL(sj, w3[k]));
  /* Each edge value is twice a signed area and the weight of the vertex opposite: eu for a, ev for
     b, ew for c. A triangle sharing an edge but walking it the other way gets the negated value,
     which keeps both sides' decisions consistent; changing the operand order in one of these lines
     would break that. */
  const float eu = LINALG_EDGE_(ri, qj, rj, qi);
  const float ev = LINALG_EDGE_(pi, rj, pj, ri);
  const float ew = LINALG_EDGE_(qi, pj, qj, pi);
  if (__builtin_isnan(eu) || __builtin_isnan(ev) || __builtin_isnan(ew)) return false;
  /* Mixed signs put the ray outside. A zero agrees with either sign, so hits on an edge or vertex
     count. */
  if ((eu < 0 || ev < 0 || ew < 0) && (eu > 0 || ev > 0 || ew > 0)) return false;
  const float det = LINALG_ADD(LINALG_ADD(eu, ev), ew);
  /* The weights sum to zero for a triangle seen edge-on or without area, which also covers the
     case of three zero weights passing the sign test. */
  if (__builtin_isnan(det) || det == 0) return false;
  const float tt = LINALG_ADD(
      LINALG_ADD(LINALG_MUL(eu, LINALG_MUL(sk, p[k])), LINALG_MUL(ev, LINALG_MUL(sk, q[k]))),
      LINALG_MUL(ew, LINALG_MUL(sk, w3[k])));
  /* tt is t times det, so comparing signs rejects hits behind the origin before any division. For
     a = (0,0,0), b = (1,0,0), c = (0,1,0) and a ray from (0.25, 0.25, -1) along +z, the weights
     are -0.5, -0.25, -0.25, so det = -1 and tt = -1, giving t = 1, u = v = 0.25. */
  if (__builtin_isnan(tt) || (det > 0 && tt < 0) || (det < 0 && tt > 0)) return false;
  *t = LINALG_DIV(tt, det);
  *u = LINALG_DIV(ev, det);
  *v = LINALG_DIV(ew, det);
  return true;
}

#undef LINALG_ANY_NAN3_
#undef LINALG_EDGE_
#undef LINALG_PRODUCT_ERROR_

#include "definitions_end.h"

#endif /* LINALG_INTERNAL_GEOMETRY_INLINE_H */
