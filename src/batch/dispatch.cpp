// The batched forms: one operation over arrays, several elements per
// instruction. Each instruction set's path (paths.h) is one table of entry
// points, compiled from the kernel texts over that set's lanes; each lane
// performs its element's single-call steps in the single call's order, so
// every element has the single call's bits whichever path runs.
//
// This unit chooses the path, once per process, on the first call, from
// what the processor supports: the first row of kPaths that runs here (on
// x86-64 AVX-512 where the processor and the operating system support it,
// else AVX2 where they support that, else SSE2; on AArch64 NEON; on
// WebAssembly built with SIMD128 its lanes; elsewhere the portable path).
// The choice is a pointer stored atomically, so threads that make it at
// once make the same one, and it needs no run-time library (no C++ static
// guard) and no loader support (no ifunc), so it works in a static library,
// in a shared one and under MinGW alike.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "../test_hooks.h"
#include "linalg/linalg.h"
#include "paths.h"

namespace {

using linalg_batch::BatchPath;

bool Always() { return true; }

#if defined(__x86_64__)
// AVX2 needs the processor's support and the operating system's (which saves
// the 256-bit registers); __builtin_cpu_supports checks both.
bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

// The state components that the operating system saves (XCR0), or none
// where it has not enabled XGETBV (CPUID.1:ECX.OSXSAVE). XGETBV as its
// bytes, so that no target attribute is needed.
uint64_t SavedState() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0) return 0;
  unsigned low = 0, high = 0;
  __asm__ __volatile__(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0));
  return (uint64_t)high << 32 | low;
}

// AVX-512F (all that the AVX-512 path uses) and the operating system's
// saving of the SSE, AVX, opmask and both 512-bit state components (XCR0
// bits 1, 2, 5, 6 and 7). GCC's run-time library checks those bits for
// "avx512f" itself (libgcc since GCC 11: its cpuinfo.h's avx512_usable);
// they are checked here too, for whichever run-time library a program
// links.
bool HasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") != 0 && (SavedState() & 0xe6) == 0xe6;
}
#endif

// The paths this target has, best first, each with whether it runs here.
struct Candidate {
  const BatchPath *path;
  bool (*runs)();
};
const Candidate kPaths[] = {
#if defined(__x86_64__)
    {&linalg_batch::kAvx512Path, HasAvx512},
    {&linalg_batch::kAvx2Path, HasAvx2},
    {&linalg_batch::kSse2Path, Always},
#elif defined(__aarch64__)
    {&linalg_batch::kNeonPath, Always},
#elif defined(__wasm_simd128__)
    {&linalg_batch::kWasmSimd128Path, Always},
#endif
    {&linalg_batch::kPortablePath, Always},
};

const BatchPath *BestPath() {
  for (const Candidate &c : kPaths)
    if (c.runs()) return c.path;
  return &linalg_batch::kPortablePath;  // not reached: the portable path runs everywhere
}

const BatchPath *PathNamed(const char *name) {
  for (const Candidate &c : kPaths)
    if (strcmp(c.path->name, name) == 0) return c.runs() ? c.path : nullptr;
  return nullptr;
}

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

bool linalg_select_batch_path_(const char *name) {
  const BatchPath *path = name == nullptr ? BestPath() : PathNamed(name);
  if (path == nullptr) return false;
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

void vec3_add_scaled_array(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n) {
  if (n != 0) Path()->vec3_add_scaled(a, b, s, out, n);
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

void vec2_add_scaled_array(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n) {
  if (n != 0) Path()->vec2_add_scaled(a, b, s, out, n);
}

void vec2_dot_array(const Vec2 *a, const Vec2 *b, float *out, size_t n) {
  if (n != 0) Path()->vec2_dot(a, b, out, n);
}

void mat2_mul_vec2_array(const Mat2 *m, const Vec2 *v, Vec2 *out, size_t n) {
  if (n != 0) Path()->mat2_mul_vec2(m, v, out, n);
}

void plane_signed_distance_array(const Plane *plane, const Vec3 *p, float *out, size_t n) {
  if (n != 0) Path()->plane_signed_distance(plane, p, out, n);
}

void ray_aabb_array(const Ray *r, const Aabb *boxes, bool *hits, size_t n) {
  if (n != 0) Path()->ray_aabb(r, boxes, hits, n);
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

void linalg_sinf_array(const float *x, float *out, size_t n) { Path()->sinf(x, out, n); }
void linalg_cosf_array(const float *x, float *out, size_t n) { Path()->cosf(x, out, n); }
void linalg_sincosf_array(const float *x, float *s, float *c, size_t n) {
  Path()->sincosf(x, s, c, n);
}
void linalg_atan2f_array(const float *y, const float *x, float *out, size_t n) {
  Path()->atan2f(y, x, out, n);
}
