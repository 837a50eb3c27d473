// The check of linalg_atan2f against GNU MPFR: its 2^64 pairs cannot all be
// tried, so it tries the structured cases where an implementation goes wrong
// and a large number of random pairs, each against MPFR's correctly rounded
// atan2 (mpfr_atan2, subnormalised to the float format). docs/inverse-angles.md
// says how correct rounding is argued for the pairs not tried.
//
// The structured cases:
//   - every pair of a set of special operands (both zeros, both infinities,
//     NaN, the smallest and largest subnormals and normals, powers of two
//     across the range, 1 and its neighbours, the largest float);
//   - |y| = |x| over every exponent, in all four quadrants;
//   - the tangent's hard cases: y = t·2^k, x = 2^j for every t whose arctangent
//     the exhaustive check of atanf finds nearest a midpoint (the list below,
//     hardest first), for many shifts, both ways round and in all quadrants;
//   - pairs whose quotient overflows or underflows (huge y over a subnormal x
//     and the reverse), subnormal against subnormal, and random operands of
//     random exponents within a few binades of each other (where the quotient
//     is near 1) and far apart.
//
// Then linalg_atan2f_array, on every path the machine has, over the same
// pairs: every element must have the bits of linalg_atan2f, which the first
// part holds to MPFR.
//
//   atan2 [-j THREADS] [--random N] [--seed S]
// Prints the counts, the mismatches, how many pairs glibc's atan2f rounds
// wrongly, SLEEF's largest errors, and the time; exits nonzero on a mismatch.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "floats.h"
#include "linalg/linalg.h"

// The library's switch between the batched form's paths.
#include "test_hooks.h"

#if defined(__x86_64__)
namespace exhaustive {
float OneLaneAtan2_u10(float y, float x);
float OneLaneAtan2_u35(float y, float x);
}  // namespace exhaustive
#define ATAN2_HAVE_SLEEF 1
#else
#define ATAN2_HAVE_SLEEF 0
#endif

namespace {

using exhaustive::Bits;
using exhaustive::FloatUlp;
using exhaustive::FromBits;
using exhaustive::Same;

struct Pair {
  float y, x;
};

struct Stats {
  uint64_t checked = 0, mismatches = 0, libc_wrong = 0;
  std::vector<Pair> first_mismatches;
  double sleef_err[2] = {0, 0};
  Pair sleef_worst[2] = {};
};

class Checker {
 public:
  Checker() {
    mpfr_set_emin(-148);
    mpfr_set_emax(128);
    mpfr_inits2(24, x_, y_, r_, nullptr);
    mpfr_init2(exact_, 128);
  }
  ~Checker() { mpfr_clears(x_, y_, r_, exact_, nullptr); }
  Checker(const Checker &) = delete;
  Checker &operator=(const Checker &) = delete;

  void Check(Pair p, Stats &s) {
    mpfr_set_flt(y_, p.y, MPFR_RNDN);
    mpfr_set_flt(x_, p.x, MPFR_RNDN);
    int inexact = mpfr_atan2(r_, y_, x_, MPFR_RNDN);
    mpfr_subnormalize(r_, inexact, MPFR_RNDN);
    const float ref = mpfr_get_flt(r_, MPFR_RNDN);
    const float ours = linalg_atan2f(p.y, p.x);
    s.checked++;
    if (!Same(ours, ref)) {
      s.mismatches++;
      if (s.first_mismatches.size() < 20) s.first_mismatches.push_back(p);
    }
    if (!Same(atan2f(p.y, p.x), ref)) s.libc_wrong++;
#if ATAN2_HAVE_SLEEF
    if (std::isfinite(ref)) {
      mpfr_atan2(exact_, y_, x_, MPFR_RNDN);
      const double exact = mpfr_get_d(exact_, MPFR_RNDN);
      const float peers[2] = {exhaustive::OneLaneAtan2_u10(p.y, p.x),
                              exhaustive::OneLaneAtan2_u35(p.y, p.x)};
      for (int i = 0; i < 2; i++) {
        const double err =
            std::isnan(peers[i]) ? INFINITY : std::fabs(peers[i] - exact) / FloatUlp(exact);
        if (err > s.sleef_err[i]) {
          s.sleef_err[i] = err;
          s.sleef_worst[i] = p;
        }
      }
    }
#endif
  }

