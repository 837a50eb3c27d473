// asin, acos, atan and atan2, correctly rounded.
//
// Each function evaluates its value in double precision to within a stated
// relative error (below 2^-50 everywhere: the bound is written beside each
// path), then rounds that double to float. Rounding the double gives the
// correctly rounded result unless a midpoint between two floats lies within
// the error bound of it; RoundsLikeExact tests that on the double's bits.
// The few inputs that fail the test take a slower path: asin and acos look
// the input up in a table of every float whose exact value lies that close
// to a midpoint (inverse_angles_hard.h, found by MPFR over all floats);
// atan and atan2 evaluate the angle again in 190-bit fixed point, in
// integers (SlowAtan2). asin and acos first take a short path, within 2^-33
// (a polynomial of degree 6 where the precise one has degree 11), whose own
// test, as wide as that bound, sends about one call in 200 to the precise
// path (2^-50, and the table).
//
// Why the bounds hold on every target. The bounds count every addition,
// subtraction, product and quotient of two doubles as rounded with a
// relative error of at most u = 2^-53 · (1 + 2^-10). That covers an
// operation rounded once to double (2^-53); one rounded first to x87's
// 64-bit significand and then to double on a store (2^-53 + 2^-64); one kept
// in an 80-bit register (2^-64); and a product fused into the sum that uses
// it (the product then has no error at all). The products that must be exact
// are exact in double (their operands have few enough bits), so contraction
// cannot change them. The double that is tested is the double that is
// rounded to float: Stored() makes it pass through its double storage where
// double arithmetic is evaluated wider. No step depends on the rounding mode
// being other than the default, on errno, or on the C library: the only
// operation beyond the four is the square root of a nonnegative double, the
// IEEE-754 square root (LINALG_SQRTD_INSTRUCTION: the instruction itself on
// x86 and AArch64, __builtin_sqrt elsewhere; where a compiler emits a call
// for that, to the C library's sqrt, which IEEE-754 and C's Annex F require
// to be correctly rounded, and which sets errno only for negative
// arguments, which never reach it).

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <stdint.h>
#include <string.h>

#include "inverse_angles_constants.h"
#include "inverse_angles_fast.h"
#include "inverse_angles_hard.h"
#include "linalg/linalg.h"
#include "machinery.h"

using namespace linalg_angles;  // NOLINT(google-build-using-namespace): this unit's own

uint64_t linalg_inverse_angles_span_ = kInverseSpan;

