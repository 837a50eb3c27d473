// What the angle suites' sweeps share: the start of a sweep's inputs and
// the ranges it adds, the hash of its result bits, the text of a hash and of
// an input, and one function's results over a sweep, each checked against
// MPFR where the build has it.
#ifndef LINALG_TESTS_ANGLES_SWEEP_H
#define LINALG_TESTS_ANGLES_SWEEP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/test_support.h"
#if defined(LINALG_TEST_MPFR)
#include "reference/mpfr_reference.h"
#endif

namespace linalg_test {

// The start of every sweep: every 8191st of all 2^32 bit patterns.
inline std::vector<std::uint32_t> EveryStrideOfAllFloats() {
  std::vector<std::uint32_t> in;
  for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 8191) {
    in.push_back(static_cast<std::uint32_t>(b));
  }
  return in;
}

// Appends the floats from center − radius up to center + radius (not
// included), each of either sign.
inline void AppendAround(std::vector<std::uint32_t> &in, std::uint32_t center,
                         std::uint32_t radius) {
  for (std::uint32_t b = center - radius; b != center + radius; b++) {
    in.push_back(b);
    in.push_back(b | 0x80000000u);
  }
}

// FNV-1a over the bits, in their order.
inline std::uint64_t Fnv1a(const std::vector<std::uint32_t> &bits) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const std::uint32_t b : bits) {
    for (int i = 0; i < 4; i++) {
      h ^= (b >> (8 * i)) & 0xffu;
      h *= 0x100000001b3u;
    }
  }
  return h;
}

inline std::string Hex(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llxu", static_cast<unsigned long long>(v));
  return buf;
}

inline std::string Input(std::uint32_t b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "x = %a (0x%08x)", static_cast<double>(FromBits(b)), b);
  return buf;
}

// fn.f at every input, as bits. Where the build has MPFR, each result must
// be fn.mpfr's correctly rounded one (the first ten that are not are named).
template <typename Function>
std::vector<std::uint32_t> SweepResults(const Function &fn, const std::vector<std::uint32_t> &in) {
  std::vector<std::uint32_t> out(in.size());
  for (size_t i = 0; i < in.size(); i++) out[i] = Bits(fn.f(FromBits(in[i])));
#if defined(LINALG_TEST_MPFR)
  int wrong = 0;
  for (size_t i = 0; i < in.size(); i++) {
    const float expected = linalg_reference::MpfrFloat(fn.mpfr, FromBits(in[i]));
    if (!SameBits(FromBits(out[i]), expected) && ++wrong <= 10)
      ADD_FAILURE() << fn.name << "(" << Input(in[i]) << ") = " << FromBits(out[i])
                    << ", MPFR: " << expected;
  }
  EXPECT_EQ(wrong, 0);
#endif
  return out;
}

}  // namespace linalg_test

#endif  // LINALG_TESTS_ANGLES_SWEEP_H