 private:
  mpfr_t x_, y_, r_, exact_;
};

// The arctangent's hard cases, as bits: the positive inputs t whose atan t
// lies within 2^-27.5 ulp of a midpoint (run.sh --hard 2e-8 atanf), and 1.
const uint32_t kAtanHard[] = {0x3d8d6b23u, 0x3ad637fau, 0x3b7c1bc9u, 0x40357f1du,
                              0x4c700518u, 0x4c700517u, 0x3f800000u};

std::vector<Pair> StructuredPairs() {
  std::vector<Pair> pairs;
  std::vector<float> special = {0.0f,
                                INFINITY,
                                NAN,
                                FromBits(1),
                                FromBits(2),
                                FromBits(3),
                                FromBits(0x007fffff),
                                FromBits(0x00800000),
                                FromBits(0x00800001),
                                FromBits(0x7f7fffff),
                                FromBits(0x7f7ffffe),
                                1.0f,
                                std::nextafter(1.0f, 0.0f),
                                std::nextafter(1.0f, 2.0f),
                                3.0f,
                                0.1f};
  for (int e = -149; e <= 127; e += 3) special.push_back(std::ldexp(1.0f, e));
  std::vector<float> signed_special;
  for (float v : special) {
    signed_special.push_back(v);
    signed_special.push_back(-v);
  }
  for (float y : signed_special)
    for (float x : signed_special) pairs.push_back({y, x});
  // |y| = |x|, every exponent, several significands, four quadrants.
  std::mt19937 rng(1);
  for (uint32_t e = 0; e < 255; e++) {
    for (int k = 0; k < 64; k++) {
      const uint32_t bits = (e << 23) | (k == 0 ? 0 : (rng() & 0x7fffff));
      const float v = FromBits(bits);
      pairs.push_back({v, v});
      pairs.push_back({-v, v});
      pairs.push_back({v, -v});
      pairs.push_back({-v, -v});
    }
  }
  // The tangent's hard cases: the ratio t exactly (t·2^k over 2^j), and the
  // reverse (2^j over t·2^k: the angle π/2 − atan t), in all quadrants.
  for (uint32_t t_bits : kAtanHard) {
    const float t = FromBits(t_bits);
    for (int shift = -40; shift <= 40; shift += 4) {
      const float s = std::ldexp(1.0f, shift);
      const float ty = t * s;  // exact unless it leaves the range
      if (!std::isfinite(ty) || ty == 0) continue;
      for (float sy : {1.0f, -1.0f})
        for (float sx : {1.0f, -1.0f}) {
          pairs.push_back({sy * ty, sx * s});
          pairs.push_back({sy * s, sx * ty});
          // A neighbour of the ratio: t's neighbours over s.
          pairs.push_back({sy * std::nextafter(ty, 0.0f), sx * s});
          pairs.push_back({sy * std::nextafter(ty, INFINITY), sx * s});
        }
    }
  }
  // Quotients that overflow or underflow, subnormals against subnormals,
  // random operands near each other in exponent and far apart.
  auto random_float = [&](uint32_t e_lo, uint32_t e_hi) {
    const uint32_t e = e_lo + rng() % (e_hi - e_lo + 1);
    return FromBits((e << 23) | (rng() & 0x7fffff));
  };
  auto sign = [&] { return (rng() & 1) ? 1.0f : -1.0f; };
  for (int i = 0; i < 200000; i++) {
    const float sub = random_float(0, 0), huge = random_float(230, 254);
    pairs.push_back({sign() * huge, sign() * sub});
    pairs.push_back({sign() * sub, sign() * huge});
    pairs.push_back({sign() * random_float(0, 0), sign() * random_float(0, 0)});
    pairs.push_back({sign() * random_float(0, 3), sign() * random_float(0, 3)});
    const uint32_t e = 1 + rng() % 250;
    pairs.push_back({sign() * random_float(e, e + 3), sign() * random_float(e, e + 3)});
    pairs.push_back({sign() * random_float(1, 254), sign() * random_float(1, 254)});
    // Quotients near the tiny-angle boundary 2^-25 and near 2^-12.
    const uint32_t ex = 60 + rng() % 130;
    const uint32_t gap = (rng() & 1) ? 24 + rng() % 3 : 11 + rng() % 3;
    pairs.push_back({sign() * random_float(ex - gap, ex - gap), sign() * random_float(ex, ex)});
  }
  return pairs;
}

void Merge(Stats &into, const Stats &s) {
  into.checked += s.checked;
  into.mismatches += s.mismatches;
  into.libc_wrong += s.libc_wrong;
  for (const Pair &p : s.first_mismatches)
    if (into.first_mismatches.size() < 20) into.first_mismatches.push_back(p);
  for (int i = 0; i < 2; i++)
    if (s.sleef_err[i] > into.sleef_err[i]) {
      into.sleef_err[i] = s.sleef_err[i];
      into.sleef_worst[i] = s.sleef_worst[i];
    }
}

// Checks `count` pairs from `pair(i)` on `threads` threads and prints the
// summary under `title`.
template <typename PairAt>
bool Run(const char *title, uint64_t count, unsigned threads, PairAt pair) {
  constexpr uint64_t kChunk = 1 << 14;
  std::atomic<uint64_t> next{0}, done{0};
  std::mutex mutex;
  Stats all;
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; t++)
    pool.emplace_back([&] {
      Checker checker;
      Stats s;
      for (;;) {
        const uint64_t begin = next.fetch_add(kChunk);
        if (begin >= count) break;
        const uint64_t end = std::min(begin + kChunk, count);
        for (uint64_t i = begin; i < end; i++) checker.Check(pair(i), s);
        done.fetch_add(end - begin);
      }
      mpfr_free_cache();
      std::lock_guard<std::mutex> lock(mutex);
      Merge(all, s);
    });
  while (done.load() < count) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const uint64_t d = done.load();
    const double t = seconds();
    std::fprintf(stderr, "\r%-24s %5.1f%%  %.0f s, about %.0f s left   ", title, 100.0 * d / count,
                 t, d ? t * (count - d) / d : 0.0);
  }
  for (auto &th : pool) th.join();
  std::fprintf(stderr, "\r%100s\r", "");
  std::printf("atan2f, %s: %" PRIu64 " pairs, %" PRIu64 " mismatches, %.0f s on %u threads\n",
              title, all.checked, all.mismatches, seconds(), threads);
  for (const Pair &p : all.first_mismatches)
    std::printf("  MISMATCH y = %a, x = %a: ours %a\n", static_cast<double>(p.y),
                static_cast<double>(p.x), static_cast<double>(linalg_atan2f(p.y, p.x)));
  std::printf("  C library's atan2f: %" PRIu64 " pairs rounded wrongly (%.4f%%)\n", all.libc_wrong,
              100.0 * all.libc_wrong / all.checked);
