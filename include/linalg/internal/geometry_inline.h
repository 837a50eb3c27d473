/*
 * The definitions of the planes (linalg_geometry.h, where each formula is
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

LINALG_INLINE Plane plane_from_point_normal(const Vec3 *point, const Vec3 *normal) {
  Plane p;
  p.n.x = LINALG_ROUND(normal->x);
  p.n.y = LINALG_ROUND(normal->y);
  p.n.z = LINALG_ROUND(normal->z);
  p.d = -vec3_dot(normal, point);
  return p;
}

LINALG_INLINE Plane plane_from_points(const Vec3 *a, const Vec3 *b, const Vec3 *c) {
  const Vec3 ab = vec3_sub(b, a), ac = vec3_sub(c, a);
  const Vec3 normal = vec3_cross(&ab, &ac);
  Plane p;
  p.n = vec3_normalize(&normal);
  p.d = -vec3_dot(&p.n, a);
  return p;
}

LINALG_INLINE Plane plane_normalize(const Plane *p) {
  const float length = vec3_length(&p->n);
  Plane r;
  r.n.x = LINALG_DIV(LINALG_ROUND(p->n.x), length);
  r.n.y = LINALG_DIV(LINALG_ROUND(p->n.y), length);
  r.n.z = LINALG_DIV(LINALG_ROUND(p->n.z), length);
  r.d = LINALG_DIV(LINALG_ROUND(p->d), length);
  return r;
}

LINALG_INLINE float plane_signed_distance(const Plane *p, const Vec3 *x) {
  return LINALG_ADD(vec3_dot(&p->n, x), LINALG_TERM(p->d));
}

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

#include "definitions_end.h"

#endif /* LINALG_INTERNAL_GEOMETRY_INLINE_H */
