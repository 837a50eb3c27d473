/* The four-dimensional family's cases, in the body of cases.h's function,
 * with its macros. A second matrix or vector of a case takes the odd terms
 * (MAT4(1, P) beside MAT4(0, S)), so two matrices fit in one case's terms
 * with no product shared. */
#define VEC4(i, OP) \
  { OP(i), OP((i) + 2), OP((i) + 4), OP((i) + 6) }
/* Mat4 keeps its sixteen floats in an array inside the struct, hence the nested braces. The
   indices go up in steps of two and end at i + 30, so MAT4(0, OP) covers the even indices 0 to 30
   and MAT4(1, OP) the odd ones 1 to 31. A further operand in the same case has to start above
   that. */
#define MAT4(i, OP)                                                                           \
  {                                                                                           \
    {                                                                                         \
      OP(i), OP((i) + 2), OP((i) + 4), OP((i) + 6), OP((i) + 8), OP((i) + 10), OP((i) + 12),  \
          OP((i) + 14), OP((i) + 16), OP((i) + 18), OP((i) + 20), OP((i) + 22), OP((i) + 24), \
          OP((i) + 26), OP((i) + 28), OP((i) + 30)                                            \
    }                                                                                         \
  }

/* The 86 cases from here to the end are counted by hand in FUSION_CASE_COUNT, which sizes the
   array of terms. Adding or removing a case means changing that 86 as well. */
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(1, P); PUT(vec4_add(&a, &b)));
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(1, P); PUT(vec4_sub(&a, &b)));
/* The second subtraction keeps b as it was and changes the left operand from P to S, so the
   operator is tried both with like operands and with mixed ones. */
CASE(const Vec4 a = VEC4(0, S); const Vec4 b = VEC4(1, P); PUT(vec4_sub(&a, &b)));
/* The scale factor takes index 8, the next even one after the vector's 0, 2, 4 and 6. */
CASE(const Vec4 v = VEC4(0, S); PUT(vec4_scale(&v, S(8))));
CASE(const Vec4 v = VEC4(0, S); PUT(vec4_neg(&v)));
CASE(const Vec4 a = VEC4(0, S); const Vec4 b = VEC4(1, P); PUT(vec4_dot(&a, &b)));
CASE(const Vec4 v = VEC4(0, S); PUT(vec4_length(&v)));
CASE(const Vec4 v = VEC4(0, P); PUT(vec4_length(&v)));
CASE(const Vec4 v = VEC4(0, S); PUT(vec4_normalize(&v)));
CASE(const Vec4 v = VEC4(0, P); PUT(vec4_normalize(&v)));
/* Here a uses 0, 2, 4, 6 and b uses 1, 3, 5, 7, so the weight starts at 8. The next case swaps the
   forms: the vectors take S and the weight takes P. */
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(1, P); PUT(vec4_lerp(&a, &b, S(8))));
CASE(const Vec4 a = VEC4(0, S); const Vec4 b = VEC4(1, S); PUT(vec4_lerp(&a, &b, P(8))));
/* Both vectors use the same indices, one through P and one through R, with a tolerance of zero.
   The boolean therefore depends on exact equality of the two forms, and the smallest difference in
   one element can change it. */
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(0, R); PUT_BOOL(vec4_approx_eq(&a, &b, 0)));

CASE(const Mat4 a = MAT4(0, P); const Mat4 b = MAT4(1, P); PUT(mat4_add(&a, &b)));
CASE(const Mat4 a = MAT4(0, S); const Mat4 b = MAT4(1, P); PUT(mat4_sub(&a, &b)));
/* The matrix ends at index 30, so 33 gives the factor a term of its own. */
CASE(const Mat4 m = MAT4(0, S); PUT(mat4_scale(&m, S(33))));
/* The product is taken twice with S and P exchanged, so that each side of the multiplication is
   tried in both forms. */
CASE(const Mat4 a = MAT4(0, S); const Mat4 b = MAT4(1, P); PUT(mat4_mul(&a, &b)));
CASE(const Mat4 a = MAT4(0, P); const Mat4 b = MAT4(1, S); PUT(mat4_mul(&a, &b)));
CASE(const Mat4 m = MAT4(0, S); const Vec4 v = VEC4(1, P); PUT(mat4_mul_vec4(&m, &v)));
CASE(const Mat4 m = MAT4(0, S); PUT(mat4_transpose(&m)));
CASE(const Mat4 m = MAT4(0, P); PUT(mat4_trace(&m)));
CASE(const Mat4 m = MAT4(0, S); PUT(mat4_det(&m)));
CASE(const Mat4 m = MAT4(0, P); PUT(mat4_det(&m)));
CASE(const Mat4 m = MAT4(0, S); PUT(mat4_inverse(&m)));
CASE(const Mat4 m = MAT4(0, P); PUT(mat4_inverse(&m)));
/* The elements are drawn freely, so this matrix is in general not affine, nor is the next one
   rigid. That does not matter here: check.c compares the bits of the three views with one another
   and does not ask whether the result is a true inverse. */
