/*
 * linalg's geometry: planes, the planes of a view frustum, boxes and rays. Included by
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
 *
 *   Aabb   an axis-aligned box, the points x with min <= x <= max in every
 *          component (faces included); empty where min > max in one.
 *   Ray    the points origin + t·dir for t >= 0 (dir need not be a unit
 *          vector: t is then in units of |dir|).
 *
 *   Aabb  aabb_from_points(const Vec3 *p, size_t n)
 *   Aabb  aabb_union(const Aabb *a, const Aabb *b)
 *   bool  aabb_contains_point(const Aabb *box, const Vec3 *p)
 *   bool  aabb_overlaps(const Aabb *a, const Aabb *b)
 *   Aabb  aabb_transform(const Mat4 *m, const Aabb *box)
 *   bool  ray_plane(const Ray *r, const Plane *p, float *t)
 *   bool  ray_sphere(const Ray *r, const Vec3 *center, float radius, float *t)
 *   bool  ray_aabb(const Ray *r, const Aabb *box, float *t_near, float *t_far)
 *   bool  ray_triangle(const Ray *r, const Vec3 *a, const Vec3 *b, const Vec3 *c,
 *                      float *t, float *u, float *v)                 watertight
 *   void  plane_signed_distance_array(const Plane *plane, const Vec3 *p, float *out,
 *                                     size_t n)            one plane, many points
 *   void  ray_aabb_array(const Ray *r, const Aabb *boxes, bool *hits, size_t n)
 *                                                  one ray, many boxes
 * The ray tests return whether the ray meets the shape at some t >= 0 and
 * write their outputs only then.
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

typedef struct Aabb {
  Vec3 min, max;
} Aabb;

typedef struct Ray {
  Vec3 origin, dir;
} Ray;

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

/* ---- Boxes -------------------------------------------------------------- */

/* The smallest box holding p[0 .. n−1]: min and max by vec3_min and
 * vec3_max from the first point on (the IEEE minimum and maximum, so a NaN
 * component makes that component of the box NaN). n = 0 gives the empty
 * box, min = (+inf, +inf, +inf) and max = (−inf, −inf, −inf), which
 * aabb_union takes as nothing. */
LINALG_API LINALG_INLINE Aabb aabb_from_points(const Vec3 *p, size_t n);

/* The smallest box holding both: vec3_min of the mins, vec3_max of the
 * maxes. */
LINALG_API LINALG_NONNULL LINALG_INLINE Aabb aabb_union(const Aabb *a, const Aabb *b);

/* Whether min <= p <= max in every component: faces and corners included,
 * false for an empty box and for a NaN anywhere. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool aabb_contains_point(const Aabb *box, const Vec3 *p);

/* Whether the boxes share a point: a.min <= b.max and b.min <= a.max in
 * every component (touching faces count); false if either is empty. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool aabb_overlaps(const Aabb *a, const Aabb *b);

/* The box of box's eight corners moved by m: mat4_transform_point of each,
 * in the order (min.x or max.x, then y, then z; min first: corner k takes
 * max in the components whose bit is set in k, x bit 0), then the minimum
 * and maximum as aabb_from_points takes them. An empty box stays the empty
 * box of aabb_from_points (it has no corners). */
LINALG_API LINALG_NONNULL LINALG_INLINE Aabb aabb_transform(const Mat4 *m, const Aabb *box);

/* ---- Rays --------------------------------------------------------------- */

