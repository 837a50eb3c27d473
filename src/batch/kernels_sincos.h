/*
 * The batched sine, cosine and sincos (linalg_sinf_array, linalg_cosf_array,
 * linalg_sincosf_array), written once over the lanes of lanes.h and the
 * single calls' fast path (../angles/angles_fast.h). Each path unit
 * (path_*.cpp) includes this text once, inside its instruction set's
 * namespace (and the AVX2 unit in a region compiled for AVX2); hence no
 * include guard.
 *
 * kSincosLanes arguments at a time (lanes.h: four, or eight on AVX-512), in
 * vectors of that many doubles (GCC's vector extension: one AVX2 or AVX-512
 * register, two SSE2 or NEON ones): the single calls' fast path by steps of
 * π/64, lane by lane: Cody and Waite's reduction on x itself, each lane's S
 * and C from the table by its step (for eight lanes, from a table of the
 * pairs), SinAtStep's expression in the same order, and the same rounding
 * test. Each lane's double is then the single call's, with its bound, and a
 * lane that passes the test gives the correctly rounded result: every
 * element has the single call's bits, on every path. The lanes are sorted
 * as the single call sorts them:
 * - below 2^-12 and not finite, the single call's result needs no
 *   arithmetic (x or 1; x − x), and the vectors blend it in;
 * - in [2^-12, 2^14), Cody and Waite's reduction in the vector;
 * - from 2^14 on, the integer reduction (PayneHanek, by steps) in the
 *   vector too, with the single call's integers and conversions
 *   (QuarterTurnsV, FromQuarterTurnsV), and the rest as in [2^-12, 2^14).
 * A block of kSincosLanes whose lanes are all of the second kind is done
 * whole; in any other block the first kind is written and the rest are
 * listed by kind, and done later, a vector of a kind at a time, so that no
 * vector lane is spent on an argument that does not need it and no branch
 * depends on one lane's kind. The array is taken a chunk at a time, in loops of their own:
 * the reductions (the huge lanes' in two: the products, then r and q),
 * then the table and the polynomials, then the rounding, each loop's chain of dependent operations
 * short enough for the processor to overlap many blocks (one loop doing everything left it
 * waiting). A lane whose test fails (one in 2^16 or so) is done again by the single call.
 */

// The vectors of kSincosLanes lanes: doubles, their bits, floats, the
// floats' bits, and a mask of those.
typedef DoubleLanes<kSincosLanes>::Double DoubleW;
typedef DoubleLanes<kSincosLanes>::Bits BitsW;
typedef DoubleLanes<kSincosLanes>::Float FloatW;
typedef DoubleLanes<kSincosLanes>::Word WordW;
typedef DoubleLanes<kSincosLanes>::WordMask WordMaskW;
// The vectors of four lanes the width-bound steps below are written for (a
// vector of kSincosLanes is kSincosLanes / 4 of them, side by side).
typedef DoubleLanes<4>::Double Double4;
typedef DoubleLanes<4>::Bits Bits4;
constexpr unsigned kQuarters = kSincosLanes / 4;
// Those vectors side by side, as one (in registers: a copy through memory
// would be read back whole from two stores, which the processor does not
// forward).
[[gnu::always_inline]] inline Bits4 Joined(const Bits4 (&v)[1]) { return v[0]; }
[[gnu::always_inline]] inline DoubleLanes<8>::Bits Joined(const Bits4 (&v)[2]) {
  return __builtin_shufflevector(v[0], v[1], 0, 1, 2, 3, 4, 5, 6, 7);
}

// Every lane, as bits.
constexpr unsigned kAllLanes = (1u << kSincosLanes) - 1;

// The low 32-bit halves of the lanes of v, as words.
[[gnu::always_inline]] inline DoubleLanes<4>::Word LowHalves(const DoubleLanes<4>::Bits &v) {
  typedef uint32_t Word2V __attribute__((__vector_size__(32)));
  const auto w = Reinterpret<Word2V>(v);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return __builtin_shufflevector(w, w, 0, 2, 4, 6);
#else
  return __builtin_shufflevector(w, w, 1, 3, 5, 7);
#endif
}
// (AVX-512F's vpmovqd, as the conversion compiles: 64-bit lanes are
// truncated to their low halves.)
[[gnu::always_inline]] inline DoubleLanes<8>::Word LowHalves(const DoubleLanes<8>::Bits &v) {
  return __builtin_convertvector(v, DoubleLanes<8>::Word);
}

