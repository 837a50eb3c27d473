// linalg_fp_environment and linalg_fp_environment_reset, and the C++ guard:
// each condition this target can be put in is set the way a program sets it
// (fesetround, or the control register), must be reported, must change the
// library's arithmetic, and must be gone after the reset, with the default
// bits back. The guard must give the default environment inside its scope
// and the condition back after it.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>

#include "linalg/linalg.h"
#include "linalg/linalg.hpp"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Operands the compiler cannot fold at compile time, in the environment of
// compile time: each probe's arithmetic happens at run time.
volatile float one = 1.0f, tiny = 0x1p-30f, small = 0x1p-70f, subnormal = 0x1p-140f, zero = 0.0f;

// Three results that the default environment gives and each condition
// changes: 1 + 2^-30 rounds to 1 only to nearest (or down); 2^-70·2^-70 is
// the subnormal 2^-140 only without flush-to-zero; 2^-140 + 0 is 2^-140 only
// when subnormal operands are read as they are.
struct Probes {
  float sum_near_one, subnormal_product, subnormal_sum;
};
Probes Probe() {
  return {linalg_addf(one, tiny), linalg_mulf(small, small), linalg_addf(subnormal, zero)};
}
bool SameProbes(const Probes &a, const Probes &b) {
  return Bits(a.sum_near_one) == Bits(b.sum_near_one) &&
         Bits(a.subnormal_product) == Bits(b.subnormal_product) &&
         Bits(a.subnormal_sum) == Bits(b.subnormal_sum);
}

// How a program puts the calling thread in one condition; false where this
// target cannot be put in it.
bool RoundUpward() {
#if defined(FE_UPWARD)
  // (Emscripten's C library accepts the mode and keeps rounding to nearest,
  // as WebAssembly must.)
  return std::fesetround(FE_UPWARD) == 0 && std::fegetround() == FE_UPWARD;
#else
  return false;
#endif
}
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE__)
bool SetMxcsr(unsigned bits) {
  _mm_setcsr(_mm_getcsr() | bits);
  return true;
}
bool FlushToZero() { return SetMxcsr(1u << 15); }
bool DenormalsAreZero() { return SetMxcsr(1u << 6); }
bool ArmFlush() { return false; }
#elif defined(__aarch64__)
bool FlushToZero() { return false; }
bool DenormalsAreZero() { return false; }
bool ArmFlush() {
  std::uint64_t fpcr;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
  fpcr |= std::uint64_t{1} << 24;
  __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
  return true;
}
#elif defined(__arm__) && defined(__ARM_FP)
bool FlushToZero() { return false; }
bool DenormalsAreZero() { return false; }
bool ArmFlush() {
  std::uint32_t fpscr;
  __asm__ __volatile__("vmrs %0, fpscr" : "=r"(fpscr));
  fpscr |= std::uint32_t{1} << 24;
  __asm__ __volatile__("vmsr fpscr, %0" : : "r"(fpscr));
  return true;
}
#else
bool FlushToZero() { return false; }
bool DenormalsAreZero() { return false; }
bool ArmFlush() { return false; }
#endif

struct Condition {
  const char *name;
  bool (*enter)();
  int reported;
};
const Condition kConditions[] = {
    {"rounding upward (fesetround)", RoundUpward, LINALG_FPENV_ROUNDING},
    {"flush-to-zero (MXCSR.FTZ)", FlushToZero, LINALG_FPENV_FLUSH_TO_ZERO},
    {"denormals-are-zero (MXCSR.DAZ)", DenormalsAreZero, LINALG_FPENV_DENORMALS_ARE_ZERO},
    {"flush both (FZ)", ArmFlush, LINALG_FPENV_FLUSH_TO_ZERO | LINALG_FPENV_DENORMALS_ARE_ZERO},
};

TEST(FpEnvironment, EachConditionIsReportedAndReset) {
  ASSERT_EQ(linalg_fp_environment(), 0) << "a test process starts in the default environment";
  const Probes defaults = Probe();
  EXPECT_EQ(Bits(defaults.sum_near_one), Bits(1.0f));
  EXPECT_EQ(Bits(defaults.subnormal_product), Bits(0x1p-140f));
  EXPECT_EQ(Bits(defaults.subnormal_sum), Bits(0x1p-140f));
  int entered = 0;
  for (const Condition &c : kConditions) {
    SCOPED_TRACE(c.name);
    if (!c.enter()) continue;
    ++entered;
    EXPECT_EQ(linalg_fp_environment(), c.reported);
    EXPECT_FALSE(SameProbes(Probe(), defaults)) << "the condition changes the arithmetic";
    linalg_fp_environment_reset();
    EXPECT_EQ(linalg_fp_environment(), 0);
    EXPECT_TRUE(SameProbes(Probe(), defaults));
  }
  // Every target but WebAssembly, whose rounding is to nearest alone, can be
  // put in one condition at least.
#if !defined(__wasm__)
  EXPECT_GT(entered, 0);
#endif
}

TEST(FpEnvironment, ResetLeavesTheDefaultAsItIs) {
  linalg_fp_environment_reset();
  EXPECT_EQ(linalg_fp_environment(), 0);
  linalg_fp_environment_reset();
  EXPECT_EQ(linalg_fp_environment(), 0);
}

TEST(FpEnvironment, TheGuardGivesTheDefaultForItsScopeAndRestores) {
  const Probes defaults = Probe();
  for (const Condition &c : kConditions) {
    SCOPED_TRACE(c.name);
    if (!c.enter()) continue;
    {
      const linalg::DefaultFpEnvironment fp;
      EXPECT_EQ(linalg_fp_environment(), 0);
      EXPECT_TRUE(SameProbes(Probe(), defaults));
    }
    EXPECT_EQ(linalg_fp_environment(), c.reported) << "the guard restores what it found";
    linalg_fp_environment_reset();
  }
}

}  // namespace
