// sin, cos, tan, sincos, sinpi and cospi, correctly rounded.
//
// Every function takes the same three steps.
//
// 1. Reduction, in integers. |x| = (q + f)·π/2 with q an integer and
//    |f| ≤ 1/2, so that the function of x is ±sin or ±cos of θ = f·π/2,
//    |θ| ≤ π/4. For |x| < π/4 there is nothing to reduce (θ = |x|). Beyond,
//    |x|·2/π mod 4 is formed exactly from the 24-bit significand of x and a
//    128-bit window of the bits of 2/π (Payne and Hanek's method): the bits
//    of 2/π before the window contribute multiples of 4, and those after it
//    less than 2^-102. Over every float beyond π/4, |f| ≥ 2^-29.8 (the
//    nearest a float comes to a multiple of π/2, found by running this
//    reduction on all of them), so f keeps more than 70 correct bits. For
//    sinpi and cospi the reduction is 2|x| mod 4 itself, exact in binary.
//    Then θ = f·π/2 is a 64-bit significand Θ (top bit set) and a scale:
//    |θ| = Θ·2^-(64+k), from a 64 by 64-bit product with π/4 to 64 bits,
//    within 2^-61 of θ, relatively.
//
// 2. The fast path, in double: θ rounded to a double r (relative error
//    δ ≤ 1.01u with u = 2^-53; sinpi's direct path, r = π·|x| in double,
//    δ ≤ 1.36u), then sin r = r + r^3·S(r^2) and cos r = 1 + r^2·C(r^2) by
//    Horner's rule, with Sollya's coefficients (linalg_trig_constants.h). The
//    bound on the error, relative to the result, with every operation's
//    error at most u' = u(1 + 2^-10) (that covers x87, which rounds each
//    operation to 64 bits and then, when it stores it, to 53: 2^-64 + u),
//    and without counting on any two operations being separate (a fused
//    multiply-add rounds once where the analysis allows two):
//      sin: final sum u', the term r^3·S (at most 0.115 of the result) with
//           4.1u' of its own: 0.47u', S's approximation (2^-52.75 of the
//           term): 0.14u', δ moves sin r by at most δ (r·cot r ≤ 1): 1.5u'.
//           In all under 3.2u.
//      cos: final sum u', the term r^2·C (at most 0.44 of the result) with
//           3.1u': 1.36u', C's approximation 2^-61, δ: r·tan r·δ ≤ 0.8δ:
//           1.2u'. Under 3.6u.
//      tan: the sine and the cosine without δ (1.61u' and 2.36u'), the
//           quotient u', δ: (2r/sin 2r)·δ ≤ (π/2)δ: 2.36u'. Under 7.4u.
//    The rounding test rounds y − e and y + e to float, with e = 8u·|y| (16u
//    for tan), which is y·2^-50 exactly; each of those two operations may
//    err by u', so the interval they bound holds the exact value whenever
//    the bound above holds. If both ends round to the same float, so does
//    the exact value, and that float is the correctly rounded result, on
//    every target and under every contraction. If not (about one input in
//    2^20), the slow path decides.
//
// 3. The slow path, in integers: the Taylor series of sin θ and cos θ to
//    z^9 (z = θ^2 ≤ 0.62: the first term left out is below 2^-72), by
//    Horner's rule in 64-bit fixed point, each step truncating by at most
//    2^-64; with θ's own error that is within 2^-59 of the result,
//    relatively, and the quotient for tan within 2^-58. The result is
//    rounded if the bound allows (2^-57, 2^-56 for tan); its arithmetic is
//    integer arithmetic, the same bits everywhere. It can fail only for an
//    input whose exact result lies within 2^-31 ulp of a midpoint between
//    two floats (2·2^-56 of the result, and an ulp is at least 2^-24 of
//    it). The exhaustive check (tests/exhaustive/run.sh --hard 0x1p-31)
//    lists every such input, and those inputs are the exception tables
//    below, with their correctly rounded results from MPFR.
//
// No <math.h>: the C library's functions are the ones this unit exists not
// to depend on.
#include <stdint.h>
#include <string.h>

