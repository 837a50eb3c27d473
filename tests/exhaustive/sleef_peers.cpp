// SLEEF's AVX2 functions on one value, for the exhaustive check's record of
// their error (functions.h lists them). Compiled with -mavx2 -mfma, apart.
#include <immintrin.h>
#include <sleef.h>

#include "functions.h"

namespace exhaustive {
#undef EXHAUSTIVE_SLEEF
#define EXHAUSTIVE_SLEEF(name) \
  float OneLane_##name(float x) { return _mm256_cvtss_f32(Sleef_##name##avx2(_mm256_set1_ps(x))); }
EXHAUSTIVE_SLEEF_PEERS
}  // namespace exhaustive
