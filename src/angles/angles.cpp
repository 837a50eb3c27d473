// sin, cos, tan, sincos, sinpi and cospi, correctly rounded.
//
// Every function takes the same three steps.
//
// 1. Reduction. x = q·s + r with q an integer and |r| ≤ s/2 (or just over),
//    for a step s: π/2 for tan, sinpi and cospi (the quadrants: the
//    function of x is ±sin or ±cos of r by q mod 4), π/64 for sin and cos
//    (sin x = sin(qπ/64)·cos r + cos(qπ/64)·sin r, the two from a table of
//    the 128 steps of a turn). The fast path reduces |x| < 2^14 by Cody and
//    Waite's method in double, on x itself, the step in two parts
//    (CodyWaite says why r is within δ ≤ 6.6u of itself for the quadrants
//    and δ ≤ 242u for the steps, u = 2^-53, relatively, where it counts:
//    far below what the polynomials leave, so a third part would buy
//    nothing), and beyond by Payne and Hanek's, in integers: |x|·2/π mod 4
//    formed exactly from the 24-bit significand of x and a 128-bit window
//    of the bits of 2/π, one per exponent, from a table (the bits before
//    the window contribute multiples of 4, those after it less than
//    2^-102), in two 64-bit products. Over every float beyond π/4, the
//    distance to the nearest multiple of π/2 is at least 2^-29.2
//    (0x1.f37c8ap+95 comes nearest, found by running this reduction on all
//    of them; below 2^14, 0x1.f9cbe2p+7 at 2^-28), so the rest keeps more
//    than 70 correct bits. The fast path takes r from those bits in double
//    (δ ≤ 3.4u, PayneHanek); the slow path, always by quadrants, as a
//    64-bit significand Θ (top bit set) and a scale, |r| = Θ·2^-(64+k),
//    within 2^-61 of r, from a 64 by 64-bit product with π/4 to 64 bits.
//    For sinpi and cospi the reduction is 2|x| mod 4, exact in binary:
//    δ ≤ 1.36u from r = f·π/2 in double.
//
// 2. The fast path, in double, Sollya's coefficients
//    (angles_constants.h). The polynomials need only keep the exact
//    value on the right side of the midpoints between floats in most
//    calls, not reach double precision: the rounding test below fails in
//    one call in 2^16, and more terms would only cost more operations in
//    every call. The bounds on the error, relative to the result, take
//    every operation's error as at most u' = u(1 + 2^-10) (that covers
//    x87, which rounds each operation to 64 bits and then, when it stores
//    it, to 53: 2^-64 + u), and do not count on any two operations being
//    separate (a fused multiply-add rounds once where they allow two).
//    sin and cos: by the steps, |r| ≤ π/128, where sin r = r + r^3·S(r^2)
//    and cos r = 1 + r^2·C(r^2) need S and C of degree 1 only (2^-47.5 and
//    2^-44.5 of them): under 780u (SinAtStep says how).
//    tan, sinpi and cospi: by the quadrants, |r| ≤ π/4, with S and C of
//    degree 4, by Estrin's scheme: 2^-45.5 and 2^-41.5 of sin r and cos r.
//      sin r: final sum u', the term r^3·S (at most 0.115 of the result)
//           with 5.3u' of its own (QuadrantPoly): 0.61u', δ moves sin r by
//           at most δ (r·cot r ≤ 1): 6.6u, S's approximation 2^-45.5:
//           181u. In all under 190u (2^-45.4).
//      cos r: final sum u', the term r^2·C (at most 0.42 of the result)
//           with 4.3u': 1.8u', δ: r·tan r·δ ≤ 0.8δ: 5.3u, C's
//           approximation 2^-41.5: 2897u. Under 2906u (2^-41.49).
//      tan: the sine and the cosine without δ (183u and 2900u), the
//           quotient u', δ: (2r/sin 2r)·δ ≤ (π/2)δ: 10.4u. Under 3095u.
//      (sinpi and cospi: as sin r and cos r, with their smaller δ.)
//    sin and cos first take a short path by steps of π/256 (a table of the
//    512 steps of a turn and 128 more, each with its sine, cosine and their
//    products with the polynomials' coefficients, 20 KB; polynomials of
//    degree 0), within 2^-33.81, with a test of its own width
//    (SinAtFineStep, RoundsShort): the one call in 400 that it rejects
//    takes the steps of π/64 above.
//    The rounding test (RoundsTo) looks at the bits of the double result
//    below its float's: if the result is further from the midpoint between
//    two floats than the bound, so is the exact value, on the same side,
//    and the result's float is the correctly rounded result, on every
//    target and under every contraction. Its width, 4096 units of the
//    double result's last place, covers every bound above (each below 3096
//    of those units, plus one for x87's storage). If not (one input in 2^16
//    or so), the slow path decides.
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
//    lists every such input, and those inputs are the tables of hard cases
//    below, with their correctly rounded results from MPFR.
//
// No <math.h>: the C library's functions are the ones this unit exists not
// to depend on.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <float.h>
#include <stdint.h>
#include <string.h>

