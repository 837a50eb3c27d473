/*
 * The lanes of the batched forms: for each instruction set that
 * the batched forms have a path for (paths.h), one namespace with the same
 * small vocabulary, in which every kernel text is written once
 * (kernels_*.h):
 *
 *   Lanes, kLanes        a vector of kLanes floats (4, 8 or 16); lane j is
 *                        element j of the block of kLanes consecutive
 *                        array elements
 *   Mask                 a lane-wise truth value (AVX-512: a mask register)
 *   Splat(f)             f in every lane
 *   Load(p), Store(p, v) kLanes consecutive floats, from any alignment
 *   LoadVec3(p, c)       c[0], c[1], c[2]: the x, y, z of p[0 .. kLanes-1]
 *   StoreVec3(p, c)      the inverse
 *   DupEven(v), DupOdd(v)   lanes 2j and 2j + 1 both lane 2j (2j + 1) of v
 *   SumPairs(lo, hi)     lane j: floats 2j and 2j + 1 of the 2·kLanes floats
 *                        lo then hi, summed through LINALG_ADD
 *   LoadMat3(p, e)       e[k]: element k of p[0 .. kLanes-1], k = 0 .. 8
 *   StoreMat3(p, e)      the inverse
 *   Products(a, b, p)    p[0] = a.x·b.x, p[1] = a.y·b.y, p[2] = a.z·b.z,
 *                        lane by lane, each through LINALG_MUL
 *   Sqrt(v), Abs(v)      the correctly rounded square root; the magnitude
 *   Max(a, b)            a > b ? a : b, as LINALG_MAX (for non-NaN lanes)
 *   Min(a, b)            a < b ? a : b (for non-NaN lanes)
 *   Below(a, b), AtLeast(a, b), And(m, n), All(m)   comparisons and masks
 *   Bits(m)              the lanes of a Mask as bits (lane j: bit j)
 *   Evens(a, b), Odds(a, b)   lanes 0, 2, 4, ... (1, 3, 5, ...) of the
 *                        2·kLanes floats a then b
 *   Ordinary(a, l)       for magnitudes a[0], a[1], a[2]: whether each is
 *                        below 2^127 and the largest at least FLT_MIN (so
 *                        none is NaN); *l the largest, where that holds
 *   UnitScale(M)         2^k with 1 <= M·2^k < 2, for a normal M < 2^127
 *   Repeat4(p)           the four floats at p in every group of four lanes
 *   Spread<k>(v)         lane k of every group of four lanes, in all four of it
 *
 * and, for the angle kernels, which work in doubles (GCC's vector
 * extension, the same types on every instruction set):
 *
 *   DoubleV, BitsV       four doubles, and their bits (kQuadLanes = 4)
 *   FloatV, WordV        four floats, and their bits; WordMaskV a mask of them
 *   DoubleLanes<W>       W doubles, their bits, a mask, W floats (W = 2, 4,
 *                        8); for W = 4 and 8 also W words and a mask of them
 *   kDoubleRegisterLanes the doubles the atan2 kernel's vector holds: 2, or 4
 *                        for AVX2 and AVX-512
 *   kSincosLanes         the doubles the sine and cosine kernels' vectors
 *                        hold: 4, or 8 for AVX-512 (one zmm register)
 *   MaskBits(m)          the lanes of a WordMaskV as bits (lane i: bit i)
 *   Widen(f)             four floats as four doubles, exactly
 *   MulLow32(a, b)       lane i: the 64-bit product of the low 32-bit halves
 *                        of the BitsV lanes a[i] and b[i]
 *                        (AVX-512: the three also for the eight lanes of
 *                        DoubleLanes<8>)
 *   AppendLanes(list, n, i, bits)   appends to list (n elements) the
 *                        indices i + j of the kSincosLanes bits j set in bits
 *                        (storing up to n + kSincosLanes), and counts them
 *   BeforeScalarCall()   what must precede a call of a single call from a
 *                        kernel (AVX2 and AVX-512: clear the upper parts of
 *                        the vector registers, below)
 *
 * Every lane rounds as the scalar operation does: the arithmetic itself is
 * the ordinary operators and the primitives of linalg/internal/primitives.h, applied
 * to Lanes. A block is read entirely before any of it is written, so that an
 * output may be the array an operand came from.
 *
 * x86-64: SSE2 (four lanes), AVX2 (eight lanes) and AVX-512 (sixteen lanes,
 * AVX-512F alone), each function compiled for its instruction set by a
 * target attribute, whatever the flags of the unit. AVX2 adds no FMA;
 * AVX-512F implies it to both compilers, which then fuse the angle kernels'
 * double arithmetic (their error bounds cover fusion, docs/angles.md), and
 * the barrier keeps every float product apart on every path. The AVX-512
 * path takes its sixteen lanes for every form that has them; the sine and
 * cosine kernels run there eight doubles at a time, the atan2 kernel four,
 * as on AVX2 (the choices and their measurements: docs/performance.md, "The
 * AVX-512 path").
 * aarch64: NEON (four lanes), whose arithmetic is IEEE (no flush-to-zero)
 * unless a program changes the floating-point control register.
 */
#ifndef LINALG_SRC_BATCH_LANES_H_
#define LINALG_SRC_BATCH_LANES_H_

#include <float.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "linalg/internal/primitives.h"
#include "linalg/linalg.h"

#if defined(__x86_64__) || defined(__aarch64__) || defined(__wasm_simd128__)
/* The 32-byte vectors below are passed only between functions that are
 * always inlined, so the warning that their passing differs with and
 * without AVX is moot (for the units that include this header). */
#pragma GCC diagnostic ignored "-Wpsabi"

