/*
 * The batched sine, cosine and sincos (linalg_sinf_array, linalg_cosf_array,
 * linalg_sincosf_array), written once over the lanes of lanes.h and the
 * single calls' fast path (../angles/angles_fast.h). Each path unit
 * (path_*.cpp) includes this text once, inside its instruction set's
 * namespace (and the AVX2 and AVX-512 units in regions compiled for their
 * instruction sets); hence no include guard.
 *
 * Four arguments at a time, in vectors of four doubles (GCC's vector
 * extension: one AVX2 register, two SSE2 or NEON ones; AVX-512 takes two
 * blocks of four in one register of eight wherever both are of one kind):
 * the single calls' fast path by steps of π/64, lane by lane: Cody and
 * Waite's reduction on x itself, each lane's S and C from the table by its
 * step, SinAtStep's expression in the same order, and the same rounding
 * test. Each lane's double is then the single call's (or, where the
 * compiler fuses a product into a sum, as it does for AVX-512, within the
 * same bound, which allows for fusion), and a lane that passes the test
 * gives the correctly rounded result: every element has the single call's
 * bits, on every path. The lanes are sorted as the single call sorts
 * them:
 * - below 2^-12 and not finite, the single call's result needs no
 *   arithmetic (x or 1; x − x), and the vectors blend it in;
 * - in [2^-12, 2^14), Cody and Waite's reduction in the vector;
 * - from 2^14 on, the integer reduction (PayneHanek, by steps), lane by
 *   lane, and the rest in the vector.
 * A block of four whose lanes are all of the second kind is done whole; in
 * any other block the first kind is written and the rest are listed by
 * kind, and done later, four of a kind at a time, so that no vector lane is
 * spent on an argument that does not need it and no branch depends on one
 * lane's kind. The array is taken a chunk at a time, in loops of their own:
 * the reductions, then the table and the polynomials, then the rounding,
 * each loop's chain of dependent operations short enough for the processor
 * to overlap many blocks (one loop doing everything left it waiting). A
 * lane whose test fails (one in 2^16 or so) is done again by the single
 * call.
 */

// Every lane, as bits.
constexpr unsigned kAllLanes = (1u << kQuadLanes) - 1;

// The lanes of v (bits) whose rounding test fails (RoundsTo's: the low 29
// bits within kWidth of 2^28), as all-ones. The test looks at the low
// 32-bit half of each lane only; those bits plus kWidth, shifted to the
// top, put the failing values at the 2·kWidth + 1 words from INT32_MIN up:
// one signed comparison (SSE2 has no unsigned one).
[[gnu::always_inline]] inline WordMaskV FailsV(const BitsV &v) {
  typedef uint32_t Word2V __attribute__((__vector_size__(8 * kQuadLanes)));
  const auto w = Reinterpret<Word2V>(v);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const WordV low = __builtin_shufflevector(w, w, 0, 2, 4, 6);
#else
  const WordV low = __builtin_shufflevector(w, w, 1, 3, 5, 7);
#endif
  const auto top = (WordMaskV)((low + static_cast<uint32_t>(kWidth)) << 3);
  return top <= INT32_MIN + static_cast<int32_t>(2 * kWidth << 3);
}

// The same over one wider register's eight lanes (DoubleLanes<8>).
typedef int32_t WordMask8 __attribute__((__vector_size__(8 * kQuadLanes)));
[[gnu::always_inline]] inline WordMask8 FailsV(const DoubleLanes<8>::Bits &v) {
  typedef uint32_t Word16 __attribute__((__vector_size__(16 * kQuadLanes)));
  typedef uint32_t Word8 __attribute__((__vector_size__(8 * kQuadLanes)));
  const auto w = Reinterpret<Word16>(v);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const Word8 low = __builtin_shufflevector(w, w, 0, 2, 4, 6, 8, 10, 12, 14);
#else
  const Word8 low = __builtin_shufflevector(w, w, 1, 3, 5, 7, 9, 11, 13, 15);
#endif
  const auto top = (WordMask8)((low + static_cast<uint32_t>(kWidth)) << 3);
  return top <= INT32_MIN + static_cast<int32_t>(2 * kWidth << 3);
}

