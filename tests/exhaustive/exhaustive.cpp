// The exhaustive check of the library's one-argument float functions: every
// one of the 2^32 inputs (or a range of them) against GNU MPFR, on all cores.
// The functions and their references are the rows of functions.h.
//
// The reference for an input is MPFR's correctly rounded result, obtained in
// one of two ways. Where the row has a double evaluation with an error bound
// of b double ulps (the C library's sin, cos, tan: below 1 ulp), its value
// rounded to float is the correctly rounded result whenever it lies more than
// b ulps from every midpoint between two floats, since the exact value is
// then on the same side of every midpoint; every other input, and every
// non-finite one, MPFR decides. So MPFR is the reference for every input and
// runs only for the few near a midpoint, where the hard cases are.
//
// For each function: inputs checked, mismatches (with the first few), the
// hard cases (the inputs whose exact value lies nearest a midpoint, at the
// distance MPFR gives, in ulps of the result), how many inputs the C
// library's float function rounds wrongly, SLEEF's largest error, the time.
//
//   exhaustive [-j THREADS] [--from BITS --to BITS] [--hard ULPS] [--slow] [NAME...]
//     --from, --to  the first and last input, as the bits of a float in hex
//                   (default: all 2^32)
//     --hard ULPS   also print every input whose exact value lies within ULPS
//                   (a fraction of an ulp, e.g. 1e-9) of a midpoint; complete
//                   for ULPS below 2^-29 times the row's double_ulps bound, as
//                   only those inputs are sure to reach MPFR
//     --slow        every call takes the library's slow path (the one taken
//                   when the fast path's rounding test fails): checks it on
//                   every input, not only on the few that reach it
//     --fast-only   every call keeps its fast path's result (the rounding
//                   tests pass all but exact ties): the mismatches are then
//                   the inputs that the slow paths exist for, each printed
//                   with its correct result ("SLOW name input result", the
//                   bits in hex), which the tests' sweeps hold
//                   (tests/exhaustive/slow_inputs.sh); the exit status is 0
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "floats.h"
#include "functions.h"

// The library's test hooks: the spans of the single calls' rounding tests;
// all ones sends every call to the slow path.
#include "test_hooks.h"

namespace exhaustive {
namespace {

// --fast-only: every mismatch is kept and printed, and none fails the run.
bool fast_only = false;

struct HardCase {
  uint32_t input;
  float result;
  double distance;  // |exact − midpoint|, in ulps of the result
};

struct Stats {
  uint64_t checked = 0, mismatches = 0, libc_wrong = 0, by_mpfr = 0;
  std::vector<uint32_t> first_mismatches;
  std::vector<std::pair<uint32_t, float>> all_mismatches;  // with --fast-only
  std::vector<HardCase> hardest;                           // the few nearest a midpoint, sorted
  std::vector<HardCase> listed;                            // those within --hard
  double sleef_err[2] = {0, 0};
  uint32_t sleef_worst[2] = {0, 0};
};

constexpr size_t kHardest = 10;

void KeepHard(std::vector<HardCase> &v, const HardCase &h) {
  if (v.size() == kHardest && h.distance >= v.back().distance) return;
  v.insert(std::upper_bound(
               v.begin(), v.end(), h,
               [](const HardCase &a, const HardCase &b) { return a.distance < b.distance; }),
           h);
  if (v.size() > kHardest) v.pop_back();
}

class Checker {
 public:
  Checker(const Function &f, double hard_limit) : f_(f), hard_limit_(hard_limit) {
    mpfr_inits2(24, x_, y_, nullptr);
    mpfr_inits2(160, exact_, t_, nullptr);
  }
  ~Checker() { mpfr_clears(x_, y_, exact_, t_, nullptr); }
  Checker(const Checker &) = delete;
  Checker &operator=(const Checker &) = delete;

  void Check(uint32_t bits, Stats &s) {
    float x = FromBits(bits);
    float ours = f_.ours(x);
    float ref;
    double approx = 0;  // the exact value to within a double ulp or so
    bool have_approx = false;
    bool decided = false;
    if (std::isfinite(x) && f_.libc_double) {
      double d = f_.libc_double(x);
      if (std::isfinite(d)) {
        approx = d;
        have_approx = true;
        float r = static_cast<float>(d);
        if (static_cast<double>(r) == d) {
          decided = d == 0 || !NearMidpointExactFloat(d);
        } else {
          float nb = std::nextafter(r, d > r ? INFINITY : -INFINITY);
          double mid = (static_cast<double>(r) + nb) / 2;
          double margin = f_.double_ulps * DoubleUlp(d);
          decided = std::fabs(d - mid) > margin;
        }
        ref = r;
      }
    }
    if (!decided) {
      ref = Mpfr(x, s, &approx, &have_approx);
    }
    s.checked++;
    if (!Same(ours, ref)) {
      s.mismatches++;
      if (s.first_mismatches.size() < 10) s.first_mismatches.push_back(bits);
      if (fast_only) s.all_mismatches.emplace_back(bits, ref);
    }
    if (f_.libc_float && !Same(f_.libc_float(x), ref)) s.libc_wrong++;
    if (have_approx) {
      float (*peers[2])(float) = {f_.sleef_u10, f_.sleef_u35};
      for (int i = 0; i < 2; i++) {
        if (!peers[i]) continue;
        float p = peers[i](x);
        double err = std::isnan(p) ? INFINITY : std::fabs(p - approx) / FloatUlp(approx);
        if (err > s.sleef_err[i]) {
          s.sleef_err[i] = err;
          s.sleef_worst[i] = bits;
        }
      }
    }
  }