namespace linalg_lanes {

/* The angle kernels' vectors: four lanes of each kind, whatever the
 * instruction set (one AVX2 register, two SSE2 or NEON ones). */
constexpr unsigned kQuadLanes = 4;
typedef double DoubleV __attribute__((__vector_size__(8 * kQuadLanes)));
typedef uint64_t BitsV __attribute__((__vector_size__(8 * kQuadLanes)));
typedef float FloatV __attribute__((__vector_size__(4 * kQuadLanes)));
typedef uint32_t WordV __attribute__((__vector_size__(4 * kQuadLanes)));
typedef int32_t WordMaskV __attribute__((__vector_size__(4 * kQuadLanes))); /* 0 or −1 */

/* W doubles, their bits as unsigned and signed 64-bit integers (a mask),
 * and W floats: one register's worth for W = kDoubleRegisterLanes (wider
 * vectors are split, and GCC splits their comparisons into scalar ones). */
template <int W>
struct DoubleLanes;
template <>
struct DoubleLanes<2> {
  typedef double Double __attribute__((__vector_size__(16)));
  typedef uint64_t Bits __attribute__((__vector_size__(16)));
  typedef int64_t Mask __attribute__((__vector_size__(16)));
  typedef float Float __attribute__((__vector_size__(8)));
};
template <>
struct DoubleLanes<4> {
  typedef double Double __attribute__((__vector_size__(32)));
  typedef uint64_t Bits __attribute__((__vector_size__(32)));
  typedef int64_t Mask __attribute__((__vector_size__(32)));
  typedef float Float __attribute__((__vector_size__(16)));
  typedef uint32_t Word __attribute__((__vector_size__(16)));
  typedef int32_t WordMask __attribute__((__vector_size__(16))); /* 0 or −1 */
};
template <>
struct DoubleLanes<8> {
  typedef double Double __attribute__((__vector_size__(64)));
  typedef uint64_t Bits __attribute__((__vector_size__(64)));
  typedef int64_t Mask __attribute__((__vector_size__(64)));
  typedef float Float __attribute__((__vector_size__(32)));
  typedef uint32_t Word __attribute__((__vector_size__(32)));
  typedef int32_t WordMask __attribute__((__vector_size__(32))); /* 0 or −1 */
};

/* Appends to list (n elements) the indices i + j of the bits j set in bits
 * (j < 4): the set bits' positions from a table, in one store (which may
 * write past n, up to n + 4), and their count. */
static inline __attribute__((__always_inline__)) void AppendFour(uint32_t *list, size_t &n,
                                                                 size_t i, unsigned bits) {
  static const uint32_t kPositions[16][4] = {
      {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0},
      {1, 2, 0, 0}, {0, 1, 2, 0}, {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0},
      {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};
  WordV at;
  memcpy(&at, kPositions[bits], sizeof at);
  at += static_cast<uint32_t>(i);
  memcpy(list + n, &at, sizeof at);
  n += UINT64_C(0x4332322132212110) >> (4 * bits) & 15; /* the bits set */
}

}  // namespace linalg_lanes
#endif

#if defined(__x86_64__)
#include <immintrin.h>

#define LINALG_SSE2_LANE_FN static inline __attribute__((__always_inline__, __target__("sse2")))
#define LINALG_AVX2_LANE_FN static inline __attribute__((__always_inline__, __target__("avx2")))
#define LINALG_AVX512_LANE_FN \
  static inline __attribute__((__always_inline__, __target__("avx512f")))

namespace linalg_lanes {

/* ---- SSE2: four lanes --------------------------------------------------- */
namespace sse2 {

typedef __m128 Lanes;
typedef __m128 Mask;
constexpr size_t kLanes = 4;

LINALG_SSE2_LANE_FN Lanes Splat(float f) { return _mm_set1_ps(f); }
LINALG_SSE2_LANE_FN Lanes Load(const float *p) { return _mm_loadu_ps(p); }
LINALG_SSE2_LANE_FN void Store(float *p, Lanes v) { _mm_storeu_ps(p, v); }
LINALG_SSE2_LANE_FN Lanes Sqrt(Lanes v) { return _mm_sqrt_ps(v); }
LINALG_SSE2_LANE_FN Lanes Abs(Lanes v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }
/* maxps and minps are a > b ? a : b and a < b ? a : b, lane by lane: their
 * second operand for a NaN or two zeros. (Called by their builtins: the
 * intrinsics' names are what clang-tidy's portability check flags, with no
 * location to exempt.) */
LINALG_SSE2_LANE_FN Lanes Max(Lanes a, Lanes b) {
  return __builtin_ia32_maxps(a, b); /* _mm_max_ps */
}
LINALG_SSE2_LANE_FN Lanes Min(Lanes a, Lanes b) {
  return __builtin_ia32_minps(a, b); /* _mm_min_ps */
}
LINALG_SSE2_LANE_FN Mask Below(Lanes a, Lanes b) { return _mm_cmplt_ps(a, b); }
LINALG_SSE2_LANE_FN Mask AtLeast(Lanes a, Lanes b) { return _mm_cmpge_ps(a, b); }
LINALG_SSE2_LANE_FN Mask And(Mask m, Mask n) { return _mm_and_ps(m, n); }
LINALG_SSE2_LANE_FN bool All(Mask m) { return _mm_movemask_ps(m) == 0xf; }
LINALG_SSE2_LANE_FN unsigned Bits(Mask m) { return (unsigned)_mm_movemask_ps(m); }
LINALG_SSE2_LANE_FN Lanes Evens(Lanes a, Lanes b) {
  return _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
}
LINALG_SSE2_LANE_FN Lanes Odds(Lanes a, Lanes b) {
  return _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
}

LINALG_SSE2_LANE_FN Mask Ordinary(const Lanes a[3], Lanes *largest) {
  *largest = Max(Max(a[0], a[1]), a[2]);
  const Lanes below_2_127 = Splat(LINALG_POW2(127));
  return And(And(Below(a[0], below_2_127), Below(a[1], below_2_127)),
             And(Below(a[2], below_2_127), AtLeast(*largest, Splat(FLT_MIN))));
}

/* The exponent field e of M gives k = 127 − e, and 2^k has the field
 * 254 − e: one integer subtraction of the fields. */
LINALG_SSE2_LANE_FN Lanes UnitScale(Lanes largest) {
  typedef int Fields __attribute__((__vector_size__(16)));
  const auto field = (Fields)_mm_and_si128(_mm_castps_si128(largest), _mm_set1_epi32(0x7f800000));
  return (Lanes)((Fields)_mm_set1_epi32(0x7f000000) - field);
}

/* The 12 floats of four vectors, as loaded (a, b, c), and as lanes:
 *   a = x0 y0 z0 x1,  b = y1 z1 x2 y2,  c = z2 x3 y3 z3. */
LINALG_SSE2_LANE_FN void Deinterleave(Lanes a, Lanes b, Lanes c, Lanes xyz[3]) {
  const Lanes x2_x3 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(0, 1, 0, 2)); /* x2 . x3 . */
  xyz[0] = _mm_shuffle_ps(a, x2_x3, _MM_SHUFFLE(2, 0, 3, 0));        /* x0 x1 x2 x3 */
  const Lanes y0_y1 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 0, 1)); /* y0 . y1 . */
  const Lanes y2_y3 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(0, 2, 0, 3)); /* y2 . y3 . */
  xyz[1] = _mm_shuffle_ps(y0_y1, y2_y3, _MM_SHUFFLE(2, 0, 2, 0));    /* y0 y1 y2 y3 */
  const Lanes z0_z1 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 1, 0, 2)); /* z0 . z1 . */
  xyz[2] = _mm_shuffle_ps(z0_z1, c, _MM_SHUFFLE(3, 0, 2, 0));        /* z0 z1 z2 z3 */
}

LINALG_SSE2_LANE_FN void LoadVec3(const Vec3 *p, Lanes xyz[3]) {
  const float *f = &p->x;
  Deinterleave(_mm_loadu_ps(f), _mm_loadu_ps(f + 4), _mm_loadu_ps(f + 8), xyz);
}

LINALG_SSE2_LANE_FN void StoreVec3(Vec3 *p, const Lanes xyz[3]) {
  const Lanes x = xyz[0], y = xyz[1], z = xyz[2];
  const Lanes x0y0x1y1 = _mm_unpacklo_ps(x, y);
  const Lanes z0_x1_ = _mm_shuffle_ps(z, x, _MM_SHUFFLE(0, 1, 0, 0));
  const Lanes y0z0y1z1 = _mm_unpacklo_ps(y, z);
  const Lanes x2y2x3y3 = _mm_unpackhi_ps(x, y);
  const Lanes z2z3x3y3 = _mm_shuffle_ps(z, x2y2x3y3, _MM_SHUFFLE(3, 2, 3, 2));
  float *f = &p->x;
  _mm_storeu_ps(f, _mm_shuffle_ps(x0y0x1y1, z0_x1_, _MM_SHUFFLE(2, 0, 1, 0)));
  _mm_storeu_ps(f + 4, _mm_shuffle_ps(y0z0y1z1, x2y2x3y3, _MM_SHUFFLE(1, 0, 3, 2)));
  _mm_storeu_ps(f + 8, _mm_shuffle_ps(z2z3x3y3, z2z3x3y3, _MM_SHUFFLE(1, 3, 2, 0)));
}

LINALG_SSE2_LANE_FN Lanes DupEven(Lanes v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 0, 0)); }
LINALG_SSE2_LANE_FN Lanes DupOdd(Lanes v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 1, 1)); }
LINALG_SSE2_LANE_FN Lanes SumPairs(Lanes low, Lanes high) {
  return LINALG_ADD(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)),
                    _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
}

LINALG_SSE2_LANE_FN void Products(const Vec3 *a, const Vec3 *b, Lanes p[3]) {
  /* Multiplied as loaded, then rearranged: the same products, one
   * rearrangement instead of two. */
  const float *fa = &a->x, *fb = &b->x;
  Deinterleave(LINALG_MUL(_mm_loadu_ps(fa), _mm_loadu_ps(fb)),
               LINALG_MUL(_mm_loadu_ps(fa + 4), _mm_loadu_ps(fb + 4)),
               LINALG_MUL(_mm_loadu_ps(fa + 8), _mm_loadu_ps(fb + 8)), p);
}