// The lanes of v (bits) whose rounding test fails (RoundsTo's: the low 29
// bits within kWidth of 2^28), as all-ones. The test looks at the low
// 32-bit half of each lane only; those bits plus kWidth, shifted to the
// top, put the failing values at the 2·kWidth + 1 words from INT32_MIN up:
// one signed comparison (SSE2 has no unsigned one).
[[gnu::always_inline]] inline WordMaskW FailsV(const BitsW &v) {
  const WordW low = LowHalves(v);
  const auto top = (WordMaskW)((low + static_cast<uint32_t>(kWidth)) << 3);
  return top <= INT32_MIN + static_cast<int32_t>(2 * kWidth << 3);
}

// The entries kSinSteps[shift + (q[j] mod 128)] for the lanes' steps q[j]
// (read from memory: each an index of a scalar load, which measured faster
// than AVX2's gather of the four, docs/angles.md; the index's low bits
// taken there too, by the integer units, rather than in the vectors), as
// one vector of four lanes.
template <unsigned kShift>
[[gnu::always_inline]] inline Double4 EntriesV(const uint64_t *q) {
  const uint64_t *const row = kSinSteps + kShift;
  return Double4{DoubleFromBits(row[q[0] & 127]), DoubleFromBits(row[q[1] & 127]),
                 DoubleFromBits(row[q[2] & 127]), DoubleFromBits(row[q[3] & 127])};
}

// StepV's entries kSinSteps[shift + (q[j] mod 128)] (a) and
// kSinSteps[shift + 32 + (q[j] mod 128)] (b): by EntriesV for four lanes;
// for eight, from kSinStepPairs, the same doubles side by side, so that one
// 16-byte load per lane gives both, which two shuffles of the eight loads
// sort (sixteen loads of one entry, or two gathers of eight, took longer).
template <unsigned kShift>
[[gnu::always_inline]] inline void StepEntries(const uint64_t *q, Double4 *a, Double4 *b) {
  *a = EntriesV<kShift>(q);
  *b = EntriesV<kShift + 32>(q);
}
template <unsigned kShift>
[[gnu::always_inline]] inline void StepEntries(const uint64_t *q, DoubleLanes<8>::Double *a,
                                               DoubleLanes<8>::Double *b) {
  typedef double Pair __attribute__((__vector_size__(16)));
  const uint64_t(*const row)[2] = kSinStepPairs[kShift / 32];
  Pair p[8];
  for (unsigned j = 0; j < 8; j++) memcpy(&p[j], row[q[j] & 127], sizeof p[j]);
  // a0 b0 a2 b2 a4 b4 a6 b6, and the odd lanes' pairs the same way.
  const DoubleLanes<8>::Double even = __builtin_shufflevector(
      __builtin_shufflevector(p[0], p[2], 0, 1, 2, 3),
      __builtin_shufflevector(p[4], p[6], 0, 1, 2, 3), 0, 1, 2, 3, 4, 5, 6, 7);
  const DoubleLanes<8>::Double odd = __builtin_shufflevector(
      __builtin_shufflevector(p[1], p[3], 0, 1, 2, 3),
      __builtin_shufflevector(p[5], p[7], 0, 1, 2, 3), 0, 1, 2, 3, 4, 5, 6, 7);
  *a = __builtin_shufflevector(even, odd, 0, 8, 2, 10, 4, 12, 6, 14);
  *b = __builtin_shufflevector(even, odd, 1, 9, 3, 11, 5, 13, 7, 15);
}