CASE(const Mat4 m = MAT4(0, S); PUT(mat4_inverse_affine(&m)));
CASE(const Mat4 m = MAT4(0, P); PUT(mat4_inverse_rigid(&m)));
CASE(const Mat4 a = MAT4(0, P); const Mat4 b = MAT4(0, R); PUT_BOOL(mat4_approx_eq(&a, &b, 0)));

CASE(const Vec4 a = VEC4(0, S); const Vec4 b = VEC4(1, S); PUT(vec4_mul(&a, &b)));
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(1, S); PUT(vec4_min(&a, &b)));
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(1, S); PUT(vec4_max(&a, &b)));
CASE(const Vec4 v = VEC4(0, P); PUT(vec4_abs(&v)));
/* The value uses 0 to 6, lo uses 1 to 7 and hi uses 8 to 14. Nothing puts lo below hi, so the case
   also meets crossed bounds, and the three views must still agree on them. */
CASE(const Vec4 v = VEC4(0, P); const Vec4 lo = VEC4(1, S); const Vec4 hi = VEC4(8, P);
     PUT(vec4_clamp(&v, &lo, &hi)));
CASE(const Vec4 v = VEC4(0, S); PUT(vec4_length_squared(&v)));
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(1, P); PUT(vec4_distance(&a, &b)));
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(1, S); PUT(vec4_distance_squared(&a, &b)));
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(0, R);
     PUT_BOOL(vec4_approx_eq_rel(&a, &b, 0, 0)));
CASE(const Mat4 a = MAT4(0, P); const Mat4 b = MAT4(0, R);
     PUT_BOOL(mat4_approx_eq_rel(&a, &b, 0, 0)));
/* Four vectors fit in sixteen indices by interleaving twice: a and b share 0 to 7 as even and odd,
   c and d share 8 to 15 in the same way. */
CASE(const Vec4 a = VEC4(0, P); const Vec4 b = VEC4(1, S); const Vec4 c = VEC4(8, P);
     const Vec4 d = VEC4(9, S); PUT(mat4_from_columns(&a, &b, &c, &d)));
CASE(const Mat4 m = MAT4(0, P); PUT(mat4_column(&m, 2)));
CASE(const Mat4 m = MAT4(0, S); PUT(mat4_row(&m, 1)));
CASE(const Vec4 v = VEC4(0, P); PUT(mat4_diagonal(&v)));
CASE(const Vec4 a = VEC4(0, S); const Vec4 b = VEC4(1, S); PUT(mat4_outer(&a, &b)));
/* The right-hand side starts at 32, above the matrix's last index of 30. The next case swaps the
   forms of matrix and vector. */
CASE(const Mat4 m = MAT4(0, S); const Vec4 b = VEC4(32, P); PUT(mat4_solve(&m, &b)));
CASE(const Mat4 m = MAT4(0, P); const Vec4 b = VEC4(32, S); PUT(mat4_solve(&m, &b)));

CASE(const Vec3 t = VEC3(0, P); PUT(mat4_translation(&t)));
CASE(const Vec3 s = VEC3(0, S); PUT(mat4_scaling(&s)));
CASE(const Mat3 m = MAT3(0, S); PUT(mat4_from_mat3(&m)));
CASE(const Mat4 m = MAT4(0, P); PUT(mat3_from_mat4(&m)));
CASE(const Vec3 v = VEC3(0, P); PUT(vec4_from_vec3(&v, S(6))));
CASE(const Vec4 v = VEC4(0, S); PUT(vec3_from_vec4(&v)));
/* Three-element vectors that stand side by side start six apart (0, 6, 12), since their elements
   also go up by two. */
CASE(const Vec3 eye = VEC3(0, S); const Vec3 target = VEC3(6, P); const Vec3 up = VEC3(12, S);
     PUT(mat4_look_at(&eye, &target, &up)));
CASE(const Vec3 eye = VEC3(0, P); const Vec3 target = VEC3(6, S); const Vec3 up = VEC3(12, P);
     PUT(mat4_look_at(&eye, &target, &up)));
/* The arguments alternate between P and S, and the following case starts with the other form.
   Between the two, every argument position is tried with both. */
CASE(PUT(mat4_ortho(P(0), S(2), P(4), S(6), P(8), S(10))));
CASE(PUT(mat4_ortho(S(0), P(2), S(4), P(6), S(8), P(10))));
CASE(PUT(mat4_ortho_zo(P(0), S(2), P(4), S(6), P(8), S(10))));
CASE(PUT(mat4_ortho_zo(S(0), P(2), S(4), P(6), S(8), P(10))));
CASE(PUT(mat4_perspective(P(0), S(2), P(4), S(6))));
CASE(PUT(mat4_perspective(S(0), P(2), S(4), P(6))));
CASE(PUT(mat4_perspective_zo(P(0), S(2), P(4), S(6))));
CASE(PUT(mat4_perspective_zo(S(0), P(2), S(4), P(6))));
CASE(PUT(mat4_perspective_reverse_z(P(0), S(2), P(4))));
CASE(PUT(mat4_perspective_reverse_z(S(0), P(2), S(4))));
CASE(PUT(mat4_ortho_lh(P(0), S(2), P(4), S(6), P(8), S(10))));
CASE(PUT(mat4_ortho_lh_zo(S(0), P(2), S(4), P(6), S(8), P(10))));
CASE(PUT(mat4_perspective_lh(P(0), S(2), P(4), S(6))));
CASE(PUT(mat4_perspective_lh_zo(S(0), P(2), S(4), P(6))));
CASE(const Vec3 p = VEC3(0, P); const Vec3 n = VEC3(6, S); PUT(plane_from_point_normal(&p, &n)));
CASE(const Vec3 a = VEC3(0, P); const Vec3 b = VEC3(6, S); const Vec3 c = VEC3(12, P);
     PUT(plane_from_points(&a, &b, &c)));