/* Rows r[0..3] become columns, in place. */
LINALG_SSE2_LANE_FN void Transpose4(Lanes r[4]) {
  const Lanes t0 = _mm_unpacklo_ps(r[0], r[1]), t1 = _mm_unpackhi_ps(r[0], r[1]);
  const Lanes t2 = _mm_unpacklo_ps(r[2], r[3]), t3 = _mm_unpackhi_ps(r[2], r[3]);
  r[0] = _mm_movelh_ps(t0, t2);
  r[1] = _mm_movehl_ps(t2, t0);
  r[2] = _mm_movelh_ps(t1, t3);
  r[3] = _mm_movehl_ps(t3, t1);
}

#include "lanes_mat3_by_four.h"

/* The helpers of the four-dimensional kernels and of the angle kernels. */
template <int k>
LINALG_SSE2_LANE_FN Lanes Spread(Lanes v) {
  return _mm_shuffle_ps(v, v, k * 0x55);
}
LINALG_SSE2_LANE_FN Lanes Repeat4(const float *p) { return _mm_loadu_ps(p); }
constexpr int kDoubleRegisterLanes = 2;
constexpr int kSincosLanes = 4;
LINALG_SSE2_LANE_FN void AppendLanes(uint32_t *list, size_t &n, size_t i, unsigned bits) {
  AppendFour(list, n, i, bits);
}
LINALG_SSE2_LANE_FN unsigned MaskBits(const WordMaskV &m) {
  __m128 h;
  memcpy(&h, &m, sizeof h);
  return static_cast<unsigned>(_mm_movemask_ps(h));
}
LINALG_SSE2_LANE_FN DoubleV Widen(const FloatV &x) { return __builtin_convertvector(x, DoubleV); }
/* pmuludq, on each half (by its builtin, as maxps above: _mm_mul_epu32). */
LINALG_SSE2_LANE_FN BitsV MulLow32(const BitsV &a, const BitsV &b) {
  typedef int Words __attribute__((__vector_size__(16)));
  Words ha[2], hb[2];
  memcpy(ha, &a, sizeof ha);
  memcpy(hb, &b, sizeof hb);
  const __m128i p[2] = {(__m128i)__builtin_ia32_pmuludq128(ha[0], hb[0]),
                        (__m128i)__builtin_ia32_pmuludq128(ha[1], hb[1])};
  BitsV v;
  memcpy(&v, p, sizeof v);
  return v;
}
LINALG_SSE2_LANE_FN void BeforeScalarCall() {}

}  // namespace sse2

/* ---- AVX2: eight lanes -------------------------------------------------- */
namespace avx2 {

typedef __m256 Lanes;
typedef __m256 Mask;
constexpr size_t kLanes = 8;

LINALG_AVX2_LANE_FN Lanes Splat(float f) { return _mm256_set1_ps(f); }
LINALG_AVX2_LANE_FN Lanes Load(const float *p) { return _mm256_loadu_ps(p); }
LINALG_AVX2_LANE_FN void Store(float *p, Lanes v) { _mm256_storeu_ps(p, v); }
LINALG_AVX2_LANE_FN Lanes Sqrt(Lanes v) { return _mm256_sqrt_ps(v); }
LINALG_AVX2_LANE_FN Lanes Abs(Lanes v) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), v); }
/* As for SSE2. */
LINALG_AVX2_LANE_FN Lanes Max(Lanes a, Lanes b) {
  return __builtin_ia32_maxps256(a, b); /* _mm256_max_ps */
}
LINALG_AVX2_LANE_FN Lanes Min(Lanes a, Lanes b) {
  return __builtin_ia32_minps256(a, b); /* _mm256_min_ps */
}
LINALG_AVX2_LANE_FN Mask Below(Lanes a, Lanes b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
LINALG_AVX2_LANE_FN Mask AtLeast(Lanes a, Lanes b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
LINALG_AVX2_LANE_FN Mask And(Mask m, Mask n) { return _mm256_and_ps(m, n); }
LINALG_AVX2_LANE_FN bool All(Mask m) { return _mm256_movemask_ps(m) == 0xff; }
LINALG_AVX2_LANE_FN unsigned Bits(Mask m) { return (unsigned)_mm256_movemask_ps(m); }
/* Within each half, then the halves' 64-bit quarters put in order. */
LINALG_AVX2_LANE_FN Lanes Evens(Lanes a, Lanes b) {
  const __m256d quarters = _mm256_castps_pd(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
  return _mm256_castpd_ps(_mm256_permute4x64_pd(quarters, _MM_SHUFFLE(3, 1, 2, 0)));
}
LINALG_AVX2_LANE_FN Lanes Odds(Lanes a, Lanes b) {
  const __m256d quarters = _mm256_castps_pd(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
  return _mm256_castpd_ps(_mm256_permute4x64_pd(quarters, _MM_SHUFFLE(3, 1, 2, 0)));
}

/* The larger of a and b, as 32-bit integers (one vpmaxsd, as compiled). */
LINALG_AVX2_LANE_FN __m256i Greater(__m256i a, __m256i b) {
  typedef int Fields __attribute__((__vector_size__(32)));
  const auto x = (Fields)a;
  const auto y = (Fields)b;
  return (__m256i)(x > y ? x : y);
}

/* Magnitudes order as their bits do, as integers, NaN above infinity above
 * every finite one: the largest bits answer for all three at once. */
LINALG_AVX2_LANE_FN Mask Ordinary(const Lanes a[3], Lanes *largest) {
  const __m256i bits = Greater(Greater(_mm256_castps_si256(a[0]), _mm256_castps_si256(a[1])),
                               _mm256_castps_si256(a[2]));
  *largest = _mm256_castsi256_ps(bits);
  return _mm256_castsi256_ps(
      _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(0x7f000000), bits),
                       _mm256_cmpgt_epi32(bits, _mm256_set1_epi32(0x007fffff))));
}

/* As for SSE2. */
LINALG_AVX2_LANE_FN Lanes UnitScale(Lanes largest) {
  typedef int Fields __attribute__((__vector_size__(32)));
  const auto field =
      (Fields)_mm256_and_si256(_mm256_castps_si256(largest), _mm256_set1_epi32(0x7f800000));
  return (Lanes)((Fields)_mm256_set1_epi32(0x7f000000) - field);
}

/* Eight vectors are two groups of four, one per 128-bit half, each half in
 * the SSE2 layout: a = x0 y0 z0 x1, b = y1 z1 x2 y2, c = z2 x3 y3 z3 (low,
 * floats 0-11) and the same of vectors 4-7 (high, floats 12-23). Each half
 * is loaded and stored as it is in memory, 128 bits at a time: a shuffle
 * across the halves costs some processors eight operations. Within a half
 * each component sits at a position of its own in a, b or c, so blends
 * gather it and one permutation within the half puts it in order. */
LINALG_AVX2_LANE_FN Lanes LoadHalves(const float *low, const float *high) {
  return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}
LINALG_AVX2_LANE_FN void StoreHalves(float *low, float *high, Lanes v) {
  _mm_storeu_ps(low, _mm256_castps256_ps128(v));
  _mm_storeu_ps(high, _mm256_extractf128_ps(v, 1));
}

LINALG_AVX2_LANE_FN void Deinterleave(Lanes a, Lanes b, Lanes c, Lanes xyz[3]) {
  /* x0 x3 x2 x1, y1 y0 y3 y2, z2 z1 z0 z3 */
  const Lanes x = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x44), c, 0x22);
  const Lanes y = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x99), c, 0x44);
  const Lanes z = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x22), c, 0x99);
  xyz[0] = _mm256_permute_ps(x, _MM_SHUFFLE(1, 2, 3, 0));
  xyz[1] = _mm256_permute_ps(y, _MM_SHUFFLE(2, 3, 0, 1));
  xyz[2] = _mm256_permute_ps(z, _MM_SHUFFLE(3, 0, 1, 2));
}

