// A fixed-seed source of floats of every kind, for the checks that compare
// the library with the reference over generated operands. Seeded, never
// time-based, so a failure reproduces.
#ifndef LINALG_TESTS_FLOAT_SOURCE_H
#define LINALG_TESTS_FLOAT_SOURCE_H

#include <cmath>
#include <cstdint>
#include <limits>

#include "support/test_support.h"

namespace linalg_test {

class FloatSource {
 public:
  explicit FloatSource(std::uint64_t seed) : state_(seed) {}

  std::uint32_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }

  enum Kind { kSmallInteger, kUnitRange, kAnyFinite, kSubnormal, kSpecial, kMixed };
  static constexpr int kKinds = kMixed + 1;

  float Draw(Kind kind) {
    const std::uint32_t u = Next();
    const std::uint32_t sign = u & 0x80000000u;
    const std::uint32_t mantissa = Next() & 0x7fffffu;
    switch (kind) {
      case kSmallInteger:
        return static_cast<float>(static_cast<int>(u % 17) - 8);
      case kUnitRange:  // magnitudes in [2^-20, 1)
        return FromBits(sign | (127u - 1u - u % 20u) << 23 | mantissa);
      case kAnyFinite:  // every exponent but the one of infinity and NaN
        return FromBits(sign | (u % 255u) << 23 | mantissa);
      case kSubnormal:
        return FromBits(sign | mantissa);
      case kSpecial: {
        static constexpr float kSpecials[] = {0.0f,
                                              -0.0f,
                                              kInf,
                                              -kInf,
                                              kNaN,
                                              1.0f,
                                              -1.0f,
                                              std::numeric_limits<float>::max(),
                                              -std::numeric_limits<float>::max(),
                                              std::numeric_limits<float>::min(),
                                              std::numeric_limits<float>::denorm_min()};
        return kSpecials[u % (sizeof kSpecials / sizeof kSpecials[0])];
      }
      case kMixed:
        break;
    }
    return Draw(static_cast<Kind>(u % kMixed));
  }

  // Operands of one case share a kind, so that whole products of small
  // integers, of unit-range values, of extremes, ... all occur.
  template <int N>
  void Fill(float (&out)[N], Kind kind) {
    for (float &f : out) f = Draw(kind);
  }

 private:
  std::uint64_t state_;
};

// A rotation that has drifted: the rotation about a drawn axis by a drawn
// angle (Rodrigues' formula in double, rounded to float), with every element
// then moved by up to three ulps either way, as many steps of a simulation
// leave it.
inline Mat3 DriftedRotation(FloatSource &source) {
  auto unit = [&source] { return static_cast<double>(source.Next()) / 4294967296.0; };
  const double z = 2 * unit() - 1, phi = 6.283185307179586 * unit();
  const double axis[3] = {std::sqrt(1 - z * z) * std::cos(phi),
                          std::sqrt(1 - z * z) * std::sin(phi), z};
  const double angle = 6.283185307179586 * unit(), c = std::cos(angle), s = std::sin(angle);
  Mat3 m;
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      double e = (1 - c) * axis[row] * axis[col] + (row == col ? c : 0);
      if (row != col) {
        const int k = 3 - row - col;  // the third index
        const double sign = (col - row + 3) % 3 == 1 ? -1 : 1;
        e += sign * s * axis[k];
      }
      float f = static_cast<float>(e);
      const int steps = static_cast<int>(source.Next() % 7) - 3;
      for (int j = 0; j < (steps < 0 ? -steps : steps); ++j) {
        f = std::nextafter(f, steps < 0 ? -2.0f : 2.0f);
      }
      m.m[3 * col + row] = f;
    }
  }
  return m;
}

// A unit quaternion: a drawn direction in four dimensions, normalized in
// double and rounded, so within an ulp or so of unit.
inline Quat UnitQuat(FloatSource &source) {
  double c[4], sum = 0;
  for (double &x : c) {
    x = static_cast<double>(source.Next()) / 2147483648.0 - 1.0;
    sum += x * x;
  }
  const double n = std::sqrt(sum);
  return {static_cast<float>(c[0] / n), static_cast<float>(c[1] / n), static_cast<float>(c[2] / n),
          static_cast<float>(c[3] / n)};
}

}  // namespace linalg_test

#endif  // LINALG_TESTS_FLOAT_SOURCE_H
