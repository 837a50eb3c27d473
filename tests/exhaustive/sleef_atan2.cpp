// SLEEF's AVX2 atan2f on one pair, for the atan2 check's record of its error.
// Compiled with -mavx2 -mfma, apart.
#include <immintrin.h>
#include <sleef.h>

namespace exhaustive {
float OneLaneAtan2_u10(float y, float x) {
  return _mm256_cvtss_f32(Sleef_atan2f8_u10avx2(_mm256_set1_ps(y), _mm256_set1_ps(x)));
}
float OneLaneAtan2_u35(float y, float x) {
  return _mm256_cvtss_f32(Sleef_atan2f8_u35avx2(_mm256_set1_ps(y), _mm256_set1_ps(x)));
}
}  // namespace exhaustive