// SinAtStep, lane by lane, its operations in the same order (so each lane's
// double is the single call's, and the bound is SinAtStep's).
[[gnu::always_inline]] inline DoubleW SinAtStepV(const DoubleW &s, const DoubleW &c,
                                                 const DoubleW &r, const DoubleW &z,
                                                 const DoubleW &pc, const DoubleW &ps) {
  return (s + c * r) + ((s * z) * pc + ((c * r) * z) * ps);
}
// sin x (kSine), cos x, or both from r and x's step q (mod 128), as
// the bits of their doubles: the single calls' entries, those of q and 32
// on for the sine (as linalg_sinf), 32 and 64 on for the cosine alone (as
// linalg_cosf), S, C and −S for both (as linalg_sincosf); CosStepPoly and
// SinStepPoly beside them.
enum { kSine = 1, kCosine = 2 };
template <int kWhich>
[[gnu::always_inline]] inline void StepV(const DoubleW &r, const uint64_t *q, BitsW *vs,
                                         BitsW *vc) {
  constexpr unsigned kShift = kWhich == kCosine ? 32 : 0;
  DoubleW a, b;
  StepEntries<kShift>(q, &a, &b);
  const DoubleW z = r * r;
  const DoubleW pc = DoubleFromBits(kStepPoly[1][0]) + DoubleFromBits(kStepPoly[1][1]) * z;
  const DoubleW ps = DoubleFromBits(kStepPoly[0][0]) + DoubleFromBits(kStepPoly[0][1]) * z;
  if (kWhich == kCosine) {
    *vc = Reinterpret<BitsW>(SinAtStepV(a, b, r, z, pc, ps));
  } else {
    *vs = Reinterpret<BitsW>(SinAtStepV(a, b, r, z, pc, ps));
    if (kWhich & kCosine) *vc = Reinterpret<BitsW>(SinAtStepV(b, -a, r, z, pc, ps));
  }
}
// Their floats into s and c, and the lanes whose test fails.
template <int kWhich>
[[gnu::always_inline]] inline WordMaskW RoundV(const BitsW &vs, const BitsW &vc, FloatW *s,
                                               FloatW *c) {
  WordMaskW fails = {};
  if (kWhich & kSine) {
    *s = __builtin_convertvector(Reinterpret<DoubleW>(vs), FloatW);
    fails |= FailsV(vs);
  }
  if (kWhich & kCosine) {
    *c = __builtin_convertvector(Reinterpret<DoubleW>(vc), FloatW);
    fails |= FailsV(vc);
  }
  return fails;
}

// CodyWaite<Steps>, lane by lane, for x (as doubles) with |x| in
// [2^-12, 2^14): r, and in q the bits of t, whose low 7 are the step of the
// turn, q mod 128 (for a negative q too: see CodyWaite).
[[gnu::always_inline]] inline void CodyWaiteV(const DoubleW &xd, DoubleW *r, BitsW *q) {
  const DoubleW t = xd * DoubleFromBits(kSixtyFourOverPiDouble) + kRounder;
  const DoubleW kd = t - kRounder;
  *q = Reinterpret<BitsW>(t);
  *r = (xd - kd * DoubleFromBits(kPiOver64Part1)) - kd * DoubleFromBits(kPiOver64Part2);
}

// The rows of kTwoOverPiWindow for the lanes' exponents (|x|'s bits ab; for
// eight lanes, read from ab_lanes, the same bits as integers): their high
// and low 64 bits, side by side in memory, so a 16-byte load per lane, then
// two shuffles of each four loads.
[[gnu::always_inline]] inline void WindowsV(const WordW &ab, const uint32_t *ab_lanes, BitsW *high,
                                            BitsW *low) {
  typedef uint64_t Pair __attribute__((__vector_size__(16)));
  Bits4 highs[kQuarters], lows[kQuarters];
  for (unsigned h = 0; h < kQuarters; h++) {
    Pair p[4];
    for (unsigned j = 0; j < 4; j++)
      memcpy(&p[j], kTwoOverPiWindow[((kQuarters == 1 ? ab[j] : ab_lanes[4 * h + j]) >> 23) - 126],
             sizeof p[j]);
    const Bits4 a = __builtin_shufflevector(p[0], p[2], 0, 1, 2, 3);
    const Bits4 b = __builtin_shufflevector(p[1], p[3], 0, 1, 2, 3);
    highs[h] = __builtin_shufflevector(a, b, 0, 4, 2, 6);
    lows[h] = __builtin_shufflevector(a, b, 1, 5, 3, 7);
  }
  *high = Joined(highs);
  *low = Joined(lows);
}

