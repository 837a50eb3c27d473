// The batched forms' arrays as the tests place them: n objects `offset`
// floats into a buffer (an offset of one misaligns them for every vector
// width), between guard floats that nothing may write, and the cases every
// batched test runs: every length up to three blocks of the widest path and
// a tail, at both offsets, over operands of every kind.
#ifndef LINALG_TESTS_PLACED_H
#define LINALG_TESTS_PLACED_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "reference/reference.h"
#include "support/float_source.h"
#include "test_hooks.h"

namespace linalg_test {

// The widest block is sixteen elements (AVX-512): lengths up to three blocks
// and a bit cover every tail of every path.
constexpr std::size_t kLongest = 3 * 16 + 3;

template <typename T>
class Placed {
 public:
  static constexpr std::size_t kFloats = sizeof(T) / sizeof(float);
  static constexpr std::size_t kGuards = 16;

  Placed(std::size_t n, std::size_t offset)
      : n_(n), offset_(offset), floats_(offset + n * kFloats + kGuards, kGuard) {}

  void Fill(FloatSource& source, FloatSource::Kind kind) {
    for (std::size_t k = 0; k < n_ * kFloats; ++k) floats_[offset_ + k] = source.Draw(kind);
  }
  void CopyFrom(const Placed& other) {
    std::memcpy(floats_.data() + offset_, other.floats_.data() + other.offset_,
                n_ * kFloats * sizeof(float));
  }

  T* data() { return reinterpret_cast<T*>(floats_.data() + offset_); }
  const T& operator[](std::size_t i) const {
    return reinterpret_cast<const T*>(floats_.data() + offset_)[i];
  }

  // The guards before the objects (the offset) and after them, as made.
  bool GuardsIntact() const {
    for (std::size_t k = 0; k < floats_.size(); ++k) {
      const bool inside = k >= offset_ && k < offset_ + n_ * kFloats;
      if (!inside && !linalg_reference::SameBits(floats_[k], kGuard)) return false;
    }
    return true;
  }

 private:
  static constexpr float kGuard = 12345.0f;
  std::size_t n_, offset_;
  std::vector<float> floats_;
};

// Every length, both offsets, every kind: `check(n, offset, kind, source)`
// runs one case and says where it failed.
template <typename Check>
void ForEveryCase(std::uint64_t seed, Check check) {
  FloatSource source(seed);
  for (int kind = 0; kind < FloatSource::kKinds; ++kind) {
    for (std::size_t n = 0; n <= kLongest; ++n) {
      for (const std::size_t offset : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE("kind " + std::to_string(kind) + ", n " + std::to_string(n) + ", offset " +
                     std::to_string(offset));
        check(n, offset, static_cast<FloatSource::Kind>(kind), source);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

// Whether this processor can run the named path: every path of kTestPaths
// (below) is compiled for this target, and only AVX2 and AVX-512 need more
// than the target's own instruction set.
inline bool ProcessorRuns(const std::string& path) {
#if defined(__x86_64__)
  if (path == "avx2") {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }
  if (path == "avx512") {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
  }
#else
  (void)path;
#endif
  return true;
}

// A batched family's tests, run once on each of the library's instruction-
// set paths, forced through its switch (test_hooks.h) for the test's
// duration; "best" is the path the processor gets without it. A path the
// processor cannot run is skipped; one it can run that the library refuses
// (a path removed from the dispatcher, or renamed) fails.
class OnEveryPath : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string path = GetParam();
    if (linalg_select_batch_path_(path == "best" ? nullptr : path.c_str())) return;
    ASSERT_FALSE(ProcessorRuns(path)) << "the library has no " << path << " path";
    GTEST_SKIP() << "this processor does not run the " << path << " path";
  }
  void TearDown() override { linalg_select_batch_path_(nullptr); }
};

// The paths that the library has on this target (x86-64's SSE2, AVX2 and
// AVX-512, AArch64's NEON, WebAssembly's SIMD128, the portable code
// everywhere), so that no test is registered for a path the build cannot
// have; one the processor lacks (AVX2, AVX-512) is skipped, saying so.
constexpr const char* kTestPaths[] = {
    "best",      // the processor's own
    "portable",  // every target
#if defined(__x86_64__)
    "sse2",    // the target's own
    "avx2",    // where the processor has it
    "avx512",  // where the processor has AVX-512F
#elif defined(__aarch64__)
    "neon",
#elif defined(__wasm_simd128__)
    "wasm_simd128",
#endif
};

}  // namespace linalg_test

// Instantiates SUITE, a fixture derived from linalg_test::OnEveryPath, once
// per path, each test named after its path.
#define LINALG_TEST_ON_EVERY_PATH(SUITE)                          \
  INSTANTIATE_TEST_SUITE_P(                                       \
      Paths, SUITE, ::testing::ValuesIn(linalg_test::kTestPaths), \
      [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); })

#endif  // LINALG_TESTS_PLACED_H
