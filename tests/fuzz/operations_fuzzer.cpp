// libFuzzer target: any bytes become operands (any bit pattern, and operands
// that are the same object), and every operation must give exactly what the
// step-by-step reference gives, and the comparisons what their rule says.
//
// Input: one byte of choices, then up to 19 floats: a (9), b (9), tolerance
// (b[8] is also the relative comparisons' absolute tolerance).
// Missing bytes are zero. The batched forms run over arrays made of the same
// floats.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "linalg/linalg.h"
#include "reference/reference.h"

namespace {

using namespace linalg_reference;
using namespace linalg_fuzz;

// The batched forms over arrays long enough for a whole block of the widest
// lanes (sixteen) and a tail, element j made of the input floats from j on,
// so every input float reaches every lane: each element must equal the
// single call's, and the products, determinants and cross products the
// reference.
constexpr std::size_t kElements = 19;

// The batched calls all run first and write to arrays of their own, so the inputs are still intact
// when the loop below recomputes element j one at a time. There are as many elements as input
// floats, so the starting positions 0 to 18 are each used once.
void CheckBatched(const float (&values)[19]) {
  Mat3 a[kElements], b[kElements], product[kElements];
  Vec3 u[kElements], v[kElements], cross[kElements], transformed[kElements], normalized[kElements];
  float det[kElements], dot[kElements], dot2[kElements];
  Vec3 fma3[kElements], sum3[kElements], scaled3[kElements], each[kElements];
  Vec2 p[kElements], q[kElements], fma2[kElements], moved2[kElements];
  Mat2 m2;
  for (std::size_t j = 0; j < kElements; ++j) {
    // Positions wrap around the 19 floats. For j = 12, a[12].m[7] is values[19 % 19], that is
    // values[0], and b[12].m[0] is values[21 % 19], that is values[2]. The two matrices of an
    // element use 18 consecutive positions, so they share no position with each other, though
    // neighbouring elements overlap heavily.
    for (std::size_t k = 0; k < 9; ++k) {
      a[j].m[k] = values[(j + k) % 19];
      b[j].m[k] = values[(j + k + 9) % 19];
    }
    // The four vectors of an element take ten consecutive positions, j to j + 9, wrapped like the
    // matrices. So u[j] holds the same floats as the first three elements of a[j].
    u[j] = {values[j % 19], values[(j + 1) % 19], values[(j + 2) % 19]};
    v[j] = {values[(j + 3) % 19], values[(j + 4) % 19], values[(j + 5) % 19]};
    p[j] = {values[(j + 6) % 19], values[(j + 7) % 19]};
    q[j] = {values[(j + 8) % 19], values[(j + 9) % 19]};
  }
  // One scalar serves the whole array, and its float also turns up among the vector and matrix
  // elements, so a NaN or infinity there reaches both sides of a multiplication.
  const float s = values[18];
  for (std::size_t k = 0; k < 4; ++k) m2.m[k] = values[k + 10];
  vec3_add_scaled_array(u, v, s, fma3, kElements);
  vec3_add_array(u, v, sum3, kElements);
  vec3_scale_array(u, s, scaled3, kElements);
  // This form pairs a[j] with u[j], a different matrix for every vector, while mat3_mul_vec3_array
  // below applies a[0] to them all. The checks differ in the same way: a[j] for one, a[0] for the
  // other.
  mat3_mul_vec3_each(a, u, each, kElements);
  vec2_add_scaled_array(p, q, s, fma2, kElements);
  vec2_dot_array(p, q, dot2, kElements);
  mat2_mul_vec2_array(&m2, p, moved2, kElements);
  mat3_mul_array(a, b, product, kElements);
  mat3_det_array(a, det, kElements);
  mat3_mul_vec3_array(&a[0], u, transformed, kElements);
  vec3_cross_array(u, v, cross, kElements);
  vec3_dot_array(u, v, dot, kElements);
  vec3_normalize_array(u, normalized, kElements);
  for (std::size_t j = 0; j < kElements; ++j) {
    // The product is held against the single call and then against the reference. Both checks
    // carry the same label, so the label alone does not tell which of the two comparisons failed.
    Check(SameElements(product[j].m, mat3_mul(&a[j], &b[j]).m), "mat3_mul_array");
    Check(SameElements(product[j].m, ReferenceMat3Mul(a[j], b[j]).m), "mat3_mul_array");
    Check(SameBits(det[j], mat3_det(&a[j])), "mat3_det_array");
    Check(SameBits(det[j], ReferenceMat3Det(a[j])), "mat3_det_array");
    // Only the single call is the yardstick here, as for the dot products and normalized vectors
    // below. Those single calls are compared with the reference in LLVMFuzzerTestOneInput, on the
    // operands built there.
    Check(SameVector(transformed[j], mat3_mul_vec3(&a[0], &u[j])), "mat3_mul_vec3_array");
    Check(SameVector(cross[j], vec3_cross(&u[j], &v[j])), "vec3_cross_array");
    Check(SameVector(cross[j], ReferenceCross(u[j], v[j])), "vec3_cross_array");
    Check(SameBits(dot[j], vec3_dot(&u[j], &v[j])), "vec3_dot_array");
    Check(SameVector(normalized[j], vec3_normalize(&u[j])), "vec3_normalize_array");
    // The expected value is built from two reference steps, first the scaling and then the
    // addition, so the batched form has to match the result of doing them one after the other.
    Check(SameVector(fma3[j], ReferenceVec3Add(u[j], ReferenceVec3Scale(v[j], s))),
          "vec3_add_scaled_array");
    Check(SameVector(sum3[j], ReferenceVec3Add(u[j], v[j])), "vec3_add_array");
    Check(SameVector(scaled3[j], ReferenceVec3Scale(u[j], s)), "vec3_scale_array");
    Check(SameVector(each[j], ReferenceMat3MulVec3(a[j], u[j])), "mat3_mul_vec3_each");
    Check(SameVector(fma2[j], ReferenceVec2Add(p[j], ReferenceVec2Scale(q[j], s))),
          "vec2_add_scaled_array");
    Check(SameBits(dot2[j], ReferenceVec2Dot(p[j], q[j])), "vec2_dot_array");
    Check(SameVector(moved2[j], ReferenceMat2MulVec2(m2, p[j])), "mat2_mul_vec2_array");
  }
  // This has to come after the loop above, which still needs the original u. Input and output are
  // now one array, so code that reads an element again after storing its result would differ from
  // normalized, which was computed into a separate array.
  vec3_normalize_array(u, u, kElements);  // in place
  for (std::size_t j = 0; j < kElements; ++j) {
    Check(SameVector(u[j], normalized[j]), "vec3_normalize_array in place");
  }
}

}  // namespace