// The entries kSinSteps[shift + q[j]] for the lanes' steps q[j] < 128 (read
// from memory: each an index of a scalar load, which measured faster than
// AVX2's gather of the four, docs/angles.md), as one vector.
template <unsigned kShift>
[[gnu::always_inline]] inline DoubleV EntriesV(const uint64_t *q) {
  const uint64_t *const row = kSinSteps + kShift;
  return DoubleV{DoubleFromBits(row[q[0]]), DoubleFromBits(row[q[1]]), DoubleFromBits(row[q[2]]),
                 DoubleFromBits(row[q[3]])};
}

// The same entries for the eight lanes of a wider register (two blocks'
// steps): two vectors of four, joined (built lane by lane in memory, the
// vector would wait for the eight stores to reach it).
template <unsigned kShift>
[[gnu::always_inline]] inline DoubleLanes<8>::Double EntriesV(
    const uint64_t *q, const DoubleLanes<8>::Double * /*width*/) {
  const DoubleV low = EntriesV<kShift>(q), high = EntriesV<kShift>(q + 4);
  return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}
template <unsigned kShift>
[[gnu::always_inline]] inline DoubleV EntriesV(const uint64_t *q, const DoubleV * /*width*/) {
  return EntriesV<kShift>(q);
}

// SinAtStep, lane by lane, its operations in the same order (so each lane's
// double is the single call's, and the bound is SinAtStep's), over four
// doubles or over one wider register's.
template <typename D>
[[gnu::always_inline]] inline D SinAtStepV(const D &s, const D &c, const D &r, const D &z,
                                           const D &pc, const D &ps) {
  return (s + c * r) + ((s * z) * pc + ((c * r) * z) * ps);
}
// sin x (kSine), cos x, or both from r and x's step q (q[0..3] < 128), as
// the bits of their doubles: the single calls' entries, those of q and 32
// on for the sine (as linalg_sinf), 32 and 64 on for the cosine alone (as
// linalg_cosf), S, C and −S for both (as linalg_sincosf); CosStepPoly and
// SinStepPoly beside them.
// (D and B: four doubles and their bits, DoubleV and BitsV, or one wider
// register's, DoubleLanes<8>.)
enum { kSine = 1, kCosine = 2 };
template <int kWhich, typename D, typename B>
[[gnu::always_inline]] inline void StepV(const D &r, const uint64_t *q, B *vs, B *vc) {
  constexpr unsigned kShift = kWhich == kCosine ? 32 : 0;
  const D *const width = nullptr;  // which EntriesV
  const D a = EntriesV<kShift>(q, width), b = EntriesV<kShift + 32>(q, width);
  const D z = r * r;
  const D pc = DoubleFromBits(kStepPoly[1][0]) + DoubleFromBits(kStepPoly[1][1]) * z;
  const D ps = DoubleFromBits(kStepPoly[0][0]) + DoubleFromBits(kStepPoly[0][1]) * z;
  if (kWhich == kCosine) {
    *vc = Reinterpret<B>(SinAtStepV(a, b, r, z, pc, ps));
  } else {
    *vs = Reinterpret<B>(SinAtStepV(a, b, r, z, pc, ps));
    if (kWhich & kCosine) *vc = Reinterpret<B>(SinAtStepV(b, -a, r, z, pc, ps));
  }
}
// Their floats into s and c, and the lanes whose test fails.
template <int kWhich>
[[gnu::always_inline]] inline WordMaskV RoundV(const BitsV &vs, const BitsV &vc, FloatV *s,
                                               FloatV *c) {
  WordMaskV fails = {};
  if (kWhich & kSine) {
    *s = __builtin_convertvector(Reinterpret<DoubleV>(vs), FloatV);
    fails |= FailsV(vs);
  }
  if (kWhich & kCosine) {
    *c = __builtin_convertvector(Reinterpret<DoubleV>(vc), FloatV);
    fails |= FailsV(vc);
  }
  return fails;
}

