/* The rotations' cases, in the body of cases.h's function, with its macros.
 * A second quaternion or vector of a case takes the odd terms (QUAT(1, P)
 * beside QUAT(0, S)), so that no product is shared. */
#define QUAT(i, OP) \
  { OP(i), OP((i) + 2), OP((i) + 4), OP((i) + 6) }

/* These 41 cases are counted in FUSION_CASE_COUNT too, so that number changes with them. The
   product is taken twice with S and P exchanged, to try both operands in both forms. */
CASE(const Quat a = QUAT(0, S); const Quat b = QUAT(1, P); PUT(quat_mul(&a, &b)));
CASE(const Quat a = QUAT(0, P); const Quat b = QUAT(1, S); PUT(quat_mul(&a, &b)));
CASE(const Quat q = QUAT(0, S); PUT(quat_conjugate(&q)));
CASE(const Quat a = QUAT(0, S); const Quat b = QUAT(1, P); PUT(quat_dot(&a, &b)));
/* Both quaternions read the same indices through P and R with zero tolerance, so the boolean turns
   on exact equality. */
CASE(const Quat a = QUAT(0, P); const Quat b = QUAT(0, R); PUT_BOOL(quat_approx_eq(&a, &b, 0)));
CASE(const Quat a = QUAT(0, P); const Quat b = QUAT(0, R);
     PUT_BOOL(quat_approx_eq_rel(&a, &b, 0, 0)));
CASE(const Quat q = QUAT(0, P); PUT(quat_length(&q)));
CASE(const Quat q = QUAT(0, S); PUT(quat_normalize(&q)));
CASE(const Quat q = QUAT(0, P); PUT(quat_inverse(&q)));
CASE(const Vec3 axis = VEC3(0, S); PUT(quat_from_axis_angle(&axis, P(8))));
CASE(const Quat q = QUAT(0, S); PUT(mat3_from_quat(&q)));
/* The matrix is drawn freely and is in general no rotation. The case asks for equal bits from the
   three views, not for a meaningful quaternion. */
CASE(const Mat3 m = MAT3(0, S); PUT(quat_from_mat3(&m)));
CASE(const Mat3 m = MAT3(0, P); PUT(quat_from_mat3(&m)));
CASE(const Quat q = QUAT(0, P); const Vec3 v = VEC3(1, S); PUT(quat_rotate_vec3(&q, &v)));
CASE(const Quat q = QUAT(0, S); const Vec3 v = VEC3(1, P); PUT(quat_rotate_vec3(&q, &v)));
/* The quaternions end at index 7, and the weight at 16 lies well clear of them. The two slerp
   cases below use the same index. */
CASE(const Quat a = QUAT(0, P); const Quat b = QUAT(1, S); PUT(quat_nlerp(&a, &b, S(16))));
CASE(const Quat a = QUAT(0, S); const Quat b = QUAT(1, P); PUT(quat_slerp(&a, &b, P(16))));
CASE(const Quat a = QUAT(0, P); const Quat b = QUAT(1, S); PUT(quat_slerp(&a, &b, S(16))));
CASE(const Quat q = QUAT(0, S); const Vec3 omega = VEC3(1, P);
     PUT(quat_integrate(&q, &omega, S(16))));
CASE(const Vec3 from = VEC3(0, S); const Vec3 to = VEC3(1, P); PUT(quat_from_to(&from, &to)));
CASE(const Vec3 from = VEC3(0, P); const Vec3 to = VEC3(1, S); PUT(quat_from_to(&from, &to)));
CASE(PUT(mat2_rotation(P(0))));
CASE(PUT(mat3_rotation_x(S(0))));
CASE(PUT(mat3_rotation_y(P(0))));
CASE(PUT(mat3_rotation_z(S(0))));
CASE(const Vec3 axis = VEC3(0, P); PUT(mat3_rotation(&axis, S(6))));
CASE(const Vec3 a = VEC3(0, S); const Vec3 b = VEC3(1, P); PUT(vec3_angle(&a, &b)));
CASE(const Vec2 a = VEC2(0, S); const Vec2 b = VEC2(1, P); PUT(vec2_angle(&a, &b)));
CASE(const Vec3 axis = VEC3(0, S); PUT(mat4_rotation(&axis, P(6))));
CASE(const Quat q = QUAT(0, P); PUT(mat4_from_quat(&q)));
/* The three operands interleave: t on even indices from 0, q on 1 to 7, s on even indices from 8. */
CASE(const Vec3 t = VEC3(0, P); const Quat q = QUAT(1, S); const Vec3 s = VEC3(8, P);
     PUT(mat4_trs(&t, &q, &s)));
CASE(const Vec3 f = VEC3(0, P); const Vec3 up = VEC3(1, S); PUT(quat_look_rotation(&f, &up)));
/* The matrix is built from columns instead of MAT4 because its last element has to be exactly 1.
   The other fifteen take the even indices 0 to 28, with P and S alternating down every column. */
CASE(const Vec4 a = {P(0), S(2), P(4), S(6)}; const Vec4 b = {P(8), S(10), P(12), S(14)};
     const Vec4 c = {P(16), S(18), P(20), S(22)}; const Vec4 d = {P(24), S(26), P(28), 1};
     const Mat4 m = mat4_from_columns(&a, &b, &c, &d); Vec3 t, s; Quat r;
     PUT_BOOL(mat4_decompose(&m, &t, &r, &s)); PUT(t); PUT(r); PUT(s));
CASE(const Quat q = QUAT(0, S); Vec3 axis; float angle; quat_to_axis_angle(&q, &axis, &angle);
     PUT(axis); PUT(angle));
/* Seven cases share out the six Euler orders among the conversions, with ZYX used twice, once in
   each direction. An order is thus not tried with every function. */
CASE(const Vec3 angles = VEC3(0, S); PUT(quat_from_euler(&angles, LINALG_EULER_ZYX)));
CASE(const Vec3 angles = VEC3(0, P); PUT(quat_from_euler(&angles, LINALG_EULER_XYZ)));
CASE(const Vec3 angles = VEC3(0, P); PUT(mat3_from_euler(&angles, LINALG_EULER_YXZ)));
CASE(const Vec3 angles = VEC3(0, S); PUT(mat3_from_euler(&angles, LINALG_EULER_ZXY)));
CASE(const Mat3 m = MAT3(0, S); PUT(mat3_to_euler(&m, LINALG_EULER_XZY)));
CASE(const Mat3 m = MAT3(0, P); PUT(mat3_to_euler(&m, LINALG_EULER_YZX)));
CASE(const Quat q = QUAT(0, S); PUT(quat_to_euler(&q, LINALG_EULER_ZYX)));

#undef QUAT