// A lane below 2^52 as a double, exactly, scaled by 2^32 (kScaled) or not:
// the lane under the exponent of 2^84 (2^52), which makes the double
// 2^84 + v·2^32 (2^52 + v), less that power of two.
template <bool kScaled>
[[gnu::always_inline]] inline DoubleW SmallAsDouble(const BitsW &v) {
  constexpr uint64_t kPower = kScaled ? UINT64_C(0x4530000000000000) : UINT64_C(0x4330000000000000);
  return Reinterpret<DoubleW>(v | kPower) - DoubleFromBits(kPower);
}

// PayneHanek<Steps>, lane by lane (QuarterTurnsV, then FromQuarterTurnsV:
// two loops' work), for |x|'s bits ab (every lane at
// least 2^14 and finite): the same 128-bit product P, each 64 by 64-bit product
// made of 32 by 32-bit ones (P's integers are exact either way), and the
// same conversions and operations, so that each lane's r and q are the
// single call's (with its bound). The conversions of fh and of fl/2^11,
// which have no vector instruction here, by halves: fl/2^11 < 2^53 is the
// exact sum of its high part times 2^32 and its low 32 bits, and fh is
// that of (fh + 2^56)'s high part less 2^24, times 2^32, and its low 32
// bits, which one rounding makes fh's double, as its conversion rounds.
//
// QuarterTurns, lane by lane: P's high and low 64 bits.
[[gnu::always_inline]] inline void QuarterTurnsV(const WordW &ab, const uint32_t *ab_lanes,
                                                 BitsW *p_hi, BitsW *p_lo) {
  BitsW w_high, w_low;
  WindowsV(ab, ab_lanes, &w_high, &w_low);
  const BitsW m = __builtin_convertvector((ab & 0x7fffffu) | 0x800000u, BitsW);
  // m·w_low, 128 bits (low.hi, low.lo), from m times its halves; then
  // hi = m·w_high + low.hi, mod 2^64.
  const BitsW p0 = MulLow32(m, w_low), p1 = MulLow32(m, w_low >> 32);
  const BitsW mid = (p0 >> 32) + (p1 & 0xffffffffu);
  *p_lo = (mid << 32) | (p0 & 0xffffffffu);
  *p_hi = MulLow32(m, w_high) + (MulLow32(m, w_high >> 32) << 32) + ((p1 >> 32) + (mid >> 32));
}
// Then PayneHanek's r and q from them.
[[gnu::always_inline]] inline void FromQuarterTurnsV(const BitsW &hi, const BitsW &lo, DoubleW *r,
                                                     BitsW *q) {
  constexpr int kRest = 64 - Steps::kBits;
  constexpr uint64_t kHalf = UINT64_C(1) << (kRest - 1);
  const BitsW moved = (hi & ((UINT64_C(1) << kRest) - 1)) ^ kHalf;  // fh + 2^56
  const DoubleW fh = (SmallAsDouble<true>(moved >> 32) - DoubleFromBits(0x4370000000000000u)) +
                     SmallAsDouble<false>(moved & 0xffffffffu);  // 0x4370...: 2^56
  const DoubleW fl = SmallAsDouble<true>(lo >> 43) + SmallAsDouble<false>((lo >> 11) & 0xffffffffu);
  *r = fh * DoubleFromBits(kPiOver2Double - (UINT64_C(62) << 52)) +
       fl * DoubleFromBits(kPiOver2Double - (UINT64_C(115) << 52));
  *q = (hi + kHalf) >> kRest;
}

// The single call, for element j.
template <int kWhich>
[[gnu::always_inline]] inline void Single(float xj, float *s, float *c, size_t j) {
  if (kWhich == kSine) s[j] = linalg_sinf(xj);
  if (kWhich == kCosine) c[j] = linalg_cosf(xj);
  if (kWhich == (kSine | kCosine)) linalg_sincosf(xj, &s[j], &c[j]);
}