/* Where the ray meets the plane: with e = vec3_dot(n, dir),
 * t = −plane_signed_distance(p, origin) / e (the negation exact). A hit
 * when t >= 0 (a ray starting on the plane hits at t = 0); none for a ray
 * parallel to it (e = 0, on the plane or not) or a NaN t. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool ray_plane(const Ray *r, const Plane *p, float *t);

/* The nearest t >= 0 at which the ray meets the sphere's surface: with
 * m = origin − center, a = vec3_dot(dir, dir), b = vec3_dot(m, dir),
 * c = vec3_dot(m, m) − radius·radius and q = b·b − a·c, no hit where q < 0;
 * else s = sqrt(q), t = (−b − s) / a, or (−b + s) / a where that is below
 * 0 (an origin inside the sphere: the exit), no hit where both are below 0
 * or t is NaN (a zero dir). A ray that only touches the sphere hits once. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool ray_sphere(const Ray *r, const Vec3 *center,
                                                        float radius, float *t);

/* The stretch of the ray inside the box, by slabs: for each axis i with
 * dir_i ≠ 0, t1 = (min_i − origin_i) / dir_i and t2 = (max_i − origin_i) /
 * dir_i, entering at the smaller and leaving at the larger; an axis with
 * dir_i = ±0 (either zero) leaves the ray inside its slab for every t if
 * min_i <= origin_i <= max_i, and outside for every t if not (no 0·inf, no
 * NaN). *t_near is the largest entry (at least +0), *t_far the smallest
 * exit, in the order x, y, z, an equal time not replacing the one kept (of
 * t1 = t2, t2 is the entry); a hit when *t_near <= *t_far, the two then
 * written with a zero as +0 (each plus +0). An origin inside gives
 * *t_near = +0; a NaN anywhere, or an empty box, no hit. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool ray_aabb(const Ray *r, const Aabb *box, float *t_near,
                                                      float *t_far);

/* Where the ray meets the triangle a, b, c (either side), watertight: a ray
 * through an edge that two triangles share, or through a vertex of a fan,
 * hits at least one of them, never neither (Woop, Benthin and Wald's
 * formulation, Journal of Computer Graphics Techniques 2(1), 2013). With
 * k the axis of dir's largest magnitude (x before y before z), i and j
 * the next two (j, i where dir_k < 0, to keep the winding), and the shear
 * s_i = dir_i / dir_k, s_j = dir_j / dir_k, s_k = 1 / dir_k:
 *   P = a − origin, Q = b − origin, R = c − origin   (vec3_sub),
 *   X_i = X_i − s_i·X_k, X_j = X_j − s_j·X_k for X = P, Q, R,
 *   U = R_i·Q_j − R_j·Q_i,  V = P_i·R_j − P_j·R_i,  W = Q_i·P_j − Q_j·P_i,
 * each edge function one rounded difference of two rounded products;
 * where that difference is 0 (the products round alike) it is replaced by
 * the exact one's rounding, the difference of the two products' rounding
 * errors, each by Dekker's product (Veltkamp's split by 4097; the operands
 * taken in the order of their bits, so that an edge gives the same value,
 * negated, from either triangle). No hit where U, V, W have both signs,
 * or where det = (U + V) + W is 0 (the ray in the triangle's plane, or no
 * triangle); else T = (U·(s_k·P_k) + V·(s_k·Q_k)) + W·(s_k·R_k), no hit
 * where T and det have opposite signs (behind the origin), and
 *   *t = T / det, *u = V / det, *v = W / det,
 * the hit point being a + u·(b − a) + v·(c − a) (the weights of b and c).
 * A zero dir, or a NaN anywhere, gives no hit. The exact refinement holds
 * where no product underflows or overflows (coordinates, relative to the
 * origin, between about 2^-60 and 2^60 in magnitude); beyond, the bits are
 * still the same everywhere. */
LINALG_API LINALG_NONNULL LINALG_INLINE bool ray_triangle(const Ray *r, const Vec3 *a,
                                                          const Vec3 *b, const Vec3 *c, float *t,
                                                          float *u, float *v);

/* ---- Batched form ------------------------------------------------------- */

/* out[i] = plane_signed_distance(plane, &p[i]): one plane, many points (a
 * frustum cull's inner loop), the single call's bits on every path, with
 * linalg.h's rules for the batched forms (n = 0 does nothing; out may not
 * overlap p, whose type it does not have; no alignment needed). */
LINALG_API void plane_signed_distance_array(const Plane *plane, const Vec3 *p, float *out,
                                            size_t n);

/* hits[i] = ray_aabb(r, &boxes[i], ...): one ray, many boxes (a broad
 * phase), whether it meets each, the single call's answer on every path,
 * with linalg.h's rules for the batched forms (n = 0 does nothing; hits
 * may not overlap boxes or r; no alignment needed). The times are not
 * written: ray_aabb gives them for the boxes that are hit. */
LINALG_API void ray_aabb_array(const Ray *r, const Aabb *boxes, bool *hits, size_t n);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LINALG_LINALG_GEOMETRY_H */
