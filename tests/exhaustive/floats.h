// What the exhaustive checks share about floats: their bits and back, the
// comparison they make (the same bits, or both NaN: only NaN-ness is
// promised), and the ulp at a magnitude.
#ifndef LINALG_TESTS_EXHAUSTIVE_FLOATS_H
#define LINALG_TESTS_EXHAUSTIVE_FLOATS_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace exhaustive {

inline float FromBits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

inline uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

inline bool Same(float actual, float expected) {
  if (std::isnan(expected)) return std::isnan(actual);
  return Bits(actual) == Bits(expected);
}

// The ulp of the float format at the magnitude of v (subnormals: 2^-149).
inline double FloatUlp(double v) {
  int e;
  std::frexp(v, &e);  // v = m·2^e, 0.5 ≤ |m| < 1
  return std::ldexp(1.0, std::max(e - 24, -149));
}

}  // namespace exhaustive

#endif  // LINALG_TESTS_EXHAUSTIVE_FLOATS_H