LINALG_AVX2_LANE_FN void LoadVec3(const Vec3 *p, Lanes xyz[3]) {
  const float *f = &p->x;
  Deinterleave(LoadHalves(f, f + 12), LoadHalves(f + 4, f + 16), LoadHalves(f + 8, f + 20), xyz);
}

LINALG_AVX2_LANE_FN void StoreVec3(Vec3 *p, const Lanes xyz[3]) {
  /* The permutations of Deinterleave are their own inverses. */
  const Lanes x = _mm256_permute_ps(xyz[0], _MM_SHUFFLE(1, 2, 3, 0));
  const Lanes y = _mm256_permute_ps(xyz[1], _MM_SHUFFLE(2, 3, 0, 1));
  const Lanes z = _mm256_permute_ps(xyz[2], _MM_SHUFFLE(3, 0, 1, 2));
  const Lanes a = _mm256_blend_ps(_mm256_blend_ps(x, y, 0x22), z, 0x44);
  const Lanes b = _mm256_blend_ps(_mm256_blend_ps(y, z, 0x22), x, 0x44);
  const Lanes c = _mm256_blend_ps(_mm256_blend_ps(z, x, 0x22), y, 0x44);
  float *f = &p->x;
  StoreHalves(f, f + 12, a);
  StoreHalves(f + 4, f + 16, b);
  StoreHalves(f + 8, f + 20, c);
}

LINALG_AVX2_LANE_FN Lanes DupEven(Lanes v) { return _mm256_moveldup_ps(v); }
LINALG_AVX2_LANE_FN Lanes DupOdd(Lanes v) { return _mm256_movehdup_ps(v); }
/* Within each 128-bit half the shuffles pair floats 0-3 of low with 0-3 of
 * high, so the sums come out as pairs 0 1 4 5 | 2 3 6 7; exchanging the
 * middle two 64-bit quarters puts them in order. */
LINALG_AVX2_LANE_FN Lanes SumPairs(Lanes low, Lanes high) {
  const Lanes sums = LINALG_ADD(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)),
                                _mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
  return _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(sums), _MM_SHUFFLE(3, 1, 2, 0)));
}

LINALG_AVX2_LANE_FN void Products(const Vec3 *a, const Vec3 *b, Lanes p[3]) {
  /* As for SSE2. */
  const float *fa = &a->x, *fb = &b->x;
  Deinterleave(LINALG_MUL(LoadHalves(fa, fa + 12), LoadHalves(fb, fb + 12)),
               LINALG_MUL(LoadHalves(fa + 4, fa + 16), LoadHalves(fb + 4, fb + 16)),
               LINALG_MUL(LoadHalves(fa + 8, fa + 20), LoadHalves(fb + 8, fb + 20)), p);
}

/* Rows become columns within each 128-bit half, in place. */
LINALG_AVX2_LANE_FN void Transpose4(Lanes r[4]) {
  const Lanes t0 = _mm256_unpacklo_ps(r[0], r[1]), t1 = _mm256_unpackhi_ps(r[0], r[1]);
  const Lanes t2 = _mm256_unpacklo_ps(r[2], r[3]), t3 = _mm256_unpackhi_ps(r[2], r[3]);
  r[0] = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
  r[1] = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
  r[2] = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
  r[3] = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

/* Four floats of matrix j in the low half and of matrix j + 4 in the high
 * half, so that after the transposition lane i is matrix i. */
LINALG_AVX2_LANE_FN Lanes LoadPair(const float *f) {
  return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f)), _mm_loadu_ps(f + 36), 1);
}

LINALG_AVX2_LANE_FN void StorePair(float *f, Lanes v) {
  _mm_storeu_ps(f, _mm256_castps256_ps128(v));
  _mm_storeu_ps(f + 36, _mm256_extractf128_ps(v, 1));
}

LINALG_AVX2_LANE_FN void LoadMat3(const Mat3 *p, Lanes e[9]) {
  const float *f = p->m;
  Lanes low[4], high[4];
  for (int j = 0; j < 4; ++j) {
    low[j] = LoadPair(f + 9 * j);
    high[j] = LoadPair(f + 9 * j + 4);
  }
  Transpose4(low);
  Transpose4(high);
  for (int k = 0; k < 4; ++k) {
    e[k] = low[k];
    e[4 + k] = high[k];
  }
  e[8] = _mm256_setr_ps(f[8], f[17], f[26], f[35], f[44], f[53], f[62], f[71]);
}

LINALG_AVX2_LANE_FN void StoreMat3(Mat3 *p, const Lanes e[9]) {
  Lanes low[4] = {e[0], e[1], e[2], e[3]}, high[4] = {e[4], e[5], e[6], e[7]};
  Transpose4(low);
  Transpose4(high);
  float last[8];
  _mm256_storeu_ps(last, e[8]);
  float *f = p->m;
  for (int j = 0; j < 4; ++j) {
    StorePair(f + 9 * j, low[j]);
    StorePair(f + 9 * j + 4, high[j]);
  }
  for (int j = 0; j < 8; ++j) f[9 * j + 8] = last[j];
}

/* The helpers of the four-dimensional kernels and of the angle kernels. */
template <int k>
LINALG_AVX2_LANE_FN Lanes Spread(Lanes v) {
  return _mm256_shuffle_ps(v, v, k * 0x55);
}
LINALG_AVX2_LANE_FN Lanes Repeat4(const float *p) {
  return _mm256_broadcast_ps(reinterpret_cast<const __m128 *>(p));
}
constexpr int kDoubleRegisterLanes = 4;
constexpr int kSincosLanes = 4;
LINALG_AVX2_LANE_FN void AppendLanes(uint32_t *list, size_t &n, size_t i, unsigned bits) {
  AppendFour(list, n, i, bits);
}
using sse2::MaskBits;
LINALG_AVX2_LANE_FN DoubleV Widen(const FloatV &x) {
#if defined(__clang__)
  return __builtin_convertvector(x, DoubleV);
#else
  return __builtin_ia32_cvtps2pd256(x); /* GCC converts in two halves otherwise */
#endif
}
/* As for SSE2 (_mm256_mul_epu32). */
LINALG_AVX2_LANE_FN BitsV MulLow32(const BitsV &a, const BitsV &b) {
  typedef int Words __attribute__((__vector_size__(32)));
  return (BitsV)__builtin_ia32_pmuludq256((Words)a, (Words)b);
}
/* Before a single call the AVX2 path clears the upper halves of the vector
 * registers: the single call's SSE instructions would otherwise pay for the
 * processor's saving of them, on every call. Not for Windows: there GCC
 * keeps vectors in ymm6 to ymm15 across a call, as if the callee kept their
 * upper halves (it keeps the lower, by the Windows convention), and a
 * vzeroupper in the callee clears them; GCC's own vzeroupper before each
 * call, which it knows of, is left to do the work. */
#if defined(_WIN32)
LINALG_AVX2_LANE_FN void BeforeScalarCall() {}
#else
static inline __attribute__((__target__("avx2"), __noinline__)) void BeforeScalarCall() {
  __builtin_ia32_vzeroupper();
}
#endif

}  // namespace avx2

/* ---- AVX-512: sixteen lanes --------------------------------------------- */
/* AVX-512F alone (the dispatcher checks it, and that the operating system
 * saves the 512-bit and mask registers): __m512 lanes, a __mmask16 Mask,
 * and the shuffles as one cross-lane permutation each, which the
 * processors with AVX-512 execute in one operation (whole or in two
 * halves), unlike the first AVX2 processors that AVX2's 128-bit halves
 * were kept for. */
