// asin, acos, atan and atan2: linalg's correctly rounded functions beside the
// C library's (this machine's glibc), each called on the same array of 1024
// arguments, in one run, and a table of the ratios at the end. Arguments:
// asin and acos uniform in [−1, 1] (_unit); atan over all exponents (_all:
// sign, exponent and significand uniform, finite floats) and in [−1, 1];
// atan2 over all exponents for both operands, and in the square [−1, 1]².
// The batched linalg_atan2f_array (rows atan2f_array_...: one call over the
// arrays) beside the same glibc loop and SLEEF's AVX2 atan2f, 8 lanes at a
// time (1.0-ulp and 3.5-ulp versions), where SLEEF is installed.
// The rows _64k: asin and acos over 65536 arguments of the same
// distribution, 1024 of them per timed run, the next 1024 in the next: a
// processor's branch predictor learns the branches of 1024 arguments
// repeated (the C library's functions branch on the argument's magnitude),
// not those of 65536, as in a program whose arguments do not repeat.
//
//   linalg_inverse_angles_bench [Google Benchmark flags]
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

constexpr size_t kArguments = 1024, kLongArguments = 65536;

struct Arguments {
  std::vector<float> unit, all_exponents, y_all, x_all, y_unit, x_unit, unit_long;
};

float AnyExponent(std::mt19937 &rng) {
  for (;;) {
    const uint32_t bits = static_cast<uint32_t>(rng());
    if (((bits >> 23) & 0xffu) == 0xffu) continue;  // no infinities or NaNs
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
}

Arguments MakeArguments() {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  Arguments a;
  for (size_t i = 0; i < kArguments; ++i) {
    a.unit.push_back(unit(rng));
    a.all_exponents.push_back(AnyExponent(rng));
    a.y_all.push_back(AnyExponent(rng));
    a.x_all.push_back(AnyExponent(rng));
    a.y_unit.push_back(unit(rng));
    a.x_unit.push_back(unit(rng));
  }
  for (size_t i = 0; i < kLongArguments; ++i) a.unit_long.push_back(unit(rng));
  return a;
}

const Arguments &Args() {
  static const Arguments a = MakeArguments();
  return a;
}

// kArguments calls per timed run, on the next kArguments of `in` each time
// (all of them, each time, when that is all there is).
template <float (*F)(float)>
void OneArgument(benchmark::State &state, const std::vector<float> &in) {
  std::vector<float> out(kArguments);
  size_t start = 0;
  for (auto _ : state) {
    const float *const x = in.data() + start;
    for (size_t i = 0; i < kArguments; ++i) out[i] = F(x[i]);
    start = (start + kArguments) % in.size();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(out.data());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kArguments));
}

template <float (*F)(float, float)>
void TwoArguments(benchmark::State &state, const std::vector<float> &y,
                  const std::vector<float> &x) {
  std::vector<float> out(y.size());
  for (auto _ : state) {
    for (size_t i = 0; i < y.size(); ++i) out[i] = F(y[i], x[i]);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(out.data());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(y.size()));
}

// One call of a batched form (linalg's, or SLEEF's loop) over the arrays.
void Batched(benchmark::State &state, angles_bench::Loop2 loop, const std::vector<float> &y,
             const std::vector<float> &x) {
  std::vector<float> out(y.size());
  for (auto _ : state) {
    loop(y.data(), x.data(), out.data(), static_cast<int>(y.size()));
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(out.data());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(y.size()));
}
void LinalgAtan2Array(const float *y, const float *x, float *out, int n) {
  linalg_atan2f_array(y, x, out, static_cast<size_t>(n));
}

