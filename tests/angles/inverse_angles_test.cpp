// asin, acos, atan and atan2 on a sweep of inputs, by the design of
// angles_test.cpp: the native build checks every result against MPFR, and
// every build checks a stored hash of all the result bits, so the platform
// builds (no MPFR) give the same bits as the native one, which MPFR checked.
// The exhaustive check (tests/exhaustive/run.sh) covers the other inputs.
//
// The one-argument sweep: every float in a fixed stride over all 2^32 bit
// patterns, and every float of the ranges where the functions change
// behaviour: the tiny and subnormal arguments, 2^-12 (below it the result is
// x), 1/2 and ±1 (asin and acos change formula at 1/2, and reach their
// ends at ±1), 2^-27 (acos), 2^-6 and 2^6 (the ends of atan's table), the
// largest floats, and the hard cases (every input of asin's and acos's
// tables, and atan's hardest).
//
// atan2's sweep: the structured pairs (the axes, both zeros and infinities,
// NaN, |y| = |x|, subnormal against huge operands both ways, quotients near
// 2^-25 where the exact tiny-angle rule starts, the arctangent's hard
// ratios) and 10^6 random pairs of all exponents.
//
// The slow path of atan and atan2 runs on part of the sweep too, forced
// through the library's test hook: it must give the bits of the fast path
// wherever both answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "angles/angles_slow_inputs.h"
#include "angles/sweep.h"
#include "linalg/linalg.h"
#include "support/placed.h"
#include "support/test_support.h"
#if defined(LINALG_TEST_MPFR)
#include "reference/mpfr_reference.h"
#endif

// The slow paths on (or off again) while it lives (test_hooks.h).
class SlowPaths {
 public:
  SlowPaths() : span_(linalg_inverse_angles_span_) { linalg_inverse_angles_span_ = UINT64_MAX; }
  ~SlowPaths() { linalg_inverse_angles_span_ = span_; }
  SlowPaths(const SlowPaths &) = delete;
  SlowPaths &operator=(const SlowPaths &) = delete;

 private:
  uint64_t span_;
};