namespace avx512 {

typedef __m512 Lanes;
typedef __mmask16 Mask;
constexpr size_t kLanes = 16;

/* The one-operand shuffles and the square root are called in their masked
 * forms, with every lane taken (the same instruction): the unmasked
 * intrinsics of GCC 12 start from an undefined vector that its
 * -Wmaybe-uninitialized takes for an uninitialised one. */
constexpr __mmask16 kEvery = 0xffff;
LINALG_AVX512_LANE_FN Lanes Permute(__m512i index, Lanes v) {
  return _mm512_mask_permutexvar_ps(v, kEvery, index, v);
}

LINALG_AVX512_LANE_FN Lanes Splat(float f) { return _mm512_set1_ps(f); }
LINALG_AVX512_LANE_FN Lanes Load(const float *p) { return _mm512_loadu_ps(p); }
LINALG_AVX512_LANE_FN void Store(float *p, Lanes v) { _mm512_storeu_ps(p, v); }
LINALG_AVX512_LANE_FN Lanes Sqrt(Lanes v) { return _mm512_mask_sqrt_ps(v, kEvery, v); }
LINALG_AVX512_LANE_FN Lanes Abs(Lanes v) {
  return _mm512_castsi512_ps(
      _mm512_and_epi32(_mm512_castps_si512(v), _mm512_set1_epi32(0x7fffffff)));
}
/* As for SSE2 (vmaxps and vminps: the second operand for a NaN or two
 * zeros), by the builtins, whose arguments differ between the compilers. */
LINALG_AVX512_LANE_FN Lanes Max(Lanes a, Lanes b) {
#if defined(__clang__)
  return __builtin_ia32_maxps512(a, b, _MM_FROUND_CUR_DIRECTION); /* _mm512_max_ps */
#else
  return __builtin_ia32_maxps512_mask(a, b, a, (__mmask16)-1, _MM_FROUND_CUR_DIRECTION);
#endif
}
LINALG_AVX512_LANE_FN Lanes Min(Lanes a, Lanes b) {
#if defined(__clang__)
  return __builtin_ia32_minps512(a, b, _MM_FROUND_CUR_DIRECTION); /* _mm512_min_ps */
#else
  return __builtin_ia32_minps512_mask(a, b, a, (__mmask16)-1, _MM_FROUND_CUR_DIRECTION);
#endif
}
LINALG_AVX512_LANE_FN Mask Below(Lanes a, Lanes b) { return _mm512_cmp_ps_mask(a, b, _CMP_LT_OQ); }
LINALG_AVX512_LANE_FN Mask AtLeast(Lanes a, Lanes b) {
  return _mm512_cmp_ps_mask(a, b, _CMP_GE_OQ);
}
LINALG_AVX512_LANE_FN Mask And(Mask m, Mask n) { return (Mask)(m & n); }
LINALG_AVX512_LANE_FN bool All(Mask m) { return m == 0xffff; }
LINALG_AVX512_LANE_FN unsigned Bits(Mask m) { return m; }
LINALG_AVX512_LANE_FN Lanes Evens(Lanes a, Lanes b) {
  return _mm512_permutex2var_ps(
      a, _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30), b);
}
LINALG_AVX512_LANE_FN Lanes Odds(Lanes a, Lanes b) {
  return _mm512_permutex2var_ps(
      a, _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31), b);
}

/* As for AVX2: the largest bits, as integers, answer for all three. */
LINALG_AVX512_LANE_FN Mask Ordinary(const Lanes a[3], Lanes *largest) {
  typedef int Fields __attribute__((__vector_size__(64)));
  const auto x = (Fields)a[0], y = (Fields)a[1], z = (Fields)a[2];
  const Fields xy = x > y ? x : y;
  const Fields bits = xy > z ? xy : z;
  *largest = (Lanes)bits;
  return (Mask)(_mm512_cmpgt_epi32_mask(_mm512_set1_epi32(0x7f000000), (__m512i)bits) &
                _mm512_cmpgt_epi32_mask((__m512i)bits, _mm512_set1_epi32(0x007fffff)));
}

/* As for SSE2. */
LINALG_AVX512_LANE_FN Lanes UnitScale(Lanes largest) {
  typedef int Fields __attribute__((__vector_size__(64)));
  const auto field =
      (Fields)_mm512_and_epi32(_mm512_castps_si512(largest), _mm512_set1_epi32(0x7f800000));
  return (Lanes)((Fields)_mm512_set1_epi32(0x7f000000) - field);
}

/* Sixteen vectors are 48 floats, three registers a, b, c as loaded. The
 * floats of one component lie 3 apart, and 3 is prime to 16, so the
 * component's sixteen sit at sixteen different positions of the three
 * registers: two blends gather them into one register, and one permutation
 * puts them in order (AVX2's scheme, across the whole register). */
LINALG_AVX512_LANE_FN void Deinterleave(Lanes a, Lanes b, Lanes c, Lanes xyz[3]) {
  const Lanes x = _mm512_mask_blend_ps(0x2492, _mm512_mask_blend_ps(0x4924, a, b), c);
  const Lanes y = _mm512_mask_blend_ps(0x4924, _mm512_mask_blend_ps(0x9249, a, b), c);
  const Lanes z = _mm512_mask_blend_ps(0x9249, _mm512_mask_blend_ps(0x2492, a, b), c);
  xyz[0] = Permute(_mm512_setr_epi32(0, 3, 6, 9, 12, 15, 2, 5, 8, 11, 14, 1, 4, 7, 10, 13), x);
  xyz[1] = Permute(_mm512_setr_epi32(1, 4, 7, 10, 13, 0, 3, 6, 9, 12, 15, 2, 5, 8, 11, 14), y);
  xyz[2] = Permute(_mm512_setr_epi32(2, 5, 8, 11, 14, 1, 4, 7, 10, 13, 0, 3, 6, 9, 12, 15), z);
}

LINALG_AVX512_LANE_FN void LoadVec3(const Vec3 *p, Lanes xyz[3]) {
  const float *f = &p->x;
  Deinterleave(_mm512_loadu_ps(f), _mm512_loadu_ps(f + 16), _mm512_loadu_ps(f + 32), xyz);
}

/* Deinterleave's steps backwards: the inverse permutations, then blends. */
LINALG_AVX512_LANE_FN void StoreVec3(Vec3 *p, const Lanes xyz[3]) {
  const Lanes x =
      Permute(_mm512_setr_epi32(0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15, 10, 5), xyz[0]);
  const Lanes y =
      Permute(_mm512_setr_epi32(5, 0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15, 10), xyz[1]);
  const Lanes z =
      Permute(_mm512_setr_epi32(10, 5, 0, 11, 6, 1, 12, 7, 2, 13, 8, 3, 14, 9, 4, 15), xyz[2]);
  float *f = &p->x;
  _mm512_storeu_ps(f, _mm512_mask_blend_ps(0x4924, _mm512_mask_blend_ps(0x2492, x, y), z));
  _mm512_storeu_ps(f + 16, _mm512_mask_blend_ps(0x2492, _mm512_mask_blend_ps(0x9249, x, y), z));
  _mm512_storeu_ps(f + 32, _mm512_mask_blend_ps(0x9249, _mm512_mask_blend_ps(0x4924, x, y), z));
}

LINALG_AVX512_LANE_FN Lanes DupEven(Lanes v) { return _mm512_mask_moveldup_ps(v, kEvery, v); }
LINALG_AVX512_LANE_FN Lanes DupOdd(Lanes v) { return _mm512_mask_movehdup_ps(v, kEvery, v); }
LINALG_AVX512_LANE_FN Lanes SumPairs(Lanes low, Lanes high) {
  return LINALG_ADD(Evens(low, high), Odds(low, high));
}

LINALG_AVX512_LANE_FN void Products(const Vec3 *a, const Vec3 *b, Lanes p[3]) {
  /* As for SSE2. */
  const float *fa = &a->x, *fb = &b->x;
  Deinterleave(LINALG_MUL(_mm512_loadu_ps(fa), _mm512_loadu_ps(fb)),
               LINALG_MUL(_mm512_loadu_ps(fa + 16), _mm512_loadu_ps(fb + 16)),
               LINALG_MUL(_mm512_loadu_ps(fa + 32), _mm512_loadu_ps(fb + 32)), p);
}

