/*
 * The batched atan2 (linalg_atan2f_array), written once over the lanes of
 * lanes.h and the single call's tables (../angles/inverse_angles_fast.h).
 * Each path unit (path_*.cpp) includes this text once, inside its
 * instruction set's namespace (and the AVX2 unit in a region compiled for
 * AVX2); hence no include guard.
 *
 *
 * Four pairs at a time, in vectors of doubles (GCC's vector extension: one
 * of four lanes for AVX2, two of two lanes for SSE2 and NEON):
 * linalg_atan2f's fast path lane by lane, q = min/max of the magnitudes,
 * the row of kAtanRows from q's bits, z, atan z, and the quadrant's sums,
 * with the same bound (under 5u, the operations in the same order; a fused
 * multiply-add rounds less, as the bound allows) and the same rounding
 * test, and the single call's exact rule for the tiny angles. A lane whose
 * operands include a zero, an infinity or a NaN, or whose angle is neither
 * tiny nor passes the test, is done again by the single call. Every other
 * lane gives the correctly rounded angle, so every element has the single
 * call's bits, on every path. The array is taken a chunk at a time, in four
 * loops (Atan2Lanes says why), then the lanes to redo. (No x87 target has a vector path: double
 * arithmetic there is the single call's, on every lane.)
 *
 */

// The double of the given bits, as a constant of the arithmetic (which
// GCC then loads from memory into every lane, rather than building it in
// an integer register and spreading it, each time).
[[gnu::always_inline]] inline double ConstantDouble(uint64_t bits) {
  return __builtin_bit_cast(double, bits);
}

// Four floats (W = 4) or two as doubles, exactly.
[[gnu::always_inline]] inline DoubleLanes<4>::Double WidenLanes(const DoubleLanes<4>::Float &f) {
  return Widen(f);
}
[[gnu::always_inline]] inline DoubleLanes<2>::Double WidenLanes(const DoubleLanes<2>::Float &f) {
  return __builtin_convertvector(f, DoubleLanes<2>::Double);
}

// The lanes' atan c as the double pair c0 + c1 (entries 2 and 3 of their
// rows of kAtanRows, side by side: one 16-byte load per lane, then two
// shuffles of the loads).
[[gnu::always_inline]] inline void RowPairs(const DoubleLanes<2>::Bits &row,
                                            DoubleLanes<2>::Double *c0,
                                            DoubleLanes<2>::Double *c1) {
  DoubleLanes<2>::Double p0, p1;
  memcpy(&p0, &kAtanRows[row[0]][2], sizeof p0);
  memcpy(&p1, &kAtanRows[row[1]][2], sizeof p1);
  *c0 = __builtin_shufflevector(p0, p1, 0, 2);
  *c1 = __builtin_shufflevector(p0, p1, 1, 3);
}
[[gnu::always_inline]] inline void RowPairs(const DoubleLanes<4>::Bits &row,
                                            DoubleLanes<4>::Double *c0,
                                            DoubleLanes<4>::Double *c1) {
  DoubleLanes<2>::Double p[4];
  for (int i = 0; i < 4; i++) memcpy(&p[i], &kAtanRows[row[i]][2], sizeof p[i]);
  const DoubleLanes<4>::Double a = __builtin_shufflevector(p[0], p[2], 0, 1, 2, 3);
  const DoubleLanes<4>::Double b = __builtin_shufflevector(p[1], p[3], 0, 1, 2, 3);
  *c0 = __builtin_shufflevector(a, b, 0, 4, 2, 6);
  *c1 = __builtin_shufflevector(a, b, 1, 5, 3, 7);
}

// The low 32-bit halves of a mask's lanes (all ones or all zero), as words.
[[gnu::always_inline]] inline WordMaskV LowWords(const DoubleLanes<4>::Mask &m) {
  typedef int32_t Words __attribute__((__vector_size__(32)));
  const auto w = Reinterpret<Words>(m);
  return __builtin_shufflevector(w, w, 0, 2, 4, 6);
}
[[gnu::always_inline]] inline WordMaskV LowWords(const DoubleLanes<2>::Mask &lo,
                                                 const DoubleLanes<2>::Mask &hi) {
  typedef int32_t Words __attribute__((__vector_size__(16)));
  return __builtin_shufflevector(Reinterpret<Words>(lo), Reinterpret<Words>(hi), 0, 2, 4, 6);
}

