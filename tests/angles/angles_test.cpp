// The angle functions on a sweep of inputs: every float in a fixed stride
// over all 2^32 bit patterns, plus every float of the ranges where the
// functions change behaviour (the tiny and subnormal arguments, the edge of
// the direct path at π/4 and 1/4, the floats nearest the multiples of π/2
// and of 1/2, the float nearest a multiple of π/2 of all, the largest
// floats) and the hard cases, the inputs whose exact result lies nearest a
// midpoint between two floats (from tests/exhaustive/run.sh).
//
// The native build checks every swept result against MPFR, and every build
// checks a stored hash of all the sweep's result bits and the hard cases'
// literal results: the platform builds, which have no MPFR, so give the
// same bits as the native one, which MPFR checked. The exhaustive check
// (tests/exhaustive/run.sh) covers the other inputs natively. The slow path
// runs on part of the sweep too, forced through the library's test hook: it
// must give the same bits as the fast path wherever both answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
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

namespace {

// While one lives, every single call takes the slow path (test_hooks.h).
class SlowPathOnly {
 public:
  SlowPathOnly() : saved_(linalg_angles_span_) { linalg_angles_span_ = UINT64_MAX; }
  ~SlowPathOnly() { linalg_angles_span_ = saved_; }
  SlowPathOnly(const SlowPathOnly &) = delete;
  SlowPathOnly &operator=(const SlowPathOnly &) = delete;

