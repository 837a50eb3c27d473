// libFuzzer target for the four-dimensional family: any bytes become
// operands (any bit pattern, and operands that are the same object), and
// every operation must give exactly what the step-by-step reference gives,
// the comparisons what their rule says, and the batched forms what the
// single calls give.
//
// Input: one byte of choices, then up to 33 floats: a (16), b (16), a scalar
// (also the tolerance; b's last float is the relative one). Missing bytes
// are zero.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "fuzz/fuzz_support.h"
#include "linalg/linalg.h"
#include "reference/reference_geometry.h"
#include "reference/reference_mat4.h"
#include "test_hooks.h"

namespace {

using namespace linalg_reference;
using namespace linalg_fuzz;

// Sixteen floats for a, sixteen for b and one scalar. With the byte of choices in front, an input
// of 133 bytes fills everything, and ReadInput ignores what comes after.
constexpr int kFloats = 33;

// The batched forms over arrays long enough for a whole block of the widest
// lanes and a tail, element j made of the input floats from j on, so every
// input float reaches every lane.
constexpr std::size_t kElements = 19;

// Runs the three batched matrix forms and compares every element with the step-by-step reference,
// then repeats them with the output written over an input. It selects no path itself, so the calls
// take whichever one the library has in force at that moment.
void CheckBatched(const float (&values)[kFloats]) {
  Mat4 a[kElements], b[kElements], product[kElements];
  Vec4 v[kElements], transformed[kElements];
  Vec3 p[kElements], moved[kElements];
  for (std::size_t j = 0; j < kElements; ++j) {
    for (std::size_t k = 0; k < 16; ++k) {
      // The modulo wraps the window round the input: at j = 18 and k = 15 the index is 33, which
      // gives values[0]. Element 0 of a is values[0] to values[15], and element 0 of b, shifted by
      // 16, is values[16] to values[31].
      a[j].m[k] = values[(j + k) % kFloats];
      b[j].m[k] = values[(j + k + 16) % kFloats];
    }
    v[j] = {values[j % kFloats], values[(j + 1) % kFloats], values[(j + 2) % kFloats],
            values[(j + 3) % kFloats]};
    p[j] = {values[(j + 4) % kFloats], values[(j + 5) % kFloats], values[(j + 6) % kFloats]};
  }
  mat4_mul_array(a, b, product, kElements);
  // Unlike mat4_mul_array, which pairs a[j] with b[j], this form and the next apply one matrix to
  // all the elements. The reference calls below therefore use a[0] throughout.
  mat4_mul_vec4_array(&a[0], v, transformed, kElements);
  mat4_transform_point_array(&a[0], p, moved, kElements);
  for (std::size_t j = 0; j < kElements; ++j) {
    // These comparisons have to come before the in-place calls, which overwrite a, v and p, the
    // references' own inputs.
    Check(SameElements(product[j].m, ReferenceMat4Mul(a[j], b[j]).m), "mat4_mul_array");
    Check(SameVector(transformed[j], ReferenceMat4MulVec4(a[0], v[j])), "mat4_mul_vec4_array");
    Check(SameVector(moved[j], ReferenceMat4TransformPoint(a[0], p[j])),
          "mat4_transform_point_array");
  }
  // In place.
  mat4_mul_array(a, b, a, kElements);
  // The matrix is now b[0], because a[0] has just been replaced by a product.
  mat4_mul_vec4_array(&b[0], v, v, kElements);
  mat4_transform_point_array(&b[0], p, p, kElements);
  for (std::size_t j = 0; j < kElements; ++j) {
    // By now a holds results, not operands, so the reference can't be computed from it. The
    // product array still holds the results checked above, and equal bits there are enough.
    Check(SameElements(a[j].m, product[j].m), "mat4_mul_array in place");
  }
}

}  // namespace

