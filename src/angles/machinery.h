// What the angle functions' units (angles.cpp, inverse_angles.cpp) and
// their batched kernels (../batch/kernels_sincos.h, kernels_atan2.h) share:
// the bits of floats and doubles, the 128-bit product, the vector helpers
// and the lookup of the hard cases. Internal to the library.
#ifndef LINALG_SRC_ANGLES_MACHINERY_H_
#define LINALG_SRC_ANGLES_MACHINERY_H_

#include <stdint.h>
#include <string.h>

// The vector helpers here and in the kernels return 32-byte vectors, whose
// passing differs with and without AVX; they are always inlined into the
// code that uses them, so no call passes one, and the compilers' warning
// about that ABI is moot (for the units that include this header). They
// take their vectors by reference: GCC's note on vector parameters is not
// one the pragma silences.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace linalg_angles {

static inline uint32_t BitsOfFloat(float x) {
  uint32_t b;
  memcpy(&b, &x, sizeof b);
  return b;
}
static inline float FloatFromBits(uint32_t b) {
  float x;
  memcpy(&x, &b, sizeof x);
  return x;
}
static inline uint64_t BitsOfDouble(double d) {
  uint64_t b;
  memcpy(&b, &d, sizeof b);
  return b;
}
// The double of the given bits (the constants' form).
[[gnu::always_inline]] static inline double DoubleFromBits(uint64_t bits) {
  double d;
  memcpy(&d, &bits, sizeof d);
  return d;
}

// x as a double. The scalar conversion writes only the low half of its
// register, and so waits for whatever last wrote the rest, which Clang
// leaves to be the previous call's last operations (tan's polynomial, or
// atan's): the calls then run one after the other. A register zeroed first
// (an instruction the processor does without executing it) ends the wait.
[[gnu::always_inline]] static inline double Widened(float x) {
#if defined(__AVX__)  // the VEX forms: no switch between the two encodings
  double xd;
  __asm__("vxorps %0, %0, %0\n\tvcvtss2sd {%1, %0, %0|%0, %0, %1}" : "=&x"(xd) : "x"(x));
  return xd;
#elif defined(__SSE2_MATH__)
  double xd;
  __asm__("xorps %0, %0\n\tcvtss2sd {%1, %0|%0, %1}" : "=&x"(xd) : "x"(x));
  return xd;
#else
  return x;
#endif
}
// The high and low halves of the 128-bit product a·b.
struct U128 {
  uint64_t hi, lo;
};
static inline U128 Mul64(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ typedef unsigned __int128 u128;
  const u128 p = static_cast<u128>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  const uint64_t a1 = a >> 32, a0 = a & 0xffffffffu, b1 = b >> 32, b0 = b & 0xffffffffu;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xffffffffu)};
#endif
}

// The bits of one vector (GCC's vector extension) as another's of the same
// size.
template <typename To, typename From>
[[gnu::always_inline]] static inline To Reinterpret(const From &from) {
  static_assert(sizeof(To) == sizeof(From), "a reinterpretation keeps the size");
  To to;
  memcpy(&to, &from, sizeof to);
  return to;
}
// mask ? a : b, lane by lane, for all-ones or all-zero mask lanes.
template <typename D, typename M>
[[gnu::always_inline]] static inline D SelectLanes(const M &mask, const D &a, const D &b) {
  typedef decltype(Reinterpret<M>(a)) Bits;
  return Reinterpret<D>((Reinterpret<Bits>(a) & mask) | (Reinterpret<Bits>(b) & ~mask));
}

// The hard cases: the inputs whose exact result lies too near a midpoint
// between two floats for a path's bound, each with its correctly rounded
// result, as bits, sorted by input (the tables are generated, or listed, by
// the exhaustive check against MPFR). Whether `input` is one, and if so its
// result.
static inline bool LookUpHardCase(const uint32_t (*table)[2], int n, uint32_t input,
                                  uint32_t *result) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (table[mid][0] == input) {
      *result = table[mid][1];
      return true;
    }
    if (table[mid][0] < input) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return false;
}

}  // namespace linalg_angles

#endif  // LINALG_SRC_ANGLES_MACHINERY_H_
