// What the fuzz targets share: an input read as a byte of choices and the
// operands' floats, the bit comparisons, and the check that stops the run
// at the first mismatch (libFuzzer then keeps the input that caused it).
#ifndef LINALG_TESTS_FUZZ_FUZZ_SUPPORT_H
#define LINALG_TESTS_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "linalg/linalg.h"
#include "reference/reference.h"

namespace linalg_fuzz {

using linalg_reference::SameBits;

// The first byte, the choices; the rest, as many of the floats as there are
// bytes for. Missing bytes are zero.
template <int N>
std::uint8_t ReadInput(const std::uint8_t* data, std::size_t size, float (&values)[N]) {
  for (float& f : values) f = 0.0f;
  if (size > 1) std::memcpy(values, data + 1, size - 1 < sizeof values ? size - 1 : sizeof values);
  return size > 0 ? data[0] : 0;
}

template <int N>
bool SameElements(const float (&actual)[N], const float (&expected)[N]) {
  for (int i = 0; i < N; ++i) {
    if (!SameBits(actual[i], expected[i])) return false;
  }
  return true;
}

inline bool SameVector(const Vec2& actual, const Vec2& expected) {
  return SameBits(actual.x, expected.x) && SameBits(actual.y, expected.y);
}

inline bool SameVector(const Vec3& actual, const Vec3& expected) {
  return SameBits(actual.x, expected.x) && SameBits(actual.y, expected.y) &&
         SameBits(actual.z, expected.z);
}

inline bool SameVector(const Vec4& actual, const Vec4& expected) {
  return SameBits(actual.x, expected.x) && SameBits(actual.y, expected.y) &&
         SameBits(actual.z, expected.z) && SameBits(actual.w, expected.w);
}

inline bool SameQuat(const Quat& actual, const Quat& expected) {
  return SameBits(actual.x, expected.x) && SameBits(actual.y, expected.y) &&
         SameBits(actual.z, expected.z) && SameBits(actual.w, expected.w);
}

// Whether actual is original with its sign bit flipped.
inline bool Negated(float actual, float original) {
  std::uint32_t a, o;
  std::memcpy(&a, &actual, sizeof a);
  std::memcpy(&o, &original, sizeof o);
  return a == (o ^ 0x80000000u);
}

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
  }
}

}  // namespace linalg_fuzz

#endif  // LINALG_TESTS_FUZZ_FUZZ_SUPPORT_H