// The C library's functions, called through a pointer like ours (a call
// either way, never inlined or vectorised).
float GlibcAsin(float x) { return asinf(x); }
float GlibcAcos(float x) { return acosf(x); }
float GlibcAtan(float x) { return atanf(x); }
float GlibcAtan2(float y, float x) { return atan2f(y, x); }

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const Arguments &a = Args();
  // The table's rows in the order registered.
  linalg_bench::RatioTable table;
  struct One {
    const char *name;
    void (*ours)(benchmark::State &, const std::vector<float> &);
    void (*theirs)(benchmark::State &, const std::vector<float> &);
    const std::vector<float> *in;
  };
  const One one[] = {
      {"asinf_unit", OneArgument<linalg_asinf>, OneArgument<GlibcAsin>, &a.unit},
      {"acosf_unit", OneArgument<linalg_acosf>, OneArgument<GlibcAcos>, &a.unit},
      {"atanf_all", OneArgument<linalg_atanf>, OneArgument<GlibcAtan>, &a.all_exponents},
      {"atanf_unit", OneArgument<linalg_atanf>, OneArgument<GlibcAtan>, &a.unit},
      {"asinf_unit_64k", OneArgument<linalg_asinf>, OneArgument<GlibcAsin>, &a.unit_long},
      {"acosf_unit_64k", OneArgument<linalg_acosf>, OneArgument<GlibcAcos>, &a.unit_long},
  };
  for (const One &o : one) {
    const std::vector<float> *in = o.in;
    table.rows.push_back(o.name);
    benchmark::RegisterBenchmark((std::string(o.name) + "/linalg").c_str(),
                                 [o, in](benchmark::State &s) { o.ours(s, *in); });
    benchmark::RegisterBenchmark((std::string(o.name) + "/glibc").c_str(),
                                 [o, in](benchmark::State &s) { o.theirs(s, *in); });
  }
  struct Two {
    const char *name;
    const std::vector<float> *y, *x;
  };
  const Two two[] = {{"atan2f_all", &a.y_all, &a.x_all}, {"atan2f_unit", &a.y_unit, &a.x_unit}};
  for (const Two &t : two) {
    const std::vector<float> *y = t.y, *x = t.x;
    table.rows.push_back(t.name);
    benchmark::RegisterBenchmark(
        (std::string(t.name) + "/linalg").c_str(),
        [y, x](benchmark::State &s) { TwoArguments<linalg_atan2f>(s, *y, *x); });
    benchmark::RegisterBenchmark(
        (std::string(t.name) + "/glibc").c_str(),
        [y, x](benchmark::State &s) { TwoArguments<GlibcAtan2>(s, *y, *x); });
  }
  // The batched form, over the same pairs.
  const angles_bench::SleefLoops *sleef = angles_bench::Sleef();
  for (const Two &t : two) {
    const std::vector<float> *y = t.y, *x = t.x;
    std::string name = t.name;
    name.insert(name.find('_'), "_array");
    table.rows.push_back(name);
    struct Batch {
      const char *library;
      angles_bench::Loop2 loop;
    };
    std::vector<Batch> batches = {{"linalg", LinalgAtan2Array}};
    if (sleef) {
      batches.push_back({"sleef-u10", sleef->atan2_u10});
      batches.push_back({"sleef-u35", sleef->atan2_u35});
    }
    for (const Batch &b : batches) {
      const angles_bench::Loop2 loop = b.loop;
      benchmark::RegisterBenchmark((name + "/" + b.library).c_str(),
                                   [loop, y, x](benchmark::State &s) { Batched(s, loop, *y, *x); });
    }
    benchmark::RegisterBenchmark((name + "/glibc").c_str(), [y, x](benchmark::State &s) {
      TwoArguments<GlibcAtan2>(s, *y, *x);
    });
  }
  table.heading = "ns per call";
  table.name_width = 28;
  table.libraries = {"linalg", "glibc", "sleef-u10", "sleef-u35"};
  table.baseline = "glibc";
  table.elements = kArguments;
  table.cpu_time = true;
  table.cycles = true;
  char note[100];
  std::snprintf(note, sizeof note,
                "cycles: linalg's per call, at the %.2f GHz Google Benchmark measured",
                benchmark::CPUInfo::Get().cycles_per_second / 1e9);
  table.notes = {"ratio: linalg's CPU time divided by the C library's (below 1: linalg is faster);",
                 note};
  linalg_bench::RatioReporter reporter(table);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
