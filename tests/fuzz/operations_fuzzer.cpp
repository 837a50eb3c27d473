// libFuzzer target: any bytes become operands (any bit pattern, and operands
// that are the same object), and every operation must give exactly what the
// step-by-step reference gives, and the comparisons what their rule says.
//
// Input: one byte of choices, then up to 19 floats: a (9), b (9), tolerance.
// Missing bytes are zero.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "linalg/linalg.h"
#include "reference.h"

namespace {

using namespace linalg_reference;

template <int N>
bool SameElements(const float (&actual)[N], const float (&expected)[N]) {
  for (int i = 0; i < N; ++i) {
    if (!SameBits(actual[i], expected[i])) return false;
  }
  return true;
}

bool SameVector(const Vec3& actual, const Vec3& expected) {
  return SameBits(actual.x, expected.x) && SameBits(actual.y, expected.y) &&
         SameBits(actual.z, expected.z);
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t choices = size > 0 ? data[0] : 0;
  float values[19] = {};
  if (size > 1) std::memcpy(values, data + 1, size - 1 < sizeof values ? size - 1 : sizeof values);

  Mat3 a, b;
  std::memcpy(a.m, values, sizeof a.m);
  std::memcpy(b.m, values + 9, sizeof b.m);
  const float tolerance = values[18];
  if (choices & 1) {
    // b is a with a single element changed, so that comparisons are close.
    const int at = (choices >> 4) % 9;
    const float changed = b.m[at];
    b = a;
    b.m[at] = changed;
  }
  const Mat3& right = (choices & 2) ? a : b;  // the same object as a, or not

  Check(SameElements(mat3_mul(&a, &right).m, ReferenceMat3Mul(a, right).m), "mat3_mul");
  Check(SameBits(mat3_det(&a), ReferenceMat3Det(a)), "mat3_det");
  Check(mat3_approx_eq(&a, &right, tolerance) == ReferenceApproxEq(a.m, right.m, 9, tolerance),
        "mat3_approx_eq");

  const Vec3 u = {a.m[0], a.m[1], a.m[2]}, v = {right.m[3], right.m[4], right.m[5]};
  const Vec3& w = (choices & 4) ? u : v;
  Check(SameVector(vec3_cross(&u, &w), ReferenceCross(u, w)), "vec3_cross");

  const Mat2 p = {{a.m[0], a.m[1], a.m[2], a.m[3]}};
  const Mat2 q = {{right.m[0], right.m[1], right.m[2], right.m[3]}};
  const Mat2& s = (choices & 8) ? p : q;
  Check(SameElements(mat2_mul(&p, &s).m, ReferenceMat2Mul(p, s).m), "mat2_mul");
  Check(mat2_approx_eq(&p, &s, tolerance) == ReferenceApproxEq(p.m, s.m, 4, tolerance),
        "mat2_approx_eq");
  return 0;
}