/* The plane is filled from a Vec4's four elements, which lets VEC4 choose the terms. Its members
   are plain copies of v's. */
CASE(const Vec4 v = VEC4(0, S); const Plane pl = {{v.x, v.y, v.z}, v.w}; PUT(plane_normalize(&pl)));
CASE(const Vec4 v = VEC4(0, P); const Plane pl = {{v.x, v.y, v.z}, v.w}; const Vec3 x = VEC3(8, S);
     PUT(plane_signed_distance(&pl, &x)));
CASE(const Vec3 pts[2] = {VEC3(0, P), VEC3(6, S)}; PUT(aabb_from_points(pts, 2)));
/* One case may write several results: the union's floats first, then the overlap as a boolean. The
   order of the PUTs fixes the positions at which check.c compares the views. */
CASE(const Aabb a = {VEC3(0, P), VEC3(6, S)}; const Aabb b = {VEC3(12, S), VEC3(18, P)};
     PUT(aabb_union(&a, &b)); PUT_BOOL(aabb_overlaps(&a, &b)));
CASE(const Aabb a = {VEC3(0, S), VEC3(6, P)}; const Vec3 p = VEC3(12, P);
     PUT_BOOL(aabb_contains_point(&a, &p)));
/* This case reaches furthest into its terms: the matrix ends at 30 and the box's corners start at
   32 and 38. FUSION_STRIDE must stay large enough for it. */
CASE(const Mat4 m = MAT4(0, P); const Aabb a = {VEC3(32, S), VEC3(38, P)};
     PUT(aabb_transform(&m, &a)));
/* The distance starts at -1, so the PUT after the call reads a defined value even if the call
   returns without writing one. The ray cases below do the same with their outputs. */
CASE(const Ray r = {VEC3(0, P), VEC3(6, S)}; const Vec4 v = VEC4(12, S);
     const Plane pl = {{v.x, v.y, v.z}, v.w}; float t = -1; PUT_BOOL(ray_plane(&r, &pl, &t));
     PUT(t));
CASE(const Ray r = {VEC3(0, S), VEC3(6, P)}; const Vec3 c = VEC3(12, P); float t = -1;
     PUT_BOOL(ray_sphere(&r, &c, S(18), &t)); PUT(t));
CASE(const Ray r = {VEC3(0, P), VEC3(6, S)}; const Aabb a = {VEC3(12, S), VEC3(18, P)};
     float t0 = -1, t1 = -1; PUT_BOOL(ray_aabb(&r, &a, &t0, &t1)); PUT(t0); PUT(t1));
CASE(const Ray r = {VEC3(0, S), VEC3(6, P)}; const Vec3 a = VEC3(12, P); const Vec3 b = VEC3(18, S);
     const Vec3 c = VEC3(24, P); float t = -1, u = -1, v = -1;
     PUT_BOOL(ray_triangle(&r, &a, &b, &c, &t, &u, &v)); PUT(t); PUT(u); PUT(v));
/* The same six planes are taken with the flag false here and true in the next case, to cover both
   depth conventions. The planes are put one by one, in array order. */
CASE(const Mat4 m = MAT4(0, S); Plane planes[6]; mat4_frustum_planes(&m, false, planes);
     PUT(planes[0]); PUT(planes[1]); PUT(planes[2]); PUT(planes[3]); PUT(planes[4]);
     PUT(planes[5]));
CASE(const Mat4 m = MAT4(0, P); Plane planes[6]; mat4_frustum_planes(&m, true, planes);
     PUT(planes[0]); PUT(planes[1]); PUT(planes[2]); PUT(planes[3]); PUT(planes[4]);
     PUT(planes[5]));
CASE(const Mat4 m = MAT4(0, S); const Vec3 p = VEC3(1, P); PUT(mat4_transform_point(&m, &p)));
CASE(const Mat4 m = MAT4(0, P); const Vec3 p = VEC3(1, S); PUT(mat4_transform_point(&m, &p)));
CASE(const Mat4 m = MAT4(0, S); const Vec3 d = VEC3(1, P); PUT(mat4_transform_dir(&m, &d)));
CASE(const Mat4 m = MAT4(0, S); const Vec3 p = VEC3(1, P); PUT(mat4_project_point(&m, &p)));
CASE(const Mat4 m = MAT4(0, P); const Vec3 p = VEC3(1, S); PUT(mat4_project_point(&m, &p)));

#undef MAT4
#undef VEC4