 private:
  uint64_t saved_;
};

using linalg_test::AppendAround;
using linalg_test::Bits;
using linalg_test::EveryStrideOfAllFloats;
using linalg_test::Fnv1a;
using linalg_test::FromBits;
using linalg_test::Hex;
using linalg_test::Input;
using linalg_test::SweepResults;

enum class Unit { kRadians, kHalfTurns };

// The inputs of the sweep, in a fixed order, each sign.
std::vector<uint32_t> SweepInputs(Unit unit) {
  std::vector<uint32_t> in = EveryStrideOfAllFloats();
  auto around = [&in](uint32_t center, uint32_t radius) { AppendAround(in, center, radius); };
  around(1024, 1024);                // the smallest subnormals
  around(0x00800000u, 1024);         // the smallest normals
  around(0x39800000u, 1024);         // 2^-12: sin x and x part
  around(0x7f7fffffu - 1024, 1024);  // the largest floats
  in.insert(in.end(), {0x7f800000u, 0xff800000u, 0x7fc00000u, 0xffc00000u, 0x7f800001u});
  if (unit == Unit::kRadians) {
    around(0x3f490fdau, 1024);  // π/4, where the reduction starts
    // The floats nearest kπ/2 and k·2^20·π/2 (found by the float
    // reduction's own rounding: multiples of a double near π/2 are near
    // enough to centre a range).
    for (int k = 1; k <= 64; k++) {
      around(Bits(static_cast<float>(k * 1.5707963267948966)), 256);
      around(Bits(static_cast<float>(k * 1.5707963267948966 * 1048576.0)), 64);
    }
    around(0x6f79be45u, 1024);  // the float nearest a multiple of π/2
  } else {
    around(0x3e800000u, 1024);  // 1/4, where the reduction starts
    for (int n = 1; n <= 64; n++) around(Bits(static_cast<float>(n * 0.5)), 256);
    around(0x4b000000u, 1024);  // 2^23: from here on, integers only
    around(0x4b800000u, 1024);  // 2^24: even integers only
  }
  return in;
}

// FNV-1a over the result bits, in the order of the sweep. Every NaN counts
// as one: only NaN-ness is promised (a NaN's sign and payload are the
// processor's: x86 makes −NaN, ARM +NaN).
uint64_t Hash(std::vector<uint32_t> bits) {
  for (uint32_t &b : bits) {
    if ((b & 0x7fffffffu) > 0x7f800000u) b = 0x7fc00000u;
  }
  return Fnv1a(bits);
}

struct Function {
  const char *name;
  float (*f)(float);
  Unit unit;
  uint64_t hash;  // of the sweep's results, as the native build checked them against MPFR
#if defined(LINALG_TEST_MPFR)
  linalg_reference::MpfrFunction mpfr;
#define LINALG_MPFR(f) , f
#else
#define LINALG_MPFR(f)
#endif
};

const Function kFunctions[] = {
    {"sinf", linalg_sinf, Unit::kRadians, 0x49ad9040f1d9d54fu LINALG_MPFR(mpfr_sin)},
    {"cosf", linalg_cosf, Unit::kRadians, 0x954b7c3958b6d7e0u LINALG_MPFR(mpfr_cos)},
    {"tanf", linalg_tanf, Unit::kRadians, 0xce80c28f26fec0e9u LINALG_MPFR(mpfr_tan)},
    {"sinpif", linalg_sinpif, Unit::kHalfTurns, 0x4340877849ad45b9u LINALG_MPFR(mpfr_sinpi)},
    {"cospif", linalg_cospif, Unit::kHalfTurns, 0x7f7647664bca5b5eu LINALG_MPFR(mpfr_cospi)},
    {"radiansf", linalg_radiansf, Unit::kRadians,
     0xe16c7641bda947efu LINALG_MPFR(linalg_reference::MpfrRadians)},
    {"degreesf", linalg_degreesf, Unit::kRadians,
     0xa71e59d5eee9065eu LINALG_MPFR(linalg_reference::MpfrDegrees)},
};

void PrintTo(const Function &fn, std::ostream *os) { *os << fn.name; }

class Sweep : public ::testing::TestWithParam<Function> {};

TEST_P(Sweep, EveryResultIsTheStoredOneAndMpfrsWhereMpfrIsAvailable) {
  const Function &fn = GetParam();
  const std::vector<uint32_t> in = SweepInputs(fn.unit);
  const std::vector<uint32_t> out = SweepResults(fn, in);
  EXPECT_EQ(Hex(Hash(out)), Hex(fn.hash)) << fn.name << " over " << in.size() << " inputs";
}

TEST_P(Sweep, TheSlowPathGivesTheFastPathsBits) {
  const Function &fn = GetParam();
  const std::vector<uint32_t> in = SweepInputs(fn.unit);
  int wrong = 0;
  for (size_t i = 0; i < in.size(); i += 7) {
    const float x = FromBits(in[i]);
    const float fast = fn.f(x);
    float slow;
    {
      const SlowPathOnly slow_path;
      slow = fn.f(x);
    }
    if (!linalg_test::SameBits(slow, fast) && ++wrong <= 10)
      ADD_FAILURE() << fn.name << "(" << Input(in[i]) << "): slow path " << slow << ", fast "
                    << fast;
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Angles, Sweep, ::testing::ValuesIn(kFunctions),
                         [](const ::testing::TestParamInfo<Function> &param) {
                           return std::string(param.param.name);
                         });

// sincos gives the bits of sin and cos, on the whole sweep.
TEST(Sincos, GivesTheBitsOfSinAndCos) {
  int wrong = 0;
  for (uint32_t b : SweepInputs(Unit::kRadians)) {
    const float x = FromBits(b);
    float s = 0, c = 0;
    linalg_sincosf(x, &s, &c);
    if ((!linalg_test::SameBits(s, linalg_sinf(x)) || !linalg_test::SameBits(c, linalg_cosf(x))) &&
        ++wrong <= 10)
      ADD_FAILURE() << Input(b) << ": sincos " << s << ", " << c;
  }
  EXPECT_EQ(wrong, 0);
}

// quat_from_axis_angle's pair (linalg_sincos_half_, which its inline
// definition takes under Clang) gives linalg_sincosf's bits for half the
// angle, on the whole sweep, on the fast path and (every eighth input)
// with every call sent to the slow path.
TEST(SincosHalf, GivesTheBitsOfSincosOfHalfTheAngle) {
  int wrong = 0;
  for (const bool slow_path : {false, true}) {
    std::unique_ptr<SlowPathOnly> slow;
    if (slow_path) slow.reset(new SlowPathOnly);
    const std::vector<uint32_t> inputs = SweepInputs(Unit::kRadians);
    for (size_t i = 0; i < inputs.size(); i += slow_path ? 8 : 1) {
      const float angle = FromBits(inputs[i]);
      float s = 0, c = 0;
      linalg_sincosf(angle * 0.5f, &s, &c);
      const Vec2 pair = linalg_sincos_half_(angle);
      if ((!linalg_test::SameBits(pair.x, s) || !linalg_test::SameBits(pair.y, c)) && ++wrong <= 10)
        ADD_FAILURE() << Input(inputs[i]) << (slow_path ? ", slow path" : "") << ": " << pair.x
                      << ", " << pair.y << " for " << s << ", " << c;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// quat_slerp's three sines side by side (linalg_three_sines_, test_hooks.h)
// give linalg_sinf's bits in each position: every input of the sweep in
// each of the three, beside partners that take the short path (1 and 0.5),
// that leave it (a tiny one, 0, a huge one, a NaN) or that are the
// sweep's neighbours; the inputs of the rounding test and the hard cases
// too; on the fast path, and (every eighth input) with every call sent to
// the slow path.
TEST(ThreeSines, GiveTheBitsOfSinfInEachPosition) {
  std::vector<uint32_t> inputs = SweepInputs(Unit::kRadians);
  AppendAround(inputs, 0x46800000u, 1024);  // 2^14, where the short path ends
  for (const linalg_test::SlowInput &in : linalg_test::kSlowInputs) {
    if (std::string(in.function) == "sinf") inputs.push_back(in.input);
  }
  // The hard cases of sin (kHardCases below), each sign.
  for (const uint32_t h : {0x73243f06u, 0x46199998u, 0x55cafb2au}) {
    inputs.push_back(h);
    inputs.push_back(h | 0x80000000u);
  }
  const float kPartners[] = {1.0f, 0.5f, 0x1p-20f, 0.0f, 0x1p100f, linalg_test::kNaN};
  int wrong = 0;
  auto check = [&wrong](const float(&x)[3], const char *path) {
    float y[3] = {0, 0, 0};
    linalg_three_sines_(x, y);
    for (int j = 0; j < 3; j++) {
      if (!linalg_test::SameBits(y[j], linalg_sinf(x[j])) && ++wrong <= 10)
        ADD_FAILURE() << path << ": position " << j << ", " << Input(Bits(x[j])) << " gives "
                      << y[j] << " beside " << x[(j + 1) % 3] << ", " << x[(j + 2) % 3];
    }
  };
  for (const char *path : {"fast path", "slow path"}) {
    std::unique_ptr<SlowPathOnly> slow;
    if (std::string(path) == "slow path") slow.reset(new SlowPathOnly);
    const size_t step = slow ? 8 : 1;
    for (size_t i = 0; i < inputs.size(); i += step) {
      const float x = FromBits(inputs[i]);
      const float before = FromBits(inputs[(i + inputs.size() - 1) % inputs.size()]);
      const float after = FromBits(inputs[(i + 1) % inputs.size()]);
      for (int j = 0; j < 3; j++) {
        for (const float partner : kPartners) {
          float three[3] = {partner, partner, partner};
          three[j] = x;
          check(three, path);
        }
        float three[3] = {before, after, before};
        three[j] = x;
        check(three, path);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The hard cases, with MPFR's results: literal bits, checked on every target.
// The three inputs of each function whose exact results lie nearest a
// midpoint between two floats (2^-31 to 2^-29.6 ulp for sin, 2^-30.8 to
// 2^-28.2 for tan, 2^-31.9 to 2^-30.6 for cos: the exception table's three
// and the next), and the nearest for sinpi and cospi, from
// tests/exhaustive/run.sh.
struct HardCase {
  float (*f)(float);
  const char *name;
  uint32_t x, expected;
};
const HardCase kHardCases[] = {
    {linalg_sinf, "sinf", 0x73243f06u, 0x3e943a84u},
    {linalg_sinf, "sinf", 0x46199998u, 0xbeb1fa5du},
    {linalg_sinf, "sinf", 0x55cafb2au, 0xbf7e7a17u},
    {linalg_tanf, "tanf", 0x5ffd33a4u, 0x3fd06c8cu},
    {linalg_tanf, "tanf", 0x5d5873aeu, 0x3ea6bfedu},
    {linalg_tanf, "tanf", 0x408174ddu, 0x3fa29b31u},
    {linalg_cosf, "cosf", 0x6115cb11u, 0x3f78142fu},
    {linalg_cosf, "cosf", 0x59443c0au, 0x3f425f62u},
    {linalg_cosf, "cosf", 0x5f18b878u, 0x3f7f14bbu},
    {linalg_cosf, "cosf", 0x7a4b1a27u, 0x3f7c54dau},
    {linalg_sinpif, "sinpif", 0x3f605015u, 0x3ec21dd8u},
    {linalg_sinpif, "sinpif", 0x3dfd7f58u, 0x3ec21dd8u},
    {linalg_sinpif, "sinpif", 0x34e54db5u, 0x35b41836u},
    {linalg_cospif, "cospif", 0x3ec0a02au, 0x3ec21dd8u},
    {linalg_cospif, "cospif", 0x3f1fafebu, 0xbec21dd8u},
    {linalg_cospif, "cospif", 0x398721a7u, 0x3f7ffffbu},
};

// Each sign, on the fast path and on the slow one.
// Degrees and radians at the angles a program names, each the float nearest
// the exact product: π's float at 180°, and back (π's float is above π, so
// its degrees are 180.000005, which rounds to 180); signed zeros, infinities,
// the overflow of degrees and the underflow of radians.
TEST(Angles, DegreesAndRadians) {
  struct Case {
    float (*f)(float);
    const char *name;
    float x, expected;
  } const kCases[] = {
      {linalg_radiansf, "radians", 180, 0x1.921fb6p1f},    // π's float
      {linalg_radiansf, "radians", 90, 0x1.921fb6p0f},     // π/2's
      {linalg_radiansf, "radians", -360, -0x1.921fb6p2f},  // −2π's
      {linalg_radiansf, "radians", 1, 0x1.1df46ap-6f},
      {linalg_radiansf, "radians", -0.0f, -0.0f},
      {linalg_radiansf, "radians", INFINITY, INFINITY},
      {linalg_radiansf, "radians", 0x1p-149f, 0.0f},           // 2^-155 rounds to +0
      {linalg_radiansf, "radians", -0x1p-140f, -0x1.2p-146f},  // 8.94·2^-149 rounds to 9·2^-149
      {linalg_degreesf, "degrees", 0x1.921fb6p1f, 180},
      {linalg_degreesf, "degrees", 0x1.921fb6p0f, 90},
      {linalg_degreesf, "degrees", 1, 0x1.ca5dc2p5f},  // 57.2957795...
      {linalg_degreesf, "degrees", 0.0f, 0.0f},
      {linalg_degreesf, "degrees", -INFINITY, -INFINITY},
      {linalg_degreesf, "degrees", 0x1p123f, INFINITY},         // beyond FLT_MAX
      {linalg_degreesf, "degrees", -0x1p-149f, -0x1.c8p-144f},  // 57.3·2^-149 rounds to 57·2^-149
  };
  for (const Case &c : kCases)
    EXPECT_EQ(Bits(c.f(c.x)), Bits(c.expected)) << c.name << "(" << c.x << ")";
  EXPECT_TRUE(std::isnan(linalg_radiansf(NAN)));
  EXPECT_TRUE(std::isnan(linalg_degreesf(NAN)));
}

TEST(Angles, HardCasesRoundCorrectly) {
  for (const HardCase &h : kHardCases)
    for (uint32_t sign : {0u, 0x80000000u}) {
      const uint32_t x = h.x | sign;
      const bool odd = h.f != linalg_cosf && h.f != linalg_cospif;
      const uint32_t expected = h.expected ^ (odd ? sign : 0);
      EXPECT_EQ(Bits(h.f(FromBits(x))), expected) << h.name << "(" << Input(x) << ")";
      const SlowPathOnly slow_path;
      EXPECT_EQ(Bits(h.f(FromBits(x))), expected) << h.name << "(" << Input(x) << "), slow path";
    }
}

// The inputs the rounding test and the slow path exist for
// (tests/angles/angles_slow_inputs.h: every input whose fast path alone would round
// wrongly, found over all 2^32), with MPFR's bits, on every target. A
// rounding test made narrower, or a slow path that gives other bits, fails
// here.
struct OneArgument {
  const char *name;
  float (*f)(float);
};
float SincosSine(float x) {
  float s = 0, c = 0;
  linalg_sincosf(x, &s, &c);
  return s;
}
float SincosCosine(float x) {
  float s = 0, c = 0;
  linalg_sincosf(x, &s, &c);
  return c;
}
const OneArgument kOneArgument[] = {
    {"sinf", linalg_sinf},         {"cosf", linalg_cosf},     {"tanf", linalg_tanf},
    {"sinpif", linalg_sinpif},     {"cospif", linalg_cospif}, {"sincosf-sin", SincosSine},
    {"sincosf-cos", SincosCosine},
};

TEST(Angles, TheInputsTheSlowPathIsForRoundCorrectly) {
  int checked = 0;
  for (const linalg_test::SlowInput &in : linalg_test::kSlowInputs) {
    for (const OneArgument &f : kOneArgument) {
      if (std::string(f.name) != in.function) continue;
      EXPECT_EQ(Bits(f.f(FromBits(in.input))), in.result)
          << in.function << "(" << Input(in.input) << ")";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// Annex F's special values and the exact results.
TEST(Angles, SpecialValuesAndExactResults) {
  const float inf = linalg_test::kInf, nan = linalg_test::kNaN;
  struct Case {
    float (*f)(float);
    const char *name;
    float x, expected;
  };
  const Case cases[] = {
      {linalg_sinf, "sinf", 0.0f, 0.0f},        {linalg_sinf, "sinf", -0.0f, -0.0f},
      {linalg_sinf, "sinf", inf, nan},          {linalg_sinf, "sinf", -inf, nan},
      {linalg_sinf, "sinf", nan, nan},          {linalg_cosf, "cosf", 0.0f, 1.0f},
      {linalg_cosf, "cosf", -0.0f, 1.0f},       {linalg_cosf, "cosf", inf, nan},
      {linalg_cosf, "cosf", nan, nan},          {linalg_tanf, "tanf", 0.0f, 0.0f},
      {linalg_tanf, "tanf", -0.0f, -0.0f},      {linalg_tanf, "tanf", -inf, nan},
      {linalg_tanf, "tanf", nan, nan},          {linalg_sinpif, "sinpif", 0.0f, 0.0f},
      {linalg_sinpif, "sinpif", -0.0f, -0.0f},  {linalg_sinpif, "sinpif", 1.0f, 0.0f},
      {linalg_sinpif, "sinpif", -1.0f, -0.0f},  {linalg_sinpif, "sinpif", 2.0f, 0.0f},
      {linalg_sinpif, "sinpif", -3.0f, -0.0f},  {linalg_sinpif, "sinpif", 0.5f, 1.0f},
      {linalg_sinpif, "sinpif", 1.5f, -1.0f},   {linalg_sinpif, "sinpif", -0.5f, -1.0f},
      {linalg_sinpif, "sinpif", 0x1p24f, 0.0f}, {linalg_sinpif, "sinpif", -0x1p30f, -0.0f},
      {linalg_sinpif, "sinpif", inf, nan},      {linalg_sinpif, "sinpif", nan, nan},
      {linalg_cospif, "cospif", 0.0f, 1.0f},    {linalg_cospif, "cospif", -0.0f, 1.0f},
      {linalg_cospif, "cospif", 0.5f, 0.0f},    {linalg_cospif, "cospif", -0.5f, 0.0f},
      {linalg_cospif, "cospif", 1.5f, 0.0f},    {linalg_cospif, "cospif", 1.0f, -1.0f},
      {linalg_cospif, "cospif", -3.0f, -1.0f},  {linalg_cospif, "cospif", 0x1p23f + 1, -1.0f},
      {linalg_cospif, "cospif", 0x1p24f, 1.0f}, {linalg_cospif, "cospif", inf, nan},
      {linalg_cospif, "cospif", nan, nan},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(linalg_test::SameBits(c.f(c.x), c.expected))
        << c.name << "(" << c.x << ") = " << c.f(c.x) << ", expected " << c.expected;
  float s = 1, co = 1;
  linalg_sincosf(-0.0f, &s, &co);
  EXPECT_TRUE(linalg_test::SameBits(s, -0.0f) && linalg_test::SameBits(co, 1.0f));
  linalg_sincosf(nan, &s, &co);
  EXPECT_TRUE(linalg_test::SameBits(s, nan) && linalg_test::SameBits(co, nan));
}

// The batched forms, on every path this build has, over the whole sweep:
// every element the single call's bits, in place too (the sweep is many
// chunks long, with runs of every kind of argument); n = 0 with null
// pointers; and the lengths that leave a tail after the blocks (of four, or
// eight on AVX-512).
class BatchedAngles : public linalg_test::OnEveryPath {
 protected:
};

// The same inputs through the batched forms, whose lanes must hand those
// that fail the rounding test to the exact path: MPFR's bits on every path.
TEST_P(BatchedAngles, TheInputsTheSlowPathIsForRoundCorrectly) {
  std::vector<float> sin_x, cos_x;
  std::vector<uint32_t> sin_expected, cos_expected;
  for (const linalg_test::SlowInput &in : linalg_test::kSlowInputs) {
    if (std::string(in.function) == "sinf") {
      sin_x.push_back(FromBits(in.input));
      sin_expected.push_back(in.result);
    } else if (std::string(in.function) == "cosf") {
      cos_x.push_back(FromBits(in.input));
      cos_expected.push_back(in.result);
    }
  }
  ASSERT_FALSE(sin_x.empty() || cos_x.empty());
  std::vector<float> out(std::max(sin_x.size(), cos_x.size())), other(out.size());
  linalg_sinf_array(sin_x.data(), out.data(), sin_x.size());
  for (size_t i = 0; i < sin_x.size(); i++)
    EXPECT_EQ(Bits(out[i]), sin_expected[i]) << "sinf_array at " << Input(Bits(sin_x[i]));
  linalg_sincosf_array(sin_x.data(), out.data(), other.data(), sin_x.size());
  for (size_t i = 0; i < sin_x.size(); i++)
    EXPECT_EQ(Bits(out[i]), sin_expected[i]) << "sincosf_array at " << Input(Bits(sin_x[i]));
  linalg_cosf_array(cos_x.data(), out.data(), cos_x.size());
  for (size_t i = 0; i < cos_x.size(); i++)
    EXPECT_EQ(Bits(out[i]), cos_expected[i]) << "cosf_array at " << Input(Bits(cos_x[i]));
  linalg_sincosf_array(cos_x.data(), other.data(), out.data(), cos_x.size());
  for (size_t i = 0; i < cos_x.size(); i++)
    EXPECT_EQ(Bits(out[i]), cos_expected[i]) << "sincosf_array at " << Input(Bits(cos_x[i]));
}

TEST_P(BatchedAngles, EveryElementIsTheSingleCallsBits) {
  const std::vector<uint32_t> bits = SweepInputs(Unit::kRadians);
  std::vector<float> x(bits.size());
  for (size_t i = 0; i < bits.size(); i++) x[i] = FromBits(bits[i]);
  std::vector<float> s(x.size()), c(x.size()), s2(x.size()), c2(x.size());
  linalg_sinf_array(x.data(), s.data(), x.size());
  linalg_cosf_array(x.data(), c.data(), x.size());
  linalg_sincosf_array(x.data(), s2.data(), c2.data(), x.size());
  // In place, over runs of every kind of argument and their mixtures: the
  // result over the argument, for each form and each output of sincos.
  std::vector<float> sin_in_place = x, cos_in_place = x, s3 = x, c3(x.size()), s4(x.size()), c4 = x;
  linalg_sinf_array(sin_in_place.data(), sin_in_place.data(), x.size());
  linalg_cosf_array(cos_in_place.data(), cos_in_place.data(), x.size());
  linalg_sincosf_array(s3.data(), s3.data(), c3.data(), x.size());
  linalg_sincosf_array(c4.data(), s4.data(), c4.data(), x.size());
  int wrong = 0;
  for (size_t i = 0; i < x.size(); i++) {
    const float es = linalg_sinf(x[i]), ec = linalg_cosf(x[i]);
    bool same = true;
    for (float v : {s[i], s2[i], sin_in_place[i], s3[i], s4[i]})
      same &= linalg_test::SameBits(v, es);
    for (float v : {c[i], c2[i], cos_in_place[i], c3[i], c4[i]})
      same &= linalg_test::SameBits(v, ec);
    if (!same && ++wrong <= 10)
      ADD_FAILURE() << Input(bits[i]) << ": sin " << s[i] << " / " << s2[i] << " / "
                    << sin_in_place[i] << " / " << s3[i] << " / " << s4[i] << ", cos " << c[i]
                    << " / " << c2[i] << " / " << cos_in_place[i] << " / " << c3[i] << " / "
                    << c4[i] << "; single calls " << es << ", " << ec;
  }
  EXPECT_EQ(wrong, 0);
}

// Every length up to three blocks and a tail, misaligned or not, over
// arguments of every kind, into arrays between guards: every element the
// single call's bits, in place too, and nothing read or written past the
// end (a guard changed, or a NaN from the guards where the single call's
// result is a number).
TEST_P(BatchedAngles, InPlaceEmptyAndTails) {
  using linalg_test::Placed;
  linalg_test::ForEveryCase(
      71, [](std::size_t n, std::size_t offset, linalg_test::FloatSource::Kind kind,
             linalg_test::FloatSource &source) {
        Placed<float> x(n, offset), out(n, offset), in_place(n, offset), s(n, offset), c(n, offset);
        x.Fill(source, kind);
        const auto expect_each = [&](const Placed<float> &got, float (*single)(float)) {
          for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(Bits(got[i]), Bits(single(x[i]))) << "element " << i << " of " << n;
          }
          ASSERT_TRUE(got.GuardsIntact());
        };
        linalg_sinf_array(x.data(), out.data(), n);
        expect_each(out, linalg_sinf);
        in_place.CopyFrom(x);
        linalg_sinf_array(in_place.data(), in_place.data(), n);
        expect_each(in_place, linalg_sinf);
        linalg_cosf_array(x.data(), out.data(), n);
        expect_each(out, linalg_cosf);
        in_place.CopyFrom(x);
        linalg_cosf_array(in_place.data(), in_place.data(), n);
        expect_each(in_place, linalg_cosf);
        linalg_sincosf_array(x.data(), s.data(), c.data(), n);
        expect_each(s, linalg_sinf);
        expect_each(c, linalg_cosf);
        s.CopyFrom(x);
        linalg_sincosf_array(s.data(), s.data(), c.data(), n);  // the sines over the arguments
        expect_each(s, linalg_sinf);
        expect_each(c, linalg_cosf);
        ASSERT_TRUE(x.GuardsIntact());
      });
  linalg_sinf_array(nullptr, nullptr, 0);
  linalg_cosf_array(nullptr, nullptr, 0);
  linalg_sincosf_array(nullptr, nullptr, nullptr, 0);
}

LINALG_TEST_ON_EVERY_PATH(BatchedAngles);

}  // namespace
