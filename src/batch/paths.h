// The batched forms' paths: for each instruction set, one table of every
// batched entry point, each compiled from the kernel texts (kernels_*.h)
// over that set's lanes (lanes.h) by the set's own unit (path_*.cpp), or,
// for the portable path, the single call element by element. dispatch.cpp
// chooses one table per process and calls through it. Internal to the
// library.
//
// A new batched form: its kernel text (or a function in an existing one),
// an entry here, a line in each path unit's table, and its public function
// in dispatch.cpp. A new instruction set: its namespace in lanes.h, a path
// unit, and its line in dispatch.cpp's table of paths.
#ifndef LINALG_SRC_BATCH_PATHS_H_
#define LINALG_SRC_BATCH_PATHS_H_

#include <stddef.h>

#include "linalg/linalg.h"

namespace linalg_batch {

struct BatchPath {
  const char *name;
  // Three and two dimensions (kernels_3d.h).
  void (*mat3_mul_vec3)(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n);
  void (*mat3_mul)(const Mat3 *a, const Mat3 *b, Mat3 *out, size_t n);
  void (*mat3_det)(const Mat3 *m, float *out, size_t n);
  void (*vec3_cross)(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n);
  void (*vec3_dot)(const Vec3 *a, const Vec3 *b, float *out, size_t n);
  void (*vec3_normalize)(const Vec3 *v, Vec3 *out, size_t n);
  void (*vec3_add_scaled)(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n);
  void (*vec3_add)(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n);
  void (*vec3_scale)(const Vec3 *v, float s, Vec3 *out, size_t n);
  void (*mat3_mul_vec3_each)(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n);
  void (*vec2_add_scaled)(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n);
  void (*vec2_dot)(const Vec2 *a, const Vec2 *b, float *out, size_t n);
  void (*mat2_mul_vec2)(const Mat2 *m, const Vec2 *v, Vec2 *out, size_t n);
  void (*plane_signed_distance)(const Plane *plane, const Vec3 *p, float *out, size_t n);
  void (*ray_aabb)(const Ray *r, const Aabb *boxes, bool *hits, size_t n);
  // Four dimensions and the rotation of many vectors (kernels_4d.h).
  void (*mat4_mul_vec4)(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n);
  void (*mat4_transform_point)(const Mat4 *m, const Vec3 *p, Vec3 *out, size_t n);
  void (*mat4_mul)(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n);
  void (*quat_rotate_vec3)(const Quat *q, const Vec3 *v, Vec3 *out, size_t n);
  // The angles (kernels_sincos.h, kernels_atan2.h).
  void (*sinf)(const float *x, float *out, size_t n);
  void (*cosf)(const float *x, float *out, size_t n);
  void (*sincosf)(const float *x, float *s, float *c, size_t n);
  void (*atan2f)(const float *y, const float *x, float *out, size_t n);
};

extern const BatchPath kPortablePath;
#if defined(__x86_64__)
extern const BatchPath kSse2Path;
extern const BatchPath kAvx2Path;
extern const BatchPath kAvx512Path;
#elif defined(__aarch64__)
extern const BatchPath kNeonPath;
#elif defined(__wasm_simd128__)
extern const BatchPath kWasmSimd128Path;
#endif

}  // namespace linalg_batch

#endif  // LINALG_SRC_BATCH_PATHS_H_
