// The four-dimensional batched forms.
#include <stddef.h>

#include "linalg/linalg.h"

void mat4_mul_vec4_array(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_mul_vec4(m, &v[i]);
}

void mat4_transform_point_array(const Mat4 *m, const Vec3 *p, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_transform_point(m, &p[i]);
}

void mat4_mul_array(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_mul(&a[i], &b[i]);
}