 private:
  static double DoubleUlp(double d) {
    int e;
    std::frexp(d, &e);
    return std::ldexp(1.0, std::max(e - 53, -1074));
  }
  // A double that is exactly a float may still be the rounding of an exact
  // value beyond a midpoint only if the float is within the bound of one,
  // which never happens (the midpoints are half a float ulp away); but an
  // exactly representable result near the bound of the format (the smallest
  // subnormals) is left to MPFR.
  static bool NearMidpointExactFloat(double d) { return std::fabs(d) < 0x1p-140; }

  float Mpfr(float x, Stats &s, double *approx, bool *have_approx) {
    s.by_mpfr++;
    // The float format, subnormals included: 24 bits, exponents of MPFR's
    // convention (0.1b × 2^e) from −148 to 128; then MPFR's whole range
    // again, for the exact value and its distance to the midpoint.
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(-148);
    mpfr_set_emax(128);
    mpfr_set_flt(x_, x, MPFR_RNDN);
    int inexact = f_.mpfr(y_, x_, MPFR_RNDN);
    inexact = mpfr_subnormalize(y_, inexact, MPFR_RNDN);
    float ref = mpfr_get_flt(y_, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    if (!std::isfinite(x) || std::isnan(ref)) return ref;
    f_.mpfr(exact_, x_, MPFR_RNDN);
    *approx = mpfr_get_d(exact_, MPFR_RNDN);
    *have_approx = true;
    if (inexact == 0) return ref;  // exact: no midpoint is near
    // The midpoint between ref and its neighbour on the exact value's side.
    float nb = std::nextafter(ref, inexact > 0 ? -INFINITY : INFINITY);
    double mid = (static_cast<double>(ref) + nb) / 2;  // exact in double
    double ulp = std::fabs(static_cast<double>(ref) - nb);
    mpfr_sub_d(t_, exact_, mid, MPFR_RNDN);
    double distance = std::fabs(mpfr_get_d(t_, MPFR_RNDN)) / ulp;
    HardCase h{Bits(x), ref, distance};
    KeepHard(s.hardest, h);
    if (distance < hard_limit_) s.listed.push_back(h);
    return ref;
  }

  const Function &f_;
  double hard_limit_;
  mpfr_t x_, y_, exact_, t_;
};

void Merge(Stats &into, const Stats &s) {
  into.checked += s.checked;
  into.mismatches += s.mismatches;
  into.libc_wrong += s.libc_wrong;
  into.by_mpfr += s.by_mpfr;
  for (uint32_t b : s.first_mismatches)
    if (into.first_mismatches.size() < 10) into.first_mismatches.push_back(b);
  into.all_mismatches.insert(into.all_mismatches.end(), s.all_mismatches.begin(),
                             s.all_mismatches.end());
  for (const HardCase &h : s.hardest) KeepHard(into.hardest, h);
  into.listed.insert(into.listed.end(), s.listed.begin(), s.listed.end());
  for (int i = 0; i < 2; i++)
    if (s.sleef_err[i] > into.sleef_err[i]) {
      into.sleef_err[i] = s.sleef_err[i];
      into.sleef_worst[i] = s.sleef_worst[i];
    }
}

std::string Pow2(double d) {
  if (d == 0) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "2^%.1f", std::log2(d));
  return buf;
}

bool Run(const Function &f, uint64_t from, uint64_t to, unsigned threads, double hard_limit) {
  const uint64_t total = to - from + 1;
  constexpr uint64_t kChunk = 1 << 16;
  std::atomic<uint64_t> next{0}, done{0};
  std::mutex mutex;
  Stats all;
  auto start = std::chrono::steady_clock::now();
  auto work = [&] {
    Checker checker(f, hard_limit);
    Stats s;
    for (;;) {
      uint64_t begin = next.fetch_add(kChunk);
      if (begin >= total) break;
      uint64_t end = std::min(begin + kChunk, total);
      for (uint64_t i = begin; i < end; i++) checker.Check(static_cast<uint32_t>(from + i), s);
      done.fetch_add(end - begin);
    }
    std::lock_guard<std::mutex> lock(mutex);
    Merge(all, s);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; t++) pool.emplace_back(work);
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  while (done.load() < total) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    uint64_t d = done.load();
    double t = seconds();
    std::fprintf(stderr, "\r%-12s %5.1f%%  %" PRIu64 "/%" PRIu64 "  %.0f s, about %.0f s left   ",
                 f.name, 100.0 * d / total, d, total, t, d ? t * (total - d) / d : 0.0);
  }
  for (auto &th : pool) th.join();
  double t = seconds();
  std::fprintf(stderr, "\r%100s\r", "");

