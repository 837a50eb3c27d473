// The floating-point environment that every result of the library assumes:
// round to nearest, subnormal results kept (no flush-to-zero) and subnormal
// operands read as they are (no denormals-are-zero). Each target's control
// register is read and written here, and nowhere else; where a target has no
// register named here, <fenv.h> gives its rounding mode.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <stdint.h>

#include "linalg/linalg.h"

#if defined(__x86_64__) || defined(__i386__)

// SSE's MXCSR governs scalar and vector arithmetic in the SSE registers:
// the rounding control (bits 13 and 14, 0 for nearest), flush-to-zero (bit
// 15) and denormals-are-zero (bit 6). Where float arithmetic is x87's (a
// 32-bit build without -mfpmath=sse), the x87 control word's rounding
// control (bits 10 and 11) governs it instead; x87 has neither flush.
namespace {
#if defined(__SSE__)
constexpr uint32_t kMxcsrRounding = 3u << 13, kMxcsrFlushToZero = 1u << 15,
                   kMxcsrDenormalsAreZero = 1u << 6;
uint32_t ReadMxcsr() {
  uint32_t mxcsr;
  __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr));
  return mxcsr;
}
void WriteMxcsr(uint32_t mxcsr) { __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr)); }
#endif
#if !defined(__SSE_MATH__)
constexpr uint16_t kX87Rounding = 3u << 10;
uint16_t ReadX87ControlWord() {
  uint16_t word;
  __asm__ __volatile__("fnstcw %0" : "=m"(word));
  return word;
}
void WriteX87ControlWord(uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }
#endif
}  // namespace

int linalg_fp_environment(void) {
  int conditions = 0;
#if defined(__SSE__)
  const uint32_t mxcsr = ReadMxcsr();
  if (mxcsr & kMxcsrRounding) conditions |= LINALG_FPENV_ROUNDING;
  if (mxcsr & kMxcsrFlushToZero) conditions |= LINALG_FPENV_FLUSH_TO_ZERO;
  if (mxcsr & kMxcsrDenormalsAreZero) conditions |= LINALG_FPENV_DENORMALS_ARE_ZERO;
#endif
#if !defined(__SSE_MATH__)
  if (ReadX87ControlWord() & kX87Rounding) conditions |= LINALG_FPENV_ROUNDING;
#endif
  return conditions;
}

void linalg_fp_environment_reset(void) {
#if defined(__SSE__)
  WriteMxcsr(ReadMxcsr() & ~(kMxcsrRounding | kMxcsrFlushToZero | kMxcsrDenormalsAreZero));
#endif
#if !defined(__SSE_MATH__)
  WriteX87ControlWord(static_cast<uint16_t>(ReadX87ControlWord() & ~kX87Rounding));
#endif
}

// MXCSR in the low 32 bits, the x87 control word above them.
unsigned long long linalg_fp_environment_save(void) {
  unsigned long long saved = 0;
#if defined(__SSE__)
  saved |= ReadMxcsr();
#endif
#if !defined(__SSE_MATH__)
  saved |= static_cast<unsigned long long>(ReadX87ControlWord()) << 32;
#endif
  return saved;
}

void linalg_fp_environment_restore(unsigned long long saved) {
#if defined(__SSE__)
  WriteMxcsr(static_cast<uint32_t>(saved));
#endif
#if !defined(__SSE_MATH__)
  WriteX87ControlWord(static_cast<uint16_t>(saved >> 32));
#endif
}

#elif defined(__aarch64__) || (defined(__arm__) && defined(__ARM_FP))

// AArch64's FPCR and 32-bit ARM's FPSCR: the rounding mode (bits 22 and 23,
// 0 for nearest) and FZ (bit 24), which flushes subnormal operands and
// results alike. AArch64's FEAT_AFP adds FIZ (bit 0), which flushes
// operands alone, and AH (bit 1), the alternate handling of subnormals,
// NaNs and the minimum and maximum of zeros (another mode); both read as 0
// where the processor lacks them.
namespace {
constexpr uint64_t kRounding = 3u << 22, kFlush = 1u << 24;
#if defined(__aarch64__)
constexpr uint64_t kFlushInputs = 1u << 0, kAlternateHandling = 1u << 1;
uint64_t ReadControl() {
  uint64_t fpcr;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
  return fpcr;
}
void WriteControl(uint64_t fpcr) { __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr)); }
#else
constexpr uint64_t kFlushInputs = 0, kAlternateHandling = 0;
uint64_t ReadControl() {
  uint32_t fpscr;
  __asm__ __volatile__("vmrs %0, fpscr" : "=r"(fpscr));
  return fpscr;
}
void WriteControl(uint64_t fpscr) {
  __asm__ __volatile__("vmsr fpscr, %0" : : "r"(static_cast<uint32_t>(fpscr)));
}
#endif
}  // namespace

int linalg_fp_environment(void) {
  const uint64_t control = ReadControl();
  int conditions = 0;
  if (control & kRounding) conditions |= LINALG_FPENV_ROUNDING;
  if (control & kFlush) conditions |= LINALG_FPENV_FLUSH_TO_ZERO | LINALG_FPENV_DENORMALS_ARE_ZERO;
  if (control & kFlushInputs) conditions |= LINALG_FPENV_DENORMALS_ARE_ZERO;
  if (control & kAlternateHandling) conditions |= LINALG_FPENV_OTHER;
  return conditions;
}

void linalg_fp_environment_reset(void) {
  WriteControl(ReadControl() & ~(kRounding | kFlush | kFlushInputs | kAlternateHandling));
}

unsigned long long linalg_fp_environment_save(void) { return ReadControl(); }

void linalg_fp_environment_restore(unsigned long long saved) { WriteControl(saved); }

#else

// Elsewhere (RISC-V, POWER, z/Architecture, WebAssembly) there is no flush
// to zero to ask about, or none that the C library names; the rounding mode
// is the C library's.
#include <fenv.h>

int linalg_fp_environment(void) {
#if defined(FE_TONEAREST)
  return fegetround() == FE_TONEAREST ? 0 : LINALG_FPENV_ROUNDING;
#else
  return 0;
#endif
}

void linalg_fp_environment_reset(void) {
#if defined(FE_TONEAREST)
  fesetround(FE_TONEAREST);
#endif
}

// The rounding mode, as fegetround gives it (never negative but in error).
unsigned long long linalg_fp_environment_save(void) {
  return static_cast<unsigned long long>(fegetround());
}

void linalg_fp_environment_restore(unsigned long long saved) {
  fesetround(static_cast<int>(saved));
}

#endif