// CodyWaite<Steps>, lane by lane, for x (as doubles) with |x| in
// [2^-12, 2^14): r, and the step of the turn, q mod 128, in q (the low bits
// of t, for a negative q too: see CodyWaite).
// (Over four doubles, or over one wider register's, DoubleLanes<8>.)
template <typename D, typename B>
[[gnu::always_inline]] inline void CodyWaiteV(const D &xd, D *r, B *q) {
  const D t = xd * DoubleFromBits(kSixtyFourOverPiDouble) + kRounder;
  const D kd = t - kRounder;
  *q = Reinterpret<B>(t) & 127;
  *r = (xd - kd * DoubleFromBits(kPiOver64Part1)) - kd * DoubleFromBits(kPiOver64Part2);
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
  uint32_t reduced[kChunk + kQuadLanes], huge[kChunk + kQuadLanes], blocks[kChunk / kQuadLanes];
  // r and the step (q mod 128): of the blocks listed, in the list's order
  // (four each), and so of the huge elements.
  double r[kChunk], huge_r[kChunk + kQuadLanes];
  uint64_t q[kChunk], huge_q[kChunk + kQuadLanes];
};

// The lanes that fail, by the single call, for the arguments x[at[0..3]]
// (not yet written over), into fs and fc. Out of line: the arguments are
// read again here rather than kept in a register through the loop.
template <int kWhich>
__attribute__((__noinline__)) void Redo(unsigned fails, const float *x, const uint32_t *at,
                                        FloatV *fs, FloatV *fc) {
  float s[kQuadLanes], c[kQuadLanes];
  memcpy(s, fs, sizeof s);
  memcpy(c, fc, sizeof c);
  BeforeScalarCall();
  for (unsigned j = 0; j < kQuadLanes; j++)
    if (fails >> j & 1) Single<kWhich>(x[at[j]], s, c, j);
  memcpy(fs, s, sizeof s);
  memcpy(fc, c, sizeof c);
}