#if ATAN2_HAVE_SLEEF
  const char *names[2] = {"SLEEF, 1.0-ulp", "SLEEF, 3.5-ulp"};
  for (int i = 0; i < 2; i++)
    std::printf("  %s: largest error %.4f ulp, at y = %a, x = %a\n", names[i], all.sleef_err[i],
                static_cast<double>(all.sleef_worst[i].y),
                static_cast<double>(all.sleef_worst[i].x));
#endif
  std::fflush(stdout);
  return all.mismatches == 0;
}

// The i-th random pair: both operands' bits from a fixed-seed generator, so
// every exponent and sign is equally likely (NaNs included, as they come).
Pair RandomPair(uint64_t seed, uint64_t i) {
  uint64_t z = seed + (i + 1) * 0x9e3779b97f4a7c15u;  // SplitMix64
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  z ^= z >> 31;
  return {FromBits(static_cast<uint32_t>(z >> 32)), FromBits(static_cast<uint32_t>(z))};
}

// The batched form against the single call on `count` pairs from
// `pair(i)`, on `threads` threads; returns the mismatches.
template <typename PairAt>
uint64_t BatchedMismatches(uint64_t count, unsigned threads, PairAt pair) {
  constexpr uint64_t kChunk = 1 << 14;
  std::atomic<uint64_t> next{0}, wrong{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; t++)
    pool.emplace_back([&] {
      std::vector<float> y(kChunk), x(kChunk), out(kChunk);
      for (;;) {
        const uint64_t begin = next.fetch_add(kChunk);
        if (begin >= count) break;
        const uint64_t n = std::min(kChunk, count - begin);
        for (uint64_t i = 0; i < n; i++) {
          const Pair p = pair(begin + i);
          y[i] = p.y;
          x[i] = p.x;
        }
        linalg_atan2f_array(y.data(), x.data(), out.data(), n);
        for (uint64_t i = 0; i < n; i++)
          if (!Same(out[i], linalg_atan2f(y[i], x[i]))) wrong++;
      }
    });
  for (auto &th : pool) th.join();
  return wrong.load();
}

}  // namespace