namespace {

// The fast paths' helpers are inlined into each function (a call would cost
// more than they do); the slow paths are kept out of the way.
#define LINALG_INVERSE_TRIG_INLINE __attribute__((__always_inline__)) inline
#define LINALG_INVERSE_TRIG_COLD __attribute__((__noinline__, __cold__))

// The double itself, as stored: where double arithmetic is evaluated wider,
// the value passes through its 64-bit storage and is rounded there once.
double Stored(double d) { return LINALG_ROUND(d); }

// r rounded to float, once, where float arithmetic is evaluated wider too.
float RoundedToFloat(double r) {
  auto f = static_cast<float>(r);
  return LINALG_ROUND(f);
}

// The bits of 1, −1, 2 and −2.
const uint64_t kOne = 0x3ff0000000000000u, kMinusOne = 0xbff0000000000000u;
const uint64_t kTwo = 0x4000000000000000u, kMinusTwo = 0xc000000000000000u;

// v with the sign bit of `sign` (v ≥ 0) added, without a branch: a
// branch on the sign of random arguments is mispredicted half the time.
LINALG_INVERSE_TRIG_INLINE float WithSign(float v, uint32_t sign) {
  return FloatFromBits(BitsOfFloat(v) | (sign & 0x80000000u));
}

// 1 or −1 by the sign bit of `sign`: the factor that gives a positive
// double that sign, exactly.
LINALG_INVERSE_TRIG_INLINE double Signs(uint32_t sign) {
  static const double kSigns[2] = {1.0, -1.0};
  return kSigns[sign >> 31];
}

// The one NaN every function returns, the same bits on every target.
float QuietNan() { return FloatFromBits(0x7fc00000u); }

// The correctly rounded float of |f| for the input of bits `input`, from a
// sorted table of (input, result) pairs: the inputs whose exact values lie
// within 2^-48 of a midpoint.
LINALG_INVERSE_TRIG_COLD float HardCase(const uint32_t (*table)[2], int n, uint32_t input,
                                        double r) {
  uint32_t result;
  if (LookUpHardCase(table, n, input, &result)) return FloatFromBits(result);
  // Not reached: every input whose double fails the rounding test is in the
  // table (the exhaustive check confirms it).
  return RoundedToFloat(r);
}

// s·t·P(t) for t = s², the part of asin s beyond s, by Estrin's scheme (the
// products of t and its powers side by side, so the chain is four deep, not
// eleven). For t ≤ 1/4 every term but c10·t^10 is positive and each is below
// a quarter of the one before, so the evaluation's error is below 5u of P,
// whichever order the compiler fuses the sums in.
LINALG_INVERSE_TRIG_INLINE double AsinTail(double s, double t) {
  const double t2 = t * t, t4 = t2 * t2, t8 = t4 * t4;
  const double p01 = Coefficient(kAsinP, 0) + Coefficient(kAsinP, 1) * t;
  const double p23 = Coefficient(kAsinP, 2) + Coefficient(kAsinP, 3) * t;
  const double p45 = Coefficient(kAsinP, 4) + Coefficient(kAsinP, 5) * t;
  const double p67 = Coefficient(kAsinP, 6) + Coefficient(kAsinP, 7) * t;
  const double p89 = Coefficient(kAsinP, 8) + Coefficient(kAsinP, 9) * t;
  const double p1011 = Coefficient(kAsinP, 10) + Coefficient(kAsinP, 11) * t;
  const double p0_3 = p01 + p23 * t2, p4_7 = p45 + p67 * t2, p8_11 = p89 + p1011 * t2;
  return (s * t) * ((p0_3 + p4_7 * t4) + p8_11 * t8);
}

// z^3 Q(z^2), the part of atan z beyond z, for |z| ≤ 2^-5, by Estrin's
// scheme; Q's terms fall by 2^-10 or more each, its error is below 3u.
LINALG_INVERSE_TRIG_INLINE double AtanTail(double z) {
  const double t = z * z, t2 = t * t;
  const double q01 = Coefficient(kAtanQ, 0) + Coefficient(kAtanQ, 1) * t;
  const double q23 = Coefficient(kAtanQ, 2) + Coefficient(kAtanQ, 3) * t;
  return (z * t) * (q01 + q23 * t2);
}

// ---------------------------------------------------------------------------
// The slow path of atan and atan2: fixed point in integers. A Fixed192 is a
// nonnegative N·2^-190 with N < 2^192, six 32-bit limbs, the least
// significant first. Every operation truncates (or is exact), so each adds
// at most 2^-190 of error.

struct Fixed192 {
  uint32_t limb[6];
};

Fixed192 FixedZero() {
  Fixed192 f;
  for (uint32_t &l : f.limb) l = 0;
  return f;
}
Fixed192 FixedFrom(const uint32_t (&limbs)[6]) {
  Fixed192 f;
  for (int i = 0; i < 6; ++i) f.limb[i] = limbs[i];
  return f;
}
bool FixedIsZero(const Fixed192 &a) {
  uint32_t any = 0;
  for (uint32_t l : a.limb) any |= l;
  return any == 0;
}
// a < b
bool FixedLess(const Fixed192 &a, const Fixed192 &b) {
  for (int i = 5; i >= 0; --i)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
  return false;
}
Fixed192 FixedAdd(const Fixed192 &a, const Fixed192 &b) {
  Fixed192 r;
  uint64_t carry = 0;
  for (int i = 0; i < 6; ++i) {
    const uint64_t s = uint64_t{a.limb[i]} + b.limb[i] + carry;
    r.limb[i] = static_cast<uint32_t>(s);
    carry = s >> 32;
  }
  return r;
}
// a − b, for b ≤ a
Fixed192 FixedSub(const Fixed192 &a, const Fixed192 &b) {
  Fixed192 r;
  uint64_t borrow = 0;
  for (int i = 0; i < 6; ++i) {
    const uint64_t d = uint64_t{a.limb[i]} - b.limb[i] - borrow;
    r.limb[i] = static_cast<uint32_t>(d);
    borrow = (d >> 32) & 1;
  }
  return r;
}
// a·2^-n, for 0 ≤ n
Fixed192 FixedShiftRight(const Fixed192 &a, int n) {
  Fixed192 r = FixedZero();
  const int words = n / 32, bits = n % 32;
  for (int i = 0; i + words < 6; ++i) {
    uint64_t v = a.limb[i + words] >> bits;
    if (bits != 0 && i + words + 1 < 6) v |= uint64_t{a.limb[i + words + 1]} << (32 - bits);
    r.limb[i] = static_cast<uint32_t>(v);
  }
  return r;
}
// a·2^n, for 0 ≤ n < 32 and a·2^n < 2^2
Fixed192 FixedShiftLeft(const Fixed192 &a, int n) {
  if (n == 0) return a;
  Fixed192 r;
  for (int i = 5; i >= 0; --i) {
    uint64_t v = uint64_t{a.limb[i]} << n;
    if (i > 0) v |= a.limb[i - 1] >> (32 - n);
    r.limb[i] = static_cast<uint32_t>(v);
  }
  return r;
}
// a·k, for a·k < 2^2
Fixed192 FixedMulSmall(const Fixed192 &a, uint32_t k) {
  Fixed192 r;
  uint64_t carry = 0;
  for (int i = 0; i < 6; ++i) {
    const uint64_t p = uint64_t{a.limb[i]} * k + carry;
    r.limb[i] = static_cast<uint32_t>(p);
    carry = p >> 32;
  }
  return r;
}
// a/k, truncated
Fixed192 FixedDivSmall(const Fixed192 &a, uint32_t k) {
  Fixed192 r;
  uint64_t rem = 0;
  for (int i = 5; i >= 0; --i) {
    const uint64_t v = (rem << 32) | a.limb[i];
    r.limb[i] = static_cast<uint32_t>(v / k);
    rem = v % k;
  }
  return r;
}
// a·b, truncated, for a·b < 2^2
Fixed192 FixedMul(const Fixed192 &a, const Fixed192 &b) {
  uint32_t p[12] = {0};
  for (int i = 0; i < 6; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < 6; ++j) {
      const uint64_t t = uint64_t{a.limb[i]} * b.limb[j] + p[i + j] + carry;
      p[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    p[i + 6] = static_cast<uint32_t>(carry);
  }
  // The product is N·2^-380: drop 190 bits, five limbs and 30 bits.
  Fixed192 r;
  for (int i = 0; i < 6; ++i) r.limb[i] = (p[i + 5] >> 30) | (p[i + 6] << 2);
  return r;
}
// a/b, truncated, for a < b ≤ 2 (so the quotient is below 1)
Fixed192 FixedDiv(const Fixed192 &a, const Fixed192 &b) {
  Fixed192 q = FixedZero(), rem = a;
  for (int bit = 189; bit >= 0; --bit) {
    rem = FixedShiftLeft(rem, 1);  // rem < b ≤ 2, so 2·rem < 2^2
    if (!FixedLess(rem, b)) {
      rem = FixedSub(rem, b);
      q.limb[bit / 32] |= 1u << (bit % 32);
    }
  }
  return q;
}

// A positive float's significand as an integer in [2^23, 2^24) and its
// exponent: v = m·2^(e − 23).
void Decompose(float v, uint32_t *m, int *e) {
  const uint32_t b = BitsOfFloat(v);
  uint32_t mant = b & 0x7fffffu;
  int exp = static_cast<int>(b >> 23);
  if (exp == 0) {  // subnormal: normalise
    exp = 1;
    while (mant < 0x800000u) {
      mant <<= 1;
      --exp;
    }
  } else {
    mant |= 0x800000u;
  }
  *m = mant;
  *e = exp - 127;
}

// The fixed-point value of n/d for positive finite floats n ≤ d: with
// n = a·2^ea, d = b·2^eb and a, b in [1, 2), (a/2)/b is in [1/4, 1) and is
// shifted by ea − eb + 1 ≤ 1. Exact to within 2^-189.
Fixed192 FixedRatio(float n, float d) {
  uint32_t mn, md;
  int en, ed;
  Decompose(n, &mn, &en);
  Decompose(d, &md, &ed);
  // a and b as Fixed192: m·2^-23 is m·2^167 units of 2^-190.
  Fixed192 a = FixedZero(), b = FixedZero();
  a.limb[5] = mn << 6;  // (m·2^-23)/2 = m·2^166 units: limb 5 holds 2^160
  b.limb[5] = md << 7;  // m·2^167 units; m < 2^24, so below 2^31 in limb 5
  Fixed192 q = FixedDiv(a, b);
  const int shift = en - ed + 1;
  if (shift > 0) return FixedShiftLeft(q, shift);
  if (-shift >= 192) return FixedZero();
  return FixedShiftRight(q, -shift);
}

// atan(q) for a Fixed192 q in [0, 1], to within 2^-180: with k = round(16 q)
// and c = k/16, atan q = atan c + atan z, z = (q − c)/(1 + q c), |z| ≤ 1/32;
// atan z = z − z^3/3 + z^5/5 − ..., whose terms fall below 2^-190 after 19.
Fixed192 FixedAtan(const Fixed192 &q) {
  // 16 q is bits 186 and up of q (q ≤ 1: bit 190 at most), and bit 185
  // rounds it to nearest.
  const uint32_t k = (q.limb[5] >> 26) + ((q.limb[5] >> 25) & 1);
  Fixed192 c = FixedZero();
  c.limb[5] = k << 26;  // k/16 = k·2^186 units
  const bool negative = FixedLess(q, c);
  const Fixed192 num = negative ? FixedSub(c, q) : FixedSub(q, c);
  Fixed192 z = num;
  if (k != 0) {
    Fixed192 one = FixedZero();
    one.limb[5] = 1u << 30;  // 2^190 units
    // 1 + q·k/16, within 2^-186: q/16 loses q's last four bits.
    const Fixed192 den = FixedAdd(one, FixedMulSmall(FixedShiftRight(q, 4), k));
    z = FixedDiv(num, den);
  }
  const Fixed192 z2 = FixedMul(z, z);
  Fixed192 sum = z, power = z;
  for (uint32_t n = 1; n <= 19 && !FixedIsZero(power); ++n) {
    power = FixedMul(power, z2);
    const Fixed192 term = FixedDivSmall(power, 2 * n + 1);
    sum = (n & 1) ? FixedSub(sum, term) : FixedAdd(sum, term);
  }
  const Fixed192 base = FixedFrom(kFixedAtan[k]);
  return negative ? FixedSub(base, sum) : FixedAdd(base, sum);
}

// The float nearest a Fixed192 v in (2^-26, 4): its 24 leading bits, rounded
// by the bits below them (a tie cannot arise: see SlowAtan2).
float FixedToFloat(const Fixed192 &v) {
  if (FixedIsZero(v)) return 0;  // not reached: the angle is at least 2^-26
  int top = 191;
  while (((v.limb[top / 32] >> (top % 32)) & 1) == 0) --top;
  // The 25 bits from the leading one: 24 kept and the rounding bit.
  const Fixed192 s = FixedShiftRight(v, top - 24);
  uint32_t m = s.limb[0] & 0x1ffffffu;
  m = (m >> 1) + (m & 1);  // rounded to 24 bits, half up
  int e = top - 190;       // the leading bit is 2^e
  if (m == 0x1000000u) {
    m >>= 1;
    ++e;
  }
  return FloatFromBits((static_cast<uint32_t>(e + 127) << 23) | (m & 0x7fffffu));
}

// The correctly rounded angle of (x, y) for the magnitudes ay = |y|, ax = |x|
// (finite, nonzero), with x_negative giving the side, as a positive float
// (the caller gives it y's sign). atan(min/max) to within 2^-180, then
// π/2 − it when ay > ax, then π − that when x < 0: within 2^-178 of the
// exact angle, which is at least 2^-26 here (smaller angles are decided
// before the slow path is reached), so within 2^-152 of it relative.
LINALG_INVERSE_TRIG_COLD float SlowAtan2(float ay, float ax, bool x_negative) {
  const bool swap = ay > ax;
  Fixed192 angle = swap ? FixedAtan(FixedRatio(ax, ay)) : FixedAtan(FixedRatio(ay, ax));
  if (swap) angle = FixedSub(FixedFrom(kFixedHalfPi), angle);
  if (x_negative) angle = FixedSub(FixedFrom(kFixedPi), angle);
  return FixedToFloat(angle);
}

// asin x and acos x from one evaluation of asin: for the argument's range,
// asin s or acos s is c0 + m·asin v with v = s and t = s² where |s| ≤ 1/2,
// and v = √w, t = w = (1 − |x|)/2 (exact: Sterbenz, and a halving) beyond;
// asin v = v + v·t·P(t), so r = (c0 + m·v) + (m·tail + c1) with c0 + c1 a
// double pair and m = ±1 or ±2 (exact products). The rows:
//   asin |x| ≤ 1/2:  asin |x|               c0 = 0,     m = 1
//   asin |x| > 1/2:  π/2 − 2 asin √w         c0 = π/2,   m = −2
//   acos |x| ≤ 1/2:  π/2 − asin x           c0 = π/2,   m = −1
//   acos x > 1/2:    2 asin √w              c0 = 0,     m = 2
//   acos x < −1/2:   π − 2 asin √w          c0 = π,     m = −2
// The error, with the tail at most 0.046 of asin v, P's approximation below
// 2^-54 of asin v and its evaluation below 5u of the tail:
//   asin, |x| ≤ 1/2: the final sum u, the rest under u: under 2u.
//   asin, |x| > 1/2: √w's rounding u moves 2 asin v by at most
//     2u·v/√(1 − v²) ≤ 1.16u (v ≤ 1/2), 2.2u of the result (≥ π/6); the two
//     sums and the tail: under 2.5u more; under 5u.
//   acos, |x| ≤ 1/2: π/2 − x and the final sum, the result at least π/3:
//     under 3u.
//   acos, x > 1/2: the root's error moves asin v by at most
//     u·v/(asin v·√(1 − v²)) ≤ 1.1u of it; the sums and the tail: under 3u.
//   acos, x < −1/2: the result at least 2π/3: under 3u.
// acos 1 is w = 0, v = 0 and r = +0 exactly.
// The rows as the bits of c0, m, c1. This is the precise path, which only
// the inputs that fail the short path's test (below) take.
const uint64_t kAsinRows[2][3] = {{kHalfPi[0], kMinusTwo, kHalfPi[1]}, {0, kOne, 0}};
const uint64_t kAcosRows[3][3] = {
    {kHalfPi[0], kMinusOne, kHalfPi[1]}, {0, kTwo, 0}, {kPi[0], kMinusTwo, kPi[1]}};

LINALG_INVERSE_TRIG_INLINE double AsinFamily(double v, double t, const uint64_t (&row)[3]) {
  const double tail = AsinTail(v, t);
  const double c0 = DoubleFromBits(row[0]), m = DoubleFromBits(row[1]);
  return (c0 + m * v) + (m * tail + DoubleFromBits(row[2]));
}

// The precise paths of asin and acos: the bounds above, and the tables of
// hard cases where the test fails. Out of the way of the short paths, which
// send them under one call in 200.
LINALG_INVERSE_TRIG_COLD float AsinPrecise(float x) {
  const uint32_t bits = BitsOfFloat(x);
  const uint32_t abs_bits = bits & 0x7fffffffu;
  const auto a = static_cast<double>(FloatFromBits(abs_bits));
  const bool near_zero = abs_bits <= 0x3f000000u;
  const double w = (1.0 - a) * 0.5;
  const double root = LINALG_SQRTD_INSTRUCTION(w);
  const double r =
      Stored(AsinFamily(near_zero ? a : root, near_zero ? a * a : w, kAsinRows[near_zero]));
  const float v =
      RoundsLikeExact(r) ? RoundedToFloat(r) : HardCase(kAsinHard, kAsinHardCount, abs_bits, r);
  return WithSign(v, bits);
}
LINALG_INVERSE_TRIG_COLD float AcosPrecise(float x) {
  const uint32_t bits = BitsOfFloat(x);
  const uint32_t abs_bits = bits & 0x7fffffffu;
  const auto a = static_cast<double>(FloatFromBits(abs_bits));
  const auto signed_x = static_cast<double>(x);
  const double w = (1.0 - a) * 0.5;
  const double root = LINALG_SQRTD_INSTRUCTION(w);
  const bool near_zero = abs_bits <= 0x3f000000u;
  const uint32_t row = near_zero ? 0 : 1 + (bits >> 31);
  const double r = Stored(
      AsinFamily(near_zero ? signed_x : root, near_zero ? signed_x * signed_x : w, kAcosRows[row]));
  return RoundsLikeExact(r) ? RoundedToFloat(r) : HardCase(kAcosHard, kAcosHardCount, bits, r);
}

// The short paths: the same rows, c0 to double precision only, and R of
// degree 6 (kAsinShort, within 2^-34.06 of asin v relative, from Sollya's
// supnorm) in place of P, the sign in the row (asin) or in s (acos):
//   |x| ≤ 1/2:  asin x = s + (s·t)·R(t), acos x = (π/2 − s) + (−s·t)·R(t),
//               s = x, t = s²;
//   |x| > 1/2:  (c0 + m·v) + ((m·v)·w)·R(w), v = √w, w = (1 − |x|)/2 exact,
//               the row (c0, m) by the sign: asin ±π/2 ∓ 2 asin v, acos
//               2 asin v (x > 0) and π − 2 asin v (x < 0).
// R's coefficients are all positive and t ≤ 1/4, so every partial sum of R
// is positive and its evaluation (Estrin's scheme: three levels where
// Horner's rule takes six; the chain is what limits the calls' overlap) is
// within 8u of R; the tail is at most 0.047 of asin v, so it adds under
// 0.6u of it, and each sum u. The bounds, relative to the result:
//   asin, |x| ≤ 1/2: R's 2^-34.06 and 2u.
//   asin, |x| > 1/2: 2 asin v ≤ π/3 and the result is at least π/6, so
//     2 asin v's error, R's 2^-34.06 of it and the tail's 0.6u, counts
//     twice: 2^-33.06 + 1.2u; the root's 2.2u (as above), π/2's rounding
//     and the two sums, 3u more: under 2^-33.05.
//   acos, x > 1/2: R's 2^-34.06, the root's 1.1u and 2u.
//   acos, x < −1/2 and |x| ≤ 1/2: the result at least 2π/3 and π/3 against
//     2 asin v ≤ π/3 and asin s ≤ π/6: half R's error, and 4u.
// So r is within 2^-33 of the exact value: within 2^20 (1 + 2^-33) units
// of r's last place (each more than 2^-53 |r|). The test's width is 2^20
// and an eighth; an input whose r lies nearer a midpoint, about one in 200,
// takes the precise path, which decides it.
LINALG_INVERSE_TRIG_INLINE double ShortPoly(double t) {
  const double t2 = t * t, t4 = t2 * t2;
  const double p01 = Coefficient(kAsinShort, 0) + Coefficient(kAsinShort, 1) * t;
  const double p23 = Coefficient(kAsinShort, 2) + Coefficient(kAsinShort, 3) * t;
  const double p45 = Coefficient(kAsinShort, 4) + Coefficient(kAsinShort, 5) * t;
  const double p46 = p45 + Coefficient(kAsinShort, 6) * t2;
  return (p01 + p23 * t2) + p46 * t4;
}
LINALG_INVERSE_TRIG_INLINE double AsinShort(double mv, double t, double c0) {
  return (c0 + mv) + (mv * t) * ShortPoly(t);
}
LINALG_INVERSE_TRIG_INLINE double AsinNear(double s, double t) {
  return s + (s * t) * ShortPoly(t);
}
// The short paths' rounding test: RoundsLikeExact's, kShortWidth units of
// r's last place each side of the midpoint. The tests' span is ORed into
// the test's: all ones, and every call takes the precise path; zero (the
// fast paths' results kept), and the short test is as by default, so that
// only the precise path's results are kept.
constexpr uint64_t kShortWidth = UINT64_C(9) << 17;  // 2^20 and an eighth
LINALG_INVERSE_TRIG_INLINE bool RoundsShort(double r) {
  const uint64_t low = BitsOfDouble(r) & 0x1fffffffu;
  const uint64_t half = 0x10000000u;
  return low - (half - kShortWidth) > (2 * kShortWidth | linalg_inverse_angles_span_);
}
// The rows (c0, m) of |x| > 1/2 by the sign bit, as bits.
const uint64_t kMinusHalfPi = kHalfPi[0] | UINT64_C(1) << 63;
const uint64_t kAsinShortRows[2][2] = {{kHalfPi[0], kMinusTwo}, {kMinusHalfPi, kTwo}};
const uint64_t kAcosShortRows[2][2] = {{0, kTwo}, {kPi[0], kMinusTwo}};

}  // namespace

// |x| < 2^-12: asin x = x + x^3/6 + ..., above |x| by less than 2^-25.5 |x|,
// less than half an ulp (at least 2^-25 |x|): the result is x.
// The two halves are apart by a branch: the root only where it is needed
// (it occupies the divider for longer than the rest of a call's
// arithmetic), and each half's operations alone. Where the branch is
// mispredicted, on arguments of random magnitude that no predictor learns,
// a call still takes less time than the one path for both halves did
// (docs/inverse-angles.md has the measures).
float linalg_asinf(float x) {
  const uint32_t bits = BitsOfFloat(x);
  const uint32_t abs_bits = bits & 0x7fffffffu;
  if (abs_bits > 0x3f800000u) return QuietNan();  // |x| > 1, or NaN
  if (abs_bits < 0x39800000u) return x;           // |x| < 2^-12, ±0 included
  const auto s = Widened(x);
  double r;
  if (abs_bits <= 0x3f000000u) {
    r = AsinNear(s, s * s);
  } else {
    const double w = (1.0 - Widened(FloatFromBits(abs_bits))) * 0.5;
    const uint64_t *const row = kAsinShortRows[bits >> 31];
    r = AsinShort(DoubleFromBits(row[1]) * LINALG_SQRTD_INSTRUCTION(w), w, DoubleFromBits(row[0]));
  }
  r = Stored(r);
  if (RoundsShort(r)) return RoundedToFloat(r);
  return AsinPrecise(x);
}

float linalg_acosf(float x) {
  const uint32_t bits = BitsOfFloat(x);
  const uint32_t abs_bits = bits & 0x7fffffffu;
  if (abs_bits > 0x3f800000u) return QuietNan();
  const auto s = Widened(x);
  double r;
  if (abs_bits <= 0x3f000000u) {
    r = AsinShort(-s, s * s, DoubleFromBits(kHalfPi[0]));
  } else {
    const double w = (1.0 - Widened(FloatFromBits(abs_bits))) * 0.5;
    const uint64_t *const row = kAcosShortRows[bits >> 31];
    r = AsinShort(DoubleFromBits(row[1]) * LINALG_SQRTD_INSTRUCTION(w), w, DoubleFromBits(row[0]));
  }
  r = Stored(r);
  if (RoundsShort(r)) return RoundedToFloat(r);
  return AcosPrecise(x);
}

namespace {

// atan a for a finite double a ≥ 0, as r = base + (z + tail) with
// atan a = base + atan z, z = (a·α − β)/(α + a·β), the row (α, β, base) of
// kAtanRows chosen by a's binade 2^e and eighth m without a branch: the
// bits above the 49th of a are 8·(e + 1023) + m, so the row is that less
// 8·1017 plus 1, clamped to [0, 97]:
// a < 2^-6: row 0, base = 0, α = 1, β = 0, z = a.
// 2^-6 ≤ a < 2^6: base = atan c, α = 1, β = c = 2^e (1 + (2m + 1)/16), the
// middle of a's eighth of its binade, from atan a = atan c +
// atan((a − c)/(1 + a c)); |z| ≤ 0.0304 (at a = 1, the widest case), a − c
// is exact (Sterbenz) and z's error is the sum's and the quotient's, plus
// the product's where a has more than 24 bits (a·c is exact otherwise): 3u.
// a ≥ 2^6: row 97, base = π/2, α = 0, β = 1, z = −1/a, from
// atan a = π/2 − atan(1/a): |z| ≤ 2^-6, error u.
// atan z = z + z^3 Q(z^2) within 2^-60; base is a double pair, so the sum
// base_hi + ((z + base_lo) + tail) has the final rounding u, z's error 3u
// times |z|/result ≤ 1/16, the two inner sums' u each of at most 1/16 of
// the result (1.0001/16 for the second): under 1.32u in all. (z + base_lo
// goes beside the tail, so that the tail waits for one sum less.)
LINALG_INVERSE_TRIG_INLINE double AtanOfRow(double a, int64_t k) {
  k = k < 0 ? 0 : k;
  k = k > 97 ? 97 : k;
  const uint64_t *row = kAtanRows[k];
  const double alpha = DoubleFromBits(row[0]), beta = DoubleFromBits(row[1]);
  // a·β as a value of its own: Clang otherwise pairs the two products and
  // sums in one vector, whose shuffles lengthen the chain to the quotient.
  const double z = (a * alpha - beta) / (alpha + LINALG_OPAQUE(a * beta));
  return DoubleFromBits(row[2]) + ((z + DoubleFromBits(row[3])) + AtanTail(z));
}
LINALG_INVERSE_TRIG_INLINE double AtanOfDouble(double a, uint64_t a_bits) {
  return AtanOfRow(a, static_cast<int64_t>(a_bits >> 49) - 8 * 1017 + 1);
}
// The same for a = |x| of a float x (abs_bits its bits): the bits above the
// 20th of abs_bits are 8·(e + 127) + m, a's binade and eighth as a's
// double gives them, so the row is the same, read off the float's bits
// without waiting for the double.
LINALG_INVERSE_TRIG_INLINE double AtanOfFloat(double a, uint32_t abs_bits) {
  return AtanOfRow(a, static_cast<int64_t>(abs_bits >> 20) - 8 * 121 + 1);
}

}  // namespace

// AtanOfFloat(|x|): x is exact in double, and its products with c (5 bits)
// are exact, so r is within 1.32u. The slow path (SlowAtan2(|x|, 1)) takes
// the inputs that fail the rounding test. Two ends need no arithmetic:
// - |x| < 2^-12: atan x lies below |x| by less than 2^-25.5 |x|, less than
//   half an ulp of x (at least 2^-25 |x|), so the result is x (a subnormal
//   x and ±0 included).
// - |x| ≥ 2^26: π/2 − atan |x| = atan(1/|x|) ≤ 2^-26, where the midpoint
//   below π/2's float (0x1.921fb6p+0, above π/2) is 2^-25.9 below π/2: the
//   result is that float, with x's sign.
// Random exponents put 45 of 100 floats below 2^-12 and 40 from 2^26 on;
// the branches to these ends, mispredicted as often as not there, cost
// less than the division and the polynomial they skip, and nothing over
// [−1, 1], where they are always predicted (docs/inverse-angles.md has the
// measures).
float linalg_atanf(float x) {
  const uint32_t bits = BitsOfFloat(x);
  const uint32_t abs_bits = bits & 0x7fffffffu;
  if (abs_bits < 0x39800000u) return x;  // below 2^-12
  if (abs_bits >= 0x4c800000u) {         // from 2^26 on: ±π/2 rounded, for ±inf too; NaN
    return abs_bits <= 0x7f800000u ? WithSign(FloatFromBits(0x3fc90fdbu), bits) : QuietNan();
  }
  const auto a = Widened(FloatFromBits(abs_bits));
  const double r = Stored(AtanOfFloat(a, abs_bits));
  // x's sign given to r by an exact product, where the float's sign bit
  // would wait for the conversion and two moves between the registers
  // (rounding to nearest is symmetric: the float of −r is −(r's float)).
  if (__builtin_expect(RoundsLikeExact(r), 1)) return RoundedToFloat(r * Signs(bits));
  return WithSign(SlowAtan2(FloatFromBits(abs_bits), 1.0f, false), bits);
}

// The angle of (x, y) for finite nonzero x and y, from θ = atan(q),
// q = min/max of the magnitudes (q ≤ 1, so no overflow; q ≥ 2^-277, so no
// underflow in double): the angle is θ, π/2 − θ, π − θ or π/2 + θ, the row
// (K_hi + s·θ) + K_lo of a table indexed by the quadrant, without a branch.
// q's rounding moves atan q by at most u relative (q·atan'(q) ≤ atan q) and
// AtanOfDouble adds 1.32u: θ within 2.32u. K ± θ with K = π/2 or π as a
// double pair (θ ≤ π/4 when subtracted): the sum of the high parts and the
// final sum add at most 2u of the result, and θ's error is at most the
// result's 2.32u: under 5u. For K = 0 the sums add zeros and r is θ.
// The angles below 2^-126 (subnormal results, where the rounding test does
// not apply) and the inputs that fail the test take the exact tiny-angle rule
// when the angle is θ itself and q < 2^-25, and SlowAtan2 otherwise.
namespace {
const uint64_t kQuadrant[4][2] = {
    {0, 0}, {kHalfPi[0], kHalfPi[1]}, {kPi[0], kPi[1]}, {kHalfPi[0], kHalfPi[1]}};
}  // namespace

float linalg_atan2f(float y, float x) {
  const uint32_t ybits = BitsOfFloat(y), xbits = BitsOfFloat(x);
  const uint32_t ay_bits = ybits & 0x7fffffffu, ax_bits = xbits & 0x7fffffffu;
  const bool x_negative = (xbits >> 31) != 0;
  if (ay_bits > 0x7f800000u || ax_bits > 0x7f800000u) return QuietNan();
  float v;
  if (ay_bits == 0 || ax_bits == 0x7f800000u || ay_bits == 0x7f800000u || ax_bits == 0) {
    // The axes and the infinities, Annex F's table: 0 or π on the x axis
    // (and for a finite y against an infinite x), π/2 on the y axis (and for
    // an infinite y against a finite x), π/4 or 3π/4 for two infinities.
    // The floats nearest π/4, π/2, 3π/4 and π.
    if (ay_bits == 0x7f800000u && ax_bits == 0x7f800000u) {
      v = FloatFromBits(x_negative ? 0x4016cbe4u : 0x3f490fdbu);
    } else if (ay_bits == 0 || ax_bits == 0x7f800000u) {
      v = FloatFromBits(x_negative ? 0x40490fdbu : 0);
    } else {
      v = FloatFromBits(0x3fc90fdbu);
    }
    return WithSign(v, ybits);
  }
  const bool swap = ay_bits > ax_bits;
  const uint32_t num_bits = swap ? ax_bits : ay_bits, den_bits = swap ? ay_bits : ax_bits;
  // q below 2^-26 (den's exponent 27 or more above num's) where the angle is
  // π/2 ∓ θ or π − θ: θ < q, and π/2 ± θ lies within 2^-26 of π/2, closer
  // than the midpoints beside π/2's float (2^-25.9 below π/2, 2^-23.2
  // above), π − θ above the midpoint below π's float (2^-24.9 below π): the
  // result is π/2's or π's float with y's sign, without a division.
  // (One branch on both conditions together: taken apart, a compiler tests
  // the quadrant first, which on random signs no processor predicts.)
  const unsigned far = den_bits - num_bits >= 27u << 23, turned = swap | x_negative;
  if ((far & turned) != 0) return WithSign(FloatFromBits(swap ? 0x3fc90fdbu : 0x40490fdbu), ybits);
  const float num = FloatFromBits(num_bits), den = FloatFromBits(den_bits);
  const uint64_t q_bits = BitsOfDouble(Stored(Widened(num) / Widened(den)));
  const double q = DoubleFromBits(q_bits);
  const double theta = AtanOfDouble(q, q_bits);
  // θ, π/2 − θ (x > 0), π − θ, π/2 + θ (x < 0): K + ±θ, θ negated (its sign
  // bit flipped, exactly) when one of swap and x_negative holds.
  const uint64_t *k = kQuadrant[2 * static_cast<int>(x_negative) + static_cast<int>(swap)];
  const double signed_theta =
      DoubleFromBits(BitsOfDouble(theta) ^ (static_cast<uint64_t>(swap != x_negative) << 63));
  const double r = Stored((DoubleFromBits(k[0]) + signed_theta) + DoubleFromBits(k[1]));
  if (__builtin_expect(RoundsLikeExact(r) && r >= static_cast<double>(FLT_MIN), 1)) {
    return RoundedToFloat(r * Signs(ybits));  // FLT_MIN: 2^-126; y's sign as atanf gives x's
  }
  if (!swap && !x_negative && q_bits < 0x3e60000000000000u) {
    // q < 2^-25, the angle atan q = q − q^3/3 + ... below q by less than
    // 2^-51.6 q. q = ay/ax is within 2^-49 q of no midpoint unless it is one:
    // a midpoint m = (2i + 1)·2^(k − 24) at q's binade 2^k gives ay − m·ax a
    // multiple of ay's ulp or of 2^(k − 24)·ax's ulp, both at least
    // 2^-49 ay, so |q − m| ≥ 2^-49 q or q = m (the subnormal midpoints too).
    // So the angle rounds as q does, and as q's double (within 2^-53 q)
    // does, except that a q exactly at a midpoint rounds toward zero.
    v = RoundedToFloat(q);
    const uint32_t vb = BitsOfFloat(v);
    if (vb != 0 && static_cast<double>(v) > q) {
      const float below = FloatFromBits(vb - 1);
      if ((static_cast<double>(v) + static_cast<double>(below)) * 0.5 == q) v = below;
    }
  } else {
    v = SlowAtan2(FloatFromBits(ay_bits), FloatFromBits(ax_bits), x_negative);
  }
  return WithSign(v, ybits);
}
