/*
 * The batched forms as the single call element by element, each element
 * read before its result is written (so that an output may be an operand's
 * array): the portable path's every entry (path_portable.cpp), and the
 * entries of a path whose lanes do not gain on a form. A path unit includes
 * this text inside a namespace of its own; hence no include guard.
 */

void Mat3MulVec3Array(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n) {
  /* The same m is read through its pointer for every element, so out may share storage with v but
     not with m: a store into m would change the matrix for the elements after it. */
  for (size_t i = 0; i < n; ++i) out[i] = mat3_mul_vec3(m, &v[i]);
}
/* Pairs a[i] with b[i], a on the left; the product depends on that order. */
void Mat3MulArray(const Mat3 *a, const Mat3 *b, Mat3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat3_mul(&a[i], &b[i]);
}
/* The results are narrower than the matrices, so out[i] never lies beyond m[i] when both arrays
   start at the same address, and a store there can't reach a matrix still to be read. */
void Mat3DetArray(const Mat3 *m, float *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat3_det(&m[i]);
}
void Vec3CrossArray(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = vec3_cross(&a[i], &b[i]);
}
void Vec3DotArray(const Vec3 *a, const Vec3 *b, float *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = vec3_dot(&a[i], &b[i]);
}
void Vec3NormalizeArray(const Vec3 *v, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = vec3_normalize(&v[i]);
}
void Vec3AddScaledArray(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    /* The scaled vector needs a local because vec3_add takes its operands by address; b[i] itself
       stays unchanged unless out is b. */
    const Vec3 step = vec3_scale(&b[i], s);
    out[i] = vec3_add(&a[i], &step);
  }
}
void Vec3AddArray(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = vec3_add(&a[i], &b[i]);
}
void Vec3ScaleArray(const Vec3 *v, float s, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = vec3_scale(&v[i], s);
}
/* Takes a matrix of its own for each vector, where Mat3MulVec3Array applies one to them all. */
void Mat3MulVec3Each(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat3_mul_vec3(&m[i], &v[i]);
}
void Vec2AddScaledArray(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Vec2 step = vec2_scale(&b[i], s);
    out[i] = vec2_add(&a[i], &step);
  }
}
void Vec2DotArray(const Vec2 *a, const Vec2 *b, float *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = vec2_dot(&a[i], &b[i]);
}
void Mat2MulVec2Array(const Mat2 *m, const Vec2 *v, Vec2 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat2_mul_vec2(m, &v[i]);
}
void PlaneSignedDistanceArray(const Plane *plane, const Vec3 *p, float *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = plane_signed_distance(plane, &p[i]);
}
void RayAabbArray(const Ray *r, const Aabb *boxes, bool *hits, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    /* ray_aabb needs somewhere to put the two distances; they are dropped here and just the hit
       flag is kept. */
    float t_near, t_far;
    hits[i] = ray_aabb(r, &boxes[i], &t_near, &t_far);
  }
}
void Mat4MulVec4Array(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_mul_vec4(m, &v[i]);
}
void Mat4TransformPointArray(const Mat4 *m, const Vec3 *p, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_transform_point(m, &p[i]);
}
void Mat4MulArray(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_mul(&a[i], &b[i]);
}
/* For example, q = (0, 0, 1, 0) with w last and v = (1, 0, 0) give t = (0, 2, 0) and p × t = (-2,
   0, 0), so the result is (-1, 0, 0), a half turn about z. */
void QuatRotateVec3Array(const Quat *q, const Vec3 *v, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = quat_rotate_vec3(q, &v[i]);
}
void SinfArray(const float *x, float *out, size_t n) {
  for (size_t i = 0; i < n; i++) out[i] = linalg_sinf(x[i]);
}
void CosfArray(const float *x, float *out, size_t n) {
  for (size_t i = 0; i < n; i++) out[i] = linalg_cosf(x[i]);
}
void SincosfArray(const float *x, float *s, float *c, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const float xi = x[i];
    /* Two results are stored per element, so s and c must be separate arrays, though either one
       may be x. */
    linalg_sincosf(xi, &s[i], &c[i]);
  }
}
void Atan2fArray(const float *y, const float *x, float *out, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const float yi = y[i], xi = x[i];
    out[i] = linalg_atan2f(yi, xi);
  }
}