// Whether the named path is one that an x86-64 build always has but only
// some processors run (AVX2, AVX-512).
static bool ProcessorDependent(const char *path) {
#if defined(__x86_64__)
  return std::strcmp(path, "avx2") == 0 || std::strcmp(path, "avx512") == 0;
#else
  (void)path;
  return false;
#endif
}

int main(int argc, char **argv) {
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  uint64_t random_count = 100000000, seed = 1;
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (i + 1 < argc && a == "-j") {
      threads = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (a.rfind("-j", 0) == 0 && a.size() > 2) {
      threads = static_cast<unsigned>(std::stoul(a.substr(2)));
    } else if (i + 1 < argc && a == "--random") {
      random_count = std::stoull(argv[++i]);
    } else if (i + 1 < argc && a == "--seed") {
      seed = std::stoull(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: atan2 [-j THREADS] [--random N] [--seed S]\n");
      return 2;
    }
  }
  const std::vector<Pair> structured = StructuredPairs();
  bool ok = Run("structured cases", structured.size(), threads,
                [&](uint64_t i) { return structured[i]; });
  ok =
      Run("random pairs", random_count, threads, [&](uint64_t i) { return RandomPair(seed, i); }) &&
      ok;
  for (const char *path : {"portable", "sse2", "avx2", "avx512", "neon", "wasm_simd128"}) {
    if (!linalg_select_batch_path_(path)) {
      // Compiled in on every x86-64 build, these two run only where the
      // processor has them: say so where it does not.
      if (ProcessorDependent(path))
        std::printf("atan2f_array, %s path: not run (this processor lacks it)\n", path);
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    const uint64_t wrong =
        BatchedMismatches(structured.size(), threads, [&](uint64_t i) { return structured[i]; }) +
        BatchedMismatches(random_count, threads, [&](uint64_t i) { return RandomPair(seed, i); });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("atan2f_array, %s path: %" PRIu64 " pairs, %" PRIu64 " mismatches, %.0f s\n", path,
                structured.size() + random_count, wrong, seconds);
    ok = ok && wrong == 0;
  }
  linalg_select_batch_path_(nullptr);
  return ok ? 0 : 1;
}
