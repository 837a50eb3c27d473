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
//    (linalg_trig_constants.h). The polynomials need only keep the exact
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
//    lists every such input, and those inputs are the exception tables
//    below, with their correctly rounded results from MPFR.
//
// No <math.h>: the C library's functions are the ones this unit exists not
// to depend on.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg_primitives.h).
#include "linalg/linalg_primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <float.h>
#include <stdint.h>
#include <string.h>

#include "linalg/linalg.h"
#include "linalg/linalg_trig_constants.h"

// For the tests only, and not exported from a shared library: the span of
// the single calls' rounding test (RoundsTo), twice its width of 4096.
// Set to all ones, the test fails for every call, which takes the slow path
// then, so that the tests can check it on any input; the batched forms
// leave every element to the single call while it is not the default. (The
// span costs the test nothing in memory: the comparison reads it there
// instead of from the instruction.)
#if defined(_WIN32)
extern "C" uint64_t linalg_trig_span_;
#else
extern "C" __attribute__((__visibility__("hidden"))) uint64_t linalg_trig_span_;
#endif

namespace {

// The fast path, inlined into each function: compilers otherwise keep its
// parts apart, shared by the six functions, at the cost of the calls.
#define LINALG_TRIG_HOT_ inline __attribute__((__always_inline__))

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

// The double of the given bits (the constants' form).
LINALG_TRIG_HOT_ double Double(uint64_t bits) {
  double d;
  memcpy(&d, &bits, sizeof d);
  return d;
}
// 1.5·2^52, exactly: added to a double below 2^51, it rounds it to an
// integer (where double arithmetic is double).
#define LINALG_TRIG_ROUNDER_ 6755399441055744.0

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

// m·b for m < 2^32: the high and low 64 bits. (Two 32 by 64-bit products
// where there is no 128-bit product: m's high half is zero.)
LINALG_TRIG_HOT_ U128 MulSmall(uint64_t m, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  return Mul64(m, b);
#else
  const uint64_t p0 = m * (b & 0xffffffffu), p1 = m * (b >> 32);
  return {(p1 + (p0 >> 32)) >> 32, (p1 << 32) + p0};
#endif
}

// |x|·2/π mod 4, for |x| ≥ π/4 (the bits of |x|: ab), in units of 2^-126:
// with |x| = m·2^(E-150), E its biased exponent, m times E's window of 2/π
// (kTwoOverPiWindow: the 128 bits from the first whose product with
// m·2^(E-150) is not a multiple of 4), mod 2^128. Each window is a row of
// the table, so the product is two: m by the low 64 bits, whose high part
// carries into m by the high 64 bits, mod 2^64.
LINALG_TRIG_HOT_ U128 QuarterTurns(uint32_t ab) {
  const uint64_t *const window = kTwoOverPiWindow[(ab >> 23) - 126];
  const uint64_t m = (ab & 0x7fffffu) | 0x800000u;
  const U128 low = MulSmall(m, window[1]);
  return {m * window[0] + low.hi, low.lo};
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

// The rounding test, on y as a double (stored: on x87 that rounds it once
// more, by u, which the widths below allow for). Its float is its top 24
// significant bits rounded; the 29 bits below say how far y is from the
// midpoint between two floats, in units of y's last place (an ulp of y is
// at least 2^-53 of |y| and at most 2^-52). If it is further than the
// width, in those units, then so is the exact value from every midpoint,
// on the same side, and y's float is the correctly rounded result. The
// result must be a normal float (the callers see to it); the width covers
// the bound at the top plus that storage (u·|y| is below an ulp of y):
// 4096 ulps for every function (the bounds are below 3096u).
constexpr uint64_t kWidth = 4096;
LINALG_TRIG_HOT_ bool RoundsTo(double y, float *out) {
  uint64_t b;
  memcpy(&b, &y, sizeof b);
  const uint64_t below = b & ((UINT64_C(1) << 29) - 1), half = UINT64_C(1) << 28;
  if (below - (half - kWidth) <= linalg_trig_span_) return false;  // 2·kWidth (the hook above)
  double stored;
  memcpy(&stored, &b, sizeof stored);
  *out = LINALG_ROUND(static_cast<float>(stored));
  return true;
}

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
// the slow path may not round: by |x|, with the result for |x| (MPFR's).
// Every one of them, as the exhaustive check lists them
// (tests/exhaustive/run.sh --hard 0x1p-31): three for cos, none for the
// others (a table holds one entry at least: 0 stands for none, since 0
// never reaches the slow path).
struct Exception {
  uint32_t ab, result;
};
const Exception kSinExceptions[] = {{0, 0}};
const Exception kCosExceptions[] = {
    {0x59443c0au, 0x3f425f62u},  // 2^-31.9 ulp from the midpoint
    {0x5f18b878u, 0x3f7f14bbu},  // 2^-31.6
    {0x6115cb11u, 0x3f78142fu},  // 2^-31.9
};
const Exception kTanExceptions[] = {{0, 0}};
const Exception kSinpiExceptions[] = {{0, 0}};
const Exception kCospiExceptions[] = {{0, 0}};

template <size_t n>
bool Lookup(const Exception (&table)[n], uint32_t ab, uint32_t *result) {
  for (size_t i = 0; i < n; i++)
    if (table[i].ab == ab && ab != 0) {
      *result = table[i].result;
      return true;
    }
  return false;
}

enum class Fn { kSin, kCos, kTan };
enum class Unit { kRadians, kHalfTurns };

// The largest float below π/4, and the largest below 1/4: up to them, θ is
// |x|, or π|x|, itself.
constexpr uint32_t kPiOver4Bits = 0x3f490fdau;
constexpr uint32_t kQuarterBits = 0x3e7fffffu;

// The slow path: the function fn of x (of the given bits), rounded, from
// its value at |x| (negated for an odd function of negative x); the
// exception table first. (x's bits, not x: the caller has them in an
// integer register already, and keeps x's own register free.)
template <size_t n>
__attribute__((__noinline__, __cold__)) float Slow(Fn fn, Unit unit, const Exception (&table)[n],
                                                   uint32_t bits, bool odd_function) {
  const uint32_t ab = bits & 0x7fffffffu;
  const bool flip = odd_function && (bits >> 31) != 0;
  uint32_t result;
  if (Lookup(table, ab, &result)) return FloatOf(result ^ (flip ? 0x80000000u : 0));
  const Reduced r = unit == Unit::kRadians
                        ? (ab <= kPiOver4Bits ? Direct(ab) : ReduceRadians(ab))
                        : (ab <= kQuarterBits ? DirectTimesPi(ab) : ReduceHalfTurns(ab));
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

struct Argument {
  uint32_t ab;
  bool negative;  // x < 0
};
LINALG_TRIG_HOT_ Argument Split(float x) {
  const uint32_t b = BitsOf(x);
  return {b & 0x7fffffffu, (b >> 31) != 0};
}

// The fast path's reduction: x = q·s + r, for the step s of Quadrants
// (π/2: the tangent's) or of Steps (π/64: the sine and cosine's), whose
// constants follow; of q only its low kBits count (the steps in a turn).
struct Fast {
  double r;
  unsigned q;
};
struct Quadrants {
  static constexpr uint64_t kInverse = kTwoOverPiDouble, kPart1 = kPiOver2Part1,
                            kPart2 = kPiOver2Part2;
  static constexpr int kBits = 2;
};
struct Steps {
  static constexpr uint64_t kInverse = kSixtyFourOverPiDouble, kPart1 = kPiOver64Part1,
                            kPart2 = kPiOver64Part2;
  static constexpr int kBits = 7;
};
// Below 2^14, Cody and Waite's, on x itself: q the integer nearest x/s (or
// next to it: x/s is rounded twice, so |r| may exceed s/2 by 2^-33 of s),
// r = (x − q·s1) − q·s2, with s1 + s2 within ε < 2^-93 of s:
// - the quadrants: |q| < 10432 (2^13.35), s1 of 39 bits, |q·s2| ≤ 2^-26.4;
// - the steps: |q| < 333773 (2^18.35), s1 of 34 bits, |q·s2| ≤ 2^-20.7.
// q·s1 is exact (53 bits at most), and so is x − q·s1 (the two are within
// a factor 2: Sterbenz); q·s2 rounds by u' of it, the last difference by
// u' of |r|, and q·ε is below 2^-79.6 (quadrants) or 2^-74.6 (steps). Where
// q·s is a nonzero multiple of π/2, |r| ≥ 2^-28 (the nearest a float
// beyond π/4 below 2^14 comes to one, from the same run as the bound at
// the top), so r is within δ of itself, relatively: δ ≤ u' + 2^-51.4 +
// 2^-51.65, under 6.6u, for the quadrants, and δ ≤ u' + 2^-45.7 + 2^-46.6,
// under 242u, for the steps. Elsewhere (the steps only) r is within
// u'·|r| + 2^-73 of itself, which SinAtStep's bound takes. At q = 0, r = x.
// (A fused q·s2 and difference round once: less.) Every step is odd
// (rounding to nearest is symmetric), so −x gives exactly −q and −r: q's
// low bits are x's own step, no sign to carry apart.
//
// At 2^14 and beyond, the integer reduction's 128 bits P = |x|·2/π mod 4
// (within 2^-102) in units of 2^-126, read as q, the nearest multiple of
// a step (the top kBits of P + s/2), and the rest f = P − q·s in
// [−s/2, s/2), a signed 128-bit number in the same units: its top 64 bits
// fh (signed) and its low 64 bits fl. Then
// r = fh·(π/2·2^-62) + (fl/2^11)·(π/2·2^-115) in double, without a branch:
// fh's conversion rounds by at most u of it (it is exact below 2^53), the
// first product and the sum by u' each, the second term is below 2^-61,
// and π/2's double is within 0.36u of it: δ ≤ 3.4u where q·s is a multiple
// of π/2 (the second term is under 2^-31 of |r| there, which is at least
// 2^-29.2); elsewhere r is within 3.4u·|r| + 2^-100 of itself. That is for
// |x|; x's own r and q are their negatives when x < 0, as below 2^14.
constexpr uint32_t kHugeBits = 0x46800000u;  // 2^14: Cody and Waite's bound
template <typename Step>
LINALG_TRIG_HOT_ Fast CodyWaite(float x) {
  const double xd = x;
#if FLT_EVAL_METHOD == 0
  // The nearest integer by adding 1.5·2^52, where double arithmetic is
  // double: q is then the low bits of the sum (q + 2^51 for negative q, the
  // same step of the turn). (x87's wider sum would not round to an integer;
  // there the conversion below does it.)
  const double t = xd * Double(Step::kInverse) + LINALG_TRIG_ROUNDER_;
  uint64_t tb;
  memcpy(&tb, &t, sizeof tb);
  const double kd = t - LINALG_TRIG_ROUNDER_;
  const auto q = static_cast<unsigned>(tb);
#else
  const double y = xd * Double(Step::kInverse);
  const int k =
      static_cast<int>(y < 0 ? y - 0.5 : y + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  const double kd = k;
  const unsigned q = static_cast<unsigned>(k);
#endif
  const double r = (xd - kd * Double(Step::kPart1)) - kd * Double(Step::kPart2);
  return {r, q};
}
template <typename Step>
LINALG_TRIG_HOT_ Fast PayneHanek(uint32_t ab) {
  const U128 p = QuarterTurns(ab);
  constexpr int kRest = 64 - Step::kBits;  // hi's bits below the step's
  const uint64_t top = p.hi & ((UINT64_C(1) << kRest) - 1), half = UINT64_C(1) << (kRest - 1);
  const int64_t fh = static_cast<int64_t>(top ^ half) - static_cast<int64_t>(half);
  // π/2 times 2^-62 and 2^-115: the exponent lowered, exactly.
  const double r = static_cast<double>(fh) * Double(kPiOver2Double - (UINT64_C(62) << 52)) +
                   static_cast<double>(p.lo >> 11) * Double(kPiOver2Double - (UINT64_C(115) << 52));
  return {r, static_cast<unsigned>((p.hi + half) >> kRest)};
}

// Below 2^-12, sin x = x(1 − x^2/6 + ...) and tan x = x(1 + x^2/3 + ...)
// are within 2^-25.5 of x, relatively, closer than either midpoint next to
// x (at least 2^-25 away): both round to x itself; cos x is above
// 1 − x^2/2 > 1 − 2^-25, the midpoint below 1, and rounds to 1. From 2^-12
// on, every result of sin, cos and tan is at least 2^-29 (the reduction's
// bound): a normal float.
constexpr uint32_t kTinyBits = 0x39800000u;       // 2^-12
constexpr uint32_t kNotFiniteBits = 0x7f800000u;  // ±inf, and NaN beyond

// What the single calls' fast path makes of x: r and q in *f, or the word
// that x is below 2^-12 or not finite (the caller's result needs
// no reduction then). One comparison decides the common case.
enum class Kind { kReduced, kTiny, kNotFinite };
template <typename Step>
LINALG_TRIG_HOT_ Kind FastArgument(float x, Fast *f) {
  // |x| in [2^-12, 2^14): twice its bits (the sign shifted out) less twice
  // 2^-12's, as an unsigned difference.
  const uint32_t twice = BitsOf(x) << 1;
  if (__builtin_expect(twice - 2 * kTinyBits < 2 * (kHugeBits - kTinyBits), 1)) {
    *f = CodyWaite<Step>(x);
    return Kind::kReduced;
  }
  const uint32_t ab = twice >> 1;
  if (ab < kTinyBits) return Kind::kTiny;
  if (ab >= kNotFiniteBits) return Kind::kNotFinite;
  *f = PayneHanek<Step>(ab);
  if (BitsOf(x) >> 31) {
    f->r = -f->r;
    f->q = 0u - f->q;
  }
  return Kind::kReduced;
}
// For |x| < 2^23: 2|x| = k + f exactly, |f| ≤ 1/2, and r = f·π/2 in double
// (δ ≤ 1.36u, π/2's rounding and the product's). f = 0: x is a multiple of
// 1/2, and the result exact.
LINALG_TRIG_HOT_ Fast FastHalfTurns(uint32_t ab) {
  const double t = 2.0 * static_cast<double>(FloatOf(ab));
  // t ≥ 0: t + 1/2 truncated is the nearest integer (ties up), as needed.
  const int k = static_cast<int>(t + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  return {(t - k) * Double(kPiOver2Double), static_cast<unsigned>(k) & 3};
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
  return Double(kStepPoly[1][0]) + Double(kStepPoly[1][1]) * z;
}
LINALG_TRIG_HOT_ double SinStepPoly(double z) {
  return Double(kStepPoly[0][0]) + Double(kStepPoly[0][1]) * z;
}
// sin x at step q + shift: the entries of q + shift and 32 on (the shift a
// constant, in the loads' displacement).
template <unsigned kShift>
LINALG_TRIG_HOT_ double SinAt(const Fast &f) {
  const uint64_t *const row = &kSinSteps[kShift] + (f.q & 127);
  const double z = f.r * f.r;
  return SinAtStep(Double(row[0]), Double(row[32]), f.r, z, CosStepPoly(z), SinStepPoly(z));
}

}  // namespace

uint64_t linalg_trig_span_ = 2 * kWidth;

float linalg_sinf(float x) {
  Fast f;
  const Kind kind = FastArgument<Steps>(x, &f);
  if (kind == Kind::kTiny) return x;
  if (kind == Kind::kNotFinite) return x - x;  // NaN for ±inf and NaN
  float out;
  if (RoundsTo(SinAt<0>(f), &out)) return out;
  return Slow(Fn::kSin, Unit::kRadians, kSinExceptions, BitsOf(x), true);
}

float linalg_cosf(float x) {
  Fast f;
  const Kind kind = FastArgument<Steps>(x, &f);
  if (kind == Kind::kTiny) return 1.0f;
  if (kind == Kind::kNotFinite) return x - x;
  float out;
  if (RoundsTo(SinAt<32>(f), &out)) return out;  // cos x = sin(x + π/2)
  return Slow(Fn::kCos, Unit::kRadians, kCosExceptions, BitsOf(x), false);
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
  return Slow(Fn::kTan, Unit::kRadians, kTanExceptions, BitsOf(x), true);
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
  const Kind kind = FastArgument<Steps>(x, &f);
  if (kind != Kind::kReduced) {
    // cos x = 1 − x^2/2 rounds to 1 below 2^-12 too.
    *s = kind == Kind::kTiny ? x : x - x;
    *c = kind == Kind::kTiny ? 1.0f : x - x;
    return;
  }
  // One step, z and polynomials for both: sin x from S and C, cos x from C
  // and −S (the entries of q + 32 and q + 64).
  const uint64_t *const row = kSinSteps + (f.q & 127);
  const double sq = Double(row[0]), cq = Double(row[32]);
  const double z = f.r * f.r, pc = CosStepPoly(z), ps = SinStepPoly(z);
  float sine, cosine;
  if (RoundsTo(SinAtStep(sq, cq, f.r, z, pc, ps), &sine) &&
      RoundsTo(SinAtStep(cq, -sq, f.r, z, pc, ps), &cosine)) {
    *s = sine;
    *c = cosine;
    return;
  }
  SincosApart(x, s, c);
}

// sinpi and cospi: below 2^23 by FastHalfTurns; from 2^23 on every float is
// an integer, and from 2^24 on an even one.
float linalg_sinpif(float x) {
  const Argument a = Split(x);
  if (a.ab >= kNotFiniteBits) return x - x;
  const uint32_t sign = a.negative ? 0x80000000u : 0;
  if (a.ab >= 0x4b000000u || a.ab == 0) return FloatOf(sign);  // ±0
  const Fast f = FastHalfTurns(a.ab);
  if (f.r == 0) {  // x a multiple of 1/2: ±0 or ±1
    static const uint32_t kValues[4] = {0, 0x3f800000u, 0, 0xbf800000u};
    return FloatOf(kValues[f.q] ^ sign);
  }
  // Below 2^-126 (the result πx may be subnormal), the slow path.
  float out;
  if (a.ab >= 0x00800000u && RoundsTo(AtQuadrant(f.r, f.q + 2 * a.negative), &out)) return out;
  return Slow(Fn::kSin, Unit::kHalfTurns, kSinpiExceptions, BitsOf(x), true);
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
    return FloatOf(kValues[f.q]);
  }
  float out;
  if (RoundsTo(AtQuadrant(f.r, f.q + 1), &out)) return out;
  return Slow(Fn::kCos, Unit::kHalfTurns, kCospiExceptions, BitsOf(x), false);
}

// ---- The batched forms -------------------------------------------------
//
// Four arguments at a time, in vectors of four doubles (GCC's vector
// extension: one AVX2 register, two SSE2 or NEON ones): the single calls'
// fast path by steps of π/64, lane by lane: Cody and Waite's reduction on
// x itself, each lane's S and C from the table by its step, SinAtStep's
// expression in the same order, and the same rounding test. Each lane's
// double is then the single call's, with its bound, and a lane that passes
// the test gives the correctly rounded result: every element has the single
// call's bits, on every path. The lanes are sorted as the single call sorts
// them:
// - below 2^-12 and not finite, the single call's result needs no
//   arithmetic (x or 1; x − x), and the vectors blend it in;
// - in [2^-12, 2^14), Cody and Waite's reduction in the vector;
// - from 2^14 on, the integer reduction (PayneHanek, by steps), lane by
//   lane, and the rest in the vector.
// A block of four whose lanes are all of the second kind is done whole; in
// any other block the first kind is written and the rest are listed by
// kind, and done later, four of a kind at a time, so that no vector lane is
// spent on an argument that does not need it and no branch depends on one
// lane's kind. The array is taken a chunk at a time, in loops of their own:
// the reductions, then the table and the polynomials, then the rounding,
// each loop's chain of dependent operations short enough for the processor
// to overlap many blocks (one loop doing everything left it waiting). A
// lane whose test fails (one in 2^16 or so) is done again by the single
// call.

#if defined(__x86_64__) && !defined(__clang__)
#include <immintrin.h>  // for GCC: declares the AVX builtin of Avx2Ops::Widen
#endif

namespace {

#if defined(__x86_64__) || defined(__aarch64__)  // the targets with vector paths

// The helpers below return 32-byte vectors, whose passing differs with and
// without AVX; they are always inlined into the path that uses them, so no
// call passes one, and the compilers' warning about that ABI is moot. They
// take their vectors by reference: GCC's note on vector parameters is not
// one the pragma silences.
#pragma GCC diagnostic ignored "-Wpsabi"

constexpr unsigned kLanes = 4;
constexpr unsigned kAllLanes = (1u << kLanes) - 1;
typedef double DoubleV __attribute__((__vector_size__(8 * kLanes)));
typedef uint64_t BitsV __attribute__((__vector_size__(8 * kLanes)));
typedef float FloatV __attribute__((__vector_size__(4 * kLanes)));
typedef uint32_t WordV __attribute__((__vector_size__(4 * kLanes)));
typedef int32_t WordMaskV __attribute__((__vector_size__(4 * kLanes)));  // 0 or −1 per lane

template <typename To, typename From>
LINALG_TRIG_HOT_ To As(const From &v) {
  static_assert(sizeof(To) == sizeof(From), "a reinterpretation keeps the size");
  To t;
  memcpy(&t, &v, sizeof t);
  return t;
}

// The lanes of v (bits) whose rounding test fails (RoundsTo's: the low 29
// bits within kWidth of 2^28), as all-ones. The test looks at the low
// 32-bit half of each lane only; those bits plus kWidth, shifted to the
// top, put the failing values at the 2·kWidth + 1 words from INT32_MIN up:
// one signed comparison (SSE2 has no unsigned one).
LINALG_TRIG_HOT_ WordMaskV FailsV(const BitsV &v) {
  typedef uint32_t Word2V __attribute__((__vector_size__(8 * kLanes)));
  const auto w = As<Word2V>(v);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const WordV low = __builtin_shufflevector(w, w, 0, 2, 4, 6);
#else
  const WordV low = __builtin_shufflevector(w, w, 1, 3, 5, 7);
#endif
  const auto top = (WordMaskV)((low + static_cast<uint32_t>(kWidth)) << 3);
  return top <= INT32_MIN + static_cast<int32_t>(2 * kWidth << 3);
}

// The entries kSinSteps[shift + q[j]] for the lanes' steps q[j] < 128 (read
// from memory: each an index of a scalar load, which measured faster than
// AVX2's gather of the four, docs/angles.md), as one vector.
template <unsigned kShift>
LINALG_TRIG_HOT_ DoubleV EntriesV(const uint64_t *q) {
  const uint64_t *const row = kSinSteps + kShift;
  return DoubleV{Double(row[q[0]]), Double(row[q[1]]), Double(row[q[2]]), Double(row[q[3]])};
}

// SinAtStep, lane by lane, its operations in the same order (so each lane's
// double is the single call's, and the bound is SinAtStep's).
LINALG_TRIG_HOT_ DoubleV SinAtStepV(const DoubleV &s, const DoubleV &c, const DoubleV &r,
                                    const DoubleV &z, const DoubleV &pc, const DoubleV &ps) {
  return (s + c * r) + ((s * z) * pc + ((c * r) * z) * ps);
}
// sin x (kSine), cos x, or both from r and x's step q (q[0..3] < 128), as
// the bits of their doubles: the single calls' entries, those of q and 32
// on for the sine (as linalg_sinf), 32 and 64 on for the cosine alone (as
// linalg_cosf), S, C and −S for both (as linalg_sincosf); CosStepPoly and
// SinStepPoly beside them.
enum { kSine = 1, kCosine = 2 };
template <int kWhich>
LINALG_TRIG_HOT_ void StepV(const DoubleV &r, const uint64_t *q, BitsV *vs, BitsV *vc) {
  constexpr unsigned kShift = kWhich == kCosine ? 32 : 0;
  const DoubleV a = EntriesV<kShift>(q), b = EntriesV<kShift + 32>(q);
  const DoubleV z = r * r;
  const DoubleV pc = Double(kStepPoly[1][0]) + Double(kStepPoly[1][1]) * z;
  const DoubleV ps = Double(kStepPoly[0][0]) + Double(kStepPoly[0][1]) * z;
  if (kWhich == kCosine) {
    *vc = As<BitsV>(SinAtStepV(a, b, r, z, pc, ps));
  } else {
    *vs = As<BitsV>(SinAtStepV(a, b, r, z, pc, ps));
    if (kWhich & kCosine) *vc = As<BitsV>(SinAtStepV(b, -a, r, z, pc, ps));
  }
}
// Their floats into s and c, and the lanes whose test fails.
template <int kWhich>
LINALG_TRIG_HOT_ WordMaskV RoundV(const BitsV &vs, const BitsV &vc, FloatV *s, FloatV *c) {
  WordMaskV fails = {};
  if (kWhich & kSine) {
    *s = __builtin_convertvector(As<DoubleV>(vs), FloatV);
    fails |= FailsV(vs);
  }
  if (kWhich & kCosine) {
    *c = __builtin_convertvector(As<DoubleV>(vc), FloatV);
    fails |= FailsV(vc);
  }
  return fails;
}

// CodyWaite<Steps>, lane by lane, for x (as doubles) with |x| in
// [2^-12, 2^14): r, and the step of the turn, q mod 128, in q (the low bits
// of t, for a negative q too: see CodyWaite).
LINALG_TRIG_HOT_ void CodyWaiteV(const DoubleV &xd, DoubleV *r, BitsV *q) {
  const DoubleV t = xd * Double(kSixtyFourOverPiDouble) + LINALG_TRIG_ROUNDER_;
  const DoubleV kd = t - LINALG_TRIG_ROUNDER_;
  *q = As<BitsV>(t) & 127;
  *r = (xd - kd * Double(kPiOver64Part1)) - kd * Double(kPiOver64Part2);
}

// The single call, for element j.
template <int kWhich>
LINALG_TRIG_HOT_ void Single(float xj, float *s, float *c, size_t j) {
  if (kWhich == kSine) s[j] = linalg_sinf(xj);
  if (kWhich == kCosine) c[j] = linalg_cosf(xj);
  if (kWhich == (kSine | kCosine)) linalg_sincosf(xj, &s[j], &c[j]);
}

// The instruction set's operations: the lanes of a mask as bits (lane i:
// bit i), four floats widened to doubles, and what must precede a call of
// the single call. Before that call the AVX2 path clears the upper halves
// of the vector registers: the single call's SSE instructions would
// otherwise pay for the processor's saving of them, on every call. Not for
// Windows: there GCC keeps vectors in ymm6 to ymm15 across a call, as
// if the callee kept their upper halves (it keeps the lower, by the Windows
// convention), and a vzeroupper in the callee clears them; GCC's own
// vzeroupper before each call, which it knows of, is left to do the work.
#if defined(__x86_64__)
struct Sse2Ops {
  LINALG_TRIG_HOT_ static unsigned Bits(const WordMaskV &m) {
    typedef float Float4 __attribute__((__vector_size__(16)));
    Float4 h[kLanes / 4];
    memcpy(h, &m, sizeof h);
    unsigned bits = 0;
    for (unsigned i = 0; i < kLanes / 4; i++)
      bits |= static_cast<unsigned>(__builtin_ia32_movmskps(h[i])) << 4 * i;
    return bits;
  }
  LINALG_TRIG_HOT_ static DoubleV Widen(const FloatV &x) {
    return __builtin_convertvector(x, DoubleV);
  }
  LINALG_TRIG_HOT_ static void Flush() {}
};
struct Avx2Ops : Sse2Ops {
#if !defined(__clang__)
  // GCC converts in two halves, where AVX has one instruction.
  LINALG_TRIG_HOT_ static DoubleV Widen(const FloatV &x) { return __builtin_ia32_cvtps2pd256(x); }
#endif
#if !defined(_WIN32)  // (on Windows, Sse2Ops's: nothing)
  __attribute__((__target__("avx2"), __noinline__)) static void Flush() {
    __builtin_ia32_vzeroupper();
  }
#endif
};
#else
struct NeonOps {
  LINALG_TRIG_HOT_ static unsigned Bits(const WordMaskV &m) {
    unsigned bits = 0;
    for (unsigned i = 0; i < kLanes; i++) bits |= (static_cast<unsigned>(m[i]) & 1) << i;
    return bits;
  }
  LINALG_TRIG_HOT_ static DoubleV Widen(const FloatV &x) {
    return __builtin_convertvector(x, DoubleV);
  }
  LINALG_TRIG_HOT_ static void Flush() {}
};
#endif

// The elements one pass at a time leaves for later, by kind: indices into
// the chunk of kChunk elements the pass is over.
constexpr size_t kChunk = 256;
struct Pending {
  uint32_t reduced[kChunk + kLanes], huge[kChunk + kLanes], blocks[kChunk / kLanes];
  // r and the step (q mod 128): of the blocks listed, in the list's order
  // (four each), and so of the huge elements.
  double r[kChunk], huge_r[kChunk + kLanes];
  uint64_t q[kChunk], huge_q[kChunk + kLanes];
};

// The lanes that fail, by the single call, for the arguments x[at[0..3]]
// (not yet written over), into fs and fc. Out of line: the arguments are
// read again here rather than kept in a register through the loop.
template <int kWhich, typename Ops>
__attribute__((__noinline__)) void Redo(unsigned fails, const float *x, const uint32_t *at,
                                        FloatV *fs, FloatV *fc) {
  float s[kLanes], c[kLanes];
  memcpy(s, fs, sizeof s);
  memcpy(c, fc, sizeof c);
  Ops::Flush();
  for (unsigned j = 0; j < kLanes; j++)
    if (fails >> j & 1) Single<kWhich>(x[at[j]], s, c, j);
  memcpy(fs, s, sizeof s);
  memcpy(fc, c, sizeof c);
}

// Appends to list (n elements) the indices i + j of the bits j set in bits:
// the set bits' positions from a table, in one store (which may write past
// n, up to n + 4), and their count.
LINALG_TRIG_HOT_ void Append(uint32_t *list, size_t &n, size_t i, unsigned bits) {
  static const uint32_t kPositions[16][4] = {
      {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0},
      {1, 2, 0, 0}, {0, 1, 2, 0}, {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0},
      {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};
  WordV at;
  memcpy(&at, kPositions[bits], sizeof at);
  at += static_cast<uint32_t>(i);
  memcpy(list + n, &at, sizeof at);
  n += UINT64_C(0x4332322132212110) >> (4 * bits) & 15;  // the bits set
}

// The block x[i..i+3]: at once if every lane is in [2^-12, 2^14), else its
// tiny and non-finite lanes written and the rest listed. Every lane listed
// is given its own argument as its result for now: if out is x, the
// argument is still there when its turn comes. (The counts are the caller's
// locals, not members of pending, so that they stay in registers: each
// depends on the last.)
template <int kWhich, typename Ops>
LINALG_TRIG_HOT_ void Block(const float *x, float *s, float *c, size_t i, Pending *pending,
                            size_t &blocks_n, size_t &reduced_n, size_t &huge_n) {
  WordV xb;
  memcpy(&xb, x + i, sizeof xb);
  // |x| in [2^-12, 2^14) as FastArgument tests it, twice x's bits less twice
  // 2^-12's below twice the range, unsigned: here signed, both sides moved
  // by 2^31 (SSE2 compares signed words only).
  const auto moved = (WordMaskV)((xb << 1) + (0x80000000u - 2 * kTinyBits));
  const WordMaskV reduced = moved < static_cast<int32_t>(2 * (kHugeBits - kTinyBits) + 0x80000000u);
  const unsigned reduced_bits = Ops::Bits(reduced);
  if (reduced_bits == kAllLanes) {
    DoubleV r;
    BitsV q;
    CodyWaiteV(Ops::Widen(As<FloatV>(xb)), &r, &q);
    memcpy(pending->r + kLanes * blocks_n, &r, sizeof r);
    memcpy(pending->q + kLanes * blocks_n, &q, sizeof q);
    pending->blocks[blocks_n++] = static_cast<uint32_t>(i);
    return;
  }
  // x − x for ±inf and NaN (as the single call computes it), x or 1 below
  // 2^-12, the argument itself for the rest. (|x|'s bits are below 2^31:
  // signed comparisons compare them.)
  const auto sab = (WordMaskV)(xb & 0x7fffffffu);
  const auto xf = As<FloatV>(xb);
  const auto nan = As<WordV>(xf - xf);  // NOLINT(misc-redundant-expression)
  const WordMaskV not_finite = sab >= static_cast<int32_t>(kNotFiniteBits),
                  tiny = sab < static_cast<int32_t>(kTinyBits);
  const WordV sine = (nan & (WordV)not_finite) | (xb & ~(WordV)not_finite);
  if (kWhich & kSine) memcpy(s + i, &sine, sizeof sine);
  if (kWhich & kCosine) {
    const WordV cosine = (0x3f800000u & (WordV)tiny) | (sine & ~(WordV)tiny);
    memcpy(c + i, &cosine, sizeof cosine);
  }
  const unsigned huge_bits = Ops::Bits(~tiny & ~reduced & ~not_finite);
  Append(pending->reduced, reduced_n, i, reduced_bits);
  Append(pending->huge, huge_n, i, huge_bits);
}

// The results from r and q (at rq_r and rq_q, four each) for the elements
// x[at[0..3]] (not written yet), and the single call where the test fails.
template <int kWhich, typename Ops>
LINALG_TRIG_HOT_ void FromReduced(const float *x, float *s, float *c, const uint32_t *at,
                                  const double *rq_r, const uint64_t *rq_q) {
  DoubleV r;
  memcpy(&r, rq_r, sizeof r);
  BitsV vs = {}, vc = {};
  StepV<kWhich>(r, rq_q, &vs, &vc);
  FloatV fs, fc;
  const unsigned fails = Ops::Bits(RoundV<kWhich>(vs, vc, &fs, &fc));
  if (fails != 0) Redo<kWhich, Ops>(fails, x, at, &fs, &fc);
  for (unsigned j = 0; j < kLanes; j++) {
    if (kWhich & kSine) s[at[j]] = fs[j];
    if (kWhich & kCosine) c[at[j]] = fc[j];
  }
}

// The listed elements in [2^-12, 2^14), four at a time (the last four padded
// with the last element again, done twice).
template <int kWhich, typename Ops>
LINALG_TRIG_HOT_ void Listed(const float *x, float *s, float *c, uint32_t *index, size_t n) {
  if (n == 0) return;
  for (size_t k = n; k % kLanes != 0; k++) index[k] = index[n - 1];
  for (size_t k = 0; k < n; k += kLanes) {
    const uint32_t *const at = index + k;
    FloatV xs;
    for (unsigned j = 0; j < kLanes; j++) xs[j] = x[at[j]];
    DoubleV r;
    BitsV q;
    CodyWaiteV(Ops::Widen(xs), &r, &q);
    double rs[kLanes];
    uint64_t qs[kLanes];
    memcpy(rs, &r, sizeof rs);
    memcpy(qs, &q, sizeof qs);
    FromReduced<kWhich, Ops>(x, s, c, at, rs, qs);
  }
}

// The blocks listed: the polynomials' results in place of their r and q,
// then the rounding, each a loop of its own.
template <int kWhich, typename Ops>
LINALG_TRIG_HOT_ void Blocks(const float *x, float *s, float *c, Pending *pending, size_t n) {
  for (size_t b = 0; b < kLanes * n; b += kLanes) {
    DoubleV r;
    BitsV vs = {}, vc = {};
    memcpy(&r, pending->r + b, sizeof r);
    StepV<kWhich>(r, pending->q + b, &vs, &vc);
    if (kWhich & kSine) memcpy(pending->r + b, &vs, sizeof vs);
    if (kWhich & kCosine) memcpy(pending->q + b, &vc, sizeof vc);
  }
  static const uint32_t kAt[kLanes] = {0, 1, 2, 3};
  for (size_t b = 0; b < n; b++) {
    const size_t i = pending->blocks[b];
    BitsV vs = {}, vc = {};
    if (kWhich & kSine) memcpy(&vs, pending->r + kLanes * b, sizeof vs);
    if (kWhich & kCosine) memcpy(&vc, pending->q + kLanes * b, sizeof vc);
    FloatV fs, fc;
    const unsigned fails = Ops::Bits(RoundV<kWhich>(vs, vc, &fs, &fc));
    if (fails != 0) Redo<kWhich, Ops>(fails, x + i, kAt, &fs, &fc);
    if (kWhich & kSine) memcpy(s + i, &fs, sizeof fs);
    if (kWhich & kCosine) memcpy(c + i, &fc, sizeof fc);
  }
}

// The huge elements listed: first the single call's reduction of each (a
// loop of its own, whose iterations are independent; of |x|, its r and q
// negated for negative x, as FastArgument does), then the rest four at a
// time.
template <int kWhich, typename Ops>
LINALG_TRIG_HOT_ void Huge(const float *x, float *s, float *c, Pending *pending, size_t n) {
  if (n == 0) return;
  uint32_t *const index = pending->huge;
  for (size_t k = n; k % kLanes != 0; k++) index[k] = index[n - 1];
  const size_t padded = (n + kLanes - 1) / kLanes * kLanes;
  for (size_t k = 0; k < padded; k++) {
    const uint32_t b = BitsOf(x[index[k]]);
    const Fast f = PayneHanek<Steps>(b & 0x7fffffffu);
    const bool negative = (b >> 31) != 0;
    pending->huge_r[k] = negative ? -f.r : f.r;
    pending->huge_q[k] = (negative ? 0u - f.q : f.q) & 127;
  }
  for (size_t k = 0; k < padded; k += kLanes)
    FromReduced<kWhich, Ops>(x, s, c, index + k, pending->huge_r + k, pending->huge_q + k);
}

// The whole array, a chunk at a time: its blocks of four, then the
// elements they listed; the last n mod 4 elements by the single call.
template <int kWhich, typename Ops>
LINALG_TRIG_HOT_ void Run(const float *x, float *s, float *c, size_t n) {
  size_t i = 0;
  if (linalg_trig_span_ == 2 * kWidth) {
    for (; i + kLanes <= n; i += kChunk) {
      // The output a form does not have is a null pointer: no offset on it.
      const float *const xi = x + i;
      float *const si = kWhich & kSine ? s + i : nullptr;
      float *const ci = kWhich & kCosine ? c + i : nullptr;
      const size_t len = n - i < kChunk ? (n - i) / kLanes * kLanes : kChunk;
      Pending pending;
      size_t blocks_n = 0, reduced_n = 0, huge_n = 0;
      for (size_t j = 0; j < len; j += kLanes)
        Block<kWhich, Ops>(xi, si, ci, j, &pending, blocks_n, reduced_n, huge_n);
      Blocks<kWhich, Ops>(xi, si, ci, &pending, blocks_n);
      Listed<kWhich, Ops>(xi, si, ci, pending.reduced, reduced_n);
      Huge<kWhich, Ops>(xi, si, ci, &pending, huge_n);
      if (len < kChunk) {
        i += len;
        break;
      }
    }
  }
  Ops::Flush();
  for (; i < n; i++) Single<kWhich>(x[i], s, c, i);
}

#endif

struct TrigPath {
  const char *name;
  void (*sin)(const float *x, float *out, size_t n);
  void (*cos)(const float *x, float *out, size_t n);
  void (*sincos)(const float *x, float *s, float *c, size_t n);
};

void PortableSin(const float *x, float *out, size_t n) {
  for (size_t i = 0; i < n; i++) out[i] = linalg_sinf(x[i]);
}
void PortableCos(const float *x, float *out, size_t n) {
  for (size_t i = 0; i < n; i++) out[i] = linalg_cosf(x[i]);
}
void PortableSincos(const float *x, float *s, float *c, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const float xi = x[i];
    linalg_sincosf(xi, &s[i], &c[i]);
  }
}
const TrigPath kPortablePath = {"portable", PortableSin, PortableCos, PortableSincos};

// One instantiation of the kernel per instruction set. (The arguments are
// a name, attributes and a type: none can be parenthesised.)
// NOLINTBEGIN(bugprone-macro-parentheses)
#define LINALG_TRIG_PATH(prefix, target, ops)                                \
  target void prefix##Sin(const float *x, float *out, size_t n) {            \
    Run<kSine, ops>(x, out, nullptr, n);                                     \
  }                                                                          \
  target void prefix##Cos(const float *x, float *out, size_t n) {            \
    Run<kCosine, ops>(x, nullptr, out, n);                                   \
  }                                                                          \
  target void prefix##Sincos(const float *x, float *s, float *c, size_t n) { \
    Run<kSine | kCosine, ops>(x, s, c, n);                                   \
  }
// NOLINTEND(bugprone-macro-parentheses)

#if defined(__x86_64__)
LINALG_TRIG_PATH(Sse2, __attribute__((__target__("sse2"))), Sse2Ops)
LINALG_TRIG_PATH(Avx2, __attribute__((__target__("avx2"))), Avx2Ops)
const TrigPath kSse2Path = {"sse2", Sse2Sin, Sse2Cos, Sse2Sincos};
const TrigPath kAvx2Path = {"avx2", Avx2Sin, Avx2Cos, Avx2Sincos};
bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
const TrigPath *BestTrigPath() { return HasAvx2() ? &kAvx2Path : &kSse2Path; }
const TrigPath *TrigPathNamed(const char *name) {
  if (strcmp(name, "avx2") == 0) return HasAvx2() ? &kAvx2Path : nullptr;
  if (strcmp(name, "sse2") == 0) return &kSse2Path;
  if (strcmp(name, "portable") == 0) return &kPortablePath;
  return nullptr;
}
#elif defined(__aarch64__)
LINALG_TRIG_PATH(Neon, , NeonOps)
const TrigPath kNeonPath = {"neon", NeonSin, NeonCos, NeonSincos};
const TrigPath *BestTrigPath() { return &kNeonPath; }
const TrigPath *TrigPathNamed(const char *name) {
  if (strcmp(name, "neon") == 0) return &kNeonPath;
  if (strcmp(name, "portable") == 0) return &kPortablePath;
  return nullptr;
}
#else
const TrigPath *BestTrigPath() { return &kPortablePath; }
const TrigPath *TrigPathNamed(const char *name) {
  return strcmp(name, "portable") == 0 ? &kPortablePath : nullptr;
}
#endif
#undef LINALG_TRIG_PATH

// Chosen once, on the first call, as linalg_batch.cpp chooses its paths: a
// pointer stored atomically (threads that choose at once choose alike).
const TrigPath *selected_trig_path = nullptr;
const TrigPath *TrigPathInUse() {
  const TrigPath *path = __atomic_load_n(&selected_trig_path, __ATOMIC_ACQUIRE);
  if (path == nullptr) {
    path = BestTrigPath();
    __atomic_store_n(&selected_trig_path, path, __ATOMIC_RELEASE);
  }
  return path;
}

}  // namespace

// For the tests only, and not exported from a shared library: makes every
// later call of the batched forms take the named path ("portable", "sse2",
// "avx2", "neon"), or, given null, the processor's. Returns whether that
// path is compiled in and the processor can run it; if not, nothing changes.
#if defined(_WIN32)
extern "C" bool linalg_trig_batch_select_(const char *name);
#else
extern "C" __attribute__((__visibility__("hidden"))) bool linalg_trig_batch_select_(
    const char *name);
#endif
bool linalg_trig_batch_select_(const char *name) {
  const TrigPath *path = name == nullptr ? BestTrigPath() : TrigPathNamed(name);
  if (path == nullptr) return false;
  __atomic_store_n(&selected_trig_path, path, __ATOMIC_RELEASE);
  return true;
}

void linalg_sinf_array(const float *x, float *out, size_t n) { TrigPathInUse()->sin(x, out, n); }
void linalg_cosf_array(const float *x, float *out, size_t n) { TrigPathInUse()->cos(x, out, n); }
void linalg_sincosf_array(const float *x, float *s, float *c, size_t n) {
  TrigPathInUse()->sincos(x, s, c, n);
}

#undef LINALG_TRIG_HOT_
#undef LINALG_TRIG_ROUNDER_