// atan2 of y[0..W-1], x[0..W-1], in four passes, each a loop of its own
// over the caller's chunk, so that each loop's chain of dependent operations
// is short enough for the processor to overlap many blocks (in one loop,
// each block waited on its two divisions and its polynomial in turn): the
// quotients q into qs (kQuotient); from them z into zs (kReduced); from z
// the sum θ in its place (kTheta); and from θ the angles into out
// (kAngle), which returns, lane by lane, all ones where the lane's angle is
// the correctly rounded one, zero where the single call must do it
// instead. Each pass works out again from the operands what it needs of
// the masks and q's row, which costs less than keeping them. Every lane is
// a double from the start (the floats are exact in double), and every test
// is a comparison of doubles (SSE2 has no 64-bit integer comparison).
enum { kQuotient, kReduced, kTheta, kAngle };
template <int W, int kPass>
[[gnu::always_inline]] inline typename DoubleLanes<W>::Mask Atan2Lanes(const float *y,
                                                                       const float *x, float *out,
                                                                       double *qs, double *zs) {
  typedef typename DoubleLanes<W>::Double Double;
  typedef typename DoubleLanes<W>::Bits Bits;
  typedef typename DoubleLanes<W>::Mask Mask;
  typedef typename DoubleLanes<W>::Float Float;
  const Bits sign = Bits{} + (UINT64_C(1) << 63);
  const Double one = Double{} + 1.0;
  const Double infinity = Double{} + ConstantDouble(0x7ff0000000000000u);
  Float yf, xf;
  memcpy(&yf, y, sizeof yf);
  memcpy(&xf, x, sizeof xf);
  const Double yd = WidenLanes(yf), xd = WidenLanes(xf);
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
  if (kPass == kQuotient) {
    const Double q = num / den;
    memcpy(qs, &q, sizeof q);
    return Mask{};
  }
  Double q;
  memcpy(&q, qs, sizeof q);
  const auto q_bits = Reinterpret<Bits>(q);
  // AtanOfDouble(q) for q ≤ 1: its row index, 0 where q < 2^-6 (where the
  // unclamped index is below 1), at most 49 (q ≤ 1), so that α = 1; β = c
  // from q's own bits, the sign, the exponent and the eighth, then the bit
  // of 1/16 (the rows' c, exactly), and 0 in row 0.
  const auto c = Reinterpret<Double>((q_bits & ~((UINT64_C(1) << 49) - 1)) | (UINT64_C(1) << 48));
  const Mask row0 = q < ConstantDouble(0x3f90000000000000u);
  const Double beta = SelectLanes(row0, Double{}, c);
  const Bits row = ((q_bits >> 49) - (8 * 1017 - 1)) & ~(Bits)row0;
  if (kPass == kReduced) {
    const Double z = (q - beta) / (1.0 + q * beta);
    memcpy(zs, &z, sizeof z);
    return Mask{};
  }
  if (kPass == kTheta) {
    Double z, c0, c1;
    memcpy(&z, zs, sizeof z);
    RowPairs(row, &c0, &c1);
    const Double t = z * z, t2 = t * t;
    const Double q01 = Coefficient(kAtanQ, 0) + Coefficient(kAtanQ, 1) * t;
    const Double q23 = Coefficient(kAtanQ, 2) + Coefficient(kAtanQ, 3) * t;
    const Double theta = c0 + ((z + c1) + (z * t) * (q01 + q23 * t2));
    memcpy(zs, &theta, sizeof theta);
    return Mask{};
  }
  Double theta;
  memcpy(&theta, zs, sizeof theta);
  // The quadrant's row: K = π/2 where swapped, else π where x < 0, else 0;
  // θ negated where one of swap and x < 0 holds.
  const Double half_pi_hi = Double{} + ConstantDouble(kHalfPi[0]);
  const Double half_pi_lo = Double{} + ConstantDouble(kHalfPi[1]);
  const Double pi_hi = Double{} + ConstantDouble(kPi[0]), pi_lo = Double{} + ConstantDouble(kPi[1]);
  const Double k_hi = SelectLanes(swap, half_pi_hi, SelectLanes(negative, pi_hi, Double{}));
  const Double k_lo = SelectLanes(swap, half_pi_lo, SelectLanes(negative, pi_lo, Double{}));
  const Double r = (k_hi + SelectLanes(swap ^ negative, -theta, theta)) + k_lo;
  // RoundsLikeExact, lane by lane: the 29 bits below the float's last, as a
  // double (ORed into 2^52's bits, less 2^52: exact), more than 8 from 2^28;
  // and the angle at least 2^-126.
  const Double two52 = Double{} + ConstantDouble(0x4330000000000000u);
  const Double low =
      Reinterpret<Double>((Reinterpret<Bits>(r) & 0x1fffffffu) | Reinterpret<Bits>(two52)) - two52;
  const auto distance = Reinterpret<Double>(Reinterpret<Bits>(low - 268435456.0) & ~sign);
  const Mask passes = (distance > 8.0) & (r >= ConstantDouble(UINT64_C(0x3810000000000000)));
  // The tiny angles (x > 0, not swapped, q < 2^-25) by the single call's
  // exact rule: q rounded to float, but toward zero where q is a midpoint
  // between two floats. That is the double just below q rounded to float:
  // q's double is either a midpoint or further than 2^-49 q from every one
  // (the rule's argument, beside linalg_atan2f), so the double one ulp
  // below it (2^-52 q at most) rounds as q does, but for a midpoint, which
  // it leaves below. Exact, so used wherever it applies.
  const Mask tiny = (q < ConstantDouble(0x3e60000000000000u)) & ~swap & ~negative;  // q < 2^-25
  // The result, with y's sign, rounded to float.
  const Double v = SelectLanes(tiny, Reinterpret<Double>(q_bits - 1u), r);
  const Float f =
      __builtin_convertvector(Reinterpret<Double>(Reinterpret<Bits>(v) | (yb & sign)), Float);
  memcpy(out, &f, sizeof f);
  return in & (tiny | passes);
}

