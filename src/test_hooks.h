// The library's switches for its own tests, in one place: the tests include
// this header and link the library statically (a shared library does not
// export these), so a switch renamed or removed fails their build.
//
// - linalg_select_batch_path_(name): every later batched call takes the
//   named path ("portable", "sse2", "avx2", "avx512", "neon",
//   "wasm_simd128"), or, given null, the one the processor gets by itself.
//   Returns whether that path is compiled in and the processor can run it;
//   if not, nothing changes.
// - linalg_angles_span_, linalg_inverse_angles_span_: the spans of the angle
//   functions' rounding tests (twice the width, angles_fast.h; 16,
//   inverse_angles_fast.h). Set to all ones, no result passes its test, and
//   every call takes its slow path, so that the tests can check the slow
//   paths on any input; the batched forms then leave every element to the
//   single call. (The comparison reads the span from memory, where it costs
//   nothing the comparison with a constant would not.)
// - linalg_three_sines_(x, y): y[j] = linalg_sinf(x[j]) for j < 3, by the
//   short paths side by side that quat_slerp's sines take (angles.cpp), so
//   that the tests can hold each to the single call.
#ifndef LINALG_SRC_TEST_HOOKS_H_
#define LINALG_SRC_TEST_HOOKS_H_

#include <stdint.h>

#if defined(_WIN32)  // a DLL exports only what it marks
extern "C" bool linalg_select_batch_path_(const char *name);
extern "C" uint64_t linalg_angles_span_;
extern "C" uint64_t linalg_inverse_angles_span_;
extern "C" void linalg_three_sines_(const float *x, float *y);
#else
extern "C" __attribute__((__visibility__("hidden"))) bool linalg_select_batch_path_(
    const char *name);
extern "C" __attribute__((__visibility__("hidden"))) uint64_t linalg_angles_span_;
extern "C" __attribute__((__visibility__("hidden"))) uint64_t linalg_inverse_angles_span_;
extern "C" __attribute__((__visibility__("hidden"))) void linalg_three_sines_(const float *x,
                                                                              float *y);
#endif

#endif  // LINALG_SRC_TEST_HOOKS_H_
