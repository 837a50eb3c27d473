/*
 * The batched atan2 (linalg_atan2f_array), written once over the lanes of
 * lanes.h and the single call's tables (../angles/inverse_angles_fast.h).
 * Each path unit (path_*.cpp) includes this text once, inside its
 * instruction set's namespace (and the AVX2 and AVX-512 units in regions
 * compiled for their instruction sets); hence no include guard.
 *
 *
 * Four pairs at a time, or eight for AVX-512, in vectors of doubles (GCC's
 * vector extension: one of eight lanes for AVX-512, one of four lanes for
 * AVX2, two of two lanes for SSE2, NEON and SIMD128):
 * linalg_atan2f's fast path lane by lane, q = min/max of the magnitudes,
 * the row of kAtanRows from q's bits, z, atan z, and the quadrant's sums,
 * with the same bound (under 5u, the operations in the same order; a fused
 * multiply-add rounds less, as the bound allows) and the same rounding
 * test, and the single call's exact rule for the tiny angles. A lane whose
 * operands include a zero, an infinity or a NaN, or whose angle is neither
 * tiny nor passes the test, is done again by the single call. Every other
 * lane gives the correctly rounded angle, so every element has the single
 * call's bits, on every path. (No x87 target has a vector path: double
 * arithmetic there is the single call's, on every lane.)
 *
 */

// The rows' entries c0 and c1 (kAtanRows[row][2] and [3]) for each lane:
// stored lane by lane and loaded as a vector, or, for eight lanes, built
// from vectors of four (a vector of eight loaded from eight scalar stores
// waits for all of them).
template <typename Bits, typename Double>
[[gnu::always_inline]] inline void AtanEntries(const Bits &row, Double *c0, Double *c1) {
  constexpr int kW = sizeof(Bits) / sizeof(uint64_t);
  uint64_t base[kW], base_lo[kW];
  for (int i = 0; i < kW; i++) {
    base[i] = kAtanRows[row[i]][2];
    base_lo[i] = kAtanRows[row[i]][3];
  }
  memcpy(c0, base, sizeof *c0);
  memcpy(c1, base_lo, sizeof *c1);
}
[[gnu::always_inline]] inline void AtanEntries(const DoubleLanes<8>::Bits &row,
                                               DoubleLanes<8>::Double *c0,
                                               DoubleLanes<8>::Double *c1) {
  typedef DoubleLanes<4>::Double Double4;
  const DoubleLanes<4>::Bits low = __builtin_shufflevector(row, row, 0, 1, 2, 3);
  const DoubleLanes<4>::Bits high = __builtin_shufflevector(row, row, 4, 5, 6, 7);
  Double4 c0_low, c1_low, c0_high, c1_high;
  AtanEntries(low, &c0_low, &c1_low);
  AtanEntries(high, &c0_high, &c1_high);
  *c0 = __builtin_shufflevector(c0_low, c0_high, 0, 1, 2, 3, 4, 5, 6, 7);
  *c1 = __builtin_shufflevector(c1_low, c1_high, 0, 1, 2, 3, 4, 5, 6, 7);
}

