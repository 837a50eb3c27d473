/*
 * linalg's geometry: planes and the planes of a view frustum. Included by
 * linalg.h, whose conventions hold here too (each step rounded to float, no
 * fused multiply-add, operands by pointer and never written, results by
 * value); a program includes linalg.h.
 *
 *   Plane  a normal n and an offset d: the points x with n·x + d = 0, n·x
 *          + d > 0 on the side n points to. Normalized when |n| = 1, and
 *          then n·x + d is x's signed distance from the plane.
 *
 *   Plane plane_from_point_normal(const Vec3 *point, const Vec3 *normal)
 *   Plane plane_from_points(const Vec3 *a, const Vec3 *b, const Vec3 *c)
 *   Plane plane_normalize(const Plane *p)
 *   float plane_signed_distance(const Plane *p, const Vec3 *x)     n·x + d
 *   void  mat4_frustum_planes(const Mat4 *m, bool zero_to_one, Plane out[6])
 */
#ifndef LINALG_LINALG_H
#include "linalg.h" /* which includes this header at its place */
#elif !defined(LINALG_LINALG_GEOMETRY_H)
#define LINALG_LINALG_GEOMETRY_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Plane {
  Vec3 n;
  float d;
} Plane;

/* ---- Planes ------------------------------------------------------------- */

/* The plane through point with the given normal, which is kept as it is
 * (not normalized): n = normal, d = −vec3_dot(normal, point), the dot
 * product's sign flipped exactly. */
LINALG_API LINALG_NONNULL LINALG_INLINE Plane plane_from_point_normal(const Vec3 *point,
                                                                      const Vec3 *normal);

/* The plane through a, b and c, normalized, its normal towards the side
 * from which a, b, c run counter-clockwise (right-handed):
 *   n = vec3_normalize(vec3_cross(b − a, c − a))   (vec3_sub for each)
 *   d = −vec3_dot(n, a).
 * Three points on one line have no plane: n is then vec3_normalize's zero
 * vector (+0, +0, +0), and d is −0 or +0 (every point is "on" it). */
LINALG_API LINALG_NONNULL LINALG_INLINE Plane plane_from_points(const Vec3 *a, const Vec3 *b,
                                                                const Vec3 *c);

/* The same plane with |n| = 1: with L = vec3_length(n) (no overflow or
 * underflow on the way), n.x / L, n.y / L, n.z / L and d / L, one quotient
 * each. A zero normal has no direction: 0 / 0 gives NaN in every component
 * (and d / 0 ±inf or NaN). */
LINALG_API LINALG_NONNULL LINALG_INLINE Plane plane_normalize(const Plane *p);

/* vec3_dot(n, x) + d, the sum rounded: x's signed distance from a
 * normalized plane (positive on the side n points to), |n| times it
 * otherwise. */
LINALG_API LINALG_NONNULL LINALG_INLINE float plane_signed_distance(const Plane *p, const Vec3 *x);

/* The six planes of the frustum that the clip matrix m (a projection, or a
 * projection times a view: clip = m·(x, 1)) keeps, in the order left,
 * right, bottom, top, near, far, each normalized (plane_normalize) and
 * pointing inward, so that a point is inside where every signed distance is
 * at least 0. With r0 .. r3 the rows of m, component by component, each sum
 * or difference rounded:
 *   left r3 + r0, right r3 − r0, bottom r3 + r1, top r3 − r1,
 *   near r3 + r2 (depth in [−1, 1]) or r2 alone (zero_to_one: [0, 1]),
 *   far r3 − r2,
 * the components (a, b, c, d) of each being n.x, n.y, n.z and d. For
 * mat4_perspective_reverse_z (zero_to_one), whose depth is 1 at the near
 * plane, the two depth planes trade places: out[5] is the near plane, and
 * out[4], at infinity, has a zero normal and is NaN. */
LINALG_API LINALG_NONNULL LINALG_INLINE void mat4_frustum_planes(const Mat4 *m, bool zero_to_one,
                                                                 Plane out[6]);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LINALG_LINALG_GEOMETRY_H */
