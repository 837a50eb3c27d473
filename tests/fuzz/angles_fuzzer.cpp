// libFuzzer target for the angle functions: any bytes become float
// arguments (any bit pattern), and every function must give MPFR's correctly
// rounded result, on the fast path and on the slow one (forced through the
// library's test hook), and sincos the bits of sin and cos.
//
// Input: up to 16 floats, 4 bytes each (missing bytes are zero). To check
// another one-argument function, add its row to kFunctions.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "linalg/linalg.h"
#include "mpfr_reference.h"
#include "reference.h"

// The library's switch to its slow path, for tests only (linalg_trig.cpp).
extern "C" bool linalg_trig_slow_only_;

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
};

void Check(const Function &fn, float x) {
  const float expected = MpfrFloat(fn.mpfr, x);
  const float fast = fn.f(x);
  linalg_trig_slow_only_ = true;
  const float slow = fn.f(x);
  linalg_trig_slow_only_ = false;
  if (SameBits(fast, expected) && SameBits(slow, expected)) return;
  std::fprintf(stderr, "%s(%a): %a (slow path %a), MPFR %a\n", fn.name, static_cast<double>(x),
               static_cast<double>(fast), static_cast<double>(slow), static_cast<double>(expected));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  for (std::size_t at = 0; at < size && at < 64; at += 4) {
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    std::memcpy(bytes, data + at, size - at < 4 ? size - at : 4);
    float x;
    std::memcpy(&x, bytes, sizeof x);
    for (const Function &fn : kFunctions) Check(fn, x);
  }
  return 0;
}