// The elements one pass at a time leaves for later, by kind: indices into
// the chunk of kChunk elements the pass is over.
constexpr size_t kChunk = 256;
struct Pending {
  uint32_t reduced[kChunk + kSincosLanes], huge[kChunk + kSincosLanes],
      blocks[kChunk / kSincosLanes];
  // r and the step (q mod 128): of the blocks listed, in the list's order
  // (kSincosLanes each), and so of the huge elements.
  double r[kChunk], huge_r[kChunk + kSincosLanes];
  uint64_t q[kChunk], huge_q[kChunk + kSincosLanes];
};

// The lanes that fail, by the single call, for the arguments x[at[j]],
// j < kSincosLanes (not yet written over), into fs and fc. Out of line: the
// arguments are read again here rather than kept in a register through the
// loop.
template <int kWhich>
__attribute__((__noinline__)) void Redo(unsigned fails, const float *x, const uint32_t *at,
                                        FloatW *fs, FloatW *fc) {
  float s[kSincosLanes], c[kSincosLanes];
  memcpy(s, fs, sizeof s);
  memcpy(c, fc, sizeof c);
  BeforeScalarCall();
  for (unsigned j = 0; j < kSincosLanes; j++)
    if (fails >> j & 1) Single<kWhich>(x[at[j]], s, c, j);
  memcpy(fs, s, sizeof s);
  memcpy(fc, c, sizeof c);
}

// The same for a whole block, over its results already stored at s and c:
// its arguments x were read before those stores (if out is x, they are
// gone from it). The results stay in registers on the way to the stores.
template <int kWhich>
__attribute__((__noinline__)) void RedoBlock(unsigned fails, FloatW x, float *s, float *c) {
  float xs[kSincosLanes];
  memcpy(xs, &x, sizeof xs);
  BeforeScalarCall();
  for (unsigned j = 0; j < kSincosLanes; j++)
    if (fails >> j & 1) Single<kWhich>(xs[j], s, c, j);
}

// The lanes of x (bits) in [2^-12, 2^14), as FastArgument tests |x|: twice
// x's bits less twice 2^-12's below twice the range, unsigned; here signed,
// both sides moved by 2^31 (SSE2 compares signed words only).
[[gnu::always_inline]] inline WordMaskW ReducedLanes(const WordW &xb) {
  const auto moved = (WordMaskW)((xb << 1) + (0x80000000u - 2 * kTinyBits));
  return moved < static_cast<int32_t>(2 * (kHugeBits - kTinyBits) + 0x80000000u);
}

// Whether every element of x[0..len-1] (len a multiple of kSincosLanes) is
// in [2^-12, 2^14): then the chunk's blocks are all whole, and their
// reductions need no test and no branch of their own. Four vectors at a
// time, so that a chunk of other kinds is told at its first ones.
[[gnu::always_inline]] inline bool AllReduced(const float *x, size_t len) {
  for (size_t j = 0; j < len; j += 4 * kSincosLanes) {
    WordMaskW all = ~WordMaskW{};
    for (size_t k = j; k < j + 4 * kSincosLanes && k < len; k += kSincosLanes) {
      WordW xb;
      memcpy(&xb, x + k, sizeof xb);
      all &= ReducedLanes(xb);
    }
    if (MaskBits(all) != kAllLanes) return false;
  }
  return true;
}

// CodyWaiteV for each block of such a chunk, into pending, every block
// listed whole.
[[gnu::always_inline]] inline void WholeBlocks(const float *x, size_t len, Pending *pending) {
  for (size_t j = 0; j < len; j += kSincosLanes) {
    FloatW xs;
    memcpy(&xs, x + j, sizeof xs);
    DoubleW r;
    BitsW q;
    CodyWaiteV(Widen(xs), &r, &q);
    memcpy(pending->r + j, &r, sizeof r);
    memcpy(pending->q + j, &q, sizeof q);
    pending->blocks[j / kSincosLanes] = static_cast<uint32_t>(j);
  }
}

