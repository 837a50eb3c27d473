// The batched forms against the single calls on every float input, on each
// path the machine has: linalg_sinf_array, linalg_cosf_array and
// linalg_sincosf_array must give, element by element, the bits of
// linalg_sinf and linalg_cosf (which the exhaustive check holds to MPFR).
//   batched [-j THREADS]      (run by tests/exhaustive/run.sh --batched)
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "floats.h"
#include "linalg/linalg.h"

// The library's switch between the batched forms' paths.
#include "test_hooks.h"

namespace {

using exhaustive::Same;

uint64_t Mismatches(unsigned threads) {
  constexpr uint64_t kBlock = 4096, kAll = uint64_t{1} << 32;
  std::atomic<uint64_t> next{0}, wrong{0};
  auto work = [&] {
    std::vector<float> x(kBlock), s(kBlock), c(kBlock), s2(kBlock), c2(kBlock);
    for (uint64_t begin; (begin = next.fetch_add(kBlock)) < kAll;) {
      for (uint64_t i = 0; i < kBlock; i++) {
        const auto b = static_cast<uint32_t>(begin + i);
        std::memcpy(&x[i], &b, sizeof b);
      }
      linalg_sinf_array(x.data(), s.data(), kBlock);
      linalg_cosf_array(x.data(), c.data(), kBlock);
      linalg_sincosf_array(x.data(), s2.data(), c2.data(), kBlock);
      for (uint64_t i = 0; i < kBlock; i++) {
        const float es = linalg_sinf(x[i]), ec = linalg_cosf(x[i]);
        if (!Same(s[i], es) || !Same(c[i], ec) || !Same(s2[i], es) || !Same(c2[i], ec)) wrong++;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; t++) pool.emplace_back(work);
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
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "-j" && i + 1 < argc) threads = static_cast<unsigned>(std::stoul(argv[++i]));
    if (a.rfind("-j", 0) == 0 && a.size() > 2)
      threads = static_cast<unsigned>(std::stoul(a.substr(2)));
  }
  bool ok = true;
  for (const char *path : {"portable", "sse2", "avx2", "avx512", "neon", "wasm_simd128"}) {
    if (!linalg_select_batch_path_(path)) {
      // Compiled in on every x86-64 build, these two run only where the
      // processor has them: say so where it does not.
      if (ProcessorDependent(path))
        std::printf("batched forms, %s path: not run (this processor lacks it)\n", path);
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    const uint64_t wrong = Mismatches(threads);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("batched forms, %s path: 2^32 inputs, %" PRIu64 " mismatches, %.0f s\n", path,
                wrong, seconds);
    ok = ok && wrong == 0;
  }
  return ok ? 0 : 1;
}
