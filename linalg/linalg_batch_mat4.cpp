// The four-dimensional batched forms and the rotation of many vectors by one
// quaternion: the kernels of
// linalg_batch_mat4_kernels.h compiled once per instruction set, over the
// lanes of linalg_lanes.h, and chosen as linalg_batch.cpp chooses its own:
// once per process, on the first call, from what the processor supports
// (x86-64: AVX2 where the processor and the operating system support it,
// else SSE2; aarch64: NEON; elsewhere the single call element by element),
// the choice a pointer stored atomically. linalg_batch.cpp's test hook
// forces this unit's path too, through linalg_batch_mat4_select_.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg_primitives.h).
#include "linalg/linalg_primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <stddef.h>
#include <string.h>

#include "linalg/linalg.h"
#include "linalg/linalg_lanes.h"

namespace {

struct Mat4BatchPath {
  void (*mat4_mul_vec4)(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n);
  void (*mat4_transform_point)(const Mat4 *m, const Vec3 *p, Vec3 *out, size_t n);
  void (*mat4_mul)(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n);
  void (*quat_rotate_vec3)(const Quat *q, const Vec3 *v, Vec3 *out, size_t n);
};

namespace portable {

void Mat4MulVec4Array(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_mul_vec4(m, &v[i]);
}
void Mat4TransformPointArray(const Mat4 *m, const Vec3 *p, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_transform_point(m, &p[i]);
}
void Mat4MulArray(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = mat4_mul(&a[i], &b[i]);
}
void QuatRotateVec3Array(const Quat *q, const Vec3 *v, Vec3 *out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = quat_rotate_vec3(q, &v[i]);
}

}  // namespace portable

const Mat4BatchPath kPortable = {portable::Mat4MulVec4Array, portable::Mat4TransformPointArray,
                                 portable::Mat4MulArray, portable::QuatRotateVec3Array};

// The helpers the kernels add to the lanes (linalg_batch_mat4_kernels.h).
#define LINALG_HELPER_FN(set) inline __attribute__((__always_inline__, __target__(#set)))
#define LINALG_HELPER_FN_NEON inline __attribute__((__always_inline__))

#if defined(__x86_64__)

namespace sse2 {
using namespace linalg_lanes::sse2;
LINALG_HELPER_FN(sse2) Lanes Repeat4(const float *p) { return _mm_loadu_ps(p); }
template <int k>
LINALG_HELPER_FN(sse2)
Lanes Spread(Lanes v) {
  return _mm_shuffle_ps(v, v, k * 0x55);
}
#define LINALG_KERNEL_FN LINALG_SSE2_TARGET
#include "linalg/linalg_batch_mat4_kernels.h"
#undef LINALG_KERNEL_FN
}  // namespace sse2

namespace avx2 {
using namespace linalg_lanes::avx2;
LINALG_HELPER_FN(avx2) Lanes Repeat4(const float *p) {
  return _mm256_broadcast_ps(reinterpret_cast<const __m128 *>(p));
}
template <int k>
LINALG_HELPER_FN(avx2)
Lanes Spread(Lanes v) {
  return _mm256_shuffle_ps(v, v, k * 0x55);
}
#define LINALG_KERNEL_FN LINALG_AVX2_TARGET
#include "linalg/linalg_batch_mat4_kernels.h"
#undef LINALG_KERNEL_FN
}  // namespace avx2

const Mat4BatchPath kSse2 = {sse2::Mat4MulVec4Array, sse2::Mat4TransformPointArray,
                             sse2::Mat4MulArray, sse2::QuatRotateVec3Array};
const Mat4BatchPath kAvx2 = {avx2::Mat4MulVec4Array, avx2::Mat4TransformPointArray,
                             avx2::Mat4MulArray, avx2::QuatRotateVec3Array};

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

const Mat4BatchPath *BestPath() { return HasAvx2() ? &kAvx2 : &kSse2; }

const Mat4BatchPath *PathNamed(const char *name) {
  if (strcmp(name, "avx2") == 0) return HasAvx2() ? &kAvx2 : nullptr;
  if (strcmp(name, "sse2") == 0) return &kSse2;
  if (strcmp(name, "portable") == 0) return &kPortable;
  return nullptr;
}

#elif defined(__aarch64__)

namespace neon {
using namespace linalg_lanes::neon;
LINALG_HELPER_FN_NEON Lanes Repeat4(const float *p) { return vld1q_f32(p); }
template <int k>
LINALG_HELPER_FN_NEON Lanes Spread(Lanes v) {
  return vdupq_laneq_f32(v, k);
}
#define LINALG_KERNEL_FN
#include "linalg/linalg_batch_mat4_kernels.h"
#undef LINALG_KERNEL_FN
}  // namespace neon

const Mat4BatchPath kNeon = {neon::Mat4MulVec4Array, neon::Mat4TransformPointArray,
                             neon::Mat4MulArray, neon::QuatRotateVec3Array};

const Mat4BatchPath *BestPath() { return &kNeon; }

const Mat4BatchPath *PathNamed(const char *name) {
  if (strcmp(name, "neon") == 0) return &kNeon;
  if (strcmp(name, "portable") == 0) return &kPortable;
  return nullptr;
}

#else

const Mat4BatchPath *BestPath() { return &kPortable; }

const Mat4BatchPath *PathNamed(const char *name) {
  return strcmp(name, "portable") == 0 ? &kPortable : nullptr;
}

#endif

const Mat4BatchPath *selected_path = nullptr;

const Mat4BatchPath *Path() {
  const Mat4BatchPath *path = __atomic_load_n(&selected_path, __ATOMIC_ACQUIRE);
  if (path == nullptr) {
    path = BestPath();
    __atomic_store_n(&selected_path, path, __ATOMIC_RELEASE);
  }
  return path;
}

}  // namespace

// Called by linalg_batch_select_ (linalg_batch.cpp), for the tests only:
// the named path, or given null the processor's, for the calls below;
// whether it exists here (if not, nothing changes).
#if defined(_WIN32)
extern "C" bool linalg_batch_mat4_select_(const char *name);
#else
extern "C" __attribute__((__visibility__("hidden"))) bool linalg_batch_mat4_select_(
    const char *name);
#endif

bool linalg_batch_mat4_select_(const char *name) {
  const Mat4BatchPath *path = name == nullptr ? BestPath() : PathNamed(name);
  if (path == nullptr) return false;
  __atomic_store_n(&selected_path, path, __ATOMIC_RELEASE);
  return true;
}

void mat4_mul_vec4_array(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n) {
  if (n != 0) Path()->mat4_mul_vec4(m, v, out, n);
}

void mat4_transform_point_array(const Mat4 *m, const Vec3 *p, Vec3 *out, size_t n) {
  if (n != 0) Path()->mat4_transform_point(m, p, out, n);
}

void mat4_mul_array(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n) {
  if (n != 0) Path()->mat4_mul(a, b, out, n);
}

void quat_rotate_vec3_array(const Quat *q, const Vec3 *v, Vec3 *out, size_t n) {
  if (n != 0) Path()->quat_rotate_vec3(q, v, out, n);
}