// The block x[i..i+kSincosLanes-1]: at once if every lane is in [2^-12, 2^14), else its
// tiny and non-finite lanes written and the rest listed. Every lane listed
// is given its own argument as its result for now: if out is x, the
// argument is still there when its turn comes. (The counts are the caller's
// locals, not members of pending, so that they stay in registers: each
// depends on the last.)
template <int kWhich>
[[gnu::always_inline]] inline void Block(const float *x, float *s, float *c, size_t i,
                                         Pending *pending, size_t &blocks_n, size_t &reduced_n,
                                         size_t &huge_n) {
  WordW xb;
  memcpy(&xb, x + i, sizeof xb);
  const WordMaskW reduced = ReducedLanes(xb);
  const unsigned reduced_bits = MaskBits(reduced);
  if (reduced_bits == kAllLanes) {
    DoubleW r;
    BitsW q;
    CodyWaiteV(Widen(Reinterpret<FloatW>(xb)), &r, &q);
    memcpy(pending->r + kSincosLanes * blocks_n, &r, sizeof r);
    memcpy(pending->q + kSincosLanes * blocks_n, &q, sizeof q);
    pending->blocks[blocks_n++] = static_cast<uint32_t>(i);
    return;
  }
  // x − x for ±inf and NaN (as the single call computes it), x or 1 below
  // 2^-12, the argument itself for the rest. (|x|'s bits are below 2^31:
  // signed comparisons compare them.)
  const auto sab = (WordMaskW)(xb & 0x7fffffffu);
  const auto xf = Reinterpret<FloatW>(xb);
  const auto nan = Reinterpret<WordW>(xf - xf);  // NOLINT(misc-redundant-expression)
  const WordMaskW not_finite = sab >= static_cast<int32_t>(kNotFiniteBits),
                  tiny = sab < static_cast<int32_t>(kTinyBits);
  const WordW sine = (nan & (WordW)not_finite) | (xb & ~(WordW)not_finite);
  if (kWhich & kSine) memcpy(s + i, &sine, sizeof sine);
  if (kWhich & kCosine) {
    const WordW cosine = (0x3f800000u & (WordW)tiny) | (sine & ~(WordW)tiny);
    memcpy(c + i, &cosine, sizeof cosine);
  }
  const unsigned huge_bits = MaskBits(~tiny & ~reduced & ~not_finite);
  AppendLanes(pending->reduced, reduced_n, i, reduced_bits);
  AppendLanes(pending->huge, huge_n, i, huge_bits);
}

// The results for the listed elements x[at[k]], k < n (a multiple of
// kSincosLanes, not written yet), from their r and q at rr and qq: the steps' doubles in
// place of r and q, then the rounding, each a loop of its own, and the
// single call where the test fails.
template <int kWhich>
[[gnu::always_inline]] inline void FromReduced(const float *x, float *s, float *c,
                                               const uint32_t *at, double *rr, uint64_t *qq,
                                               size_t n) {
  for (size_t k = 0; k < n; k += kSincosLanes) {
    DoubleW r;
    BitsW vs = {}, vc = {};
    memcpy(&r, rr + k, sizeof r);
    StepV<kWhich>(r, qq + k, &vs, &vc);
    if (kWhich & kSine) memcpy(rr + k, &vs, sizeof vs);
    if (kWhich & kCosine) memcpy(qq + k, &vc, sizeof vc);
  }
  for (size_t k = 0; k < n; k += kSincosLanes) {
    BitsW vs = {}, vc = {};
    if (kWhich & kSine) memcpy(&vs, rr + k, sizeof vs);
    if (kWhich & kCosine) memcpy(&vc, qq + k, sizeof vc);
    FloatW fs, fc;
    const unsigned fails = MaskBits(RoundV<kWhich>(vs, vc, &fs, &fc));
    if (fails != 0) Redo<kWhich>(fails, x, at + k, &fs, &fc);
    if (kQuarters == 1) {
      for (unsigned j = 0; j < kSincosLanes; j++) {
        if (kWhich & kSine) s[at[k + j]] = fs[j];
        if (kWhich & kCosine) c[at[k + j]] = fc[j];
      }
    } else {
      // Eight lanes: through memory (one vector store, then a load of each
      // float) rather than a move of each out of the vector.
      float ts[kSincosLanes], tc[kSincosLanes];
      if (kWhich & kSine) memcpy(ts, &fs, sizeof ts);
      if (kWhich & kCosine) memcpy(tc, &fc, sizeof tc);
      for (unsigned j = 0; j < kSincosLanes; j++) {
        if (kWhich & kSine) s[at[k + j]] = ts[j];
        if (kWhich & kCosine) c[at[k + j]] = tc[j];
      }
    }
  }
}

