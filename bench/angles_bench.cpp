// The angle functions beside this machine's C library (glibc's sinf, cosf,
// sincosf, tanf; their loops beside the batched forms) and SLEEF's AVX2
// vector functions, over the same arrays of
// 1024 arguments, in one run: uniform in [−π, π], uniform in [−10^4, 10^4],
// and over all exponents (random finite bit patterns); and uniform in
// [−π, π] over 65536 arguments, 1024 of them per timed run, the next 1024 in
// the next ("64k": a processor's branch predictor learns the branches of
// 1024 arguments repeated, as the C library's functions take them, not
// those of 65536, as in a program whose arguments do not repeat). After Google
// Benchmark's table it prints, per function and distribution, the time per
// call, the cycles per call and linalg's ratio to the C library.
//   out/bench/bench/linalg_angles_bench [--benchmark_min_time=...]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "angles_peers.h"
#include "linalg/linalg.h"
#include "ratio_report.h"

namespace {

constexpr int kArguments = 1024, kLongArguments = 65536;

struct Distribution {
  const char *name;
  std::vector<float> x;
};

std::vector<Distribution> MakeDistributions() {
  std::mt19937 rng(20261222);
  std::vector<Distribution> d = {{"[-pi,pi]", {}}, {"[-1e4,1e4]", {}}, {"all exponents", {}}};
  std::uniform_real_distribution<float> pi(-3.14159265f, 3.14159265f), big(-1e4f, 1e4f);
  for (int i = 0; i < kArguments; i++) {
    d[0].x.push_back(pi(rng));
    d[1].x.push_back(big(rng));
    uint32_t b;
    do b = static_cast<uint32_t>(rng());
    while ((b & 0x7f800000u) == 0x7f800000u);
    float f;
    std::memcpy(&f, &b, sizeof f);
    d[2].x.push_back(f);
  }
  d.push_back({"[-pi,pi] 64k", {}});
  for (int i = 0; i < kLongArguments; i++) d[3].x.push_back(pi(rng));
  return d;
}

const std::vector<Distribution> &Distributions() {
  static const std::vector<Distribution> d = MakeDistributions();
  return d;
}

// One loop per function and library: out[i] = f(x[i]), or both results for
// sincos. The C library's functions are called as a program calls them.
using Loop = void (*)(const float *x, float *s, float *c, int n);
struct Peer {
  const char *library;
  Loop loop;
};
struct Function {
  const char *name;
  std::vector<Peer> peers;
};

// Every loop unrolled by four, whoever's function it calls: left to
// itself, Clang unrolls the loops of the C library's functions, which it
// knows, and not linalg's, and the unrolled loop alone takes about a
// quarter off the time per call.
#define ANGLES_BENCH_UNROLL _Pragma("GCC unroll 4")
template <float (*f)(float)>
void Each(const float *x, float *s, float *, int n) {
  ANGLES_BENCH_UNROLL
  for (int i = 0; i < n; i++) s[i] = f(x[i]);
}
float LibcSin(float x) { return sinf(x); }
float LibcCos(float x) { return cosf(x); }
float LibcTan(float x) { return tanf(x); }
void LinalgSincos(const float *x, float *s, float *c, int n) {
  ANGLES_BENCH_UNROLL
  for (int i = 0; i < n; i++) linalg_sincosf(x[i], &s[i], &c[i]);
}
void LibcSincos(const float *x, float *s, float *c, int n) {
  ANGLES_BENCH_UNROLL
  for (int i = 0; i < n; i++) sincosf(x[i], &s[i], &c[i]);
}

void LinalgSinArray(const float *x, float *s, float *, int n) {
  linalg_sinf_array(x, s, static_cast<size_t>(n));
}
void LinalgCosArray(const float *x, float *s, float *, int n) {
  linalg_cosf_array(x, s, static_cast<size_t>(n));
}
void LinalgSincosArray(const float *x, float *s, float *c, int n) {
  linalg_sincosf_array(x, s, c, static_cast<size_t>(n));
}

std::vector<Function> MakeFunctions() {
  std::vector<Function> f = {
      {"sinf", {{"linalg", Each<linalg_sinf>}, {"glibc", Each<LibcSin>}}},
      {"cosf", {{"linalg", Each<linalg_cosf>}, {"glibc", Each<LibcCos>}}},
      {"sincosf", {{"linalg", LinalgSincos}, {"glibc", LibcSincos}}},
      {"tanf", {{"linalg", Each<linalg_tanf>}, {"glibc", Each<LibcTan>}}},
      // The batched forms, one call over the array, beside the same loops.
      {"sinf_array", {{"linalg", LinalgSinArray}, {"glibc", Each<LibcSin>}}},
      {"cosf_array", {{"linalg", LinalgCosArray}, {"glibc", Each<LibcCos>}}},
      {"sincosf_array", {{"linalg", LinalgSincosArray}, {"glibc", LibcSincos}}},
  };
  // SLEEF's AVX2 functions, 8 at a time, where the processor has AVX2.
  const angles_bench::SleefLoops *sleef = angles_bench::Sleef();
  if (sleef) {
    f[0].peers.push_back({"sleef-u10", sleef->sin_u10});
    f[0].peers.push_back({"sleef-u35", sleef->sin_u35});
    f[1].peers.push_back({"sleef-u10", sleef->cos_u10});
    f[1].peers.push_back({"sleef-u35", sleef->cos_u35});
    f[2].peers.push_back({"sleef-u10", sleef->sincos_u10});
    f[2].peers.push_back({"sleef-u35", sleef->sincos_u35});
    f[3].peers.push_back({"sleef-u10", sleef->tan_u10});
    f[3].peers.push_back({"sleef-u35", sleef->tan_u35});
    for (int i = 0; i < 3; i++) {
      f[4 + i].peers.push_back(f[i].peers[2]);
      f[4 + i].peers.push_back(f[i].peers[3]);
    }
  }
  return f;
}

}  // namespace