#include "angles_constants.h"
#include "angles_fast.h"
#include "linalg/linalg.h"
#include "machinery.h"

using namespace linalg_angles;  // NOLINT(google-build-using-namespace): this unit's own

namespace {

// The fast path, inlined into each function: compilers otherwise keep its
// parts apart, shared by the six functions, at the cost of the calls.
#define LINALG_TRIG_HOT_ inline __attribute__((__always_inline__))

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

Reduced ReduceRadians(uint32_t ab) {
  const U128 p = QuarterTurns(ab);
  return FromQuarterTurns(p.hi, p.lo);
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
  if (ab == 0) {  // cos ±0, when a test sends it down this path: θ = 0
    Reduced r{};
    r.k = 64;
    r.zero = true;
    return r;
  }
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

// sin r and cos r, |r| ≤ π/4 (the error bounds are at the top):
// m + (m·z)·P(z), z = r^2, with P row 0 (S) of kQuadrantPoly and m = r for
// the sine, row 1 (C) and m = 1 for the cosine (and m negated for their
// negatives). P by Estrin's scheme, (a0 + a1·z) + z^2·((a2 + a3·z) + z^2·a4):
// three levels of a product and a sum where Horner's rule takes five, and
// m·z beside it, so the last level is one product and sum. Every sum is
// dominated by its first term (a1·z is at most 0.055 of a0 + a1·z, the
// z^2 term at most 0.0011 of P), so P is within 2.2u' (two sums, a1·z's
// product, the rest's share); the term (m·z)·P, with the rounding of z
// (which moves P by at most 0.055 of it), of m·z (for the sine) and of
// the product, is within 5.3u' for the sine and 4.3u' for the cosine.
LINALG_TRIG_HOT_ double QuadrantPoly(const uint64_t *bits, double m, double z) {
  double a[5];
  memcpy(a, bits, sizeof a);
  const double z2 = z * z;
  const double p = (a[0] + a[1] * z) + z2 * ((a[2] + a[3] * z) + z2 * a[4]);
  return m + (m * z) * p;
}
LINALG_TRIG_HOT_ double SinPoly(double r) { return QuadrantPoly(kQuadrantPoly[0], r, r * r); }
LINALG_TRIG_HOT_ double CosPoly(double r) { return QuadrantPoly(kQuadrantPoly[1], 1.0, r * r); }

// A result of the slow path: value·2^e2 with value in [2^62, 2^64).
struct Fixed64 {
  uint64_t value;
  int e2;
};

// sin θ and cos θ for θ = theta·2^-(64+k) ≤ π/4: z = θ^2 in units of 2^-64,
// then 1 − z/3! + z^2/5! − ... and 1 − z/2! + z^2/4! − ... by Horner's rule,
// every partial sum positive and below 1.
uint64_t SquareQ64(const Reduced &r) {
  return 2 * r.k >= 64 ? 0 : MulHi(r.theta, r.theta) >> (2 * r.k);
}
Fixed64 SinFixed(const Reduced &r) {
  const uint64_t z = SquareQ64(r);
  uint64_t u = kSinTaylorQ64[9];
  for (int i = 8; i >= 0; i--) u = kSinTaylorQ64[i] - MulHi(z, u);
  u = MulHi(z, u);  // z/3! − z^2/5! + ...
  return {r.theta - MulHi(r.theta, u), -(64 + r.k)};
}
Fixed64 CosFixed(const Reduced &r) {
  const uint64_t z = SquareQ64(r);
  uint64_t v = kCosTaylorQ64[9];
  for (int i = 8; i >= 0; i--) v = kCosTaylorQ64[i] - MulHi(z, v);
  v = MulHi(z, v);                              // z/2! − z^2/4! + ...
  if (v == 0) return {UINT64_C(1) << 63, -63};  // θ < 2^-32: 1 − θ^2/2 rounds to 1
  return {0 - v, -64};                          // 2^64 − v: in (0.69, 1)·2^64
}
// a/b for a and b in [2^62, 2^64) (a/b < 4): floor(a·2^62 / b), by long
// division, one bit at a time.
Fixed64 Quotient(Fixed64 a, Fixed64 b) {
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
bool RoundFixed(Fixed64 f, int rel, bool negative, float *out) {
  const int lz = Clz64(f.value);
  const uint64_t v = f.value << lz;
  const int binade = f.e2 - lz + 63;  // v·2^(e2-lz) is in [2^binade, 2^(binade+1))
  const uint64_t err = (v >> rel) + 1;
  const int drop = binade >= -126 ? 40 : 40 + (-126 - binade);
  const uint32_t sign = negative ? 0x80000000u : 0;
  if (drop >= 64) {  // below 2^-149: 0 or the smallest subnormal
    if (drop > 64) {
      *out = FloatFromBits(sign);
      return true;
    }
    if (v - (UINT64_C(1) << 63) <= err) return false;
    *out = FloatFromBits(sign | 1);
    return true;
  }
  const uint64_t low = v & ((UINT64_C(1) << drop) - 1), half = UINT64_C(1) << (drop - 1);
  if ((low > half ? low - half : half - low) <= err) return false;
  const uint32_t mant = static_cast<uint32_t>(v >> drop) + (low > half);
  // A carry out of the significand moves into the exponent, as it should.
  const uint32_t bits = binade >= -126 ? (static_cast<uint32_t>(binade + 126) << 23) + mant : mant;
  *out = FloatFromBits(sign | bits);
  return true;
}

// The inputs whose exact result lies within 2^-31 ulp of a midpoint, which
// the slow path may not round: by |x|, with the result for |x| (MPFR's),
// sorted (LookUpHardCase). Every one of them, as the exhaustive check lists
// them (tests/exhaustive/run.sh --hard 0x1p-31): three for cos, none for
// the others.
struct HardCases {
  const uint32_t (*table)[2];
  int n;
};
const uint32_t kCosHard[3][2] = {
    {0x59443c0au, 0x3f425f62u},  // 2^-31.9 ulp from the midpoint
    {0x5f18b878u, 0x3f7f14bbu},  // 2^-31.6
    {0x6115cb11u, 0x3f78142fu},  // 2^-31.9
};
constexpr HardCases kNone = {nullptr, 0};
constexpr HardCases kSinHardCases = kNone, kTanHardCases = kNone, kSinpiHardCases = kNone,
                    kCospiHardCases = kNone;
constexpr HardCases kCosHardCases = {kCosHard, 3};

enum class Fn { kSin, kCos, kTan };
enum class Unit { kRadians, kHalfTurns };

// The largest float below π/4, and the largest below 1/4: up to them, θ is
// |x|, or π|x|, itself.
constexpr uint32_t kPiOver4Bits = 0x3f490fdau;
constexpr uint32_t kQuarterBits = 0x3e7fffffu;

// The slow path: the function fn of x (of the given bits), rounded, from
// its value at |x| (negated for an odd function of negative x); the
// hard cases first. (x's bits, not x: the caller has them in an
// integer register already, and keeps x's own register free.)
__attribute__((__noinline__, __cold__)) float Slow(Fn fn, Unit unit, HardCases hard, uint32_t bits,
                                                   bool odd_function) {
  const uint32_t ab = bits & 0x7fffffffu;
  const bool flip = odd_function && (bits >> 31) != 0;
  uint32_t result;
  if (LookUpHardCase(hard.table, hard.n, ab, &result))
    return FloatFromBits(result ^ (flip ? 0x80000000u : 0));
  const Reduced r = unit == Unit::kRadians
                        ? (ab <= kPiOver4Bits ? Direct(ab) : ReduceRadians(ab))
                        : (ab <= kQuarterBits ? DirectTimesPi(ab) : ReduceHalfTurns(ab));
  float out = 0;
  bool negative;
  Fixed64 v;
  int rel = 57;
  if (fn == Fn::kTan) {
    const Fixed64 s = SinFixed(r), c = CosFixed(r);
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
  // A false return cannot happen outside the tables of hard cases (see the
  // top); the nearest rounding is the answer then anyway.
  if (!RoundFixed(v, rel, negative != flip, &out)) RoundFixed(v, 64, negative != flip, &out);
  return out;
}

struct Argument {
  uint32_t ab;
  bool negative;  // x < 0
};
LINALG_TRIG_HOT_ Argument Split(float x) {
  const uint32_t b = BitsOfFloat(x);
  return {b & 0x7fffffffu, (b >> 31) != 0};
}

// What the single calls' fast path makes of x: r and q in *f, or the word
// that x is below 2^-12 or not finite (the caller's result needs
// no reduction then). One comparison decides the common case.
enum class Kind { kReduced, kTiny, kNotFinite };
template <typename Step>
LINALG_TRIG_HOT_ Kind FastArgument(float x, Fast *f) {
  // |x| in [2^-12, 2^14): twice its bits (the sign shifted out) less twice
  // 2^-12's, as an unsigned difference.
  const uint32_t twice = BitsOfFloat(x) << 1;
  if (__builtin_expect(twice - 2 * kTinyBits < 2 * (kHugeBits - kTinyBits), 1)) {
    *f = CodyWaite<Step>(x);
    return Kind::kReduced;
  }
  const uint32_t ab = twice >> 1;
  if (ab < kTinyBits) return Kind::kTiny;
  if (ab >= kNotFiniteBits) return Kind::kNotFinite;
  *f = PayneHanek<Step>(ab);
  if (BitsOfFloat(x) >> 31) {
    f->r = -f->r;
    f->q = 0u - f->q;
  }
  return Kind::kReduced;
}
// For |x| < 2^23: 2|x| = k + f exactly, |f| ≤ 1/2, and r = f·π/2 in double
// (δ ≤ 1.36u, π/2's rounding and the product's). f = 0: x is a multiple of
// 1/2, and the result exact.
LINALG_TRIG_HOT_ Fast FastHalfTurns(uint32_t ab) {
  const double t = 2.0 * static_cast<double>(FloatFromBits(ab));
  // t ≥ 0: t + 1/2 truncated is the nearest integer (ties up), as needed.
  const int k = static_cast<int>(t + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  return {(t - k) * DoubleFromBits(kPiOver2Double), static_cast<unsigned>(k) & 3};
}

// sin x at quadrant q (cos x at q + 1), negated at q + 2: ±sin r or
// ±cos r, that is m + (m·z)·S with m = ±r or m + (m·z)·C with m = ±1. One
// polynomial, its row and its factor chosen by q without a branch (which
// would be mispredicted half the time): m = r·a + b, with (a, b) = (1, 0),
// (0, 1), (−1, 0) or (0, −1) by quadrant, each step exact (r ≠ 0).
LINALG_TRIG_HOT_ double AtQuadrant(double r, unsigned q) {
  static const double kFactor[4][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
  const double *const ab = kFactor[q & 3];
  return QuadrantPoly(kQuadrantPoly[q & 1], r * ab[0] + ab[1], r * r);
}

// sin x from its step, x = q·π/64 + r (|r| ≤ π/128 (1 + 2^-33)), with
// S = sin(qπ/64) and C = cos(qπ/64), kSinSteps[q mod 128] and the entry 32
// on (the doubles nearest, within u/2 of themselves; the table runs on to
// 191, so that cos x, sin x at q + 32, takes entries 32 and 64 on), z = r^2 and
// cos r = 1 + z·Pc(z), sin r = r + (r·z)·Ps(z) (kStepPoly, of degree 1:
// 2^-44.5 and 2^-47.5 of them):
//   sin x = S·cos r + C·sin r = (S + C·r) + ((S·z)·Pc + ((C·r)·z)·Ps).
// cos x is sin x at q + 32 (S and C are then C and −S, exactly). The bound,
// relative to the result y, every operation within u':
// - q a multiple of 64 (x near a multiple of π): S = 0 and C = ±1, so
//   y = ±(r + (r·z)·Ps): the final sum u', the term (under 0.0001 of y)
//   with 4u' of its own, Ps's 2^-47.5: 45u, δ (CodyWaite): 242u. Under 290u.
// - otherwise x is at least π/128 (1 − 2^-33) from every multiple of π, so
//   |y| ≥ 0.0245 ≥ |r|/1.0001 and |S| ≤ 2|y| (the worst is q = ±1):
//   S's and C's own rounding 1.5u, C·r's u', S + C·r's 1.001u', the rest
//   (under 0.0007 of y) with 5u' of its own 0.004u, the final sum u', Pc's
//   2^-44.5 on S·cos r: 724u, Ps's 2^-47.5 on C·sin r: 45.1u, r's own
//   error (u'·|r| + 2^-73, moving y by no more): 1.01u. Under 780u.
// Both within the rounding test's width. (A sum fused with a product
// rounds once where the bound counts two.)
LINALG_TRIG_HOT_ double SinAtStep(double s, double c, double r, double z, double pc, double ps) {
  return (s + c * r) + ((s * z) * pc + ((c * r) * z) * ps);
}
// Pc and Ps at z.
LINALG_TRIG_HOT_ double CosStepPoly(double z) {
  return DoubleFromBits(kStepPoly[1][0]) + DoubleFromBits(kStepPoly[1][1]) * z;
}
LINALG_TRIG_HOT_ double SinStepPoly(double z) {
  return DoubleFromBits(kStepPoly[0][0]) + DoubleFromBits(kStepPoly[0][1]) * z;
}
// sin x at step q + shift: the entries of q + shift and 32 on (the shift a
// constant, in the loads' displacement).
template <unsigned kShift>
LINALG_TRIG_HOT_ double SinAt(const Fast &f) {
  const uint64_t *const row = &kSinSteps[kShift] + (f.q & 127);
  const double z = f.r * f.r;
  return SinAtStep(DoubleFromBits(row[0]), DoubleFromBits(row[32]), f.r, z, CosStepPoly(z),
                   SinStepPoly(z));
}

// The short path of sin and cos: steps of π/256, x = q·π/256 + r,
// |r| ≤ π/512 (1 + 2^-33), the reduction FastArgument's by these steps
// (CodyWaite: |q| < 2^20.35 below 2^14, s1 of 32 bits, |q·s2| ≤ 2^-20.65,
// so δ ≤ u' + 2^-44.65 where q·s is a multiple of π/2, and r within
// u'·|r| + 2^-72.65 elsewhere; PayneHanek's bounds beyond), with the row
// of step q (q mod 512, for the cosine that 128 on: the table runs on to
// 639) of kSinFineColumns: S and C, the doubles nearest sin(qπ/256) and
// cos(qπ/256), and A and B, the doubles nearest S·c0 and C·s0, for the
// polynomials of degree 0 (kFinePoly: cos r = 1 + z·c0 within 2^-35 and
// sin r = r + (r·z)·s0 within 2^-37.25 of them), z = r^2:
//   sin x = S·cos r + C·sin r = (S + C·r) + z·(A + B·r):
// four products and three sums, two levels below r and the row where
// Horner's rule in r takes six. cos x is sin x at q + 128. The bound, relative to the result y:
// - q a multiple of 256 (x near a multiple of π): S = A = 0, C = ±1, y =
//   C·r + z·(B·r) = ±(r + r^3·s0): s0's 2^-37.25, the roundings (the term
//   under 2^-16 of y) and δ: under 2^-37.
// - otherwise x is at least π/512 (1 − 2^-33) from every multiple of π, so
//   |y| ≥ 0.006135 ≥ |r|/1.0002, |S·cos r| ≤ |y| + |sin r| ≤ 2.0002·|y|
//   and |C·r| ≤ 1.0002·|y|: c0's 2^-35 on S·cos r, 2^-33.98; s0's 2^-37.25
//   on C·sin r; S's and C's own rounding 1.5u; C·r's product and S + C·r's
//   sum (within 1.0001·|y|) 2.001u', the final sum's u'; A's and B's
//   rounding and the term's four operations (z, B·r, the sum and the
//   product; the term is under 2^-13.7 of y), 0.001u; r's error 1.01u':
//   under 2^-33.81.
// So y is within 2^-33.81 of sin x, under 2^19.19 units of its last place:
// the test's width is 2^19.32 (RoundsShort; x87's storage of y included).
// The calls it rejects, about one in 400, take the steps of π/64 (SinAt), whose bound
// and test are as before, then the slow path.
struct FineSteps {
  static constexpr uint64_t kInverse = kTwoFiftySixOverPiDouble, kPart1 = kPiOver256Part1,
                            kPart2 = kPiOver256Part2;
  static constexpr int kBits = 9;
};
// sin x from its step's entry j of the columns (for cos x the entry 128
// on: its C, −S, C·c0 and −S·s0).
LINALG_TRIG_HOT_ double SinAtFineStep(unsigned j, double r) {
  const double s = DoubleFromBits(kSinFineColumns[0][j]), c = DoubleFromBits(kSinFineColumns[1][j]);
  const double a = DoubleFromBits(kSinFineColumns[2][j]), b = DoubleFromBits(kSinFineColumns[3][j]);
  const double z = r * r;
  return (s + c * r) + z * (a + b * r);
}
// The short path's rounding test: RoundsTo's, kShortWidth units of y's
// last place each side of the midpoint: 5·2^17 (2^19.32), over the bound's
// 2^19.19 units (2^-33.81, above) and the one of x87's storage. The tests'
// span is a second comparison: all ones, and every call takes the steps
// of π/64 (and then the slow path); zero or its default (below 2·kShortWidth),
// and the short test is as by default, so that only the steps of π/64 keep
// results the test would reject. (Two comparisons, each with its own
// operand, where one with the two ORed would load and OR in every call.)
constexpr uint64_t kShortWidth = UINT64_C(5) << 17;
LINALG_TRIG_HOT_ bool RoundsShort(double y, float *out) {
  uint64_t b;
  memcpy(&b, &y, sizeof b);
  const uint64_t below = b & ((UINT64_C(1) << 29) - 1), half = UINT64_C(1) << 28;
  const uint64_t distance = below - (half - kShortWidth);
  if (__builtin_expect(distance <= 2 * kShortWidth, 0)) return false;
  if (__builtin_expect(distance <= linalg_angles_span_, 0)) return false;
  double stored;
  memcpy(&stored, &b, sizeof stored);
  *out = LINALG_ROUND(static_cast<float>(stored));
  return true;
}

// sin and cos by the steps of π/64: the calls the short path's test
// rejects.
__attribute__((__noinline__, __cold__)) float SinBySteps(float x) {
  Fast f{};
  FastArgument<Steps>(x, &f);  // x is in [2^-12, ∞): reduced
  float out;
  if (RoundsTo(SinAt<0>(f), &out)) return out;
  return Slow(Fn::kSin, Unit::kRadians, kSinHardCases, BitsOfFloat(x), true);
}
__attribute__((__noinline__, __cold__)) float CosBySteps(float x) {
  Fast f{};
  FastArgument<Steps>(x, &f);
  float out;
  if (RoundsTo(SinAt<32>(f), &out)) return out;  // cos x = sin(x + π/2)
  return Slow(Fn::kCos, Unit::kRadians, kCosHardCases, BitsOfFloat(x), false);
}

}  // namespace

uint64_t linalg_angles_span_ = 2 * kWidth;

float linalg_sinf(float x) {
  Fast f;
  const Kind kind = FastArgument<FineSteps>(x, &f);
  if (kind == Kind::kTiny) return x;
  if (kind == Kind::kNotFinite) return x - x;  // NaN for ±inf and NaN
  float out;
  if (RoundsShort(SinAtFineStep(f.q & 511, f.r), &out)) return out;
  return SinBySteps(x);
}

float linalg_cosf(float x) {
  Fast f;
  const Kind kind = FastArgument<FineSteps>(x, &f);
  if (kind == Kind::kTiny) return 1.0f;
  if (kind == Kind::kNotFinite) return x - x;
  float out;
  // cos x = sin(x + π/2)
  if (RoundsShort(SinAtFineStep(128 + (f.q & 511), f.r), &out)) return out;
  return CosBySteps(x);
}

float linalg_tanf(float x) {
  Fast f;
  const Kind kind = FastArgument<Quadrants>(x, &f);
  if (kind == Kind::kTiny) return x;
  if (kind == Kind::kNotFinite) return x - x;
  const double s = SinPoly(f.r), c = CosPoly(f.r);
  // tan x = s/c at even quadrants, −c/s at odd ones.
  const double num[2] = {s, -c}, den[2] = {c, s};
  const double y = num[f.q & 1] / den[f.q & 1];
  float out;
  if (RoundsTo(y, &out)) return out;
  return Slow(Fn::kTan, Unit::kRadians, kTanHardCases, BitsOfFloat(x), true);
}

// sincos by the single calls, where the rounding test fails for either
// result: their bits, and a call that needs nothing kept across it (the
// fast path above then saves no registers).
__attribute__((__noinline__, __cold__)) static void SincosApart(float x, float *s, float *c) {
  *s = linalg_sinf(x);
  *c = linalg_cosf(x);
}

void linalg_sincosf(float x, float *s, float *c) {
  Fast f;
  const Kind kind = FastArgument<FineSteps>(x, &f);
  if (kind != Kind::kReduced) {
    // cos x = 1 − x^2/2 rounds to 1 below 2^-12 too.
    *s = kind == Kind::kTiny ? x : x - x;
    *c = kind == Kind::kTiny ? 1.0f : x - x;
    return;
  }
  // The short path of each, from one reduction: the rows of linalg_sinf
  // and linalg_cosf, so the doubles are theirs.
  const unsigned j = f.q & 511;
  float sine, cosine;
  if (RoundsShort(SinAtFineStep(j, f.r), &sine) &&
      RoundsShort(SinAtFineStep(j + 128, f.r), &cosine)) {
    *s = sine;
    *c = cosine;
    return;
  }
  SincosApart(x, s, c);
}

namespace {
__attribute__((__noinline__, __cold__)) Vec2 SincosHalfApart(float h) {
  Vec2 r;
  linalg_sincosf(h, &r.x, &r.y);
  return r;
}
}  // namespace

Vec2 linalg_sincos_half_(float angle) {
  // quat_from_axis_angle's h = angle·0.5 and linalg_sincosf(h), returned
  // in registers rather than through pointers: linalg_sincosf's short path, its
  // steps and tests (the bound of SinAtFineStep, the width of RoundsShort),
  // so its bits; any call that path does not take is linalg_sincosf
  // itself, exact by definition.
  const float h = LINALG_MUL(angle, 0.5f);
  Fast f;
  if (__builtin_expect(FastArgument<FineSteps>(h, &f) == Kind::kReduced, 1)) {
    const unsigned j = f.q & 511;
    float sine, cosine;
    if (RoundsShort(SinAtFineStep(j, f.r), &sine) &&
        RoundsShort(SinAtFineStep(j + 128, f.r), &cosine)) {
      const Vec2 r = {sine, cosine};
      return r;
    }
  }
  return SincosHalfApart(h);
}

// sinpi and cospi: below 2^23 by FastHalfTurns; from 2^23 on every float is
// an integer, and from 2^24 on an even one.
float linalg_sinpif(float x) {
  const Argument a = Split(x);
  if (a.ab >= kNotFiniteBits) return x - x;
  const uint32_t sign = a.negative ? 0x80000000u : 0;
  if (a.ab >= 0x4b000000u || a.ab == 0) return FloatFromBits(sign);  // ±0
  const Fast f = FastHalfTurns(a.ab);
  if (f.r == 0) {  // x a multiple of 1/2: ±0 or ±1
    static const uint32_t kValues[4] = {0, 0x3f800000u, 0, 0xbf800000u};
    return FloatFromBits(kValues[f.q] ^ sign);
  }
  // Below 2^-126 (the result πx may be subnormal), the slow path.
  float out;
  if (a.ab >= 0x00800000u && RoundsTo(AtQuadrant(f.r, f.q + 2 * a.negative), &out)) return out;
  return Slow(Fn::kSin, Unit::kHalfTurns, kSinpiHardCases, BitsOfFloat(x), true);
}

float linalg_cospif(float x) {
  const Argument a = Split(x);
  if (a.ab >= kNotFiniteBits) return x - x;
  if (a.ab >= 0x4b000000u) {  // an integer: ±1 by its parity
    return a.ab >= 0x4b800000u || !(a.ab & 1) ? 1.0f : -1.0f;
  }
  const Fast f = FastHalfTurns(a.ab);
  if (f.r == 0) {  // 1, +0, −1, +0 by quadrant
    static const uint32_t kValues[4] = {0x3f800000u, 0, 0xbf800000u, 0};
    return FloatFromBits(kValues[f.q]);
  }
  float out;
  if (RoundsTo(AtQuadrant(f.r, f.q + 1), &out)) return out;
  return Slow(Fn::kCos, Unit::kHalfTurns, kCospiHardCases, BitsOfFloat(x), false);
}

// ---- quat_slerp's arc ---------------------------------------------------

namespace {

// linalg_sinf(x) by its short path alone, inlined, for three arguments at
// once (the processor overlaps their independent steps, with no call
// between them): FastArgument's range test, CodyWaite<FineSteps>,
// SinAtFineStep and RoundsShort's test, linalg_sinf's own steps, so the
// double is the single call's, within the short path's bound (2^-33.81 of
// sin x, under any contraction), and its test the same (the width and the
// tests' span). Where the test passes, *y is the correctly rounded sine,
// linalg_sinf's bits. False if x is outside [2^-12, 2^14) or the test
// fails (about one argument in 400): the caller then takes the single
// calls, exact by definition.
// RoundsShort's two comparisons on a double's bits, without their branches,
// for the sines taken side by side: true where the short path's result is
// taken.
LINALG_TRIG_HOT_ bool PassesShortTest(uint64_t bits) {
  const uint64_t below = bits & ((UINT64_C(1) << 29) - 1), half = UINT64_C(1) << 28;
  const uint64_t distance = below - (half - kShortWidth);
  return (distance > 2 * kShortWidth) & (distance > linalg_angles_span_);
}

LINALG_TRIG_HOT_ bool ShortSine(float x, float *y) {
  const uint32_t twice = BitsOfFloat(x) << 1;
  const bool reduced = twice - 2 * kTinyBits < 2 * (kHugeBits - kTinyBits);
#if FLT_EVAL_METHOD == 0
  // Reduced outside the range too, so that the three short paths are one
  // straight run with no branch, which the processor overlaps: where double
  // arithmetic is double, CodyWaite has no conversion to an integer, and a
  // NaN, an infinity or a huge x gives some row of the table and an r whose
  // result is not taken. RoundsShort's test is PassesShortTest's, without
  // branches, on the double itself (no storage rounds it).
  const Fast f = CodyWaite<FineSteps>(x);
  const double v = SinAtFineStep(f.q & 511, f.r);
  *y = static_cast<float>(v);
  return reduced & PassesShortTest(BitsOfDouble(v));
#else
  // x87: CodyWaite's conversion to an integer is for its range only, and
  // RoundsShort rounds the stored double.
  if (!reduced) return false;
  const Fast f = CodyWaite<FineSteps>(x);
  return RoundsShort(SinAtFineStep(f.q & 511, f.r), y);
#endif
}

// Three sines by ShortSine, or all three by the single calls.
__attribute__((__noinline__, __cold__)) void SinesApart(float x0, float x1, float x2, float *y) {
  y[0] = linalg_sinf(x0);
  y[1] = linalg_sinf(x1);
  y[2] = linalg_sinf(x2);
}
#if !defined(__clang__) && FLT_EVAL_METHOD == 0 && defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
#define LINALG_SINE_PAIRS_
#endif
#endif
#if defined(LINALG_SINE_PAIRS_)
// Under GCC the second and third sines in the two lanes of a vector of
// doubles (an SSE2 or NEON register): ShortSine's operations lane by lane,
// in the same order, so each lane's double is ShortSine's, with its bound
// and its test; the reduction's constants as pairs in memory (constant
// data: no initialization at run time), so that each is an operand, not a
// scalar to spread over the lanes first. (Clang pairs the two scalar paths
// into such vectors itself.)
typedef double PairOfDoubles __attribute__((__vector_size__(16)));
typedef uint64_t PairOfBits __attribute__((__vector_size__(16)));
typedef float PairOfFloats __attribute__((__vector_size__(8)));
constexpr PairOfDoubles Pair(uint64_t bits) {
  return PairOfDoubles{__builtin_bit_cast(double, bits), __builtin_bit_cast(double, bits)};
}
constexpr PairOfDoubles kPairInverse = Pair(FineSteps::kInverse),
                        kPairRounder = Pair(__builtin_bit_cast(uint64_t, kRounder)),
                        kPairPart1 = Pair(FineSteps::kPart1), kPairPart2 = Pair(FineSteps::kPart2);
// ShortSine of x0 and x1 at once: true if both are taken.
LINALG_TRIG_HOT_ bool ShortSinePair(float x0, float x1, float *y0, float *y1) {
  const uint32_t twice0 = BitsOfFloat(x0) << 1, twice1 = BitsOfFloat(x1) << 1;
  const bool reduced = (twice0 - 2 * kTinyBits < 2 * (kHugeBits - kTinyBits)) &
                       (twice1 - 2 * kTinyBits < 2 * (kHugeBits - kTinyBits));
  // CodyWaite<FineSteps>.
  const PairOfDoubles xd = {Widened(x0), Widened(x1)};
  const PairOfDoubles t = xd * kPairInverse + kPairRounder;
  const PairOfDoubles kd = t - kPairRounder;
  const PairOfBits q = Reinterpret<PairOfBits>(t);
  const PairOfDoubles r = (xd - kd * kPairPart1) - kd * kPairPart2;
  // SinAtFineStep, each lane's four columns from its step's entry.
  const unsigned j0 = static_cast<unsigned>(q[0]) & 511, j1 = static_cast<unsigned>(q[1]) & 511;
  const PairOfDoubles s = {DoubleFromBits(kSinFineColumns[0][j0]),
                           DoubleFromBits(kSinFineColumns[0][j1])};
  const PairOfDoubles c = {DoubleFromBits(kSinFineColumns[1][j0]),
                           DoubleFromBits(kSinFineColumns[1][j1])};
  const PairOfDoubles a = {DoubleFromBits(kSinFineColumns[2][j0]),
                           DoubleFromBits(kSinFineColumns[2][j1])};
  const PairOfDoubles b = {DoubleFromBits(kSinFineColumns[3][j0]),
                           DoubleFromBits(kSinFineColumns[3][j1])};
  const PairOfDoubles z = r * r;
  const PairOfDoubles v = (s + c * r) + z * (a + b * r);
  const PairOfBits bits = Reinterpret<PairOfBits>(v);
  const PairOfFloats f = __builtin_convertvector(v, PairOfFloats);
  *y0 = f[0];
  *y1 = f[1];
  return reduced & PassesShortTest(bits[0]) & PassesShortTest(bits[1]);
}
LINALG_TRIG_HOT_ bool ShortSines(float x0, float x1, float x2, float *y0, float *y1, float *y2) {
  return static_cast<int>(ShortSine(x0, y0)) & static_cast<int>(ShortSinePair(x1, x2, y1, y2));
}
#else
LINALG_TRIG_HOT_ bool ShortSines(float x0, float x1, float x2, float *y0, float *y1, float *y2) {
  return static_cast<int>(ShortSine(x0, y0)) & static_cast<int>(ShortSine(x1, y1)) &
         static_cast<int>(ShortSine(x2, y2));
}
#endif
LINALG_TRIG_HOT_ void ThreeSines(float x0, float x1, float x2, float *y0, float *y1, float *y2) {
  // One test of the three (no branch between them).
  if (__builtin_expect(ShortSines(x0, x1, x2, y0, y1, y2), 1)) return;
  float y[3];
  SinesApart(x0, x1, x2, y);
  *y0 = y[0];
  *y1 = y[1];
  *y2 = y[2];
}

}  // namespace

void linalg_three_sines_(const float *x, float *y) {
  ThreeSines(x[0], x[1], x[2], &y[0], &y[1], &y[2]);
}

Vec2 linalg_slerp_weights_(float d, float t) {
  // quat_slerp's steps, in its order.
  const float theta = linalg_acosf(d);
  const float a_angle = LINALG_MUL(LINALG_SUB(1.0f, t), theta), b_angle = LINALG_MUL(t, theta);
  float s = 0, sa = 0, sb = 0;
  ThreeSines(theta, a_angle, b_angle, &s, &sa, &sb);
  const Vec2 w = {LINALG_DIV(sa, s), LINALG_DIV(sb, s)};
  return w;
}