/* Sixteen matrices, 144 floats: elements 0-7 of matrix j in the low half of
 * a register and of matrix j + 8 in the high half (two 256-bit loads),
 * those eight rows transposed eight by eight within each half, so that lane
 * i of element k is matrix i's; element 8 is the last column of the same
 * rows from 9j + 1 (elements 1-8). Stored, elements 0-7 go back as those
 * rows, and 5-8 as rows of four from 9j + 5, one group of four matrices per
 * 128-bit quarter (lanes_mat3_by_four.h's layout), over elements 5-7 with
 * the same floats. (Chosen over AVX2's scheme per half, four matrices per
 * quarter, blends from the nine loaded registers and gathers:
 * docs/performance.md.) */
LINALG_AVX512_LANE_FN void StoreQuarters(float *f, Lanes v) {
  _mm_storeu_ps(f, __builtin_shufflevector(v, v, 0, 1, 2, 3));
  _mm_storeu_ps(f + 36, __builtin_shufflevector(v, v, 4, 5, 6, 7));
  _mm_storeu_ps(f + 72, __builtin_shufflevector(v, v, 8, 9, 10, 11));
  _mm_storeu_ps(f + 108, __builtin_shufflevector(v, v, 12, 13, 14, 15));
}
/* Within each 128-bit quarter: floats 0 and 1 (PairsLow) or 2 and 3
 * (PairsHigh) of a and b interleaved, a0 b0 a1 b1 (vunpcklps, vunpckhps);
 * floats 0 and 1 (HalvesLow) or 2 and 3 (HalvesHigh) of a then of b
 * (vshufps). */
LINALG_AVX512_LANE_FN Lanes PairsLow(Lanes a, Lanes b) {
  return __builtin_shufflevector(a, b, 0, 16, 1, 17, 4, 20, 5, 21, 8, 24, 9, 25, 12, 28, 13, 29);
}
LINALG_AVX512_LANE_FN Lanes PairsHigh(Lanes a, Lanes b) {
  return __builtin_shufflevector(a, b, 2, 18, 3, 19, 6, 22, 7, 23, 10, 26, 11, 27, 14, 30, 15, 31);
}
LINALG_AVX512_LANE_FN Lanes HalvesLow(Lanes a, Lanes b) {
  return __builtin_shufflevector(a, b, 0, 1, 16, 17, 4, 5, 20, 21, 8, 9, 24, 25, 12, 13, 28, 29);
}
LINALG_AVX512_LANE_FN Lanes HalvesHigh(Lanes a, Lanes b) {
  return __builtin_shufflevector(a, b, 2, 3, 18, 19, 6, 7, 22, 23, 10, 11, 26, 27, 14, 15, 30, 31);
}
/* Rows become columns within each quarter, in place. */
LINALG_AVX512_LANE_FN void Transpose4(Lanes r[4]) {
  const Lanes t0 = PairsLow(r[0], r[1]), t1 = PairsHigh(r[0], r[1]);
  const Lanes t2 = PairsLow(r[2], r[3]), t3 = PairsHigh(r[2], r[3]);
  r[0] = HalvesLow(t0, t2);
  r[1] = HalvesHigh(t0, t2);
  r[2] = HalvesLow(t1, t3);
  r[3] = HalvesHigh(t1, t3);
}

/* Eight floats of matrix j in the low half and of matrix j + 8 in the high
 * half, and back. */
LINALG_AVX512_LANE_FN Lanes LoadHalves(const float *f) {
  const __m256 low = _mm256_loadu_ps(f), high = _mm256_loadu_ps(f + 72);
  return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
/* Quarters 0 and 2 of a then b (Low), or 1 and 3 (High), as a b a b: within
 * each half, the halves of an 8 by 8 transposition. */
LINALG_AVX512_LANE_FN Lanes QuartersLow(Lanes a, Lanes b) {
  return __builtin_shufflevector(a, b, 0, 1, 2, 3, 16, 17, 18, 19, 8, 9, 10, 11, 24, 25, 26, 27);
}
LINALG_AVX512_LANE_FN Lanes QuartersHigh(Lanes a, Lanes b) {
  return __builtin_shufflevector(a, b, 4, 5, 6, 7, 20, 21, 22, 23, 12, 13, 14, 15, 28, 29, 30, 31);
}

LINALG_AVX512_LANE_FN void LoadMat3(const Mat3 *p, Lanes e[9]) {
  const float *f = p->m;
  Lanes r[8], last[8];
  for (int j = 0; j < 8; ++j) {
    r[j] = LoadHalves(f + 9 * j);
    last[j] = LoadHalves(f + 9 * j + 1);
  }
  /* Four by four within each quarter, then the quarters in place. */
  Transpose4(r);
  Transpose4(r + 4);
  for (int k = 0; k < 4; ++k) {
    e[k] = QuartersLow(r[k], r[4 + k]);
    e[4 + k] = QuartersHigh(r[k], r[4 + k]);
  }
  /* Element 8 is float 3 of the second quarter of each half: Transpose4's
   * steps for its last row alone. */
  Lanes v[4];
  for (int j = 0; j < 8; j += 2) v[j / 2] = PairsHigh(last[j], last[j + 1]);
  e[8] = QuartersHigh(HalvesHigh(v[0], v[1]), HalvesHigh(v[2], v[3]));
}

LINALG_AVX512_LANE_FN void StoreHalves(float *f, Lanes v) {
  _mm256_storeu_ps(f, __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7));
  _mm256_storeu_ps(f + 72, __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15));
}

/* The inverse, each step its own inverse. */
LINALG_AVX512_LANE_FN void StoreMat3(Mat3 *p, const Lanes e[9]) {
  Lanes u[8];
  for (int k = 0; k < 4; ++k) {
    u[k] = QuartersLow(e[k], e[4 + k]);
    u[4 + k] = QuartersHigh(e[k], e[4 + k]);
  }
  Transpose4(u);
  Transpose4(u + 4);
  Lanes last[4] = {e[5], e[6], e[7], e[8]};
  Transpose4(last);
  float *f = p->m;
  for (int j = 0; j < 8; ++j) StoreHalves(f + 9 * j, u[j]);
  for (int j = 0; j < 4; ++j) StoreQuarters(f + 9 * j + 5, last[j]);
}

/* The helpers of the four-dimensional kernels and of the angle kernels. */
template <int k>
LINALG_AVX512_LANE_FN Lanes Spread(Lanes v) {
  return _mm512_mask_permute_ps(v, kEvery, v, k * 0x55);
}
LINALG_AVX512_LANE_FN Lanes Repeat4(const float *p) {
  const __m128 four = _mm_loadu_ps(p);
  return _mm512_mask_broadcast_f32x4(_mm512_castps128_ps512(four), kEvery, four);
}
/* The atan2 kernel takes its doubles four at a time here too, in the lower
 * half of a register (as AVX2 does): its blocks are of four. The sine and
 * cosine kernels take eight, a whole register. */
constexpr int kDoubleRegisterLanes = 4;
constexpr int kSincosLanes = 8;
using avx2::MulLow32;
using avx2::Widen;
using sse2::MaskBits;
/* AppendFour's lists for the eight bits of bits: the indices i + j compressed
 * into the low lanes by the mask (vpcompressd, AVX-512F's on a zmm register; the
 * store writes eight, up to n + 8), and their count. */
LINALG_AVX512_LANE_FN void AppendLanes(uint32_t *list, size_t &n, size_t i, unsigned bits) {
  typedef uint32_t Words __attribute__((__vector_size__(64)));
  const Words offsets = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const Words at = offsets + static_cast<uint32_t>(i);
  const auto packed = (Words)_mm512_maskz_compress_epi32(static_cast<__mmask16>(bits), (__m512i)at);
  const DoubleLanes<8>::Word low = __builtin_shufflevector(packed, packed, 0, 1, 2, 3, 4, 5, 6, 7);
  memcpy(list + n, &low, sizeof low);
  /* the bits set, by fours as in AppendFour (popcnt is not AVX-512F's) */
  constexpr uint64_t kCounts = UINT64_C(0x4332322132212110);
  n += (kCounts >> (4 * (bits & 15)) & 15) + (kCounts >> (4 * (bits >> 4)) & 15);
}
LINALG_AVX512_LANE_FN unsigned MaskBits(const DoubleLanes<8>::WordMask &m) {
  return static_cast<unsigned>(_mm256_movemask_ps((__m256)m));
}
/* vcvtps2pd and vpmuludq on the whole register, by their zero-masked forms
 * with every lane kept (GCC's header builds the unmasked ones on an
 * undefined value, which its uninitialized-use warning reports). */