int main(int argc, char **argv) {
  for (const Function &f : MakeFunctions())
    for (const Distribution &d : Distributions())
      for (const Peer &p : f.peers) {
        const std::string name = std::string(f.name) + " " + d.name + "/" + p.library;
        const Loop loop = p.loop;
        const float *x = d.x.data();
        const size_t size = d.x.size();
        benchmark::RegisterBenchmark(name.c_str(), [loop, x, size](benchmark::State &state) {
          std::vector<float> s(kArguments), c(kArguments);
          size_t start = 0;  // the next kArguments of x, each run
          for (auto _ : state) {
            loop(x + start, s.data(), c.data(), kArguments);
            start = (start + kArguments) % size;
            benchmark::DoNotOptimize(s.data());
            benchmark::DoNotOptimize(c.data());
            benchmark::ClobberMemory();
          }
          state.SetItemsProcessed(state.iterations() * kArguments);
        });
      }
  benchmark::Initialize(&argc, argv);
  linalg_bench::RatioTable table;
  table.heading = "ns per call";
  table.name_width = 24;
  for (const Function &f : MakeFunctions())
    for (const Distribution &d : Distributions())
      table.rows.push_back(std::string(f.name) + " " + d.name);
  table.libraries = {"linalg", "glibc", "sleef-u10", "sleef-u35"};
  table.baseline = "glibc";
  table.elements = kArguments;
  table.cycles = true;
  char note[100];
  std::snprintf(
      note, sizeof note,
      "per call, at the %.2f GHz Google Benchmark measured; SLEEF's loops are 8 wide (AVX2)",
      benchmark::CPUInfo::Get().cycles_per_second / 1e9);
  table.notes = {
      "ratio: linalg's time divided by glibc's (below 1: linalg is faster); cycles: linalg's,",
      note};
  linalg_bench::RatioReporter reporter(table);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