namespace {

using linalg_test::AppendAround;
using linalg_test::Bits;
using linalg_test::EveryStrideOfAllFloats;
using linalg_test::Fnv1a;
using linalg_test::FromBits;
using linalg_test::Hex;
using linalg_test::Input;
using linalg_test::SweepResults;

// atan's inputs whose arctangent lies nearest a midpoint, within 2^-27.5 ulp
// (tests/exhaustive/run.sh --hard 2e-8 atanf, the positive ones), and their
// correctly rounded results.
struct HardCase {
  uint32_t x, expected;
};
const HardCase kAtanHard[] = {
    {0x3d8d6b23u, 0x3d8d31c3u}, {0x3ad637fau, 0x3ad637eeu}, {0x3b7c1bc9u, 0x3b7c1b78u},
    {0x40357f1du, 0x3f9dab29u}, {0x4c700518u, 0x3fc90fdbu}, {0x4c700517u, 0x3fc90fdau},
};

// asin's and acos's hard inputs with MPFR's results: the library's own
// tables (tools/inverse_angles_hard.cpp), restated here as literals so that a
// fault in the lookup shows.
const HardCase kAsinHard[] = {
    {0x39e89768u, 0x39e89769u}, {0x3d07959cu, 0x3d079bf3u}, {0x3d09bf86u, 0x3d09c62du},
    {0x3d17817cu, 0x3d178a55u}, {0x3dd870c6u, 0x3dd8d870u}, {0x3de5fa1eu, 0x3de6768eu},
    {0x3eb7f139u, 0x3ebc25fau}, {0x3eb89b64u, 0x3ebcdc5eu}, {0x3ecdbda0u, 0x3ed3b937u},
    {0x3f083a1au, 0x3f0fa5b2u},
};
const HardCase kAcosHard[] = {
    {0x328885a0u, 0x3fc90fdbu}, {0x328885a1u, 0x3fc90fdbu}, {0x328885a2u, 0x3fc90fdbu},
    {0x328885a3u, 0x3fc90fdbu}, {0x328885a4u, 0x3fc90fdau}, {0x328885a5u, 0x3fc90fdau},
    {0x328885a6u, 0x3fc90fdau}, {0x341110b4u, 0x3fc90fdau}, {0x3488885au, 0x3fc90fd9u},
    {0x34c8885au, 0x3fc90fd8u}, {0x3504442du, 0x3fc90fd7u}, {0x3524442du, 0x3fc90fd6u},
    {0x3544442du, 0x3fc90fd5u}, {0x3564442du, 0x3fc90fd4u}, {0x39825222u, 0x3fc907b6u},
    {0x39826222u, 0x3fc907b5u}, {0x39827222u, 0x3fc907b3u}, {0x3a6a490fu, 0x3fc8f292u},
    {0x3a9e4c86u, 0x3fc8e848u}, {0x3b7d281bu, 0x3fc89147u}, {0x3bc1dfd8u, 0x3fc84dfau},
    {0x3bf77288u, 0x3fc81868u}, {0x3c8a2f9bu, 0x3fc6e716u}, {0x3db6ec75u, 0x3fbd9d2bu},
    {0x3e0b7255u, 0x3fb793a7u}, {0xb3ddde97u, 0x3fc90fdbu}, {0xb3ddde98u, 0x3fc90fdcu},
    {0xb46eef4cu, 0x3fc90fddu}, {0xb4b777a6u, 0x3fc90fdeu}, {0xb4f777a6u, 0x3fc90fdfu},
    {0xb51bbbd3u, 0x3fc90fe0u}, {0xb53bbbd3u, 0x3fc90fe1u}, {0xb55bbbd3u, 0x3fc90fe2u},
    {0xb57bbbd3u, 0x3fc90fe3u}, {0xba66deedu, 0x3fc92cb6u}, {0xba9d5f75u, 0x3fc93733u},
    {0xbc406ccdu, 0x3fca90b6u}, {0xbd56bd25u, 0x3fcfc68du}, {0xbe668cd1u, 0x3fe62141u},
    {0xbe6dff37u, 0x3fe7160bu}, {0xbe75ceeeu, 0x3fe8174au}, {0xbf006330u, 0x40062738u},
};

std::vector<uint32_t> SweepInputs() {
  std::vector<uint32_t> in = EveryStrideOfAllFloats();
  auto around = [&in](uint32_t center, uint32_t radius) { AppendAround(in, center, radius); };
  around(1024, 1024);                // the smallest subnormals
  around(0x00800000u, 1024);         // the smallest normals
  around(0x32000000u, 512);          // 2^-27
  around(0x39800000u, 2048);         // 2^-12
  around(0x3c800000u, 1024);         // 2^-6
  around(0x3f000000u, 2048);         // 1/2
  around(0x3f800000u - 4096, 4096);  // just below 1
  around(0x3f800000u + 1024, 1024);  // 1 and just above
  around(0x42800000u, 1024);         // 2^6
  around(0x7f7fffffu - 1024, 1024);  // the largest floats
  in.insert(in.end(), {0x7f800000u, 0xff800000u, 0x7fc00000u, 0xffc00000u, 0x7f800001u});
  for (const HardCase &h : kAtanHard) in.insert(in.end(), {h.x, h.x | 0x80000000u});
  for (const HardCase &h : kAsinHard) in.insert(in.end(), {h.x, h.x | 0x80000000u});
  for (const HardCase &h : kAcosHard) in.push_back(h.x);
  return in;
}

struct Pair {
  float y, x;
};

// The i-th random pair: the bits of both operands from SplitMix64, so every
// exponent and sign is equally likely.
Pair RandomPair(uint64_t i) {
  uint64_t z = (i + 1) * 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  z ^= z >> 31;
  return {FromBits(static_cast<uint32_t>(z >> 32)), FromBits(static_cast<uint32_t>(z))};
}

std::vector<Pair> Atan2Pairs() {
  std::vector<Pair> pairs;
  std::vector<float> special = {0.0f,
                                linalg_test::kInf,
                                linalg_test::kNaN,
                                FromBits(1),
                                FromBits(0x007fffffu),
                                FromBits(0x00800000u),
                                FromBits(0x7f7fffffu),
                                1.0f,
                                FromBits(0x3f7fffffu),
                                FromBits(0x3f800001u),
                                3.0f,
                                0.1f};
  for (int e = -149; e <= 127; e += 7) special.push_back(std::ldexp(1.0f, e));
  std::vector<float> both;
  for (float v : special) both.insert(both.end(), {v, -v});
  for (float y : both)
    for (float x : both) pairs.push_back({y, x});
  for (uint32_t e = 0; e < 255; e++)
    for (uint32_t m : {0u, 1u, 0x2aaaaau, 0x7fffffu}) {
      const float v = FromBits((e << 23) | m);
      pairs.insert(pairs.end(), {{v, v}, {-v, v}, {v, -v}, {-v, -v}});
    }
  // The arctangent's hard ratios, y/x = t exactly and x/y = t, scaled.
  for (const HardCase &h : kAtanHard)
    for (int shift : {-100, -20, 0, 20, 100}) {
      const float t = FromBits(h.x), s = std::ldexp(1.0f, shift), ts = t * s;
      if (!std::isfinite(ts) || ts == 0) continue;
      pairs.insert(pairs.end(), {{ts, s}, {s, ts}, {-ts, -s}, {s, -ts}});
    }
  // Subnormal against huge, both ways; quotients around 2^-25 and 2^-12.
  for (uint64_t i = 0; i < 4096; i++) {
    const Pair r = RandomPair(i + (uint64_t{1} << 40));
    const uint32_t my = Bits(r.y) & 0x807fffffu, mx = Bits(r.x) & 0x807fffffu;
    const uint32_t k = static_cast<uint32_t>(i);
    pairs.push_back({FromBits(my), FromBits(mx | ((250 - k % 20) << 23))});
    pairs.push_back({FromBits(mx | ((250 - k % 20) << 23)), FromBits(my)});
    const uint32_t ex = 40 + k % 150, gap = (k & 1) ? 25 : 12;
    pairs.push_back({FromBits(my | ((ex - gap + (k >> 1) % 2) << 23)), FromBits(mx | (ex << 23))});
  }
  // Exponent gaps of 26 to 28, the significands at their ends, in every
  // quadrant and both ways round: the edge of the exits to π/2's and π's
  // floats (from a gap of 27 with the larger significand in the divisor).
  for (uint32_t gap : {26u, 27u, 28u})
    for (uint32_t e : {0u, 1u, 100u, 200u})
      for (uint32_t m_small : {0u, 1u, 0x7fffffu})
        for (uint32_t m_large : {0u, 1u, 0x7fffffu}) {
          const float a = FromBits((e << 23) | m_small), b = FromBits(((e + gap) << 23) | m_large);
          pairs.insert(pairs.end(),
                       {{a, b}, {a, -b}, {-a, b}, {-a, -b}, {b, a}, {b, -a}, {-b, a}, {-b, -a}});
        }
  for (uint64_t i = 0; i < 1000000; i++) pairs.push_back(RandomPair(i));
  return pairs;
}

// atan2's special values and exact results (Annex F's table), with the
// expected results.
struct Atan2Case {
  float y, x, expected;
};
std::vector<Atan2Case> Atan2SpecialCases() {
  const float inf = linalg_test::kInf, nan = linalg_test::kNaN;
  const float pi = FromBits(0x40490fdbu), half_pi = FromBits(0x3fc90fdbu);
  const float quarter_pi = FromBits(0x3f490fdbu), three_quarters_pi = FromBits(0x4016cbe4u);
  return {
      {0.0f, 0.0f, 0.0f},
      {-0.0f, 0.0f, -0.0f},
      {0.0f, -0.0f, pi},
      {-0.0f, -0.0f, -pi},
      {0.0f, 5.0f, 0.0f},
      {-0.0f, 5.0f, -0.0f},
      {0.0f, -5.0f, pi},
      {-0.0f, -5.0f, -pi},
      {5.0f, 0.0f, half_pi},
      {5.0f, -0.0f, half_pi},
      {-5.0f, 0.0f, -half_pi},
      {-5.0f, -0.0f, -half_pi},
      {5.0f, inf, 0.0f},
      {-5.0f, inf, -0.0f},
      {5.0f, -inf, pi},
      {-5.0f, -inf, -pi},
      {inf, 5.0f, half_pi},
      {-inf, -5.0f, -half_pi},
      {inf, inf, quarter_pi},
      {-inf, inf, -quarter_pi},
      {inf, -inf, three_quarters_pi},
      {-inf, -inf, -three_quarters_pi},
      {1.0f, 1.0f, quarter_pi},
      {-2.0f, -2.0f, -three_quarters_pi},
      {nan, 1.0f, nan},
      {1.0f, nan, nan},
      {nan, nan, nan},
      {0.0f, nan, nan},
      {0x1p-149f, 0x1p127f, 0.0f},   // the exact quotient 2^-276 rounds to +0
      {0x1p-149f, 4.0f, 0.0f},       // 2^-151, below the smallest subnormal's half
      {0x3p-149f, 2.0f, 0x1p-149f},  // exactly a midpoint: atan2 is below it
      {0x1p127f, 0x1p-149f, half_pi},
  };
}

// The hash of a sweep's results: FNV-1a over their bits, in the order of
// the sweep.
uint64_t Hash(const std::vector<uint32_t> &bits) { return Fnv1a(bits); }

struct Function {
  const char *name;
  float (*f)(float);
  uint64_t hash;  // of the sweep's results, as the native build checked them against MPFR
#if defined(LINALG_TEST_MPFR)
  linalg_reference::MpfrFunction mpfr;
#define LINALG_MPFR(f) , f
#else
#define LINALG_MPFR(f)
#endif
};

const Function kFunctions[] = {
    {"asinf", linalg_asinf, 0xe5bce69b239dc077u LINALG_MPFR(mpfr_asin)},
    {"acosf", linalg_acosf, 0x7b928975ddbf4272u LINALG_MPFR(mpfr_acos)},
    {"atanf", linalg_atanf, 0xefaf5def067463f9u LINALG_MPFR(mpfr_atan)},
};
const uint64_t kAtan2Hash = 0xdef17a6a4f7c29fbu;

void PrintTo(const Function &fn, std::ostream *os) { *os << fn.name; }

class InverseSweep : public ::testing::TestWithParam<Function> {};

TEST_P(InverseSweep, EveryResultIsTheStoredOneAndMpfrsWhereMpfrIsAvailable) {
  const Function &fn = GetParam();
  const std::vector<uint32_t> in = SweepInputs();
  const std::vector<uint32_t> out = SweepResults(fn, in);
  EXPECT_EQ(Hex(Hash(out)), Hex(fn.hash)) << fn.name << " over " << in.size() << " inputs";
}

INSTANTIATE_TEST_SUITE_P(Angles, InverseSweep, ::testing::ValuesIn(kFunctions),
                         [](const ::testing::TestParamInfo<Function> &param) {
                           return std::string(param.param.name);
                         });

TEST(Atan2Sweep, EveryResultIsTheStoredOneAndMpfrsWhereMpfrIsAvailable) {
  const std::vector<Pair> pairs = Atan2Pairs();
  std::vector<uint32_t> out(pairs.size());
  for (size_t i = 0; i < pairs.size(); i++) out[i] = Bits(linalg_atan2f(pairs[i].y, pairs[i].x));
#if defined(LINALG_TEST_MPFR)
  int wrong = 0;
  for (size_t i = 0; i < pairs.size(); i++) {
    const float expected = linalg_reference::MpfrAtan2(pairs[i].y, pairs[i].x);
    if (!linalg_test::SameBits(FromBits(out[i]), expected) && ++wrong <= 10)
      ADD_FAILURE() << "atan2f(" << pairs[i].y << " " << Input(Bits(pairs[i].y)) << ", "
                    << Input(Bits(pairs[i].x)) << ") = " << FromBits(out[i])
                    << ", MPFR: " << expected;
  }
  EXPECT_EQ(wrong, 0);
#endif
  EXPECT_EQ(Hex(Hash(out)), Hex(kAtan2Hash)) << "atan2f over " << pairs.size() << " pairs";
}

// The fixed-point slow path gives the fast path's bits wherever the fast
// path answers: atan on part of the sweep, atan2 on the structured pairs and
// part of the random ones.
TEST(InverseSlowPath, GivesTheFastPathsBits) {
  int wrong = 0;
  const std::vector<uint32_t> in = SweepInputs();
  for (size_t i = 0; i < in.size(); i += 61) {
    const float x = FromBits(in[i]);
    const float fast = linalg_atanf(x);
    float slow;
    {
      const SlowPaths on;
      slow = linalg_atanf(x);
    }
    if (!linalg_test::SameBits(slow, fast) && ++wrong <= 10)
      ADD_FAILURE() << "atanf(" << Input(in[i]) << "): slow path " << slow << ", fast " << fast;
  }
  const std::vector<Pair> pairs = Atan2Pairs();
  for (size_t i = 0; i < pairs.size(); i += (i < pairs.size() - 1000000 ? 7 : 997)) {
    const Pair p = pairs[i];
    const float fast = linalg_atan2f(p.y, p.x);
    float slow;
    {
      const SlowPaths on;
      slow = linalg_atan2f(p.y, p.x);
    }
    if (!linalg_test::SameBits(slow, fast) && ++wrong <= 10)
      ADD_FAILURE() << "atan2f(" << Input(Bits(p.y)) << ", " << Input(Bits(p.x)) << "): slow path "
                    << slow << ", fast " << fast;
  }
  EXPECT_EQ(wrong, 0);
}

// The hard cases with MPFR's results, as literal bits, on every target.
// The inputs the rounding test and the slow paths exist for
// (tests/angles/angles_slow_inputs.h), with MPFR's bits, on every target.
TEST(InverseAngles, TheInputsTheSlowPathsAreForRoundCorrectly) {
  const struct {
    const char *name;
    float (*f)(float);
  } functions[] = {{"asinf", linalg_asinf}, {"acosf", linalg_acosf}, {"atanf", linalg_atanf}};
  for (const linalg_test::SlowInput &in : linalg_test::kSlowInputs) {
    for (const auto &f : functions) {
      if (std::string(f.name) != in.function) continue;
      EXPECT_EQ(Bits(f.f(FromBits(in.input))), in.result)
          << in.function << "(" << Input(in.input) << ")";
    }
  }
}

TEST(InverseAngles, HardCasesRoundCorrectly) {
  struct Table {
    const char *name;
    float (*f)(float);
    const HardCase *cases;
    size_t n;
    bool odd;
  };
  const Table tables[] = {
      {"atanf", linalg_atanf, kAtanHard, sizeof kAtanHard / sizeof kAtanHard[0], true},
      {"asinf", linalg_asinf, kAsinHard, sizeof kAsinHard / sizeof kAsinHard[0], true},
      {"acosf", linalg_acosf, kAcosHard, sizeof kAcosHard / sizeof kAcosHard[0], false},
  };
  for (const Table &t : tables)
    for (size_t i = 0; i < t.n; i++) {
      const HardCase &h = t.cases[i];
      EXPECT_EQ(Bits(t.f(FromBits(h.x))), h.expected) << t.name << "(" << Input(h.x) << ")";
      if (t.odd) {
        EXPECT_EQ(Bits(t.f(FromBits(h.x | 0x80000000u))), h.expected | 0x80000000u)
            << t.name << "(" << Input(h.x | 0x80000000u) << ")";
      }
    }
}

// Annex F's special values and the exact results.
TEST(InverseAngles, SpecialValuesAndExactResults) {
  const float inf = linalg_test::kInf, nan = linalg_test::kNaN;
  const float pi = FromBits(0x40490fdbu), half_pi = FromBits(0x3fc90fdbu);
  const float quarter_pi = FromBits(0x3f490fdbu);
  struct Case {
    float (*f)(float);
    const char *name;
    float x, expected;
  };
  const Case cases[] = {
      {linalg_asinf, "asinf", 0.0f, 0.0f},
      {linalg_asinf, "asinf", -0.0f, -0.0f},
      {linalg_asinf, "asinf", 1.0f, half_pi},
      {linalg_asinf, "asinf", -1.0f, -half_pi},
      {linalg_asinf, "asinf", 0x1p-149f, 0x1p-149f},
      {linalg_asinf, "asinf", FromBits(0x3f800001u), nan},
      {linalg_asinf, "asinf", inf, nan},
      {linalg_asinf, "asinf", nan, nan},
      {linalg_acosf, "acosf", 1.0f, 0.0f},
      {linalg_acosf, "acosf", -1.0f, pi},
      {linalg_acosf, "acosf", 0.0f, half_pi},
      {linalg_acosf, "acosf", -0.0f, half_pi},
      {linalg_acosf, "acosf", 2.0f, nan},
      {linalg_acosf, "acosf", -inf, nan},
      {linalg_acosf, "acosf", nan, nan},
      {linalg_atanf, "atanf", 0.0f, 0.0f},
      {linalg_atanf, "atanf", -0.0f, -0.0f},
      {linalg_atanf, "atanf", inf, half_pi},
      {linalg_atanf, "atanf", -inf, -half_pi},
      {linalg_atanf, "atanf", 1.0f, quarter_pi},
      {linalg_atanf, "atanf", -0x1p-149f, -0x1p-149f},
      {linalg_atanf, "atanf", nan, nan},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(linalg_test::SameBits(c.f(c.x), c.expected))
        << c.name << "(" << c.x << ") = " << c.f(c.x) << ", expected " << c.expected;

  for (const Atan2Case &c : Atan2SpecialCases())
    EXPECT_TRUE(linalg_test::SameBits(linalg_atan2f(c.y, c.x), c.expected))
        << "atan2f(" << c.y << ", " << c.x << ") = " << linalg_atan2f(c.y, c.x) << ", expected "
        << c.expected;
}

// linalg_atan2f_array, on every path this build has (forced through the
// library's hidden switch): every element the single call's bits over the
// structured and random pairs and the special values, in place over either
// operand too; n = 0 with null pointers; the lengths that leave a tail after
// the blocks of four.
class BatchedAtan2 : public linalg_test::OnEveryPath {
 protected:
};

TEST_P(BatchedAtan2, EveryElementIsTheSingleCallsBits) {
  // The special values first, each four times, so that every one fills a
  // whole block of the vectors; then the structured and random pairs.
  std::vector<Pair> pairs;
  for (const Atan2Case &c : Atan2SpecialCases()) pairs.insert(pairs.end(), 4, {c.y, c.x});
  const std::vector<Pair> sweep = Atan2Pairs();
  pairs.insert(pairs.end(), sweep.begin(), sweep.end());
  std::vector<float> y(pairs.size()), x(pairs.size()), out(pairs.size());
  for (size_t i = 0; i < pairs.size(); i++) {
    y[i] = pairs[i].y;
    x[i] = pairs[i].x;
  }
  linalg_atan2f_array(y.data(), x.data(), out.data(), pairs.size());
  int wrong = 0;
  for (size_t i = 0; i < pairs.size(); i++) {
    const float expected = linalg_atan2f(y[i], x[i]);
    if (!linalg_test::SameBits(out[i], expected) && ++wrong <= 10)
      ADD_FAILURE() << "atan2f(" << Input(Bits(y[i])) << ", " << Input(Bits(x[i])) << "): batched "
                    << out[i] << ", single call " << expected;
  }
  EXPECT_EQ(wrong, 0);
}

// Every length up to three blocks and a tail, misaligned or not, over
// pairs of every kind, into arrays between guards: every element the single
// call's bits, over y and over x too, and nothing read or written past the
// end.
TEST_P(BatchedAtan2, InPlaceEmptyAndTails) {
  using linalg_test::Placed;
  linalg_test::ForEveryCase(72, [](std::size_t n, std::size_t offset,
                                   linalg_test::FloatSource::Kind kind,
                                   linalg_test::FloatSource &source) {
    Placed<float> y(n, offset), x(n, offset), out(n, offset), over(n, offset);
    y.Fill(source, kind);
    x.Fill(source, kind);
    const auto expect_each = [&](const Placed<float> &got) {
      for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(Bits(got[i]), Bits(linalg_atan2f(y[i], x[i]))) << "element " << i << " of " << n;
      }
      ASSERT_TRUE(got.GuardsIntact());
    };
    linalg_atan2f_array(y.data(), x.data(), out.data(), n);
    expect_each(out);
    over.CopyFrom(y);
    linalg_atan2f_array(over.data(), x.data(), over.data(), n);  // over y
    expect_each(over);
    over.CopyFrom(x);
    linalg_atan2f_array(y.data(), over.data(), over.data(), n);  // over x
    expect_each(over);
    ASSERT_TRUE(y.GuardsIntact() && x.GuardsIntact());
  });
  linalg_atan2f_array(nullptr, nullptr, nullptr, 0);
}

LINALG_TEST_ON_EVERY_PATH(BatchedAtan2);

}  // namespace