// atan2 of y[0..W-1], x[0..W-1] into out; returns a bit per lane (lane i:
// bit i) that the single call must do instead. Every lane is a double from
// the start (the floats are exact in double), and every test is a
// comparison of doubles (SSE2 has no 64-bit integer comparison).
template <int W>
[[gnu::always_inline]] inline unsigned Atan2Lanes(const float *y, const float *x, float *out) {
  typedef typename DoubleLanes<W>::Double Double;
  typedef typename DoubleLanes<W>::Bits Bits;
  typedef typename DoubleLanes<W>::Mask Mask;
  typedef typename DoubleLanes<W>::Float Float;
  const Bits sign = Bits{} + (UINT64_C(1) << 63);
  const Double one = Double{} + 1.0;
  const Double infinity = Double{} + DoubleFromBits(0x7ff0000000000000u);
  Float yf, xf;
  memcpy(&yf, y, sizeof yf);
  memcpy(&xf, x, sizeof xf);
  const Double yd = __builtin_convertvector(yf, Double), xd = __builtin_convertvector(xf, Double);
  const auto yb = Reinterpret<Bits>(yd);
  const auto ay = Reinterpret<Double>(yb & ~sign);
  const auto ax = Reinterpret<Double>(Reinterpret<Bits>(xd) & ~sign);
  const Mask swap = ay > ax;
  const Mask negative = xd < 0.0;  // x = −0 is not a vector lane
  // q = min/max ≤ 1, where both operands are finite and nonzero: min > 0
  // and max < inf, which is false where either is NaN (then min is |y|
  // and max |x|). The lanes left to the single call divide 1 by 1 instead
  // (no NaN or infinity in the arithmetic).
  const Double min = SelectLanes(swap, ax, ay), max = SelectLanes(swap, ay, ax);
  const Mask in = (min > 0.0) & (max < infinity);
  const Double num = SelectLanes(in, min, one), den = SelectLanes(in, max, one);
  const Double q = num / den;
  const auto q_bits = Reinterpret<Bits>(q);
  // AtanOfDouble(q) for q ≤ 1: its row index, 0 where q < 2^-6 (where the
  // unclamped index is below 1), at most 49 (q ≤ 1), so that α = 1; β = c
  // from q's own bits, the sign, the exponent and the eighth, then the bit
  // of 1/16 (the rows' c, exactly), and 0 in row 0.
  const auto c = Reinterpret<Double>((q_bits & ~((UINT64_C(1) << 49) - 1)) | (UINT64_C(1) << 48));
  const Mask row0 = q < DoubleFromBits(0x3f90000000000000u);
  const Double beta = SelectLanes(row0, Double{}, c);
  const Bits row = ((q_bits >> 49) - (8 * 1017 - 1)) & ~(Bits)row0;
  Double c0, c1;
  AtanEntries(row, &c0, &c1);
  const Double z = (q - beta) / (1.0 + q * beta);
  const Double t = z * z, t2 = t * t;
  const Double q01 = Coefficient(kAtanQ, 0) + Coefficient(kAtanQ, 1) * t;
  const Double q23 = Coefficient(kAtanQ, 2) + Coefficient(kAtanQ, 3) * t;
  const Double theta = c0 + (z + ((z * t) * (q01 + q23 * t2) + c1));
  // The quadrant's row: K = π/2 where swapped, else π where x < 0, else 0;
  // θ negated where one of swap and x < 0 holds.
  const Double half_pi_hi = Double{} + DoubleFromBits(kHalfPi[0]);
  const Double half_pi_lo = Double{} + DoubleFromBits(kHalfPi[1]);
  const Double pi_hi = Double{} + DoubleFromBits(kPi[0]), pi_lo = Double{} + DoubleFromBits(kPi[1]);
  const Double k_hi = SelectLanes(swap, half_pi_hi, SelectLanes(negative, pi_hi, Double{}));
  const Double k_lo = SelectLanes(swap, half_pi_lo, SelectLanes(negative, pi_lo, Double{}));
  const Double r = (k_hi + SelectLanes(swap ^ negative, -theta, theta)) + k_lo;
  // RoundsLikeExact, lane by lane: the 29 bits below the float's last, as a
  // double (ORed into 2^52's bits, less 2^52: exact), more than 8 from 2^28;
  // and the angle at least 2^-126.
  const Double two52 = Double{} + DoubleFromBits(0x4330000000000000u);
  const Double low =
      Reinterpret<Double>((Reinterpret<Bits>(r) & 0x1fffffffu) | Reinterpret<Bits>(two52)) - two52;
  const auto distance = Reinterpret<Double>(Reinterpret<Bits>(low - 268435456.0) & ~sign);
  const Mask passes = (distance > 8.0) & (r >= DoubleFromBits(UINT64_C(0x3810000000000000)));
  // The tiny angles (x > 0, not swapped, q < 2^-25) by the single call's
  // exact rule: q rounded to float, but toward zero where q is a midpoint
  // between two floats. That is the double just below q rounded to float:
  // q's double is either a midpoint or further than 2^-49 q from every one
  // (the rule's argument, beside linalg_atan2f), so the double one ulp
  // below it (2^-52 q at most) rounds as q does, but for a midpoint, which
  // it leaves below. Exact, so used wherever it applies.
  const Mask tiny = (q < DoubleFromBits(0x3e60000000000000u)) & ~swap & ~negative;  // q < 2^-25
  // The result, with y's sign, rounded to float.
  const Double v = SelectLanes(tiny, Reinterpret<Double>(q_bits - 1u), r);
  const Float f =
      __builtin_convertvector(Reinterpret<Double>(Reinterpret<Bits>(v) | (yb & sign)), Float);
  memcpy(out, &f, sizeof f);
  const Mask ok = in & (tiny | passes);
  unsigned redo = 0;
  for (int i = 0; i < W; i++) redo |= ok[i] != 0 ? 0u : 1u << i;
  return redo;
}

// One block, in one vector (W = 4 or 8) or two (W = 2).
template <int W>
[[gnu::always_inline]] inline unsigned Atan2BlockLanes(const float *y, const float *x, float *out) {
  if (W >= 4) return Atan2Lanes<W>(y, x, out);
  return Atan2Lanes<2>(y, x, out) | Atan2Lanes<2>(y + 2, x + 2, out + 2) << 2;
}

// The whole array: blocks of kPairs (one register's lanes, and at least
// four: two registers of two lanes each), the lanes the vectors leave and
// the last n mod kPairs elements by the single call. Each block's operands
// are read before its results are written, so out may be y or x. The AVX2
// and AVX-512 paths clear the upper parts of the vector registers before
// they call the single call (BeforeScalarCall, lanes.h).
template <int W>
[[gnu::always_inline]] inline void RunAtan2(const float *y, const float *x, float *out, size_t n) {
  constexpr size_t kPairs = W * (W < 4 ? 2 : 1);
  size_t i = 0;
  if (linalg_inverse_angles_span_ == kInverseSpan) {
    for (; i + kPairs <= n; i += kPairs) {
      float yy[kPairs], xx[kPairs];
      memcpy(yy, y + i, sizeof yy);
      memcpy(xx, x + i, sizeof xx);
      const unsigned redo = Atan2BlockLanes<W>(yy, xx, out + i);
      if (redo == 0) continue;
      BeforeScalarCall();
      for (size_t j = 0; j < kPairs; j++)
        if (redo >> j & 1) out[i + j] = linalg_atan2f(yy[j], xx[j]);
    }
  }
  BeforeScalarCall();
  for (; i < n; i++) {
    const float yi = y[i], xi = x[i];
    out[i] = linalg_atan2f(yi, xi);
  }
}

void Atan2fArray(const float *y, const float *x, float *out, size_t n) {
  RunAtan2<kDoubleRegisterLanes>(y, x, out, n);
}