// The listed elements in [2^-12, 2^14), a vector at a time (the last padded
// with the last element again, done twice): their r and q into pending's
// (the blocks are done with them), then the rest.
template <int kWhich>
[[gnu::always_inline]] inline void Listed(const float *x, float *s, float *c, Pending *pending,
                                          size_t n) {
  if (n == 0) return;
  uint32_t *const index = pending->reduced;
  for (size_t k = n; k % kSincosLanes != 0; k++) index[k] = index[n - 1];
  const size_t padded = (n + kSincosLanes - 1) / kSincosLanes * kSincosLanes;
  for (size_t k = 0; k < padded; k += kSincosLanes) {
    FloatW xs;
    for (unsigned j = 0; j < kSincosLanes; j++) xs[j] = x[index[k + j]];
    DoubleW r;
    BitsW q;
    CodyWaiteV(Widen(xs), &r, &q);
    memcpy(pending->r + k, &r, sizeof r);
    memcpy(pending->q + k, &q, sizeof q);
  }
  FromReduced<kWhich>(x, s, c, index, pending->r, pending->q, padded);
}

// The blocks listed: the polynomials' results in place of their r and q,
// then the rounding, each a loop of its own.
template <int kWhich>
[[gnu::always_inline]] inline void Blocks(const float *x, float *s, float *c, Pending *pending,
                                          size_t n) {
  for (size_t b = 0; b < kSincosLanes * n; b += kSincosLanes) {
    DoubleW r;
    BitsW vs = {}, vc = {};
    memcpy(&r, pending->r + b, sizeof r);
    StepV<kWhich>(r, pending->q + b, &vs, &vc);
    if (kWhich & kSine) memcpy(pending->r + b, &vs, sizeof vs);
    if (kWhich & kCosine) memcpy(pending->q + b, &vc, sizeof vc);
  }
  for (size_t b = 0; b < n; b++) {
    const size_t i = pending->blocks[b];
    BitsW vs = {}, vc = {};
    if (kWhich & kSine) memcpy(&vs, pending->r + kSincosLanes * b, sizeof vs);
    if (kWhich & kCosine) memcpy(&vc, pending->q + kSincosLanes * b, sizeof vc);
    FloatW fs, fc;
    const unsigned fails = MaskBits(RoundV<kWhich>(vs, vc, &fs, &fc));
    FloatW xs = {};
    if (fails != 0) memcpy(&xs, x + i, sizeof xs);
    if (kWhich & kSine) memcpy(s + i, &fs, sizeof fs);
    if (kWhich & kCosine) memcpy(c + i, &fc, sizeof fc);
    if (fails != 0)
      RedoBlock<kWhich>(fails, xs, kWhich & kSine ? s + i : nullptr,
                        kWhich & kCosine ? c + i : nullptr);
  }
}