LINALG_AVX512_LANE_FN DoubleLanes<8>::Double Widen(const DoubleLanes<8>::Float &x) {
  return (DoubleLanes<8>::Double)_mm512_maskz_cvtps_pd(0xff, (__m256)x);
}
LINALG_AVX512_LANE_FN DoubleLanes<8>::Bits MulLow32(const DoubleLanes<8>::Bits &a,
                                                    const DoubleLanes<8>::Bits &b) {
  return (DoubleLanes<8>::Bits)_mm512_maskz_mul_epu32(0xff, (__m512i)a, (__m512i)b);
}
/* As for AVX2 (vzeroupper clears the upper parts of the first sixteen
 * registers, which the single call's SSE instructions see; the other
 * sixteen are AVX-512's alone). */
#if defined(_WIN32)
LINALG_AVX512_LANE_FN void BeforeScalarCall() {}
#else
static inline __attribute__((__target__("avx512f"), __noinline__)) void BeforeScalarCall() {
  __builtin_ia32_vzeroupper();
}
#endif

}  // namespace avx512
}  // namespace linalg_lanes

#elif defined(__aarch64__)
#include <arm_neon.h>

#define LINALG_NEON_LANE_FN static inline __attribute__((__always_inline__))

namespace linalg_lanes {

/* ---- NEON: four lanes --------------------------------------------------- */
namespace neon {

typedef float32x4_t Lanes;
typedef uint32x4_t Mask;
constexpr size_t kLanes = 4;

LINALG_NEON_LANE_FN Lanes Splat(float f) { return vdupq_n_f32(f); }
LINALG_NEON_LANE_FN Lanes Load(const float *p) { return vld1q_f32(p); }
LINALG_NEON_LANE_FN void Store(float *p, Lanes v) { vst1q_f32(p, v); }
LINALG_NEON_LANE_FN Lanes Sqrt(Lanes v) { return vsqrtq_f32(v); }
LINALG_NEON_LANE_FN Lanes Abs(Lanes v) { return vabsq_f32(v); }
LINALG_NEON_LANE_FN Lanes Max(Lanes a, Lanes b) { return vbslq_f32(vcgtq_f32(a, b), a, b); }
LINALG_NEON_LANE_FN Lanes Min(Lanes a, Lanes b) { return vbslq_f32(vcltq_f32(a, b), a, b); }
LINALG_NEON_LANE_FN Mask Below(Lanes a, Lanes b) { return vcltq_f32(a, b); }
LINALG_NEON_LANE_FN Mask AtLeast(Lanes a, Lanes b) { return vcgeq_f32(a, b); }
LINALG_NEON_LANE_FN Mask And(Mask m, Mask n) { return vandq_u32(m, n); }
LINALG_NEON_LANE_FN bool All(Mask m) { return vminvq_u32(m) == 0xffffffffu; }
LINALG_NEON_LANE_FN unsigned Bits(Mask m) {
  const uint32x4_t weights = {1, 2, 4, 8};
  return vaddvq_u32(vandq_u32(m, weights));
}
LINALG_NEON_LANE_FN Lanes Evens(Lanes a, Lanes b) { return vuzp1q_f32(a, b); }
LINALG_NEON_LANE_FN Lanes Odds(Lanes a, Lanes b) { return vuzp2q_f32(a, b); }

LINALG_NEON_LANE_FN Mask Ordinary(const Lanes a[3], Lanes *largest) {
  *largest = Max(Max(a[0], a[1]), a[2]);
  const Lanes below_2_127 = Splat(LINALG_POW2(127));
  return And(And(Below(a[0], below_2_127), Below(a[1], below_2_127)),
             And(Below(a[2], below_2_127), AtLeast(*largest, Splat(FLT_MIN))));
}

/* As for SSE2. */
LINALG_NEON_LANE_FN Lanes UnitScale(Lanes largest) {
  const uint32x4_t field = vandq_u32(vreinterpretq_u32_f32(largest), vdupq_n_u32(0x7f800000u));
  return vreinterpretq_f32_u32(vsubq_u32(vdupq_n_u32(0x7f000000u), field));
}

LINALG_NEON_LANE_FN void LoadVec3(const Vec3 *p, Lanes xyz[3]) {
  const float32x4x3_t c = vld3q_f32(&p->x);
  xyz[0] = c.val[0];
  xyz[1] = c.val[1];
  xyz[2] = c.val[2];
}

LINALG_NEON_LANE_FN void StoreVec3(Vec3 *p, const Lanes xyz[3]) {
  float32x4x3_t c;
  c.val[0] = xyz[0];
  c.val[1] = xyz[1];
  c.val[2] = xyz[2];
  vst3q_f32(&p->x, c);
}

LINALG_NEON_LANE_FN Lanes DupEven(Lanes v) { return vtrn1q_f32(v, v); }
LINALG_NEON_LANE_FN Lanes DupOdd(Lanes v) { return vtrn2q_f32(v, v); }
/* vpaddq_f32 is the rounded sum of each pair, in order. */
LINALG_NEON_LANE_FN Lanes SumPairs(Lanes low, Lanes high) { return vpaddq_f32(low, high); }

LINALG_NEON_LANE_FN void Products(const Vec3 *a, const Vec3 *b, Lanes p[3]) {
  Lanes ca[3], cb[3];
  LoadVec3(a, ca);
  LoadVec3(b, cb);
  for (int k = 0; k < 3; ++k) p[k] = LINALG_MUL(ca[k], cb[k]);
}

LINALG_NEON_LANE_FN float64x2_t AsPairs(Lanes v) { return vreinterpretq_f64_f32(v); }

/* Rows r[0..3] become columns, in place. */
LINALG_NEON_LANE_FN void Transpose4(Lanes r[4]) {
  const Lanes t0 = vtrn1q_f32(r[0], r[1]), t1 = vtrn2q_f32(r[0], r[1]);
  const Lanes t2 = vtrn1q_f32(r[2], r[3]), t3 = vtrn2q_f32(r[2], r[3]);
  r[0] = vreinterpretq_f32_f64(vtrn1q_f64(AsPairs(t0), AsPairs(t2)));
  r[1] = vreinterpretq_f32_f64(vtrn1q_f64(AsPairs(t1), AsPairs(t3)));
  r[2] = vreinterpretq_f32_f64(vtrn2q_f64(AsPairs(t0), AsPairs(t2)));
  r[3] = vreinterpretq_f32_f64(vtrn2q_f64(AsPairs(t1), AsPairs(t3)));
}

#include "lanes_mat3_by_four.h"

/* The helpers of the four-dimensional kernels and of the angle kernels. */
template <int k>
LINALG_NEON_LANE_FN Lanes Spread(Lanes v) {
  return vdupq_laneq_f32(v, k);
}
LINALG_NEON_LANE_FN Lanes Repeat4(const float *p) { return vld1q_f32(p); }
constexpr int kDoubleRegisterLanes = 2;
constexpr int kSincosLanes = 4;
LINALG_NEON_LANE_FN void AppendLanes(uint32_t *list, size_t &n, size_t i, unsigned bits) {
  AppendFour(list, n, i, bits);
}
LINALG_NEON_LANE_FN unsigned MaskBits(const WordMaskV &m) {
  unsigned bits = 0;
  for (unsigned i = 0; i < kQuadLanes; i++) bits |= (static_cast<unsigned>(m[i]) & 1) << i;
  return bits;
}
LINALG_NEON_LANE_FN DoubleV Widen(const FloatV &x) { return __builtin_convertvector(x, DoubleV); }
LINALG_NEON_LANE_FN BitsV MulLow32(const BitsV &a, const BitsV &b) {
  uint64x2_t ha[2], hb[2];
  memcpy(ha, &a, sizeof ha);
  memcpy(hb, &b, sizeof hb);
  const uint64x2_t p[2] = {vmull_u32(vmovn_u64(ha[0]), vmovn_u64(hb[0])),
                           vmull_u32(vmovn_u64(ha[1]), vmovn_u64(hb[1]))};
  BitsV v;
  memcpy(&v, p, sizeof v);
  return v;
}
LINALG_NEON_LANE_FN void BeforeScalarCall() {}

}  // namespace neon
}  // namespace linalg_lanes

