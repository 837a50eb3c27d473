// SLEEF's AVX2 single-precision functions over arrays, 8 at a time (n a
// multiple of 8). Compiled with -mavx2 -mfma; called only where the
// processor has AVX2.
#include <immintrin.h>
#include <sleef.h>

#include "angles_peers.h"

namespace angles_bench {
namespace {

// Each macro expands to a named loop around one SLEEF function: it loads eight floats, calls the
// function and stores eight results, with unaligned loads and stores, so the arrays may start at
// any float. The loops are collected in a constant table laid out in the member order of
// SleefLoops, and Sleef() hands that table out after asking the processor. There is no tail loop,
// so an n of 12 would touch 16 elements.
#define LINALG_SLEEF_EACH(name, f)                                                     \
  void name(const float *x, float *s, float *, int n) {                                \
    for (int i = 0; i < n; i += 8) _mm256_storeu_ps(s + i, f(_mm256_loadu_ps(x + i))); \
  }
// One call returns both results as a pair, the sines in r.x and the cosines in r.y.
#define LINALG_SLEEF_BOTH(name, f)                        \
  void name(const float *x, float *s, float *c, int n) {  \
    for (int i = 0; i < n; i += 8) {                      \
      const Sleef___m256_2 r = f(_mm256_loadu_ps(x + i)); \
      _mm256_storeu_ps(s + i, r.x);                       \
      _mm256_storeu_ps(c + i, r.y);                       \
    }                                                     \
  }
// The unnamed third parameter gives these the same Loop type as the sincos ones; c is left
// untouched.
LINALG_SLEEF_EACH(SinU10, Sleef_sinf8_u10avx2)
LINALG_SLEEF_EACH(SinU35, Sleef_sinf8_u35avx2)
LINALG_SLEEF_EACH(CosU10, Sleef_cosf8_u10avx2)
LINALG_SLEEF_EACH(CosU35, Sleef_cosf8_u35avx2)
LINALG_SLEEF_BOTH(SincosU10, Sleef_sincosf8_u10avx2)
LINALG_SLEEF_BOTH(SincosU35, Sleef_sincosf8_u35avx2)
LINALG_SLEEF_EACH(TanU10, Sleef_tanf8_u10avx2)
LINALG_SLEEF_EACH(TanU35, Sleef_tanf8_u35avx2)
#define LINALG_SLEEF_TWO(name, f)                                                   \
  void name(const float *y, const float *x, float *out, int n) {                    \
    for (int i = 0; i < n; i += 8)                                                  \
      _mm256_storeu_ps(out + i, f(_mm256_loadu_ps(y + i), _mm256_loadu_ps(x + i))); \
  }
LINALG_SLEEF_TWO(Atan2U10, Sleef_atan2f8_u10avx2)
LINALG_SLEEF_TWO(Atan2U35, Sleef_atan2f8_u35avx2)

const SleefLoops kLoops = {SinU10,    SinU35, CosU10, CosU35,   SincosU10,
                           SincosU35, TanU10, TanU35, Atan2U10, Atan2U35};

}  // namespace

const SleefLoops *Sleef() { return __builtin_cpu_supports("avx2") ? &kLoops : nullptr; }

}  // namespace angles_bench
