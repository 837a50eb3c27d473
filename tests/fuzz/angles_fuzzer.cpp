// libFuzzer target for the angle functions: any bytes become float
// arguments (any bit pattern), and every function must give MPFR's correctly
// rounded result, on the fast path and on the slow one (forced through the
// library's test hooks), and sincos the bits of sin and cos. atan2 takes the
// floats two at a time, as (y, x), and each pair the other way round too;
// linalg_atan2f_array takes all those pairs at once, on every path the
// machine has, and must give the single call's bits.
//
// Input: up to 16 floats, 4 bytes each (missing bytes are zero). To check
// another one-argument function, add its row to kFunctions.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "linalg/linalg.h"
#include "reference/mpfr_reference.h"
#include "reference/reference.h"

// The library's switches to its slow paths (the spans, all ones: every
// single call slow) and between the batched forms' paths.
#include "test_hooks.h"

namespace {

using linalg_reference::MpfrFloat;
using linalg_reference::MpfrFunction;
using linalg_reference::SameBits;

struct Function {
  const char *name;
  float (*f)(float);
  MpfrFunction mpfr;
};

float SincosSin(float x) {
  float s, c;
  linalg_sincosf(x, &s, &c);
  return s;
}
float SincosCos(float x) {
  float s, c;
  linalg_sincosf(x, &s, &c);
  return c;
}

const Function kFunctions[] = {
    {"linalg_sinf", linalg_sinf, mpfr_sin},
    {"linalg_cosf", linalg_cosf, mpfr_cos},
    {"linalg_tanf", linalg_tanf, mpfr_tan},
    {"linalg_sincosf (sine)", SincosSin, mpfr_sin},
    {"linalg_sincosf (cosine)", SincosCos, mpfr_cos},
    {"linalg_sinpif", linalg_sinpif, mpfr_sinpi},
    {"linalg_cospif", linalg_cospif, mpfr_cospi},
    {"linalg_asinf", linalg_asinf, mpfr_asin},
    {"linalg_acosf", linalg_acosf, mpfr_acos},
    {"linalg_atanf", linalg_atanf, mpfr_atan},
    {"linalg_radiansf", linalg_radiansf, linalg_reference::MpfrRadians},
    {"linalg_degreesf", linalg_degreesf, linalg_reference::MpfrDegrees},
};

void SlowPaths(bool on) {
  static const uint64_t kDefaultSpan = linalg_angles_span_,
                        kDefaultInverseSpan = linalg_inverse_angles_span_;
  linalg_angles_span_ = on ? UINT64_MAX : kDefaultSpan;
  linalg_inverse_angles_span_ = on ? UINT64_MAX : kDefaultInverseSpan;
}

void Check(const Function &fn, float x) {
  const float expected = MpfrFloat(fn.mpfr, x);
  const float fast = fn.f(x);
  SlowPaths(true);
  const float slow = fn.f(x);
  SlowPaths(false);
  if (SameBits(fast, expected) && SameBits(slow, expected)) return;
  std::fprintf(stderr, "%s(%a): %a (slow path %a), MPFR %a\n", fn.name, static_cast<double>(x),
               static_cast<double>(fast), static_cast<double>(slow), static_cast<double>(expected));
  std::abort();
}

void CheckAtan2(float y, float x) {
  const float expected = linalg_reference::MpfrAtan2(y, x);
  const float fast = linalg_atan2f(y, x);
  SlowPaths(true);
  const float slow = linalg_atan2f(y, x);
  SlowPaths(false);
  if (SameBits(fast, expected) && SameBits(slow, expected)) return;
  std::fprintf(stderr, "linalg_atan2f(%a, %a): %a (slow path %a), MPFR %a\n",
               static_cast<double>(y), static_cast<double>(x), static_cast<double>(fast),
               static_cast<double>(slow), static_cast<double>(expected));
  std::abort();
}

void CheckAtan2Array(const float *y, const float *x, std::size_t n) {
  static const char *const kPaths[] = {"portable", "sse2", "avx2",
                                       "avx512",   "neon", "wasm_simd128"};
  float out[16];
  for (const char *path : kPaths) {
    if (!linalg_select_batch_path_(path)) continue;
    linalg_atan2f_array(y, x, out, n);
    for (std::size_t i = 0; i < n; i++) {
      const float single = linalg_atan2f(y[i], x[i]);
      if (SameBits(out[i], single)) continue;
      std::fprintf(stderr,
                   "linalg_atan2f_array, %s path, element %zu of %zu: (%a, %a) gives %a, the "
                   "single call %a\n",
                   path, i, n, static_cast<double>(y[i]), static_cast<double>(x[i]),
                   static_cast<double>(out[i]), static_cast<double>(single));
      std::abort();
    }
  }
  linalg_select_batch_path_(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  float args[16];
  std::size_t n = 0;
  for (std::size_t at = 0; at < size && at < 64; at += 4) {
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    std::memcpy(bytes, data + at, size - at < 4 ? size - at : 4);
    std::memcpy(&args[n], bytes, sizeof args[n]);
    for (const Function &fn : kFunctions) Check(fn, args[n]);
    ++n;
  }
  float ys[16], xs[16];
  std::size_t pairs = 0;
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    CheckAtan2(args[i], args[i + 1]);
    CheckAtan2(args[i + 1], args[i]);
    ys[pairs] = args[i];
    xs[pairs++] = args[i + 1];
    ys[pairs] = args[i + 1];
    xs[pairs++] = args[i];
  }
  CheckAtan2Array(ys, xs, pairs);
  return 0;
}
