// asin, acos, atan and atan2: linalg's correctly rounded functions beside the
// C library's (this machine's glibc), each called on the same array of 1024
// arguments, in one run, and a table of the ratios at the end. Arguments:
// asin and acos uniform in [−1, 1] (_unit); atan over all exponents (_all:
// sign, exponent and significand uniform, finite floats) and in [−1, 1];
// atan2 over all exponents for both operands, and in the square [−1, 1]².
// The batched linalg_atan2f_array (rows atan2f_array_...: one call over the
// arrays) beside the same glibc loop and SLEEF's AVX2 atan2f, 8 lanes at a
// time (1.0-ulp and 3.5-ulp versions), where SLEEF is installed.
//
//   linalg_inverse_angles_bench [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "angles_peers.h"
#include "linalg/linalg.h"

namespace {

constexpr size_t kArguments = 1024;

struct Arguments {
  std::vector<float> unit, all_exponents, y_all, x_all, y_unit, x_unit;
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
  return a;
}

const Arguments &Args() {
  static const Arguments a = MakeArguments();
  return a;
}

template <float (*F)(float)>
void OneArgument(benchmark::State &state, const std::vector<float> &in) {
  std::vector<float> out(in.size());
  for (auto _ : state) {
    for (size_t i = 0; i < in.size(); ++i) out[i] = F(in[i]);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(out.data());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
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

// Collects the time per call of every benchmark "function/library" and prints
// linalg's ratio to the C library at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (!median && !single) continue;
      const std::string name = run.run_name.function_name;
      const auto slash = name.rfind('/');
      // CPU time: on a shared machine, less disturbed than the wall clock.
      const double ns = run.GetAdjustedCPUTime() / kArguments;
      if (order_.count(name.substr(0, slash)) == 0) {
        order_[name.substr(0, slash)] = order_.size();
      }
      times_[name.substr(0, slash)][name.substr(slash + 1)] = ns;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::vector<std::string> names(order_.size());
    for (const auto &o : order_) names[o.second] = o.first;
    const double ghz = benchmark::CPUInfo::Get().cycles_per_second / 1e9;
    std::printf("\n%-28s %9s %9s %9s %9s %9s %9s\n", "ns per call", "linalg", "glibc", "sleef-u10",
                "sleef-u35", "ratio", "cycles");
    for (const std::string &name : names) {
      const auto &t = times_[name];
      const auto ours = t.find("linalg"), theirs = t.find("glibc");
      if (ours == t.end() || theirs == t.end()) continue;
      std::printf("%-28s %9.2f %9.2f", name.c_str(), ours->second, theirs->second);
      for (const char *peer : {"sleef-u10", "sleef-u35"}) {
        const auto it = t.find(peer);
        if (it == t.end())
          std::printf(" %9s", "-");
        else
          std::printf(" %9.2f", it->second);
      }
      std::printf(" %9.2f %9.1f\n", ours->second / theirs->second, ours->second * ghz);
    }
    std::printf(
        "ratio: linalg's CPU time divided by the C library's (below 1: linalg is faster);\n"
        "cycles: linalg's per call, at the %.2f GHz Google Benchmark measured\n",
        ghz);
  }

 private:
  std::map<std::string, size_t> order_;
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const Arguments &a = Args();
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
  };
  for (const One &o : one) {
    const std::vector<float> *in = o.in;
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
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