// Appends to list (n elements) the indices i + j of the bits j set in bits:
// the set bits' positions from a table, in one store (which may write past
// n, up to n + 4), and their count.
[[gnu::always_inline]] inline void Append(uint32_t *list, size_t &n, size_t i, unsigned bits) {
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
template <int kWhich>
[[gnu::always_inline]] inline void Block(const float *x, float *s, float *c, size_t i,
                                         Pending *pending, size_t &blocks_n, size_t &reduced_n,
                                         size_t &huge_n) {
  WordV xb;
  memcpy(&xb, x + i, sizeof xb);
  // |x| in [2^-12, 2^14) as FastArgument tests it, twice x's bits less twice
  // 2^-12's below twice the range, unsigned: here signed, both sides moved
  // by 2^31 (SSE2 compares signed words only).
  const auto moved = (WordMaskV)((xb << 1) + (0x80000000u - 2 * kTinyBits));
  const WordMaskV reduced = moved < static_cast<int32_t>(2 * (kHugeBits - kTinyBits) + 0x80000000u);
  const unsigned reduced_bits = MaskBits(reduced);
  if (reduced_bits == kAllLanes) {
    DoubleV r;
    BitsV q;
    CodyWaiteV(Widen(Reinterpret<FloatV>(xb)), &r, &q);
    memcpy(pending->r + kQuadLanes * blocks_n, &r, sizeof r);
    memcpy(pending->q + kQuadLanes * blocks_n, &q, sizeof q);
    pending->blocks[blocks_n++] = static_cast<uint32_t>(i);
    return;
  }
  // x − x for ±inf and NaN (as the single call computes it), x or 1 below
  // 2^-12, the argument itself for the rest. (|x|'s bits are below 2^31:
  // signed comparisons compare them.)
  const auto sab = (WordMaskV)(xb & 0x7fffffffu);
  const auto xf = Reinterpret<FloatV>(xb);
  const auto nan = Reinterpret<WordV>(xf - xf);  // NOLINT(misc-redundant-expression)
  const WordMaskV not_finite = sab >= static_cast<int32_t>(kNotFiniteBits),
                  tiny = sab < static_cast<int32_t>(kTinyBits);
  const WordV sine = (nan & (WordV)not_finite) | (xb & ~(WordV)not_finite);
  if (kWhich & kSine) memcpy(s + i, &sine, sizeof sine);
  if (kWhich & kCosine) {
    const WordV cosine = (0x3f800000u & (WordV)tiny) | (sine & ~(WordV)tiny);
    memcpy(c + i, &cosine, sizeof cosine);
  }
  const unsigned huge_bits = MaskBits(~tiny & ~reduced & ~not_finite);
  Append(pending->reduced, reduced_n, i, reduced_bits);
  Append(pending->huge, huge_n, i, huge_bits);
}

// Two blocks, x[i..i+7], where a register holds eight doubles (AVX-512):
// both at once if every lane is in [2^-12, 2^14) (listed as two blocks),
// else each as Block takes it.
template <int kWhich>
[[gnu::always_inline]] inline void BlockPair(const float *x, float *s, float *c, size_t i,
                                             Pending *pending, size_t &blocks_n, size_t &reduced_n,
                                             size_t &huge_n) {
  typedef uint32_t Words __attribute__((__vector_size__(8 * kQuadLanes)));
  typedef int32_t WordMasks __attribute__((__vector_size__(8 * kQuadLanes)));
  Words xb;
  memcpy(&xb, x + i, sizeof xb);
  // As in Block.
  const auto moved = (WordMasks)((xb << 1) + (0x80000000u - 2 * kTinyBits));
  const WordMasks reduced = moved < static_cast<int32_t>(2 * (kHugeBits - kTinyBits) + 0x80000000u);
  const WordMaskV low = __builtin_shufflevector(reduced, reduced, 0, 1, 2, 3);
  const WordMaskV high = __builtin_shufflevector(reduced, reduced, 4, 5, 6, 7);
  if ((MaskBits(low) & MaskBits(high)) == kAllLanes) {
    typedef DoubleLanes<8>::Double Double8;
    Double8 r;
    DoubleLanes<8>::Bits q;
    CodyWaiteV(__builtin_convertvector(Reinterpret<DoubleLanes<8>::Float>(xb), Double8), &r, &q);
    memcpy(pending->r + kQuadLanes * blocks_n, &r, sizeof r);
    memcpy(pending->q + kQuadLanes * blocks_n, &q, sizeof q);
    pending->blocks[blocks_n++] = static_cast<uint32_t>(i);
    pending->blocks[blocks_n++] = static_cast<uint32_t>(i + kQuadLanes);
    return;
  }
  Block<kWhich>(x, s, c, i, pending, blocks_n, reduced_n, huge_n);
  Block<kWhich>(x, s, c, i + kQuadLanes, pending, blocks_n, reduced_n, huge_n);
}

// The results from r and q (at rq_r and rq_q, four each) for the elements
// x[at[0..3]] (not written yet), and the single call where the test fails.
template <int kWhich>
[[gnu::always_inline]] inline void FromReduced(const float *x, float *s, float *c,
                                               const uint32_t *at, const double *rq_r,
                                               const uint64_t *rq_q) {
  DoubleV r;
  memcpy(&r, rq_r, sizeof r);
  BitsV vs = {}, vc = {};
  StepV<kWhich>(r, rq_q, &vs, &vc);
  FloatV fs, fc;
  const unsigned fails = MaskBits(RoundV<kWhich>(vs, vc, &fs, &fc));
  if (fails != 0) Redo<kWhich>(fails, x, at, &fs, &fc);
  for (unsigned j = 0; j < kQuadLanes; j++) {
    if (kWhich & kSine) s[at[j]] = fs[j];
    if (kWhich & kCosine) c[at[j]] = fc[j];
  }
}

// The listed elements in [2^-12, 2^14), four at a time (the last four padded
// with the last element again, done twice).
template <int kWhich>
[[gnu::always_inline]] inline void Listed(const float *x, float *s, float *c, uint32_t *index,
                                          size_t n) {
  if (n == 0) return;
  for (size_t k = n; k % kQuadLanes != 0; k++) index[k] = index[n - 1];
  for (size_t k = 0; k < n; k += kQuadLanes) {
    const uint32_t *const at = index + k;
    FloatV xs;
    for (unsigned j = 0; j < kQuadLanes; j++) xs[j] = x[at[j]];
    DoubleV r;
    BitsV q;
    CodyWaiteV(Widen(xs), &r, &q);
    double rs[kQuadLanes];
    uint64_t qs[kQuadLanes];
    memcpy(rs, &r, sizeof rs);
    memcpy(qs, &q, sizeof qs);
    FromReduced<kWhich>(x, s, c, at, rs, qs);
  }
}

// The blocks listed: the polynomials' results in place of their r and q,
// then the rounding, each a loop of its own.
// Where a register holds eight doubles (AVX-512), the polynomials take two
// blocks at a time.
template <int kWhich>
[[gnu::always_inline]] inline void Blocks(const float *x, float *s, float *c, Pending *pending,
                                          size_t n) {
  size_t at = 0;
  if (kDoubleRegisterLanes >= 8) {
    typedef DoubleLanes<8>::Double Double8;
    typedef DoubleLanes<8>::Bits Bits8;
    for (; at + 8 <= kQuadLanes * n; at += 8) {
      Double8 r;
      Bits8 vs = {}, vc = {};
      memcpy(&r, pending->r + at, sizeof r);
      StepV<kWhich>(r, pending->q + at, &vs, &vc);
      if (kWhich & kSine) memcpy(pending->r + at, &vs, sizeof vs);
      if (kWhich & kCosine) memcpy(pending->q + at, &vc, sizeof vc);
    }
  }
  for (; at < kQuadLanes * n; at += kQuadLanes) {
    DoubleV r;
    BitsV vs = {}, vc = {};
    memcpy(&r, pending->r + at, sizeof r);
    StepV<kWhich>(r, pending->q + at, &vs, &vc);
    if (kWhich & kSine) memcpy(pending->r + at, &vs, sizeof vs);
    if (kWhich & kCosine) memcpy(pending->q + at, &vc, sizeof vc);
  }
  static const uint32_t kAt[kQuadLanes] = {0, 1, 2, 3};
  size_t b = 0;
  if (kDoubleRegisterLanes >= 8) {
    // Two listed blocks at a time, each stored where it belongs.
    for (; b + 2 <= n; b += 2) {
      DoubleLanes<8>::Bits vs = {}, vc = {};
      if (kWhich & kSine) memcpy(&vs, pending->r + kQuadLanes * b, sizeof vs);
      if (kWhich & kCosine) memcpy(&vc, pending->q + kQuadLanes * b, sizeof vc);
      DoubleLanes<8>::Float fs = {}, fc = {};
      WordMask8 fails = {};
      if (kWhich & kSine) {
        fs =
            __builtin_convertvector(Reinterpret<DoubleLanes<8>::Double>(vs), DoubleLanes<8>::Float);
        fails |= FailsV(vs);
      }
      if (kWhich & kCosine) {
        fc =
            __builtin_convertvector(Reinterpret<DoubleLanes<8>::Double>(vc), DoubleLanes<8>::Float);
        fails |= FailsV(vc);
      }
      const unsigned fails_low = MaskBits(__builtin_shufflevector(fails, fails, 0, 1, 2, 3));
      const unsigned fails_high = MaskBits(__builtin_shufflevector(fails, fails, 4, 5, 6, 7));
      FloatV s0 = __builtin_shufflevector(fs, fs, 0, 1, 2, 3);
      FloatV s1 = __builtin_shufflevector(fs, fs, 4, 5, 6, 7);
      FloatV c0 = __builtin_shufflevector(fc, fc, 0, 1, 2, 3);
      FloatV c1 = __builtin_shufflevector(fc, fc, 4, 5, 6, 7);
      const size_t i0 = pending->blocks[b], i1 = pending->blocks[b + 1];
      if (fails_low != 0) Redo<kWhich>(fails_low, x + i0, kAt, &s0, &c0);
      if (fails_high != 0) Redo<kWhich>(fails_high, x + i1, kAt, &s1, &c1);
      if (kWhich & kSine) {
        memcpy(s + i0, &s0, sizeof s0);
        memcpy(s + i1, &s1, sizeof s1);
      }
      if (kWhich & kCosine) {
        memcpy(c + i0, &c0, sizeof c0);
        memcpy(c + i1, &c1, sizeof c1);
      }
    }
  }
  for (; b < n; b++) {
    const size_t i = pending->blocks[b];
    BitsV vs = {}, vc = {};
    if (kWhich & kSine) memcpy(&vs, pending->r + kQuadLanes * b, sizeof vs);
    if (kWhich & kCosine) memcpy(&vc, pending->q + kQuadLanes * b, sizeof vc);
    FloatV fs, fc;
    const unsigned fails = MaskBits(RoundV<kWhich>(vs, vc, &fs, &fc));
    if (fails != 0) Redo<kWhich>(fails, x + i, kAt, &fs, &fc);
    if (kWhich & kSine) memcpy(s + i, &fs, sizeof fs);
    if (kWhich & kCosine) memcpy(c + i, &fc, sizeof fc);
  }
}

// The single call's reduction of the huge element x[index[k]] into
// pending's huge_r[k] and huge_q[k] (of |x|, its r and q negated for
// negative x, as FastArgument does).
[[gnu::always_inline]] inline void ReduceHuge(const float *x, const uint32_t *index,
                                              Pending *pending, size_t k) {
  const uint32_t b = BitsOfFloat(x[index[k]]);
  const Fast f = PayneHanek<Steps>(b & 0x7fffffffu);
  const bool negative = (b >> 31) != 0;
  pending->huge_r[k] = negative ? -f.r : f.r;
  pending->huge_q[k] = (negative ? 0u - f.q : f.q) & 127;
}

// The huge elements listed: first the single call's reduction of each (a
// loop of its own, whose iterations are independent; of |x|, its r and q
// negated for negative x, as FastArgument does), then the rest four at a
// time.
template <int kWhich>
[[gnu::always_inline]] inline void Huge(const float *x, float *s, float *c, Pending *pending,
                                        size_t n) {
  if (n == 0) return;
  uint32_t *const index = pending->huge;
  for (size_t k = n; k % kQuadLanes != 0; k++) index[k] = index[n - 1];
  const size_t padded = (n + kQuadLanes - 1) / kQuadLanes * kQuadLanes;
  if (kDoubleRegisterLanes >= 8) {
    // Clang vectorises this loop for AVX-512 with gathers (of the arguments
    // and of the reduction's table), which made the huge arguments 1.5
    // times as slow on Zen 5 as the scalar loads: not vectorised.
#if defined(__clang__)
#pragma clang loop vectorize(disable)
#endif
    for (size_t k = 0; k < padded; k++) ReduceHuge(x, index, pending, k);
  } else {
    for (size_t k = 0; k < padded; k++) ReduceHuge(x, index, pending, k);
  }
  for (size_t k = 0; k < padded; k += kQuadLanes)
    FromReduced<kWhich>(x, s, c, index + k, pending->huge_r + k, pending->huge_q + k);
}

// The whole array, a chunk at a time: its blocks of four, then the
// elements they listed; the last n mod 4 elements by the single call.
template <int kWhich>
[[gnu::always_inline]] inline void RunSincos(const float *x, float *s, float *c, size_t n) {
  size_t i = 0;
  if (linalg_angles_span_ == 2 * kWidth) {
    for (; i + kQuadLanes <= n; i += kChunk) {
      // The output a form does not have is a null pointer: no offset on it.
      const float *const xi = x + i;
      float *const si = kWhich & kSine ? s + i : nullptr;
      float *const ci = kWhich & kCosine ? c + i : nullptr;
      const size_t len = n - i < kChunk ? (n - i) / kQuadLanes * kQuadLanes : kChunk;
      Pending pending;
      size_t blocks_n = 0, reduced_n = 0, huge_n = 0;
      size_t j = 0;
      if (kDoubleRegisterLanes >= 8) {
        for (; j + 2 * kQuadLanes <= len; j += 2 * kQuadLanes)
          BlockPair<kWhich>(xi, si, ci, j, &pending, blocks_n, reduced_n, huge_n);
      }
      for (; j < len; j += kQuadLanes)
        Block<kWhich>(xi, si, ci, j, &pending, blocks_n, reduced_n, huge_n);
      Blocks<kWhich>(xi, si, ci, &pending, blocks_n);
      Listed<kWhich>(xi, si, ci, pending.reduced, reduced_n);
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