// The huge elements listed, a vector at a time: the single call's reduction of
// |x| in two loops (the products P, kept in the lists' r and q, then r and
// q from them, negated for negative x, as FastArgument does), then the
// rest.
template <int kWhich>
[[gnu::always_inline]] inline void Huge(const float *x, float *s, float *c, Pending *pending,
                                        size_t n) {
  if (n == 0) return;
  uint32_t *const index = pending->huge;
  for (size_t k = n; k % kSincosLanes != 0; k++) index[k] = index[n - 1];
  const size_t padded = (n + kSincosLanes - 1) / kSincosLanes * kSincosLanes;
  for (size_t k = 0; k < padded; k += kSincosLanes) {
    // |x|'s bits, in a vector and (for eight lanes) as integers too, for
    // the windows' indices: read from there, not from the vector, they cost
    // no moves out of it.
    BitsW hi, lo;
    if (kQuarters == 1) {
      WordW b;
      for (unsigned j = 0; j < kSincosLanes; j++) b[j] = BitsOfFloat(x[index[k + j]]);
      QuarterTurnsV(b & 0x7fffffffu, nullptr, &hi, &lo);
    } else {
      uint32_t ab[kSincosLanes];
      WordW b;
      for (unsigned j = 0; j < kSincosLanes; j++) {
        ab[j] = BitsOfFloat(x[index[k + j]]) & 0x7fffffffu;
        b[j] = ab[j];
      }
      QuarterTurnsV(b, ab, &hi, &lo);
    }
    memcpy(pending->huge_r + k, &lo, sizeof lo);
    memcpy(pending->huge_q + k, &hi, sizeof hi);
  }
  for (size_t k = 0; k < padded; k += kSincosLanes) {
    WordW b;
    for (unsigned j = 0; j < kSincosLanes; j++) b[j] = BitsOfFloat(x[index[k + j]]);
    BitsW hi, lo;
    memcpy(&lo, pending->huge_r + k, sizeof lo);
    memcpy(&hi, pending->huge_q + k, sizeof hi);
    DoubleW r;
    BitsW q;
    FromQuarterTurnsV(hi, lo, &r, &q);
    // −r and −q for negative x: r's sign flipped, q as (q ^ −1) + 1.
    const BitsW sign = __builtin_convertvector(b >> 31, BitsW), negative = 0 - sign;
    r = Reinterpret<DoubleW>(Reinterpret<BitsW>(r) ^ (sign << 63));
    q = (q ^ negative) - negative;
    memcpy(pending->huge_r + k, &r, sizeof r);
    memcpy(pending->huge_q + k, &q, sizeof q);
  }
  FromReduced<kWhich>(x, s, c, index, pending->huge_r, pending->huge_q, padded);
}

// The whole array, a chunk at a time: its blocks of kSincosLanes, then the
// elements they listed; the last n mod kSincosLanes elements by the single
// call.
template <int kWhich>
[[gnu::always_inline]] inline void RunSincos(const float *x, float *s, float *c, size_t n) {
  size_t i = 0;
  if (linalg_angles_span_ == 2 * kWidth) {
    for (; i + kSincosLanes <= n; i += kChunk) {
      // The output a form does not have is a null pointer: no offset on it.
      const float *const xi = x + i;
      float *const si = kWhich & kSine ? s + i : nullptr;
      float *const ci = kWhich & kCosine ? c + i : nullptr;
      const size_t len = n - i < kChunk ? (n - i) / kSincosLanes * kSincosLanes : kChunk;
      Pending pending;
      size_t blocks_n = 0, reduced_n = 0, huge_n = 0;
      if (AllReduced(xi, len)) {
        WholeBlocks(xi, len, &pending);
        blocks_n = len / kSincosLanes;
      } else {
        for (size_t j = 0; j < len; j += kSincosLanes)
          Block<kWhich>(xi, si, ci, j, &pending, blocks_n, reduced_n, huge_n);
      }
      Blocks<kWhich>(xi, si, ci, &pending, blocks_n);
      Listed<kWhich>(xi, si, ci, &pending, reduced_n);
      Huge<kWhich>(xi, si, ci, &pending, huge_n);
      if (len < kChunk) {
        i += len;
        break;
      }
    }
  }
  BeforeScalarCall();
  for (; i < n; i++) Single<kWhich>(x[i], s, c, i);
}

void SinfArray(const float *x, float *out, size_t n) { RunSincos<kSine>(x, out, nullptr, n); }
void CosfArray(const float *x, float *out, size_t n) { RunSincos<kCosine>(x, nullptr, out, n); }
void SincosfArray(const float *x, float *s, float *c, size_t n) {
  RunSincos<kSine | kCosine>(x, s, c, n);
}
