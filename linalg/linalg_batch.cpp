// The batched forms: one operation over arrays, several elements per
// instruction. The kernels (linalg_batch_kernels.h) are one text, compiled
// here once per instruction set over that set's lanes (linalg_lanes.h); each
// lane performs its element's single-call steps in the single call's order,
// so every element has the single call's bits whichever path runs.
//
// The path is chosen once per process, on the first call, from what the
// processor supports: on x86-64 AVX2 when the processor and the operating
// system support it, else SSE2; on aarch64 NEON; elsewhere the portable path,
// the single call element by element. The choice is a pointer stored
// atomically, so threads that make it at once make the same one, and it
// needs no run-time library (no C++ static guard) and no loader support
// (no ifunc), so it works in a static library, in a shared one and under
// MinGW alike.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg_primitives.h).
#include "linalg/linalg_primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <stddef.h>
#include <string.h>

#include "linalg/linalg.h"
#include "linalg/linalg_lanes.h"

namespace {

struct BatchPath {
  const char *name;
  void (*mat3_mul_vec3)(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n);
  void (*mat3_mul)(const Mat3 *a, const Mat3 *b, Mat3 *out, size_t n);
  void (*mat3_det)(const Mat3 *m, float *out, size_t n);
  void (*vec3_cross)(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n);
  void (*vec3_dot)(const Vec3 *a, const Vec3 *b, float *out, size_t n);
  void (*vec3_normalize)(const Vec3 *v, Vec3 *out, size_t n);
  void (*vec3_mul_add)(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n);
  void (*vec3_add)(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n);
  void (*vec3_scale)(const Vec3 *v, float s, Vec3 *out, size_t n);
  void (*mat3_mul_vec3_each)(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n);
  void (*vec2_mul_add)(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n);
  void (*vec2_dot)(const Vec2 *a, const Vec2 *b, float *out, size_t n);
  void (*mat2_mul_vec2)(const Mat2 *m, const Vec2 *v, Vec2 *out, size_t n);
};

namespace portable {

void Mat3MulVec3Array(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat3_mul_vec3(m, &v[i]);
}
void Mat3MulArray(const Mat3 *a, const Mat3 *b, Mat3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat3_mul(&a[i], &b[i]);
}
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
void Vec3MulAddArray(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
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
void Mat3MulVec3Each(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat3_mul_vec3(&m[i], &v[i]);
}
void Vec2MulAddArray(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n) {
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

}  // namespace portable

const BatchPath kPortable = {"portable",
                             portable::Mat3MulVec3Array,
                             portable::Mat3MulArray,
                             portable::Mat3DetArray,
                             portable::Vec3CrossArray,
                             portable::Vec3DotArray,
                             portable::Vec3NormalizeArray,
                             portable::Vec3MulAddArray,
                             portable::Vec3AddArray,
                             portable::Vec3ScaleArray,
                             portable::Mat3MulVec3Each,
                             portable::Vec2MulAddArray,
                             portable::Vec2DotArray,
                             portable::Mat2MulVec2Array};

#if defined(__x86_64__)

namespace sse2 {
using namespace linalg_lanes::sse2;
#define LINALG_KERNEL_FN LINALG_SSE2_TARGET
#include "linalg/linalg_batch_kernels.h"
#undef LINALG_KERNEL_FN
}  // namespace sse2

namespace avx2 {
using namespace linalg_lanes::avx2;
#define LINALG_KERNEL_FN LINALG_AVX2_TARGET
#include "linalg/linalg_batch_kernels.h"
#undef LINALG_KERNEL_FN
}  // namespace avx2

const BatchPath kSse2 = {"sse2",
                         sse2::Mat3MulVec3Array,
                         sse2::Mat3MulArray,
                         sse2::Mat3DetArray,
                         sse2::Vec3CrossArray,
                         sse2::Vec3DotArray,
                         sse2::Vec3NormalizeArray,
                         sse2::Vec3MulAddArray,
                         sse2::Vec3AddArray,
                         sse2::Vec3ScaleArray,
                         sse2::Mat3MulVec3Each,
                         sse2::Vec2MulAddArray,
                         sse2::Vec2DotArray,
                         sse2::Mat2MulVec2Array};
const BatchPath kAvx2 = {"avx2",
                         avx2::Mat3MulVec3Array,
                         avx2::Mat3MulArray,
                         avx2::Mat3DetArray,
                         avx2::Vec3CrossArray,
                         avx2::Vec3DotArray,
                         avx2::Vec3NormalizeArray,
                         avx2::Vec3MulAddArray,
                         avx2::Vec3AddArray,
                         avx2::Vec3ScaleArray,
                         avx2::Mat3MulVec3Each,
                         avx2::Vec2MulAddArray,
                         avx2::Vec2DotArray,
                         avx2::Mat2MulVec2Array};

// AVX2 needs the processor's support and the operating system's (which saves
// the 256-bit registers); __builtin_cpu_supports checks both.
bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

const BatchPath *BestPath() { return HasAvx2() ? &kAvx2 : &kSse2; }

const BatchPath *PathNamed(const char *name) {
  if (strcmp(name, "avx2") == 0) return HasAvx2() ? &kAvx2 : nullptr;
  if (strcmp(name, "sse2") == 0) return &kSse2;
  if (strcmp(name, "portable") == 0) return &kPortable;
  return nullptr;
}

#elif defined(__aarch64__)

namespace neon {
using namespace linalg_lanes::neon;
#define LINALG_KERNEL_FN
#include "linalg/linalg_batch_kernels.h"
#undef LINALG_KERNEL_FN
}  // namespace neon

const BatchPath kNeon = {"neon",
                         neon::Mat3MulVec3Array,
                         neon::Mat3MulArray,
                         neon::Mat3DetArray,
                         neon::Vec3CrossArray,
                         neon::Vec3DotArray,
                         neon::Vec3NormalizeArray,
                         neon::Vec3MulAddArray,
                         neon::Vec3AddArray,
                         neon::Vec3ScaleArray,
                         neon::Mat3MulVec3Each,
                         neon::Vec2MulAddArray,
                         neon::Vec2DotArray,
                         neon::Mat2MulVec2Array};

const BatchPath *BestPath() { return &kNeon; }

const BatchPath *PathNamed(const char *name) {
  if (strcmp(name, "neon") == 0) return &kNeon;
  if (strcmp(name, "portable") == 0) return &kPortable;
  return nullptr;
}

#else

const BatchPath *BestPath() { return &kPortable; }

const BatchPath *PathNamed(const char *name) {
  return strcmp(name, "portable") == 0 ? &kPortable : nullptr;
}

#endif

const BatchPath *selected_path = nullptr;

const BatchPath *Path() {
  const BatchPath *path = __atomic_load_n(&selected_path, __ATOMIC_ACQUIRE);
  if (path == nullptr) {
    path = BestPath();
    __atomic_store_n(&selected_path, path, __ATOMIC_RELEASE);
  }
  return path;
}

}  // namespace

// For the tests only, and not exported from a shared library: makes every
// later call take the named path ("portable", "sse2", "avx2", "neon"), or,
// given null, the one the processor would get. Returns whether that path is
// compiled in and the processor can run it; if not, nothing changes.
#if defined(_WIN32)
extern "C" bool linalg_batch_select_(const char *name);  // a DLL exports only what it marks
#else
extern "C" __attribute__((__visibility__("hidden"))) bool linalg_batch_select_(const char *name);
#endif

// The four-dimensional batched forms' own choice (linalg_batch_mat4.cpp).
#if defined(_WIN32)
extern "C" bool linalg_batch_mat4_select_(const char *name);
#else
extern "C" __attribute__((__visibility__("hidden"))) bool linalg_batch_mat4_select_(
    const char *name);
#endif

bool linalg_batch_select_(const char *name) {
  const BatchPath *path = name == nullptr ? BestPath() : PathNamed(name);
  if (path == nullptr) return false;
  linalg_batch_mat4_select_(name);
  __atomic_store_n(&selected_path, path, __ATOMIC_RELEASE);
  return true;
}

void mat3_mul_vec3_array(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n) {
  if (n != 0) Path()->mat3_mul_vec3(m, v, out, n);
}

void mat3_mul_array(const Mat3 *a, const Mat3 *b, Mat3 *out, size_t n) {
  if (n != 0) Path()->mat3_mul(a, b, out, n);
}

void mat3_det_array(const Mat3 *m, float *out, size_t n) {
  if (n != 0) Path()->mat3_det(m, out, n);
}

void vec3_cross_array(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n) {
  if (n != 0) Path()->vec3_cross(a, b, out, n);
}

void vec3_dot_array(const Vec3 *a, const Vec3 *b, float *out, size_t n) {
  if (n != 0) Path()->vec3_dot(a, b, out, n);
}

void vec3_normalize_array(const Vec3 *v, Vec3 *out, size_t n) {
  if (n != 0) Path()->vec3_normalize(v, out, n);
}

void vec3_mul_add_array(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n) {
  if (n != 0) Path()->vec3_mul_add(a, b, s, out, n);
}

void vec3_add_array(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n) {
  if (n != 0) Path()->vec3_add(a, b, out, n);
}

void vec3_scale_array(const Vec3 *v, float s, Vec3 *out, size_t n) {
  if (n != 0) Path()->vec3_scale(v, s, out, n);
}

void mat3_mul_vec3_each(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n) {
  if (n != 0) Path()->mat3_mul_vec3_each(m, v, out, n);
}

void vec2_mul_add_array(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n) {
  if (n != 0) Path()->vec2_mul_add(a, b, s, out, n);
}

void vec2_dot_array(const Vec2 *a, const Vec2 *b, float *out, size_t n) {
  if (n != 0) Path()->vec2_dot(a, b, out, n);
}

void mat2_mul_vec2_array(const Mat2 *m, const Vec2 *v, Vec2 *out, size_t n) {
  if (n != 0) Path()->mat2_mul_vec2(m, v, out, n);
}
