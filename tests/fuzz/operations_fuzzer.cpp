// libFuzzer target: any bytes become operands (any bit pattern, and operands
// that are the same object), and every operation must give exactly what the
// step-by-step reference gives, and the comparisons what their rule says.
//
// Input: one byte of choices, then up to 19 floats: a (9), b (9), tolerance.
// Missing bytes are zero. The batched forms run over arrays made of the same
// floats.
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

bool SameVector(const Vec2& actual, const Vec2& expected) {
  return SameBits(actual.x, expected.x) && SameBits(actual.y, expected.y);
}

bool Negated(float actual, float original) {
  std::uint32_t a, o;
  std::memcpy(&a, &actual, sizeof a);
  std::memcpy(&o, &original, sizeof o);
  return a == (o ^ 0x80000000u);
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
  }
}

// The batched forms over arrays long enough for a whole block of the widest
// lanes (eight) and a tail, element j made of the input floats from j on,
// so every input float reaches every lane: each element must equal the
// single call's, and the products, determinants and cross products the
// reference.
constexpr std::size_t kElements = 11;

void CheckBatched(const float (&values)[19]) {
  Mat3 a[kElements], b[kElements], product[kElements];
  Vec3 u[kElements], v[kElements], cross[kElements], transformed[kElements], normalized[kElements];
  float det[kElements], dot[kElements];
  for (std::size_t j = 0; j < kElements; ++j) {
    for (std::size_t k = 0; k < 9; ++k) {
      a[j].m[k] = values[(j + k) % 19];
      b[j].m[k] = values[(j + k + 9) % 19];
    }
    u[j] = {values[j % 19], values[(j + 1) % 19], values[(j + 2) % 19]};
    v[j] = {values[(j + 3) % 19], values[(j + 4) % 19], values[(j + 5) % 19]};
  }
  mat3_mul_array(a, b, product, kElements);
  mat3_det_array(a, det, kElements);
  mat3_mul_vec3_array(&a[0], u, transformed, kElements);
  vec3_cross_array(u, v, cross, kElements);
  vec3_dot_array(u, v, dot, kElements);
  vec3_normalize_array(u, normalized, kElements);
  for (std::size_t j = 0; j < kElements; ++j) {
    Check(SameElements(product[j].m, mat3_mul(&a[j], &b[j]).m), "mat3_mul_array");
    Check(SameElements(product[j].m, ReferenceMat3Mul(a[j], b[j]).m), "mat3_mul_array");
    Check(SameBits(det[j], mat3_det(&a[j])), "mat3_det_array");
    Check(SameBits(det[j], ReferenceMat3Det(a[j])), "mat3_det_array");
    Check(SameVector(transformed[j], mat3_mul_vec3(&a[0], &u[j])), "mat3_mul_vec3_array");
    Check(SameVector(cross[j], vec3_cross(&u[j], &v[j])), "vec3_cross_array");
    Check(SameVector(cross[j], ReferenceCross(u[j], v[j])), "vec3_cross_array");
    Check(SameBits(dot[j], vec3_dot(&u[j], &v[j])), "vec3_dot_array");
    Check(SameVector(normalized[j], vec3_normalize(&u[j])), "vec3_normalize_array");
  }
  vec3_normalize_array(u, u, kElements);  // in place
  for (std::size_t j = 0; j < kElements; ++j) {
    Check(SameVector(u[j], normalized[j]), "vec3_normalize_array in place");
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
  const Mat2& s2 = (choices & 8) ? p : q;
  Check(SameElements(mat2_mul(&p, &s2).m, ReferenceMat2Mul(p, s2).m), "mat2_mul");
  Check(mat2_approx_eq(&p, &s2, tolerance) == ReferenceApproxEq(p.m, s2.m, 4, tolerance),
        "mat2_approx_eq");

  // The scalar operand of scale and lerp is the tolerance's bits.
  const float s = tolerance;
  Check(SameVector(vec3_add(&u, &w), ReferenceVec3Add(u, w)), "vec3_add");
  Check(SameVector(vec3_sub(&u, &w), ReferenceVec3Sub(u, w)), "vec3_sub");
  Check(SameVector(vec3_scale(&u, s), ReferenceVec3Scale(u, s)), "vec3_scale");
  const Vec3 minus_u = vec3_neg(&u);
  Check(Negated(minus_u.x, u.x) && Negated(minus_u.y, u.y) && Negated(minus_u.z, u.z), "vec3_neg");
  Check(SameBits(vec3_dot(&u, &w), ReferenceVec3Dot(u, w)), "vec3_dot");
  Check(SameBits(vec3_length(&u), ReferenceVec3Length(u)), "vec3_length");
  Check(SameVector(vec3_normalize(&u), ReferenceVec3Normalize(u)), "vec3_normalize");
  Check(SameVector(vec3_lerp(&u, &w, s), ReferenceVec3Lerp(u, w, s)), "vec3_lerp");
  const float ua[3] = {u.x, u.y, u.z}, wa[3] = {w.x, w.y, w.z};
  Check(vec3_approx_eq(&u, &w, tolerance) == ReferenceApproxEq(ua, wa, 3, tolerance),
        "vec3_approx_eq");

  const Vec2 g = {a.m[6], a.m[7]}, h0 = {right.m[7], right.m[8]};
  const Vec2& h = (choices & 4) ? g : h0;
  Check(SameVector(vec2_add(&g, &h), ReferenceVec2Add(g, h)), "vec2_add");
  Check(SameVector(vec2_sub(&g, &h), ReferenceVec2Sub(g, h)), "vec2_sub");
  Check(SameVector(vec2_scale(&g, s), ReferenceVec2Scale(g, s)), "vec2_scale");
  const Vec2 minus_g = vec2_neg(&g);
  Check(Negated(minus_g.x, g.x) && Negated(minus_g.y, g.y), "vec2_neg");
  Check(SameBits(vec2_dot(&g, &h), ReferenceVec2Dot(g, h)), "vec2_dot");
  Check(SameBits(vec2_cross(&g, &h), ReferenceVec2Cross(g, h)), "vec2_cross");
  Check(SameBits(vec2_length(&g), ReferenceVec2Length(g)), "vec2_length");
  Check(SameVector(vec2_normalize(&g), ReferenceVec2Normalize(g)), "vec2_normalize");
  Check(SameVector(vec2_lerp(&g, &h, s), ReferenceVec2Lerp(g, h, s)), "vec2_lerp");
  const float ga[2] = {g.x, g.y}, ha[2] = {h.x, h.y};
  Check(vec2_approx_eq(&g, &h, tolerance) == ReferenceApproxEq(ga, ha, 2, tolerance),
        "vec2_approx_eq");

  Check(SameElements(mat3_add(&a, &right).m, ReferenceMatAdd(a, right).m), "mat3_add");
  Check(SameElements(mat3_sub(&a, &right).m, ReferenceMatSub(a, right).m), "mat3_sub");
  Check(SameElements(mat3_scale(&a, s).m, ReferenceMatScale(a, s).m), "mat3_scale");
  Check(SameElements(mat3_transpose(&a).m, ReferenceMat3Transpose(a).m), "mat3_transpose");
  Check(SameBits(mat3_trace(&a), ReferenceMat3Trace(a)), "mat3_trace");
  Check(SameVector(mat3_mul_vec3(&a, &w), ReferenceMat3MulVec3(a, w)), "mat3_mul_vec3");
  Check(SameElements(mat3_inverse(&a).m, ReferenceMat3Inverse(a).m), "mat3_inverse");

  Check(SameElements(mat2_add(&p, &s2).m, ReferenceMatAdd(p, s2).m), "mat2_add");
  Check(SameElements(mat2_sub(&p, &s2).m, ReferenceMatSub(p, s2).m), "mat2_sub");
  Check(SameElements(mat2_scale(&p, s).m, ReferenceMatScale(p, s).m), "mat2_scale");
  Check(SameElements(mat2_transpose(&p).m, ReferenceMat2Transpose(p).m), "mat2_transpose");
  Check(SameBits(mat2_trace(&p), ReferenceMat2Trace(p)), "mat2_trace");
  Check(SameBits(mat2_det(&p), ReferenceMat2Det(p)), "mat2_det");
  Check(SameVector(mat2_mul_vec2(&p, &h), ReferenceMat2MulVec2(p, h)), "mat2_mul_vec2");
  Check(SameElements(mat2_inverse(&p).m, ReferenceMat2Inverse(p).m), "mat2_inverse");
  const float x = values[0], y = values[1], z = values[2];
  Check(SameBits(linalg_addf(x, y), Add(x, y)), "linalg_addf");
  Check(SameBits(linalg_subf(x, y), Sub(x, y)), "linalg_subf");
  Check(SameBits(linalg_mulf(x, y), Mul(x, y)), "linalg_mulf");
  Check(SameBits(linalg_divf(x, y), Div(x, y)), "linalg_divf");
  Check(SameBits(linalg_sqrtf(x), Sqrt(x)), "linalg_sqrtf");
  Check(SameBits(linalg_mul_addf(x, y, z), Add(Mul(x, y), z)), "linalg_mul_addf");
  CheckBatched(values);
  return 0;
}