#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>

#define LINALG_WASM_LANE_FN static inline __attribute__((__always_inline__))

namespace linalg_lanes {

/* ---- WebAssembly SIMD128: four lanes ------------------------------------ */
namespace wasm_simd128 {

/* Generic vectors, whose operators are the f32x4 instructions (IEEE, no
 * flush), and v128_t where an intrinsic takes one. */
typedef float Lanes __attribute__((__vector_size__(16)));
typedef int32_t Mask __attribute__((__vector_size__(16)));
typedef uint32_t LaneBits __attribute__((__vector_size__(16)));
constexpr size_t kLanes = 4;

LINALG_WASM_LANE_FN Lanes Splat(float f) { return Lanes{f, f, f, f}; }
LINALG_WASM_LANE_FN Lanes Load(const float *p) {
  Lanes v;
  memcpy(&v, p, sizeof v);
  return v;
}
LINALG_WASM_LANE_FN void Store(float *p, Lanes v) { memcpy(p, &v, sizeof v); }
LINALG_WASM_LANE_FN Lanes Sqrt(Lanes v) { return (Lanes)wasm_f32x4_sqrt((v128_t)v); }
LINALG_WASM_LANE_FN Lanes Abs(Lanes v) { return (Lanes)wasm_f32x4_abs((v128_t)v); }
/* a > b ? a : b and a < b ? a : b as selections by the comparison (f32x4.max
 * and .min take NaNs and zeros otherwise). */
LINALG_WASM_LANE_FN Lanes Max(Lanes a, Lanes b) {
  return (Lanes)wasm_v128_bitselect((v128_t)a, (v128_t)b, (v128_t)(a > b));
}
LINALG_WASM_LANE_FN Lanes Min(Lanes a, Lanes b) {
  return (Lanes)wasm_v128_bitselect((v128_t)a, (v128_t)b, (v128_t)(a < b));
}
LINALG_WASM_LANE_FN Mask Below(Lanes a, Lanes b) { return a < b; }
LINALG_WASM_LANE_FN Mask AtLeast(Lanes a, Lanes b) { return a >= b; }
LINALG_WASM_LANE_FN Mask And(Mask m, Mask n) { return m & n; }
LINALG_WASM_LANE_FN bool All(Mask m) { return wasm_i32x4_all_true((v128_t)m); }
LINALG_WASM_LANE_FN unsigned Bits(Mask m) { return wasm_i32x4_bitmask((v128_t)m); }
LINALG_WASM_LANE_FN Lanes Evens(Lanes a, Lanes b) {
  return __builtin_shufflevector(a, b, 0, 2, 4, 6);
}
LINALG_WASM_LANE_FN Lanes Odds(Lanes a, Lanes b) {
  return __builtin_shufflevector(a, b, 1, 3, 5, 7);
}

LINALG_WASM_LANE_FN Mask Ordinary(const Lanes a[3], Lanes *largest) {
  *largest = Max(Max(a[0], a[1]), a[2]);
  const Lanes below_2_127 = Splat(LINALG_POW2(127));
  return And(And(Below(a[0], below_2_127), Below(a[1], below_2_127)),
             And(Below(a[2], below_2_127), AtLeast(*largest, Splat(FLT_MIN))));
}

/* As for SSE2. */
LINALG_WASM_LANE_FN Lanes UnitScale(Lanes largest) {
  const LaneBits field = (LaneBits)largest & 0x7f800000u;
  return (Lanes)(0x7f000000u - field);
}

/* Each component's four floats gathered by four loads into lanes: the
 * engines compile a two-vector shuffle that is not one of their few
 * patterns to several instructions, more than the loads cost. */
LINALG_WASM_LANE_FN void LoadVec3(const Vec3 *p, Lanes xyz[3]) {
  xyz[0] = Lanes{p[0].x, p[1].x, p[2].x, p[3].x};
  xyz[1] = Lanes{p[0].y, p[1].y, p[2].y, p[3].y};
  xyz[2] = Lanes{p[0].z, p[1].z, p[2].z, p[3].z};
}

/* Four vectors as three stores, a = x0 y0 z0 x1, b = y1 z1 x2 y2,
 * c = z2 x3 y3 z3, each gathered by two shuffles (which take fewer
 * instructions than twelve stores of single lanes). */
LINALG_WASM_LANE_FN void StoreVec3(Vec3 *p, const Lanes xyz[3]) {
  const Lanes x = xyz[0], y = xyz[1], z = xyz[2];
  float *f = &p->x;
  Store(f, __builtin_shufflevector(__builtin_shufflevector(x, y, 0, 4, -1, 1), z, 0, 1, 4, 3));
  Store(f + 4, __builtin_shufflevector(__builtin_shufflevector(y, z, 1, 5, -1, 2), x, 0, 1, 6, 3));
  Store(f + 8, __builtin_shufflevector(__builtin_shufflevector(z, x, 2, 7, -1, 3), y, 0, 1, 7, 3));
}

LINALG_WASM_LANE_FN Lanes DupEven(Lanes v) { return __builtin_shufflevector(v, v, 0, 0, 2, 2); }
LINALG_WASM_LANE_FN Lanes DupOdd(Lanes v) { return __builtin_shufflevector(v, v, 1, 1, 3, 3); }
LINALG_WASM_LANE_FN Lanes SumPairs(Lanes low, Lanes high) {
  return LINALG_ADD(Evens(low, high), Odds(low, high));
}

LINALG_WASM_LANE_FN void Products(const Vec3 *a, const Vec3 *b, Lanes p[3]) {
  Lanes ca[3], cb[3];
  LoadVec3(a, ca);
  LoadVec3(b, cb);
  for (int k = 0; k < 3; ++k) p[k] = LINALG_MUL(ca[k], cb[k]);
}

/* Rows r[0..3] become columns, in place. */
LINALG_WASM_LANE_FN void Transpose4(Lanes r[4]) {
  const Lanes t0 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5);
  const Lanes t1 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7);
  const Lanes t2 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5);
  const Lanes t3 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
  r[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
  r[1] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
  r[2] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
  r[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

#include "lanes_mat3_by_four.h"

/* The helpers of the four-dimensional kernels and of the angle kernels. */
template <int k>
LINALG_WASM_LANE_FN Lanes Spread(Lanes v) {
  return __builtin_shufflevector(v, v, k, k, k, k);
}
LINALG_WASM_LANE_FN Lanes Repeat4(const float *p) { return Load(p); }
constexpr int kDoubleRegisterLanes = 2;
constexpr int kSincosLanes = 4;
LINALG_WASM_LANE_FN void AppendLanes(uint32_t *list, size_t &n, size_t i, unsigned bits) {
  AppendFour(list, n, i, bits);
}
LINALG_WASM_LANE_FN unsigned MaskBits(const WordMaskV &m) { return wasm_i32x4_bitmask((v128_t)m); }
LINALG_WASM_LANE_FN DoubleV Widen(const FloatV &x) { return __builtin_convertvector(x, DoubleV); }
/* i64x2.mul, on the halves (as the operators give it). */
LINALG_WASM_LANE_FN BitsV MulLow32(const BitsV &a, const BitsV &b) {
  return (a & 0xffffffffu) * (b & 0xffffffffu);
}
LINALG_WASM_LANE_FN void BeforeScalarCall() {}

}  // namespace wasm_simd128
}  // namespace linalg_lanes
#endif

#endif /* LINALG_SRC_BATCH_LANES_H_ */
