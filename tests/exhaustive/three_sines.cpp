// quat_slerp's three sines side by side against linalg_sinf on every float
// input, in each of the three positions: the hook linalg_three_sines_
// (test_hooks.h) must give, position by position, the bits of linalg_sinf
// (which the exhaustive check holds to MPFR). The inputs are taken in runs
// of consecutive bit patterns, and the three arguments of a call are
// inputs i, i + 1 and i + 2 of a run: every input is in every position
// once (the run's first two and last two beside the neighbouring runs'),
// beside neighbours of its own magnitude, so that the positions' tests pass
// and fail together as often as they would in quat_slerp. Then
// quat_from_axis_angle's pair, linalg_sincos_half_(x), against
// linalg_sincosf(x·0.5) on every input.
//   three_sines [-j THREADS]      (run by tests/exhaustive/run.sh
//   --three-sines)
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "floats.h"
#include "linalg/linalg.h"

// The library's hook for the three sines.
#include "test_hooks.h"

namespace {

using exhaustive::FromBits;
using exhaustive::Same;

uint64_t Mismatches(unsigned threads) {
  constexpr uint64_t kBlock = 4096, kAll = uint64_t{1} << 32;
  std::atomic<uint64_t> next{0}, wrong{0};
  auto work = [&] {
    // Inputs begin − 2 to begin + kBlock + 1 (mod 2^32), and their sines.
    std::vector<float> x(kBlock + 4), expected(kBlock + 4);
    for (uint64_t begin; (begin = next.fetch_add(kBlock)) < kAll;) {
      for (uint64_t i = 0; i < kBlock + 4; i++) {
        x[i] = FromBits(static_cast<uint32_t>(begin + i - 2));
        expected[i] = linalg_sinf(x[i]);
      }
      // The calls whose first argument is inputs begin − 2 to
      // begin + kBlock − 1: each input of the block is in each position of
      // one of them.
      for (uint64_t i = 0; i < kBlock + 2; i++) {
        float y[3];
        linalg_three_sines_(&x[i], y);
        for (uint64_t j = 0; j < 3; j++) {
          const uint64_t at = i + j;                 // input begin − 2 + at
          if (at < 2 || at >= kBlock + 2) continue;  // the neighbouring blocks' own
          if (!Same(y[j], expected[at])) {
            if (wrong++ < 10) {
              std::printf("position %" PRIu64 ": sin(0x%08" PRIx32 ") gives 0x%08" PRIx32
                          ", linalg_sinf 0x%08" PRIx32 "\n",
                          j, exhaustive::Bits(x[at]), exhaustive::Bits(y[j]),
                          exhaustive::Bits(expected[at]));
            }
          }
        }
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; t++) pool.emplace_back(work);
  for (auto &th : pool) th.join();
  return wrong.load();
}

uint64_t PairMismatches(unsigned threads) {
  constexpr uint64_t kBlock = 4096, kAll = uint64_t{1} << 32;
  std::atomic<uint64_t> next{0}, wrong{0};
  auto work = [&] {
    for (uint64_t begin; (begin = next.fetch_add(kBlock)) < kAll;) {
      for (uint64_t i = begin; i < begin + kBlock; i++) {
        const float x = FromBits(static_cast<uint32_t>(i));
        float s, c;
        linalg_sincosf(x * 0.5f, &s, &c);
        const Vec2 pair = linalg_sincos_half_(x);
        if (!Same(pair.x, s) || !Same(pair.y, c)) {
          if (wrong++ < 10) {
            std::printf("sincos_half(0x%08" PRIx32 ") gives 0x%08" PRIx32 ", 0x%08" PRIx32
                        "; linalg_sincosf 0x%08" PRIx32 ", 0x%08" PRIx32 "\n",
                        static_cast<uint32_t>(i), exhaustive::Bits(pair.x),
                        exhaustive::Bits(pair.y), exhaustive::Bits(s), exhaustive::Bits(c));
          }
        }
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; t++) pool.emplace_back(work);
  for (auto &th : pool) th.join();
  return wrong.load();
}

}  // namespace

int main(int argc, char **argv) {
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "-j" && i + 1 < argc) threads = static_cast<unsigned>(std::stoul(argv[++i]));
    if (a.rfind("-j", 0) == 0 && a.size() > 2)
      threads = static_cast<unsigned>(std::stoul(a.substr(2)));
  }
  const auto start = std::chrono::steady_clock::now();
  const uint64_t wrong = Mismatches(threads);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("three sines side by side, each position: 2^32 inputs, %" PRIu64
              " mismatches, %.0f s\n",
              wrong, seconds);
  const auto pair_start = std::chrono::steady_clock::now();
  const uint64_t pair_wrong = PairMismatches(threads);
  const double pair_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - pair_start).count();
  std::printf("sine and cosine of half the angle as a pair: 2^32 inputs, %" PRIu64
              " mismatches, %.0f s\n",
              pair_wrong, pair_seconds);
  return wrong == 0 && pair_wrong == 0 ? 0 : 1;
}