// Turns one input into operands and checks each operation in turn. Check aborts at the first
// mismatch, so reaching the return means that all comparisons held. libFuzzer calls this many
// times in one process, so a batch path forced here has to be released again before it returns.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  float values[kFloats];
  // Bit 0 makes b a near copy of a, bits 1 to 3 make pairs of operands the same object, and the
  // high four bits choose the changed element. Bits 2 and 3 also form the column index. For 0x35,
  // b copies a except at element 3, v is u, and the index is 1.
  const std::uint8_t choices = ReadInput(data, size, values);

  Mat4 a, b;
  std::memcpy(a.m, values, sizeof a.m);
  std::memcpy(b.m, values + 16, sizeof b.m);
  // This one float serves as scale factor, interpolation weight, tolerance, plane offset and
  // sphere radius. It may be negative, infinite or NaN, and the library has to agree with the
  // reference on those as well.
  const float s = values[32];
  if (choices & 1) {
    // b is a with a single element changed, so that comparisons are close.
    const int at = (choices >> 4) % 16;
    // The element is saved first because the assignment below overwrites all of b. Without it b
    // would equal a exactly.
    const float changed = b.m[at];
    b = a;
    b.m[at] = changed;
  }
  // It has to be a reference: a copy would have its own address, and the operations would never
  // see two pointers to one matrix.
  const Mat4& right = (choices & 2) ? a : b;  // the same object as a, or not

  Check(SameElements(mat4_add(&a, &right).m, ReferenceMatAdd(a, right).m), "mat4_add");
  Check(SameElements(mat4_sub(&a, &right).m, ReferenceMatSub(a, right).m), "mat4_sub");
  Check(SameElements(mat4_scale(&a, s).m, ReferenceMatScale(a, s).m), "mat4_scale");
  Check(SameElements(mat4_mul(&a, &right).m, ReferenceMat4Mul(a, right).m), "mat4_mul");
  Check(SameElements(mat4_transpose(&a).m, ReferenceMat4Transpose(a).m), "mat4_transpose");
  Check(SameBits(mat4_trace(&a), ReferenceMat4Trace(a)), "mat4_trace");
  Check(SameBits(mat4_det(&a), ReferenceMat4Det(a)), "mat4_det");
  Check(SameElements(mat4_inverse(&a).m, ReferenceMat4Inverse(a).m), "mat4_inverse");
  // One reference serves both inverses, and its flag selects the rigid one. The matrix is not made
  // affine or rigid first, so the library must match the reference on matrices that break the
  // function's assumption too.
  Check(SameElements(mat4_inverse_affine(&a).m, ReferenceMat4InverseAffineOrRigid(a, false).m),
        "mat4_inverse_affine");
  Check(SameElements(mat4_inverse_rigid(&a).m, ReferenceMat4InverseAffineOrRigid(a, true).m),
        "mat4_inverse_rigid");
  Check(mat4_approx_eq(&a, &right, s) == ReferenceApproxEq(a.m, right.m, 16, s), "mat4_approx_eq");

  const Vec4 u = {a.m[0], a.m[1], a.m[2], a.m[3]};
  // These elements come from the second group of four, so u and v0 hold different input floats
  // even when right is a itself.
  const Vec4 v0 = {right.m[4], right.m[5], right.m[6], right.m[7]};
  const Vec4& v = (choices & 4) ? u : v0;
  Check(SameVector(vec4_add(&u, &v), ReferenceVec4Add(u, v)), "vec4_add");
  Check(SameVector(vec4_sub(&u, &v), ReferenceVec4Sub(u, v)), "vec4_sub");
  Check(SameVector(vec4_scale(&u, s), ReferenceVec4Scale(u, s)), "vec4_scale");
  const Vec4 minus = vec4_neg(&u);
  // The sign bits are compared because == can't do this job: it takes +0 and -0 as equal and fails
  // on every NaN. Zero, with bits 0x00000000, must become 0x80000000.
  Check(Negated(minus.x, u.x) && Negated(minus.y, u.y) && Negated(minus.z, u.z) &&
            Negated(minus.w, u.w),
        "vec4_neg");
  Check(SameBits(vec4_dot(&u, &v), ReferenceVec4Dot(u, v)), "vec4_dot");
  Check(SameBits(vec4_length(&u), ReferenceVec4Length(u)), "vec4_length");
  Check(SameVector(vec4_normalize(&u), ReferenceVec4Normalize(u)), "vec4_normalize");
  Check(SameVector(vec4_lerp(&u, &v, s), ReferenceVec4Lerp(u, v, s)), "vec4_lerp");
  const float ua[4] = {u.x, u.y, u.z, u.w}, va[4] = {v.x, v.y, v.z, v.w};
  Check(vec4_approx_eq(&u, &v, s) == ReferenceApproxEq(ua, va, 4, s), "vec4_approx_eq");
  // The quaternions hold the same four floats as u and v, so the arrays ua and va give the
  // expected answer for both types.
  const Quat qu = {u.x, u.y, u.z, u.w}, qv = {v.x, v.y, v.z, v.w};
  Check(quat_approx_eq(&qu, &qv, s) == ReferenceApproxEq(ua, va, 4, s), "quat_approx_eq");
  Check(SameVector(mat4_mul_vec4(&a, &v), ReferenceMat4MulVec4(a, v)), "mat4_mul_vec4");

  const Vec4 w = {right.m[8], right.m[9], right.m[10], right.m[11]};
  const Vec4 z = {b.m[12], b.m[13], b.m[14], b.m[15]};
  Check(SameVector(vec4_mul(&u, &v), ReferenceVec4Mul(u, v)), "vec4_mul");
  Check(SameVector(vec4_min(&u, &v), ReferenceVec4Min(u, v)), "vec4_min");
  Check(SameVector(vec4_max(&u, &v), ReferenceVec4Max(u, v)), "vec4_max");
  // The operands are swapped in the library's call but not in the reference's. Minimum and maximum
  // must therefore give the same bits in either order, including for a +0 against a -0 and when
  // one operand is NaN.
  Check(SameVector(vec4_min(&v, &u), ReferenceVec4Min(u, v)), "vec4_min swapped");
  Check(SameVector(vec4_max(&v, &u), ReferenceVec4Max(u, v)), "vec4_max swapped");
  Check(SameVector(vec4_abs(&u), ReferenceVec4Abs(u)), "vec4_abs");
  // The bounds are used as drawn, so the lower one may exceed the upper one or be NaN.
  Check(SameVector(vec4_clamp(&w, &u, &v), ReferenceVec4Clamp(w, u, v)), "vec4_clamp");
  Check(SameBits(vec4_length_squared(&u), ReferenceVec4Dot(u, u)), "vec4_length_squared");
  Check(SameBits(vec4_distance(&u, &v), ReferenceVec4Distance(u, v)), "vec4_distance");
  Check(SameBits(vec4_distance_squared(&u, &v), ReferenceVec4DistanceSquared(u, v)),
        "vec4_distance_squared");
  // This is read from values and not from b.m[15], which may have been replaced by a's element
  // when bit 0 is set.
  const float rel = values[31];
  Check(vec4_approx_eq_rel(&u, &v, rel, s) == ReferenceApproxEqRel(ua, va, 4, rel, s),
        "vec4_approx_eq_rel");
  Check(quat_approx_eq_rel(&qu, &qv, rel, s) == ReferenceApproxEqRel(ua, va, 4, rel, s),
        "quat_approx_eq_rel");
  Check(mat4_approx_eq_rel(&a, &right, rel, s) == ReferenceApproxEqRel(a.m, right.m, 16, rel, s),
        "mat4_approx_eq_rel");
  Check(SameElements(mat4_from_columns(&u, &v, &w, &z).m, ReferenceMat4FromColumns(u, v, w, z).m),
        "mat4_from_columns");
  Check(SameElements(mat4_diagonal(&u).m, ReferenceMat4Diagonal(u).m), "mat4_diagonal");
  Check(SameElements(mat4_outer(&u, &v).m, ReferenceMat4Outer(u, v).m), "mat4_outer");
  // The remainder keeps the index within 0 to 3. The bits used are also the ones that alias v and
  // q, so the index and those choices vary together.
  const int index = (choices >> 2) % 4;
  Check(SameVector(mat4_column(&a, index), ReferenceMat4Column(a, index)), "mat4_column");
  Check(SameVector(mat4_row(&a, index), ReferenceMat4Row(a, index)), "mat4_row");
  Check(SameVector(mat4_solve(&a, &v), ReferenceMat4Solve(a, v)), "mat4_solve");

  // When bit 0 and bit 1 are both clear, p and q0 are neighbouring floats of b. Bit 3 makes q the
  // same object as p, which gives look_at an eye equal to its target and plane_from_points two
  // equal points.
  const Vec3 p = {right.m[8], right.m[9], right.m[10]}, q0 = {b.m[11], b.m[12], b.m[13]};
  const Vec3& q = (choices & 8) ? p : q0;
  // The last of these floats is also s, and the first two are also b's last two, so up is not
  // independent of the other operands.
  const Vec3 up = {values[30], values[31], values[32]};
  Mat3 m3;
  // The nine floats start at values[3], which spreads them over three of a's columns.
  std::memcpy(m3.m, values + 3, sizeof m3.m);
  Check(SameElements(mat4_translation(&p).m, ReferenceMat4Translation(p).m), "mat4_translation");
  Check(SameElements(mat4_scaling(&p).m, ReferenceMat4Scaling(p).m), "mat4_scaling");
  Check(SameElements(mat4_from_mat3(&m3).m, ReferenceMat4FromMat3(m3).m), "mat4_from_mat3");
  Check(SameElements(mat3_from_mat4(&a).m, ReferenceMat3FromMat4(a).m), "mat3_from_mat4");
  const Vec4 pw = vec4_from_vec3(&p, s);
  // The expected vector is simply the inputs, so no reference is needed. The same holds for
  // vec3_from_vec4 below.
  Check(SameBits(pw.x, p.x) && SameBits(pw.y, p.y) && SameBits(pw.z, p.z) && SameBits(pw.w, s),
        "vec4_from_vec3");
  const Vec3 uxyz = vec3_from_vec4(&u);
  Check(SameBits(uxyz.x, u.x) && SameBits(uxyz.y, u.y) && SameBits(uxyz.z, u.z), "vec3_from_vec4");
  Check(SameElements(mat4_look_at(&p, &q, &up).m, ReferenceMat4LookAt(p, q, up).m), "mat4_look_at");
  Check(SameElements(mat4_look_at_lh(&p, &q, &up).m, ReferenceMat4LookAtLh(p, q, up).m),
        "mat4_look_at_lh");
  const auto same_plane = [](const Plane& x, const Plane& y) {
    return SameBits(x.n.x, y.n.x) && SameBits(x.n.y, y.n.y) && SameBits(x.n.z, y.n.z) &&
           SameBits(x.d, y.d);
  };
  Check(same_plane(plane_from_point_normal(&p, &q), ReferencePlaneFromPointNormal(p, q)),
        "plane_from_point_normal");
  Check(same_plane(plane_from_points(&p, &q, &up), ReferencePlaneFromPoints(p, q, up)),
        "plane_from_points");
  // The plane's vector is q as drawn, in general not of unit length. The distance and ray checks
  // below use it without normalizing it.
  const Plane drawn = {q, s};
  Check(same_plane(plane_normalize(&drawn), ReferencePlaneNormalize(drawn)), "plane_normalize");
  Check(SameBits(plane_signed_distance(&drawn, &p), ReferencePlaneSignedDistance(drawn, p)),
        "plane_signed_distance");
  {
    static const char* const kPaths[] = {"portable", "sse2", "avx2",
                                         "avx512",   "neon", "wasm_simd128"};
    // Nineteen points: a whole block of the widest lanes (sixteen) and a tail.
    Vec3 points[19];
    // The three points repeat with period 3, which does not divide a lane count of 4, 8 or 16, so
    // a given lane meets different points from one block to the next.
    for (int k = 0; k < 19; ++k) points[k] = (k % 3 == 0) ? p : (k % 3 == 1 ? q : up);
    float out[19];
    for (const char* path : kPaths) {
      // A path that this machine or build does not have is refused and skipped, so one list can
      // serve every platform.
      if (!linalg_select_batch_path_(path)) continue;
      plane_signed_distance_array(&drawn, points, out, 19);
      for (int k = 0; k < 19; ++k)
        Check(SameBits(out[k], plane_signed_distance(&drawn, &points[k])),
              "plane_signed_distance_array");
    }
    // The choice of path outlives the loop. It is released here so that later batched calls don't
    // run on the last path forced.
    linalg_select_batch_path_(nullptr);
  }
  {
    const Vec3 corners[2] = {p, q};
    // This box is built from its points, while the next one, other, takes two raw vectors as its
    // corners. Those may be in the wrong order or contain NaN, and union, overlap, transform and
    // the ray test must agree with the reference on them too.
    const Aabb box = aabb_from_points(corners, 2),
               expected_box = ReferenceAabbFromPoints(corners, 2);
    Check(SameVector(box.min, expected_box.min) && SameVector(box.max, expected_box.max),
          "aabb_from_points");
    const Aabb other = {up, p};
    const Aabb joined = aabb_union(&box, &other), expected_joined = ReferenceAabbUnion(box, other);
    Check(
        SameVector(joined.min, expected_joined.min) && SameVector(joined.max, expected_joined.max),
        "aabb_union");
    Check(aabb_contains_point(&box, &up) == ReferenceAabbContainsPoint(box, up),
          "aabb_contains_point");
    Check(aabb_overlaps(&box, &other) == ReferenceAabbOverlaps(box, other), "aabb_overlaps");
    const Aabb moved = aabb_transform(&a, &other),
               expected_moved = ReferenceAabbTransform(a, other);
    Check(SameVector(moved.min, expected_moved.min) && SameVector(moved.max, expected_moved.max),
          "aabb_transform");
    const Ray ray = {p, q};
    // Both sides start from the same zeros, so if neither call writes an output on a miss, the
    // comparison still holds. After each check t and expected_t have equal bits again, which lets
    // the next one reuse them without a reset.
    float t = 0, expected_t = 0, far = 0, expected_far = 0;
    // The && matters here: both calls have finished before SameBits reads what they wrote.
    Check(ray_plane(&ray, &drawn, &t) == ReferenceRayPlane(ray, drawn, &expected_t) &&
              SameBits(t, expected_t),
          "ray_plane");
    Check(ray_sphere(&ray, &up, s, &t) == ReferenceRaySphere(ray, up, s, &expected_t) &&
              SameBits(t, expected_t),
          "ray_sphere");
    Check(ray_aabb(&ray, &other, &t, &far) ==
                  ReferenceRayAabb(ray, other, &expected_t, &expected_far) &&
              SameBits(t, expected_t) && SameBits(far, expected_far),
          "ray_aabb");
    {
      // The nine boxes of the drawn corners, nineteen of them in turn (a
      // whole block of the widest lanes and a tail), against the reference's
      // answer on every path (a zero direction component taken the same in
      // every lane).
      static const char* const kPaths[] = {"portable", "sse2", "avx2",
                                           "avx512",   "neon", "wasm_simd128"};
      const Vec3 c[3] = {p, q, up};
      Aabb boxes[19];
      // The remainder picks the first corner and the quotient the second: k = 5 gives {up, q}.
      // After nine boxes the pattern starts again, so k = 9 and k = 18 repeat k = 0.
      for (int k = 0; k < 19; ++k) boxes[k] = {c[k % 3], c[k / 3 % 3]};
      bool hits[19];
      for (const char* path : kPaths) {
        if (!linalg_select_batch_path_(path)) continue;
        ray_aabb_array(&ray, boxes, hits, 19);
        for (int k = 0; k < 19; ++k) {
          // The batched form reports hits alone, so these two just receive the reference's
          // distances and are not compared.
          float near = 0, far_k = 0;
          Check(hits[k] == ReferenceRayAabb(ray, boxes[k], &near, &far_k), "ray_aabb_array");
        }
      }
      linalg_select_batch_path_(nullptr);
    }
    // Inside this block u and v are floats and hide the vectors of the same names declared further
    // up.
    float u = 0, v = 0, expected_u = 0, expected_v = 0;
    // The ray starts at p, which is also the triangle's second corner, so this check often works
    // at the edge of a hit. When bit 3 makes q the same as p, two corners coincide and the
    // triangle has no area.
    Check(ray_triangle(&ray, &up, &p, &q, &t, &u, &v) ==
                  ReferenceRayTriangle(ray, up, p, q, &expected_t, &expected_u, &expected_v) &&
              SameBits(t, expected_t) && SameBits(u, expected_u) && SameBits(v, expected_v),
          "ray_triangle");
  }
  for (const bool zero_to_one : {false, true}) {
    Plane planes[6], expected[6];
    mat4_frustum_planes(&a, zero_to_one, planes);
    ReferenceFrustumPlanes(a, zero_to_one, expected);
    for (int k = 0; k < 6; ++k) Check(same_plane(planes[k], expected[k]), "mat4_frustum_planes");
  }
  // The projections read b's floats directly: e[0] to e[5] for the orthographic ones and e[6] to
  // e[9] for the perspective ones. Nothing orders or limits them, so equal bounds and a zero range
  // are possible and have to match the reference.
  const float* e = b.m;
  Check(SameElements(mat4_ortho(e[0], e[1], e[2], e[3], e[4], e[5]).m,
                     ReferenceMat4Ortho(e[0], e[1], e[2], e[3], e[4], e[5], false).m),
        "mat4_ortho");
  Check(SameElements(mat4_ortho_zo(e[0], e[1], e[2], e[3], e[4], e[5]).m,
                     ReferenceMat4Ortho(e[0], e[1], e[2], e[3], e[4], e[5], true).m),
        "mat4_ortho_zo");
  Check(SameElements(mat4_perspective(e[6], e[7], e[8], e[9]).m,
                     ReferenceMat4Perspective(e[6], e[7], e[8], e[9], Depth::kMinusOneToOne).m),
        "mat4_perspective");
  Check(SameElements(mat4_perspective_zo(e[6], e[7], e[8], e[9]).m,
                     ReferenceMat4Perspective(e[6], e[7], e[8], e[9], Depth::kZeroToOne).m),
        "mat4_perspective_zo");
  // The library's function takes no far distance. The 0 merely fills that parameter of the shared
  // reference.
  Check(SameElements(mat4_perspective_reverse_z(e[6], e[7], e[8]).m,
                     ReferenceMat4Perspective(e[6], e[7], e[8], 0, Depth::kReverseInfinite).m),
        "mat4_perspective_reverse_z");
  Check(SameElements(mat4_ortho_lh(e[0], e[1], e[2], e[3], e[4], e[5]).m,
                     ReferenceMat4OrthoLh(e[0], e[1], e[2], e[3], e[4], e[5], false).m),
        "mat4_ortho_lh");
  Check(SameElements(mat4_ortho_lh_zo(e[0], e[1], e[2], e[3], e[4], e[5]).m,
                     ReferenceMat4OrthoLh(e[0], e[1], e[2], e[3], e[4], e[5], true).m),
        "mat4_ortho_lh_zo");
  Check(SameElements(mat4_perspective_lh(e[6], e[7], e[8], e[9]).m,
                     ReferenceMat4PerspectiveLh(e[6], e[7], e[8], e[9], false).m),
        "mat4_perspective_lh");
  Check(SameElements(mat4_perspective_lh_zo(e[6], e[7], e[8], e[9]).m,
                     ReferenceMat4PerspectiveLh(e[6], e[7], e[8], e[9], true).m),
        "mat4_perspective_lh_zo");
  Check(SameVector(mat4_transform_point(&a, &q), ReferenceMat4TransformPoint(a, q)),
        "mat4_transform_point");
  Check(SameVector(mat4_transform_dir(&a, &q), ReferenceMat4TransformDir(a, q)),
        "mat4_transform_dir");
  Check(SameVector(mat4_project_point(&a, &q), ReferenceMat4ProjectPoint(a, q)),
        "mat4_project_point");
  // This takes the raw input and not a and b, so the changes made by the byte of choices don't
  // reach the batched checks.
  CheckBatched(values);
  return 0;
}