// Four lanes, in one vector (W = 4) or two (W = 2): the pass's work, and
// after the last a bit per lane (1, 2, 4, 8) that the single call must do
// instead.
template <int W, int kPass>
[[gnu::always_inline]] inline unsigned Atan2Block4(const float *y, const float *x, float *out,
                                                   double *qs, double *zs) {
  if (W == 4) return MaskBits(~LowWords(Atan2Lanes<4, kPass>(y, x, out, qs, zs)));
  const DoubleLanes<2>::Mask lo = Atan2Lanes<2, kPass>(y, x, out, qs, zs);
  // (out is null in every pass but the last: offset only there.)
  float *const out_hi = kPass == kAngle ? out + 2 : nullptr;
  return MaskBits(~LowWords(lo, Atan2Lanes<2, kPass>(y + 2, x + 2, out_hi, qs + 2, zs + 2)));
}

// The lanes of a block that the single call must do (the bits of redo),
// into angles. Out of line: the operands are read again here rather than
// kept in registers through the loop.
__attribute__((__noinline__)) void Atan2Redo(unsigned redo, const float *y, const float *x,
                                             float *angles) {
  BeforeScalarCall();
  for (size_t j = 0; j < 4; j++)
    if (redo >> j & 1) angles[j] = linalg_atan2f(y[j], x[j]);
}

// The whole array: blocks of four, the lanes the vectors leave and the last
// n mod 4 elements by the single call. Each block's operands are read
// before its results are written, so out may be y or x. The AVX2 path
// clears the upper halves of the vector registers before it calls the single
// call (BeforeScalarCall, lanes.h).
template <int W>
[[gnu::always_inline]] inline void RunAtan2(const float *y, const float *x, float *out, size_t n) {
  size_t i = 0;
  if (linalg_inverse_angles_span_ == kInverseSpan) {
    constexpr size_t kAtan2Chunk = 256;
    for (; i + 4 <= n; i += kAtan2Chunk) {
      const float *const yi = y + i, *const xi = x + i;
      const size_t len = n - i < kAtan2Chunk ? (n - i) / 4 * 4 : kAtan2Chunk;
      double qs[kAtan2Chunk], zs[kAtan2Chunk];
      for (size_t j = 0; j < len; j += 4)
        Atan2Block4<W, kQuotient>(yi + j, xi + j, nullptr, qs + j, zs + j);
      for (size_t j = 0; j < len; j += 4)
        Atan2Block4<W, kReduced>(yi + j, xi + j, nullptr, qs + j, zs + j);
      for (size_t j = 0; j < len; j += 4)
        Atan2Block4<W, kTheta>(yi + j, xi + j, nullptr, qs + j, zs + j);
      for (size_t j = 0; j < len; j += 4) {
        float angles[4];
        const unsigned redo = Atan2Block4<W, kAngle>(yi + j, xi + j, angles, qs + j, zs + j);
        if (redo != 0) Atan2Redo(redo, yi + j, xi + j, angles);
        memcpy(out + i + j, angles, sizeof angles);
      }
      if (len < kAtan2Chunk) {
        i += len;
        break;
      }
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