// libFuzzer finds this entry point by its unmangled name, hence the C linkage, and calls it once
// per input. The operands depend only on the bytes passed in, so a saved input rebuilds the same
// ones. Returning 0 is the ordinary result; libFuzzer takes -1 as a request to keep the input out
// of the corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  float values[19];
  // Bit 0 makes b a near copy of a, bit 1 makes the right operand a itself, bit 2 does the same
  // for the vectors and bit 3 for the 2x2 matrices. The high four bits pick an element, row or
  // column. For 0x53, bits 0 and 1 are set and the high part is 5.
  const std::uint8_t choices = ReadInput(data, size, values);

  Mat3 a, b;
  // Copying bytes keeps the bit patterns as they came. a takes values 0 to 8 and b takes 9 to 17,
  // which leaves values[18] for the tolerance.
  std::memcpy(a.m, values, sizeof a.m);
  std::memcpy(b.m, values + 9, sizeof b.m);
  const float tolerance = values[18];
  if (choices & 1) {
    // b is a with a single element changed, so that comparisons are close.
    const int at = (choices >> 4) % 9;
    // The element has to be saved before the assignment overwrites b. With at = 4, b ends up equal
    // to a except for b.m[4], which keeps values[13]. The high bits give 0 to 15, so the remainder
    // by 9 stays within the matrix, and positions 0 to 6 come up twice as often as 7 and 8.
    const float changed = b.m[at];
    b = a;
    b.m[at] = changed;
  }
  // This is a reference and not a copy, so with bit 1 set both arguments have the same address,
  // which equal values in two objects would not exercise. b is read only through this name from
  // here on, so bit 1 cancels the effect of bit 0.
  const Mat3& right = (choices & 2) ? a : b;  // the same object as a, or not

  Check(SameElements(mat3_mul(&a, &right).m, ReferenceMat3Mul(a, right).m), "mat3_mul");
  Check(SameBits(mat3_det(&a), ReferenceMat3Det(a)), "mat3_det");
  Check(mat3_approx_eq(&a, &right, tolerance) == ReferenceApproxEq(a.m, right.m, 9, tolerance),
        "mat3_approx_eq");

  // v comes from right, so with bit 1 set it is a's elements 3 to 5. w is a reference for the same
  // reason as right: with bit 2 set, both arguments point to u.
  const Vec3 u = {a.m[0], a.m[1], a.m[2]}, v = {right.m[3], right.m[4], right.m[5]};
  const Vec3& w = (choices & 4) ? u : v;
  Check(SameVector(vec3_cross(&u, &w), ReferenceCross(u, w)), "vec3_cross");

  // With bit 1 set and bit 3 clear, p and q hold equal values in separate objects; bit 3 makes
  // them one object. A single changed element from bit 0 shows up here only when its position is
  // below 4.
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
  // Negation is held against its own input, component by component, instead of against a reference
  // result.
  Check(Negated(minus_u.x, u.x) && Negated(minus_u.y, u.y) && Negated(minus_u.z, u.z), "vec3_neg");
  Check(SameBits(vec3_dot(&u, &w), ReferenceVec3Dot(u, w)), "vec3_dot");
  Check(SameBits(vec3_length(&u), ReferenceVec3Length(u)), "vec3_length");
  Check(SameVector(vec3_normalize(&u), ReferenceVec3Normalize(u)), "vec3_normalize");
  Check(SameVector(vec3_lerp(&u, &w, s), ReferenceVec3Lerp(u, w, s)), "vec3_lerp");
  Check(SameVector(vec3_add_scaled(&u, &w, s), ReferenceVec3AddScaled(u, w, s)), "vec3_add_scaled");
  Check(SameVector(vec3_reflect(&u, &w), ReferenceVec3Reflect(u, w)), "vec3_reflect");
  Check(SameVector(vec3_project(&u, &w), ReferenceVec3Project(u, w)), "vec3_project");
  Check(SameVector(vec3_reject(&u, &w), ReferenceVec3Reject(u, w)), "vec3_reject");
  // The reference comparison takes a plain array and a count, so the components are copied out.
  // The relative comparison further down uses the same arrays.
  const float ua[3] = {u.x, u.y, u.z}, wa[3] = {w.x, w.y, w.z};
  Check(vec3_approx_eq(&u, &w, tolerance) == ReferenceApproxEq(ua, wa, 3, tolerance),
        "vec3_approx_eq");

  // The two ranges overlap: when right is a, h0.x equals g.y. Bit 2 is shared with the 3D vectors,
  // so both kinds of vector use one object in the same runs.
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
  Check(SameVector(vec2_add_scaled(&g, &h, s), ReferenceVec2AddScaled(g, h, s)), "vec2_add_scaled");
  Check(SameVector(vec2_reflect(&g, &h), ReferenceVec2Reflect(g, h)), "vec2_reflect");
  Check(SameVector(vec2_project(&g, &h), ReferenceVec2Project(g, h)), "vec2_project");
  Check(SameVector(vec2_reject(&g, &h), ReferenceVec2Reject(g, h)), "vec2_reject");
  const float ga[2] = {g.x, g.y}, ha[2] = {h.x, h.y};
  Check(vec2_approx_eq(&g, &h, tolerance) == ReferenceApproxEq(ga, ha, 2, tolerance),
        "vec2_approx_eq");

  Check(SameElements(mat3_add(&a, &right).m, ReferenceMatAdd(a, right).m), "mat3_add");
  Check(SameElements(mat3_sub(&a, &right).m, ReferenceMatSub(a, right).m), "mat3_sub");
  Check(SameElements(mat3_scale(&a, s).m, ReferenceMatScale(a, s).m), "mat3_scale");
  Check(SameElements(mat3_transpose(&a).m, ReferenceMat3Transpose(a).m), "mat3_transpose");
  Check(SameBits(mat3_trace(&a), ReferenceMat3Trace(a)), "mat3_trace");
  Check(SameVector(mat3_mul_vec3(&a, &w), ReferenceMat3MulVec3(a, w)), "mat3_mul_vec3");
  // No operand is filtered out beforehand. Input with no bytes after the first gives an all-zero,
  // singular matrix, and the inverse must still match what the reference returns for it.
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
  // The reference rounds the product before adding. With x = y = 1 + 2^-12 and z = -(1 + 2^-11),
  // rounding each step to the nearest float gives 0, while a fused multiply-add would give 2^-24
  // and fail this check.
  Check(SameBits(linalg_mul_addf(x, y, z), Add(Mul(x, y), z)), "linalg_mul_addf");
  Check(SameBits(linalg_lerpf(x, y, z), ReferenceLerp(x, y, z)), "linalg_lerpf");
  Check(SameBits(linalg_minf(x, y), Minimum(x, y)), "linalg_minf");
  Check(SameBits(linalg_maxf(x, y), Maximum(x, y)), "linalg_maxf");
  // Here z is the value, x the lower bound and y the upper. The bounds are arbitrary and may be
  // reversed; the lower is applied first, so the upper wins. For z = 0, x = 5, y = 2 the steps
  // give 5 and then 2.
  Check(SameBits(linalg_clampf(z, x, y), Minimum(Maximum(z, x), y)), "linalg_clampf");

  // The component-wise operations, distances and matrices from vectors; the
  // second tolerance of the relative comparisons is values[17].
  const Vec3 t3 = {right.m[6], right.m[7], right.m[8]};
  Check(SameVector(vec3_mul(&u, &w), ReferenceVec3Mul(u, w)), "vec3_mul");
  Check(SameVector(vec3_min(&u, &w), ReferenceVec3Min(u, w)), "vec3_min");
  Check(SameVector(vec3_max(&u, &w), ReferenceVec3Max(u, w)), "vec3_max");
  Check(SameVector(vec3_abs(&u), ReferenceVec3Abs(u)), "vec3_abs");
  // Nothing orders the bounds u and w, so reversed ones are tested too. With bit 2 set they are
  // the same vector.
  Check(SameVector(vec3_clamp(&t3, &u, &w), ReferenceVec3Clamp(t3, u, w)), "vec3_clamp");
  Check(SameBits(vec3_length_squared(&u), ReferenceVec3Dot(u, u)), "vec3_length_squared");
  Check(SameBits(vec3_distance(&u, &w), ReferenceVec3Distance(u, w)), "vec3_distance");
  Check(SameBits(vec3_distance_squared(&u, &w), ReferenceVec3DistanceSquared(u, w)),
        "vec3_distance_squared");
  // This is read from the input floats and not from b, so it stays the same when bit 0 replaces
  // b.m[8] with a's element.
  const float abs_tol = values[17];
  Check(vec3_approx_eq_rel(&u, &w, tolerance, abs_tol) ==
            ReferenceApproxEqRel(ua, wa, 3, tolerance, abs_tol),
        "vec3_approx_eq_rel");
  const Vec2 t2 = {right.m[0], right.m[1]};
  Check(SameVector(vec2_mul(&g, &h), ReferenceVec2Mul(g, h)), "vec2_mul");
  Check(SameVector(vec2_min(&g, &h), ReferenceVec2Min(g, h)), "vec2_min");
  Check(SameVector(vec2_max(&g, &h), ReferenceVec2Max(g, h)), "vec2_max");
  Check(SameVector(vec2_abs(&g), ReferenceVec2Abs(g)), "vec2_abs");
  Check(SameVector(vec2_clamp(&t2, &g, &h), ReferenceVec2Clamp(t2, g, h)), "vec2_clamp");
  Check(SameBits(vec2_length_squared(&g), ReferenceVec2Dot(g, g)), "vec2_length_squared");
  Check(SameBits(vec2_distance(&g, &h), ReferenceVec2Distance(g, h)), "vec2_distance");
  Check(SameBits(vec2_distance_squared(&g, &h), ReferenceVec2DistanceSquared(g, h)),
        "vec2_distance_squared");
  Check(vec2_approx_eq_rel(&g, &h, tolerance, abs_tol) ==
            ReferenceApproxEqRel(ga, ha, 2, tolerance, abs_tol),
        "vec2_approx_eq_rel");
  Check(mat3_approx_eq_rel(&a, &right, tolerance, abs_tol) ==
            ReferenceApproxEqRel(a.m, right.m, 9, tolerance, abs_tol),
        "mat3_approx_eq_rel");
  Check(mat2_approx_eq_rel(&p, &s2, tolerance, abs_tol) ==
            ReferenceApproxEqRel(p.m, s2.m, 4, tolerance, abs_tol),
        "mat2_approx_eq_rel");
  Check(SameElements(mat3_from_columns(&u, &w, &t3).m, ReferenceMat3FromColumns(u, w, t3).m),
        "mat3_from_columns");
  // The remainders keep the indices valid, 0 to 2 and 0 to 1, so an index out of range is not
  // tried. High bits of 5 give column and row 2 for the 3x3 matrix and 1 for the 2x2 one.
  const int i3 = (choices >> 4) % 3, i2 = (choices >> 4) % 2;
  Check(SameVector(mat3_column(&a, i3), ReferenceMat3Column(a, i3)), "mat3_column");
  Check(SameVector(mat3_row(&a, i3), ReferenceMat3Row(a, i3)), "mat3_row");
  Check(SameElements(mat3_diagonal(&u).m, ReferenceMat3Diagonal(u).m), "mat3_diagonal");
  Check(SameElements(mat3_outer(&u, &w).m, ReferenceMat3Outer(u, w).m), "mat3_outer");
  Check(SameElements(mat3_skew(&u).m, ReferenceMat3Skew(u).m), "mat3_skew");
  Check(SameElements(mat3_orthonormalize(&a).m, ReferenceMat3Orthonormalize(a).m),
        "mat3_orthonormalize");
  Check(SameVector(mat3_solve(&a, &w), ReferenceMat3Solve(a, w)), "mat3_solve");
  Check(SameElements(mat2_from_columns(&g, &h).m, ReferenceMat2FromColumns(g, h).m),
        "mat2_from_columns");
  Check(SameVector(mat2_column(&p, i2), ReferenceMat2Column(p, i2)), "mat2_column");
  Check(SameVector(mat2_row(&p, i2), ReferenceMat2Row(p, i2)), "mat2_row");
  Check(SameElements(mat2_diagonal(&g).m, ReferenceMat2Diagonal(g).m), "mat2_diagonal");
  Check(SameElements(mat2_outer(&g, &h).m, ReferenceMat2Outer(g, h).m), "mat2_outer");
  Check(SameVector(mat2_solve(&p, &h), ReferenceMat2Solve(p, h)), "mat2_solve");
  // The batched checks get the raw floats, so the choices byte has no influence on them.
  CheckBatched(values);
  return 0;
}
