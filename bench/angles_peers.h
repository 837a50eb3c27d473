// SLEEF's AVX2 functions as loops over arrays, for the angle benchmarks
// (angles_sleef.cpp, compiled for AVX2; angles_no_sleef.cpp where SLEEF is
// not installed).
#ifndef LINALG_BENCH_ANGLES_PEERS_H
#define LINALG_BENCH_ANGLES_PEERS_H

namespace angles_bench {

using Loop = void (*)(const float *x, float *s, float *c, int n);
using Loop2 = void (*)(const float *y, const float *x, float *out, int n);
struct SleefLoops {
  Loop sin_u10, sin_u35, cos_u10, cos_u35, sincos_u10, sincos_u35, tan_u10, tan_u35;
  Loop2 atan2_u10, atan2_u35;  // out[i] = atan2(y[i], x[i])
};
// Null where SLEEF is missing or the processor has no AVX2.
const SleefLoops *Sleef();

}  // namespace angles_bench

#endif  // LINALG_BENCH_ANGLES_PEERS_H