  std::printf("%s: %" PRIu64 " inputs, %" PRIu64 " mismatches, %.0f s on %u threads\n", f.name,
              all.checked, all.mismatches, t, threads);
  for (uint32_t b : all.first_mismatches) {
    float x = FromBits(b);
    std::printf("  MISMATCH x = %a (0x%08" PRIx32 "): ours %a\n", static_cast<double>(x), b,
                static_cast<double>(f.ours(x)));
  }
  std::printf("  MPFR decided %" PRIu64 " inputs (the rest: the double evaluation, %g ulps)\n",
              all.by_mpfr, f.double_ulps);
  if (f.libc_float)
    std::printf("  C library's float function: %" PRIu64 " inputs rounded wrongly (%.4f%%)\n",
                all.libc_wrong, 100.0 * all.libc_wrong / all.checked);
  const char *peer_names[2] = {"SLEEF, its most accurate", "SLEEF, 3.5-ulp"};
  float (*peers[2])(float) = {f.sleef_u10, f.sleef_u35};
  for (int i = 0; i < 2; i++)
    if (peers[i])
      std::printf("  %s: largest error %.4f ulp, at x = %a (0x%08" PRIx32 ")\n", peer_names[i],
                  all.sleef_err[i], static_cast<double>(FromBits(all.sleef_worst[i])),
                  all.sleef_worst[i]);
  std::printf("  hard cases (exact value nearest a midpoint, distance in ulps):\n");
  for (const HardCase &h : all.hardest)
    std::printf("    x = %-16a (0x%08" PRIx32 ")  result %-16a  %s\n",
                static_cast<double>(FromBits(h.input)), h.input, static_cast<double>(h.result),
                Pow2(h.distance).c_str());
  if (hard_limit > 0) {
    std::sort(all.listed.begin(), all.listed.end(),
              [](const HardCase &a, const HardCase &b) { return a.input < b.input; });
    std::printf("  %zu inputs within %g ulp of a midpoint:\n", all.listed.size(), hard_limit);
    for (const HardCase &h : all.listed)
      std::printf("    HARD %s 0x%08" PRIx32 " 0x%08" PRIx32 " %s\n", f.name, h.input,
                  Bits(h.result), Pow2(h.distance).c_str());
  }
  if (fast_only) {
    std::sort(all.all_mismatches.begin(), all.all_mismatches.end());
    for (const auto &m : all.all_mismatches)
      std::printf("    SLOW %s 0x%08" PRIx32 " 0x%08" PRIx32 "\n", f.name, m.first, Bits(m.second));
  }
  std::fflush(stdout);
  return fast_only || all.mismatches == 0;
}

}  // namespace
}  // namespace exhaustive

int main(int argc, char **argv) {
  using namespace exhaustive;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  uint64_t from = 0, to = 0xffffffff;
  double hard_limit = 0;
  std::vector<const Function *> chosen;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    auto value = [&] {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return std::string(argv[++i]);
    };
    if (a == "-j") {
      threads = static_cast<unsigned>(std::stoul(value()));
    } else if (a.rfind("-j", 0) == 0 && a.size() > 2) {
      threads = static_cast<unsigned>(std::stoul(a.substr(2)));
    } else if (a == "--from") {
      from = std::stoull(value(), nullptr, 16);
    } else if (a == "--to") {
      to = std::stoull(value(), nullptr, 16);
    } else if (a == "--slow") {
      linalg_angles_span_ = UINT64_MAX;
    } else if (a == "--fast-only") {
      linalg_angles_span_ = 0;
      linalg_inverse_angles_span_ = 0;
      fast_only = true;
    } else if (a == "--hard") {
      hard_limit = std::stod(value());
    } else {
      const Function *found = nullptr;
      for (const Function &f : kFunctions)
        if (a == f.name) found = &f;
      if (!found) {
        std::fprintf(stderr, "unknown function %s; known:", a.c_str());
        for (const Function &f : kFunctions) std::fprintf(stderr, " %s", f.name);
        std::fprintf(stderr, "\n");
        return 2;
      }
      chosen.push_back(found);
    }
  }
  if (chosen.empty())
    for (const Function &f : kFunctions) chosen.push_back(&f);
  if (from > to || to > 0xffffffff) {
    std::fprintf(stderr, "bad range\n");
    return 2;
  }
  bool ok = true;
  for (const Function *f : chosen) ok = Run(*f, from, to, threads, hard_limit) && ok;
  return ok ? 0 : 1;
}