#include "linalg/linalg.h"
#include "linalg/linalg_primitives.h"
#include "linalg/linalg_trig_constants.h"

// For the tests only, and not exported from a shared library: while true,
// every call takes the slow path, so that the tests can check it on any
// input.
#if defined(_WIN32)
extern "C" bool linalg_trig_slow_only_;
#else
extern "C" __attribute__((__visibility__("hidden"))) bool linalg_trig_slow_only_;
#endif
bool linalg_trig_slow_only_ = false;

namespace {

uint32_t BitsOf(float x) {
  uint32_t b;
  memcpy(&b, &x, sizeof b);
  return b;
}
float FloatOf(uint32_t b) {
  float x;
  memcpy(&x, &b, sizeof x);
  return x;
}

// 2^j as a double, for the j that occur here (normal doubles).
double Pow2(int j) {
  const uint64_t b = static_cast<uint64_t>(1023 + j) << 52;
  double d;
  memcpy(&d, &b, sizeof d);
  return d;
}

// The high and low halves of the 128-bit product a·b.
struct U128 {
  uint64_t hi, lo;
};
U128 Mul64(uint64_t a, uint64_t b) {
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
uint64_t MulHi(uint64_t a, uint64_t b) { return Mul64(a, b).hi; }

int Clz64(uint64_t v) { return __builtin_clzll(v); }  // v != 0

// The reduced argument: |θ| = theta·2^-(64+k), theta's top bit set, of sign
// negative; the function's quadrant q (0 to 3) for |x|. zero: θ is exactly 0
// (sinpi and cospi at the multiples of 1/2).
struct Reduced {
  uint64_t theta;
  int k;
  unsigned q;
  bool negative, zero;
};

// From P = (the reduced argument in quarter turns, mod 4)·2^126, as 128 bits:
// the nearest quadrant and θ = f·π/2 for the rest f.
Reduced FromQuarterTurns(uint64_t hi, uint64_t lo) {
  Reduced r{};
  hi += UINT64_C(1) << 61;  // + 1/2: q is the nearest integer
  r.q = static_cast<unsigned>(hi >> 62);
  hi &= (UINT64_C(1) << 62) - 1;  // f + 1/2, in [0, 1)
  uint64_t mh, ml;                // |f|·2^126
  if (hi >= UINT64_C(1) << 61) {
    mh = hi - (UINT64_C(1) << 61);
    ml = lo;
  } else {
    r.negative = true;
    mh = (UINT64_C(1) << 61) - hi - (lo != 0);
    ml = 0 - lo;
  }
  if (mh == 0 && ml == 0) {
    r.zero = true;
    return r;
  }
  // t: |f|'s top 64 bits, |f| = t·2^(-62-lz) (truncated by under 2^-63).
  int lz;
  uint64_t t;
  if (mh != 0) {
    lz = Clz64(mh);  // at least 2: |f| ≤ 1/2
    t = (mh << lz) | (ml >> (64 - lz));
  } else {
    lz = 64 + Clz64(ml);
    t = ml << (lz - 64);
  }
  // θ = t·(π/4)·2^(-61-lz): the product's top 64 bits, normalised.
  const U128 p = Mul64(t, kPiOver4Q64);
  int s = 0;
  uint64_t theta = p.hi;
  if (!(theta >> 63)) {
    theta = (theta << 1) | (p.lo >> 63);
    s = 1;
  }
  r.theta = theta;
  r.k = lz + s - 3;
  return r;
}

// |x|·2/π mod 4, for |x| ≥ π/4 (the bits of |x|: ab). |x| = m·2^(E-150)
// with E its biased exponent; the window starts at the bit of 2/π of weight
// 2^-(E-151), the first whose product with m·2^(E-150) is not a multiple of 4.
Reduced ReduceRadians(uint32_t ab) {
  const uint32_t e = ab >> 23;
  const uint64_t m = (ab & 0x7fffffu) | 0x800000u;
  const uint32_t p0 = e - 120;  // bit p of kTwoOverPi has weight 2^-(p-31)
  const uint32_t word = p0 >> 5, shift = p0 & 31;
  uint64_t w[4];
  for (uint32_t j = 0; j < 4; j++) {
    const uint64_t pair =
        (static_cast<uint64_t>(kTwoOverPi[word + j]) << 32) | kTwoOverPi[word + j + 1];
    w[j] = (pair >> (32 - shift)) & 0xffffffffu;
  }
  // m times the 128-bit window, mod 2^128, in 32-bit limbs.
  uint64_t c = m * w[3];
  const uint64_t l0 = c & 0xffffffffu;
  c = m * w[2] + (c >> 32);
  const uint64_t l1 = c & 0xffffffffu;
  c = m * w[1] + (c >> 32);
  const uint64_t l2 = c & 0xffffffffu;
  c = m * w[0] + (c >> 32);
  const uint64_t l3 = c & 0xffffffffu;
  return FromQuarterTurns((l3 << 32) | l2, (l1 << 32) | l0);
}

// 2|x| mod 4, for 1/4 ≤ |x| < 2^24: m·2^(E-149) in quarter turns, that is
// m·2^(E-23) in units of 2^-126 (E - 23 ≥ 102), mod 2^128.
Reduced ReduceHalfTurns(uint32_t ab) {
  const uint32_t e = ab >> 23;
  const uint64_t m = (ab & 0x7fffffu) | 0x800000u;
  const uint32_t shift = e - 23;
  return FromQuarterTurns(shift >= 128 ? 0 : m << (shift - 64), 0);
}

// |x| itself (|x| < π/4), and π·|x| (|x| < 1/4), as a reduced argument.
Reduced Direct(uint32_t ab) {
  int e = static_cast<int>(ab >> 23);
  uint64_t m = ab & 0x7fffffu;
  if (e == 0) {  // subnormal: normalise
    const int lz = Clz64(m) - 40;
    m <<= lz;
    e = 1 - lz;
  } else {
    m |= 0x800000u;
  }
  Reduced r{};
  r.theta = m << 40;
  r.k = 126 - e;
  return r;
}
Reduced DirectTimesPi(uint32_t ab) {
  Reduced r = Direct(ab);
  const U128 p = Mul64(r.theta, kPiOver4Q64);
  int s = 0;
  r.theta = p.hi;
  if (!(r.theta >> 63)) {
    r.theta = (r.theta << 1) | (p.lo >> 63);
    s = 1;
  }
  r.k += s - 2;
  return r;
}

// θ as a double: its significand rounded to 53 bits (at most 2^53: exact).
double ToDouble(const Reduced &r) {
  const double t = static_cast<double>((r.theta >> 11) + ((r.theta >> 10) & 1));
  const double v = t * Pow2(-53 - r.k);
  return r.negative ? -v : v;
}

// sin r and cos r, |r| ≤ π/4 (the error bounds are at the top).
double SinPoly(double r) {
  const double z = r * r;
  double p = kSinPoly[5];
  for (int i = 4; i >= 0; i--) p = p * z + kSinPoly[i];
  return r + (r * z) * p;
}
double CosPoly(double r) {
  const double z = r * r;
  double p = kCosPoly[6];
  for (int i = 5; i >= 0; i--) p = p * z + kCosPoly[i];
  return 1.0 + z * p;
}

// The rounding test: y within half the given relative width of the exact
// value, width a power of two. The float conversions are rounded through
// storage, so that x87 compares floats, not its wider registers.
bool RoundsTo(double y, double width, float *out) {
  const double e = y * width;
  const float lo = LINALG_ROUND(static_cast<float>(y - e));
  const float hi = LINALG_ROUND(static_cast<float>(y + e));
  if (BitsOf(lo) != BitsOf(hi) || linalg_trig_slow_only_) return false;
  *out = lo;
  return true;
}
constexpr double kWidth = 0x1p-50;     // 8u: sin, cos, sinpi, cospi
constexpr double kTanWidth = 0x1p-49;  // 16u

// A result of the slow path: value·2^e2 with value in [2^62, 2^64).
struct Fixed {
  uint64_t value;
  int e2;
};

// sin θ and cos θ for θ = theta·2^-(64+k) ≤ π/4: z = θ^2 in units of 2^-64,
// then 1 − z/3! + z^2/5! − ... and 1 − z/2! + z^2/4! − ... by Horner's rule,
// every partial sum positive and below 1.
uint64_t SquareQ64(const Reduced &r) {
  return 2 * r.k >= 64 ? 0 : MulHi(r.theta, r.theta) >> (2 * r.k);
}
Fixed SinFixed(const Reduced &r) {
  const uint64_t z = SquareQ64(r);
  uint64_t u = kSinTaylorQ64[9];
  for (int i = 8; i >= 0; i--) u = kSinTaylorQ64[i] - MulHi(z, u);
  u = MulHi(z, u);  // z/3! − z^2/5! + ...
  return {r.theta - MulHi(r.theta, u), -(64 + r.k)};
}
Fixed CosFixed(const Reduced &r) {
  const uint64_t z = SquareQ64(r);
  uint64_t v = kCosTaylorQ64[9];
  for (int i = 8; i >= 0; i--) v = kCosTaylorQ64[i] - MulHi(z, v);
  v = MulHi(z, v);                              // z/2! − z^2/4! + ...
  if (v == 0) return {UINT64_C(1) << 63, -63};  // θ < 2^-32: 1 − θ^2/2 rounds to 1
  return {0 - v, -64};                          // 2^64 − v: in (0.69, 1)·2^64
}
// a/b for a and b in [2^62, 2^64) (a/b < 4): floor(a·2^62 / b), by long
// division, one bit at a time.
Fixed Quotient(Fixed a, Fixed b) {
  uint64_t q = 0, rem = a.value;
  while (rem >= b.value) {
    rem -= b.value;
    q++;
  }
  for (int i = 0; i < 62; i++) {
    const bool carry = rem >> 63;
    rem <<= 1;
    q <<= 1;
    if (carry || rem >= b.value) {
      rem -= b.value;
      q |= 1;
    }
  }
  return {q, a.e2 - b.e2 - 62};
}

// The float nearest value·2^e2 (with the sign given), if every value within
// 2^-rel of it, relatively, rounds to that float; subnormal results
// included. False if the bound reaches a midpoint between two floats.
bool RoundFixed(Fixed f, int rel, bool negative, float *out) {
  const int lz = Clz64(f.value);
  const uint64_t v = f.value << lz;
  const int binade = f.e2 - lz + 63;  // v·2^(e2-lz) is in [2^binade, 2^(binade+1))
  const uint64_t err = (v >> rel) + 1;
  const int drop = binade >= -126 ? 40 : 40 + (-126 - binade);
  const uint32_t sign = negative ? 0x80000000u : 0;
  if (drop >= 64) {  // below 2^-149: 0 or the smallest subnormal
    if (drop > 64) {
      *out = FloatOf(sign);
      return true;
    }
    if (v - (UINT64_C(1) << 63) <= err) return false;
    *out = FloatOf(sign | 1);
    return true;
  }
  const uint64_t low = v & ((UINT64_C(1) << drop) - 1), half = UINT64_C(1) << (drop - 1);
  if ((low > half ? low - half : half - low) <= err) return false;
  const uint32_t mant = static_cast<uint32_t>(v >> drop) + (low > half);
  // A carry out of the significand moves into the exponent, as it should.
  const uint32_t bits = binade >= -126 ? (static_cast<uint32_t>(binade + 126) << 23) + mant : mant;
  *out = FloatOf(sign | bits);
  return true;
}

// The inputs whose exact result lies within 2^-31 ulp of a midpoint, which
// the slow path may not round: by |x|, with the result for |x|.
struct Exception {
  uint32_t ab, result;
};
const Exception kSinExceptions[] = {{0, 0}};
const Exception kCosExceptions[] = {{0, 0}};
const Exception kTanExceptions[] = {{0, 0}};
const Exception kSinpiExceptions[] = {{0, 0}};
const Exception kCospiExceptions[] = {{0, 0}};

template <size_t n>
bool Lookup(const Exception (&table)[n], uint32_t ab, uint32_t *result) {
  for (const Exception &e : table)
    if (e.ab == ab && ab != 0) {
      *result = e.result;
      return true;
    }
  return false;
}

enum class Fn { kSin, kCos, kTan };

// The slow path for |x| (bits ab), in radians or half-turns: the function fn
// of |x|, rounded, with its sign flipped if flip.
float Slow(Fn fn, const Reduced &r, bool flip) {
  float out = 0;
  bool negative;
  Fixed v;
  int rel = 57;
  if (fn == Fn::kTan) {
    const Fixed s = SinFixed(r), c = CosFixed(r);
    const bool odd = r.q & 1;  // −cot θ
    v = odd ? Quotient(c, s) : Quotient(s, c);
    negative = odd != r.negative;
    rel = 56;
  } else {
    // sin |x| = sin θ, cos θ, −sin θ, −cos θ by quadrant; cos |x| the next.
    const unsigned q = (r.q + (fn == Fn::kCos)) & 3;
    const bool sine = !(q & 1);
    v = sine ? SinFixed(r) : CosFixed(r);
    negative = (q >= 2) != (sine && r.negative);
  }
  // A false return cannot happen outside the exception tables (see the
  // top); the nearest rounding is the answer then anyway.
  if (!RoundFixed(v, rel, negative != flip, &out)) RoundFixed(v, 64, negative != flip, &out);
  return out;
}

template <size_t n>
float SlowOrException(Fn fn, const Exception (&table)[n], uint32_t ab, const Reduced &r,
                      bool flip) {
  uint32_t result;
  if (Lookup(table, ab, &result)) return FloatOf(result ^ (flip ? 0x80000000u : 0));
  return Slow(fn, r, flip);
}

// The largest float below π/4: up to it, θ = |x|.
constexpr uint32_t kPiOver4Bits = 0x3f490fdau;

struct Argument {
  uint32_t ab;
  bool negative;  // x < 0
};
Argument Split(float x) {
  const uint32_t b = BitsOf(x);
  return {b & 0x7fffffffu, (b >> 31) != 0};
}

Reduced ReduceForRadians(uint32_t ab) {
  return ab <= kPiOver4Bits ? Direct(ab) : ReduceRadians(ab);
}

// The fast values of sin |x| and cos |x| from the reduced argument.
double SinOf(const Reduced &r, double t) {
  const unsigned q = r.q;
  const double v = (q & 1) ? CosPoly(t) : SinPoly(t);
  return q >= 2 ? -v : v;
}
double CosOf(const Reduced &r, double t) {
  const unsigned q = (r.q + 1) & 3;
  const double v = (q & 1) ? CosPoly(t) : SinPoly(t);
  return q >= 2 ? -v : v;
}

}  // namespace

float linalg_sinf(float x) {
  const Argument a = Split(x);
  if (a.ab >= 0x7f800000u) return x - x;  // NaN for ±inf and NaN
  if (a.ab == 0) return x;
  const Reduced r = ReduceForRadians(a.ab);
  const double t = a.ab <= kPiOver4Bits ? static_cast<double>(FloatOf(a.ab)) : ToDouble(r);
  const double y = SinOf(r, t);
  float out;
  if (RoundsTo(a.negative ? -y : y, kWidth, &out)) return out;
  return SlowOrException(Fn::kSin, kSinExceptions, a.ab, r, a.negative);
}

float linalg_cosf(float x) {
  const Argument a = Split(x);
  if (a.ab >= 0x7f800000u) return x - x;
  if (a.ab == 0) return 1.0f;
  const Reduced r = ReduceForRadians(a.ab);
  const double t = a.ab <= kPiOver4Bits ? static_cast<double>(FloatOf(a.ab)) : ToDouble(r);
  float out;
  if (RoundsTo(CosOf(r, t), kWidth, &out)) return out;
  return SlowOrException(Fn::kCos, kCosExceptions, a.ab, r, false);
}

float linalg_tanf(float x) {
  const Argument a = Split(x);
  if (a.ab >= 0x7f800000u) return x - x;
  if (a.ab == 0) return x;
  const Reduced r = ReduceForRadians(a.ab);
  const double t = a.ab <= kPiOver4Bits ? static_cast<double>(FloatOf(a.ab)) : ToDouble(r);
  const double s = SinPoly(t), c = CosPoly(t);
  const double y = (r.q & 1) ? -c / s : s / c;
  float out;
  if (RoundsTo(a.negative ? -y : y, kTanWidth, &out)) return out;
  return SlowOrException(Fn::kTan, kTanExceptions, a.ab, r, a.negative);
}

void linalg_sincosf(float x, float *s, float *c) {
  const Argument a = Split(x);
  if (a.ab >= 0x7f800000u) {
    *s = *c = x - x;
    return;
  }
  if (a.ab == 0) {
    *s = x;
    *c = 1.0f;
    return;
  }
  const Reduced r = ReduceForRadians(a.ab);
  const double t = a.ab <= kPiOver4Bits ? static_cast<double>(FloatOf(a.ab)) : ToDouble(r);
  const double sp = SinPoly(t), cp = CosPoly(t);
  const double ys = (r.q & 1) ? cp : sp, yc = (r.q & 1) ? -sp : cp;
  const bool negate = r.q >= 2;
  float out;
  const double sy = negate != a.negative ? -ys : ys;
  *s = RoundsTo(sy, kWidth, &out) ? out
                                  : SlowOrException(Fn::kSin, kSinExceptions, a.ab, r, a.negative);
  *c = RoundsTo(negate ? -yc : yc, kWidth, &out)
           ? out
           : SlowOrException(Fn::kCos, kCosExceptions, a.ab, r, false);
}

namespace {

// sinpi and cospi: |x| < 1/4 directly (θ = π|x|), up to 2^24 by 2|x| mod 4,
// and beyond every float is an even integer.
Reduced ReduceForHalfTurns(uint32_t ab) {
  return ab < 0x3e800000u ? DirectTimesPi(ab) : ReduceHalfTurns(ab);
}
constexpr double kPi = 0x1.921fb54442d18p1;

}  // namespace

float linalg_sinpif(float x) {
  const Argument a = Split(x);
  if (a.ab >= 0x7f800000u) return x - x;
  if (a.ab == 0) return x;
  const Reduced r = ReduceForHalfTurns(a.ab);
  if (r.zero) {  // x a multiple of 1/2: 0 or ±1
    const uint32_t sign = a.negative ? 0x80000000u : 0;
    if (!(r.q & 1)) return FloatOf(sign);
    return FloatOf((r.q == 1 ? 0x3f800000u : 0xbf800000u) ^ sign);
  }
  const double t = a.ab < 0x3e800000u ? static_cast<double>(FloatOf(a.ab)) * kPi : ToDouble(r);
  const double y = SinOf(r, t);
  float out;
  if (RoundsTo(a.negative ? -y : y, kWidth, &out)) return out;
  return SlowOrException(Fn::kSin, kSinpiExceptions, a.ab, r, a.negative);
}

float linalg_cospif(float x) {
  const Argument a = Split(x);
  if (a.ab >= 0x7f800000u) return x - x;
  if (a.ab == 0) return 1.0f;
  const Reduced r = ReduceForHalfTurns(a.ab);
  if (r.zero) {  // 1, +0, −1, +0 by quadrant
    static const uint32_t kValues[4] = {0x3f800000u, 0, 0xbf800000u, 0};
    return FloatOf(kValues[r.q]);
  }
  const double t = a.ab < 0x3e800000u ? static_cast<double>(FloatOf(a.ab)) * kPi : ToDouble(r);
  float out;
  if (RoundsTo(CosOf(r, t), kWidth, &out)) return out;
  return SlowOrException(Fn::kCos, kCospiExceptions, a.ab, r, false);
}
