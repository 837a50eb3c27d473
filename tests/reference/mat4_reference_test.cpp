// The four-dimensional operations against the step-by-step reference
// (reference_mat4.h) over thousands of generated operands of every kind,
// compared to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "linalg/linalg.h"
#include "reference/reference_cases.h"
#include "reference/reference_geometry.h"
#include "reference/reference_mat4.h"
#include "support/float_source.h"
#include "support/mat4_test_support.h"

namespace {

using namespace linalg_reference;
using namespace linalg_test;

// The operands of one case, all of the case's kind.
struct Operands {
  Mat4 a, b;
  Vec4 u, v;
  Vec3 p, q, r;
  Mat3 m3;
  float s;
};

Operands Draw(FloatSource &source, FloatSource::Kind kind) {
  // One float per component of Operands, 59 in all, summed in the order in which the code below
  // takes them: a, b, u, v, p, q, r, m3, s. A new operand needs its term here as well as its reads
  // below, or the reads run past the end of f.
  float f[16 + 16 + 4 + 4 + 3 + 3 + 3 + 9 + 1];
  source.Fill(f, kind);
  // x walks through f: the range loops advance it one float at a time, while the vectors index
  // from it and then step it by 8 and by 9. At the last read it has passed 16 + 16 + 8 + 9 + 9 =
  // 58 floats and points at the final one.
  const float *x = f;
  Operands o;
  for (float &e : o.a.m) e = *x++;
  for (float &e : o.b.m) e = *x++;
  o.u = {x[0], x[1], x[2], x[3]};
  o.v = {x[4], x[5], x[6], x[7]};
  x += 8;
  o.p = {x[0], x[1], x[2]};
  o.q = {x[3], x[4], x[5]};
  o.r = {x[6], x[7], x[8]};
  x += 9;
  for (float &e : o.m3.m) e = *x++;
  o.s = *x;
  return o;
}

TEST(Mat4Reference, VectorOperations) {
  FloatSource source(41);
  // The index fixes the kind of the operands and appears in the failure messages, so a failing
  // case can be found again by its number.
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    const Vec4 &u = o.u, &v = o.v;
    ASSERT_TRUE(SameVector(vec4_add(&u, &v), ReferenceVec4Add(u, v))) << "vec4_add " << i;
    ASSERT_TRUE(SameVector(vec4_sub(&u, &v), ReferenceVec4Sub(u, v))) << "vec4_sub " << i;
    // With both pointers at one object, finite components must cancel to +0, while infinities and
    // NaNs give NaN.
    ASSERT_TRUE(SameVector(vec4_sub(&u, &u), ReferenceVec4Sub(u, u))) << "vec4_sub aliased " << i;
    ASSERT_TRUE(SameVector(vec4_scale(&u, o.s), ReferenceVec4Scale(u, o.s))) << "vec4_scale " << i;
    ASSERT_TRUE(SameVector(vec4_lerp(&u, &v, o.s), ReferenceVec4Lerp(u, v, o.s)))
        << "vec4_lerp " << i;
    EXPECT_SAME_FLOAT(vec4_dot(&u, &v), ReferenceVec4Dot(u, v), "vec4_dot " << i);
    EXPECT_SAME_FLOAT(vec4_dot(&u, &u), ReferenceVec4Dot(u, u), "vec4_dot aliased " << i);
    EXPECT_SAME_FLOAT(vec4_length(&u), ReferenceVec4Length(u), "vec4_length " << i);
    ASSERT_TRUE(SameVector(vec4_normalize(&u), ReferenceVec4Normalize(u)))
        << "vec4_normalize " << i;
    // Negation is checked against the operand's own bits instead of a reference function: exactly
    // the sign bit may change. That covers zeros and NaNs too, whereas computing 0 − x would leave
    // +0 as +0. Because the bits are compared as integers, a NaN's payload has to survive as well.
    const Vec4 minus = vec4_neg(&u);
    const float flipped[] = {minus.x, minus.y, minus.z, minus.w}, original[] = {u.x, u.y, u.z, u.w};
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(linalg_test::Bits(flipped[k]), linalg_test::Bits(original[k]) ^ 0x80000000u)
          << "vec4_neg " << i << ", component " << k;
    }
  }
}

TEST(Mat4Reference, MatrixOperations) {
  FloatSource source(42);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    const Mat4 &a = o.a, &b = o.b;
    ASSERT_TRUE(SameMatrix(mat4_add(&a, &b), ReferenceMatAdd(a, b))) << "mat4_add " << i;
    ASSERT_TRUE(SameMatrix(mat4_sub(&a, &b), ReferenceMatSub(a, b))) << "mat4_sub " << i;
    ASSERT_TRUE(SameMatrix(mat4_scale(&a, o.s), ReferenceMatScale(a, o.s))) << "mat4_scale " << i;
    ASSERT_TRUE(SameMatrix(mat4_mul(&a, &b), ReferenceMat4Mul(a, b))) << "mat4_mul " << i;
    ASSERT_TRUE(SameMatrix(mat4_mul(&a, &a), ReferenceMat4Mul(a, a))) << "mat4_mul aliased " << i;
    ASSERT_TRUE(SameVector(mat4_mul_vec4(&a, &o.u), ReferenceMat4MulVec4(a, o.u)))
        << "mat4_mul_vec4 " << i;
    ASSERT_TRUE(SameMatrix(mat4_transpose(&a), ReferenceMat4Transpose(a))) << "transpose " << i;
    EXPECT_SAME_FLOAT(mat4_trace(&a), ReferenceMat4Trace(a), "mat4_trace " << i);
    EXPECT_SAME_FLOAT(mat4_det(&a), ReferenceMat4Det(a), "mat4_det " << i);
    // Nothing here keeps the operands invertible. Where the determinant is zero or NaN, the
    // infinities and NaNs that come out must match the reference as well.
    ASSERT_TRUE(SameMatrix(mat4_inverse(&a), ReferenceMat4Inverse(a))) << "mat4_inverse " << i;
    // One reference function covers both shortcuts, with false for the affine inverse and true for
    // the rigid one. The drawn matrices need not be affine or rigid: what is checked is that the
    // same rounded steps are taken, not that the result is a true inverse.
    ASSERT_TRUE(SameMatrix(mat4_inverse_affine(&a), ReferenceMat4InverseAffineOrRigid(a, false)))
        << "mat4_inverse_affine " << i;
    ASSERT_TRUE(SameMatrix(mat4_inverse_rigid(&a), ReferenceMat4InverseAffineOrRigid(a, true)))
        << "mat4_inverse_rigid " << i;
  }
}

// Unit-range elements, and for even i the last column the first plus half
// the second, moved by an ulp (a determinant tiny relative to the elements,
// where each step's rounding shows); for odd i zeros of either sign in a
// drawn pattern (where the signs of zero products matter).
Mat4 NearlySingularOrSparse(FloatSource &source, int i) {
  Mat4 a;
  source.Fill(a.m, FloatSource::kUnitRange);
  if (i % 2 == 0) {
    // Column 3 becomes column 0 plus half of column 1, computed with the reference's rounded float
    // steps, so the columns are dependent up to rounding. Elements 0.5 and 0.25 in one row give
    // 0.5 + 0.125 = 0.625.
    for (int k = 0; k < 4; ++k) a.m[12 + k] = Add(a.m[k], Mul(a.m[4 + k], 0.5f));
    // i is even here, so i % 4 is 0 or 2 and the moved element lies in row 0 or row 2. It goes to
    // the neighbouring float in the direction of 2.
    a.m[12 + i % 4] = std::nextafter(a.m[12 + i % 4], 2.0f);
  } else {
    // One draw supplies 32 bits: bit k decides whether element k becomes a zero, and bit 16 + k
    // gives that zero its sign. With bits 3 and 19 set, m[3] becomes −0.0; with bit 3 set and bit
    // 19 clear, +0.0. Elements whose own bit is clear keep their drawn value.
    const std::uint32_t zeros = source.Next();
    for (int k = 0; k < 16; ++k) {
      if (zeros >> k & 1) a.m[k] = (zeros >> (16 + k) & 1) ? -0.0f : 0.0f;
    }
  }
  return a;
}

// Inverses of matrices whose determinant is tiny relative to their
// elements, where each step's rounding shows, and of matrices with zeros in
// every pattern of a transform (where the signs of zero products matter).
TEST(Mat4Reference, NearlySingularAndSparseInverses) {
  FloatSource source(43);
  for (int i = 0; i < kCases; ++i) {
    const Mat4 a = NearlySingularOrSparse(source, i);
    ASSERT_TRUE(SameMatrix(mat4_inverse(&a), ReferenceMat4Inverse(a))) << "case " << i;
    ASSERT_TRUE(SameMatrix(mat4_inverse_affine(&a), ReferenceMat4InverseAffineOrRigid(a, false)))
        << "mat4_inverse_affine, case " << i;
    EXPECT_SAME_FLOAT(mat4_det(&a), ReferenceMat4Det(a), "mat4_det " << i);
  }
}

TEST(Mat4Reference, Transforms) {
  FloatSource source(44);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    ASSERT_TRUE(SameMatrix(mat4_translation(&o.p), ReferenceMat4Translation(o.p)))
        << "mat4_translation " << i;
    ASSERT_TRUE(SameMatrix(mat4_scaling(&o.p), ReferenceMat4Scaling(o.p))) << "mat4_scaling " << i;
    ASSERT_TRUE(SameMatrix(mat4_from_mat3(&o.m3), ReferenceMat4FromMat3(o.m3)))
        << "mat4_from_mat3 " << i;
    ASSERT_TRUE(SameMatrix(mat3_from_mat4(&o.a), ReferenceMat3FromMat4(o.a)))
        << "mat3_from_mat4 " << i;
    // Going from three components to four and back is plain copying, so the drawn values
    // themselves are the expected ones and no reference function is needed.
    const Vec3 xyz = {o.u.x, o.u.y, o.u.z};
    ASSERT_TRUE(SameVector(vec4_from_vec3(&xyz, o.u.w), o.u)) << "vec4_from_vec3 " << i;
    ASSERT_TRUE(SameVector(vec3_from_vec4(&o.u), xyz)) << "vec3_from_vec4 " << i;
    ASSERT_TRUE(SameMatrix(mat4_look_at(&o.p, &o.q, &o.r), ReferenceMat4LookAt(o.p, o.q, o.r)))
        << "mat4_look_at " << i;
    ASSERT_TRUE(SameMatrix(mat4_look_at_lh(&o.p, &o.q, &o.r), ReferenceMat4LookAtLh(o.p, o.q, o.r)))
        << "mat4_look_at_lh " << i;
    // This test does not use o.b as a matrix. Its elements serve as scalar parameters, 0 to 5 for
    // the orthographic projections and 6 to 9 for the perspectives. They are neither sorted nor
    // made positive here, so bounds may be reversed, and the results must still match.
    const float *e = o.b.m;
    // The last argument of the reference picks the depth range: false goes with the plain function
    // and true with the one ending in _zo.
    ASSERT_TRUE(SameMatrix(mat4_ortho_lh(e[0], e[1], e[2], e[3], e[4], e[5]),
                           ReferenceMat4OrthoLh(e[0], e[1], e[2], e[3], e[4], e[5], false)))
        << "mat4_ortho_lh " << i;
    ASSERT_TRUE(SameMatrix(mat4_ortho_lh_zo(e[0], e[1], e[2], e[3], e[4], e[5]),
                           ReferenceMat4OrthoLh(e[0], e[1], e[2], e[3], e[4], e[5], true)))
        << "mat4_ortho_lh_zo " << i;
    ASSERT_TRUE(SameMatrix(mat4_perspective_lh(e[6], e[7], e[8], e[9]),
                           ReferenceMat4PerspectiveLh(e[6], e[7], e[8], e[9], false)))
        << "mat4_perspective_lh " << i;
    ASSERT_TRUE(SameMatrix(mat4_perspective_lh_zo(e[6], e[7], e[8], e[9]),
                           ReferenceMat4PerspectiveLh(e[6], e[7], e[8], e[9], true)))
        << "mat4_perspective_lh_zo " << i;
    ASSERT_TRUE(SameMatrix(mat4_ortho(e[0], e[1], e[2], e[3], e[4], e[5]),
                           ReferenceMat4Ortho(e[0], e[1], e[2], e[3], e[4], e[5], false)))
        << "mat4_ortho " << i;
    ASSERT_TRUE(SameMatrix(mat4_ortho_zo(e[0], e[1], e[2], e[3], e[4], e[5]),
                           ReferenceMat4Ortho(e[0], e[1], e[2], e[3], e[4], e[5], true)))
        << "mat4_ortho_zo " << i;
    // The perspectives from e[6..9]: fovy, aspect, n, f.
    ASSERT_TRUE(SameMatrix(mat4_perspective(e[6], e[7], e[8], e[9]),
                           ReferenceMat4Perspective(e[6], e[7], e[8], e[9], Depth::kMinusOneToOne)))
        << "mat4_perspective " << i;
    ASSERT_TRUE(SameMatrix(mat4_perspective_zo(e[6], e[7], e[8], e[9]),
                           ReferenceMat4Perspective(e[6], e[7], e[8], e[9], Depth::kZeroToOne)))
        << "mat4_perspective_zo " << i;
    // This projection takes no far distance, so the reference gets 0 in that place.
    ASSERT_TRUE(SameMatrix(mat4_perspective_reverse_z(e[6], e[7], e[8]),
                           ReferenceMat4Perspective(e[6], e[7], e[8], 0, Depth::kReverseInfinite)))
        << "mat4_perspective_reverse_z " << i;
    ASSERT_TRUE(SameVector(mat4_transform_point(&o.a, &o.p), ReferenceMat4TransformPoint(o.a, o.p)))
        << "mat4_transform_point " << i;
    ASSERT_TRUE(SameVector(mat4_transform_dir(&o.a, &o.p), ReferenceMat4TransformDir(o.a, o.p)))
        << "mat4_transform_dir " << i;
    ASSERT_TRUE(SameVector(mat4_project_point(&o.a, &o.p), ReferenceMat4ProjectPoint(o.a, o.p)))
        << "mat4_project_point " << i;
  }
}

TEST(Mat4Reference, ApproxEq) {
  FloatSource source(45);
  for (int i = 0; i < kCases; ++i) {
    Mat4 a, b;
    source.Fill(a.m, KindOfCase(i));
    // b has no values until this call fills it. The index it returns names the pair of elements
    // from which the tolerances are made, which ties them to a difference that really occurs
    // between the operands.
    const int at = WithAFewReplaced(source, KindOfCase(i), a.m, b.m, 4);
    const std::vector<float> tolerances = Tolerances(a.m[at], b.m[at], source);
    // The vectors and quaternions take the first four elements of the matrices, so the reference
    // can run on the same arrays with a count of 4. A pair that differs at element 7 can separate
    // the matrices and still leave these equal.
    const Vec4 u = {a.m[0], a.m[1], a.m[2], a.m[3]}, v = {b.m[0], b.m[1], b.m[2], b.m[3]};
    const Quat qu = {a.m[0], a.m[1], a.m[2], a.m[3]}, qv = {b.m[0], b.m[1], b.m[2], b.m[3]};
    for (const float tolerance : tolerances) {
      ASSERT_EQ(mat4_approx_eq(&a, &b, tolerance), ReferenceApproxEq(a.m, b.m, 16, tolerance))
          << "case " << i << ", tolerance " << Describe(tolerance);
      ASSERT_EQ(vec4_approx_eq(&u, &v, tolerance), ReferenceApproxEq(a.m, b.m, 4, tolerance))
          << "case " << i << ", tolerance " << Describe(tolerance);
      // Quaternions are compared component by component, so q and −q count as different although
      // they stand for the same rotation.
      ASSERT_EQ(quat_approx_eq(&qu, &qv, tolerance), ReferenceApproxEq(a.m, b.m, 4, tolerance))
          << "quat, case " << i << ", tolerance " << Describe(tolerance);
    }
  }
}

// The component-wise operations, the distances and the matrices from
// vectors, over every kind: NaNs, signed zeros and infinities on either side
// of min, max and clamp, huge and tiny differences for the distances.
TEST(Mat4Reference, ComponentWiseDistancesAndMatricesFromVectors) {
  FloatSource source(47);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    // w is an object of its own, not a reference like u and v. Operands holds two Vec4s, so the
    // third and fourth vectors come from the first columns of a and b.
    const Vec4 &u = o.u, &v = o.v, w = {o.a.m[0], o.a.m[1], o.a.m[2], o.a.m[3]};
    const Vec4 z = {o.b.m[0], o.b.m[1], o.b.m[2], o.b.m[3]};
    ASSERT_TRUE(SameVector(vec4_mul(&u, &v), ReferenceVec4Mul(u, v))) << "vec4_mul " << i;
    ASSERT_TRUE(SameVector(vec4_min(&u, &v), ReferenceVec4Min(u, v))) << "vec4_min " << i;
    ASSERT_TRUE(SameVector(vec4_max(&u, &v), ReferenceVec4Max(u, v))) << "vec4_max " << i;
    // The swapped calls are held to the unswapped reference: min and max must not depend on which
    // side holds a NaN or which of two zeros is negative.
    ASSERT_TRUE(SameVector(vec4_min(&v, &u), ReferenceVec4Min(u, v))) << "vec4_min swapped " << i;
    ASSERT_TRUE(SameVector(vec4_max(&v, &u), ReferenceVec4Max(u, v))) << "vec4_max swapped " << i;
    ASSERT_TRUE(SameVector(vec4_abs(&u), ReferenceVec4Abs(u))) << "vec4_abs " << i;
    // The bounds u and v are used as drawn, so a lower bound above the upper one is covered too.
    ASSERT_TRUE(SameVector(vec4_clamp(&w, &u, &v), ReferenceVec4Clamp(w, u, v)))
        << "vec4_clamp " << i;
    EXPECT_SAME_FLOAT(vec4_length_squared(&u), ReferenceVec4Dot(u, u), "vec4_length_squared " << i);
    EXPECT_SAME_FLOAT(vec4_distance(&u, &v), ReferenceVec4Distance(u, v), "vec4_distance " << i);
    EXPECT_SAME_FLOAT(vec4_distance_squared(&u, &v), ReferenceVec4DistanceSquared(u, v),
                      "vec4_distance_squared " << i);
    ASSERT_TRUE(SameMatrix(mat4_from_columns(&u, &v, &w, &z), ReferenceMat4FromColumns(u, v, w, z)))
        << "mat4_from_columns " << i;
    ASSERT_TRUE(SameMatrix(mat4_diagonal(&u), ReferenceMat4Diagonal(u))) << "mat4_diagonal " << i;
    ASSERT_TRUE(SameMatrix(mat4_outer(&u, &v), ReferenceMat4Outer(u, v))) << "mat4_outer " << i;
    for (int k = 0; k < 4; ++k) {
      ASSERT_TRUE(SameVector(mat4_column(&o.a, k), ReferenceMat4Column(o.a, k)))
          << "mat4_column " << i << ", " << k;
      ASSERT_TRUE(SameVector(mat4_row(&o.a, k), ReferenceMat4Row(o.a, k)))
          << "mat4_row " << i << ", " << k;
    }
  }
}

::testing::AssertionResult SamePlane(const Plane &actual, const Plane &expected) {
  if (SameVector(actual.n, expected.n) && SameBits(actual.d, expected.d))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "n " << Describe(actual.n.x) << " " << Describe(actual.n.y) << " "
         << Describe(actual.n.z) << ", d " << Describe(actual.d);
}

// The planes from a point and a normal, from three points, normalized, the
// signed distance, and the frustum's six planes of a matrix of every kind,
// for both depth ranges.
TEST(GeometryReference, PlanesAndFrustums) {
  FloatSource source(50);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    ASSERT_TRUE(
        SamePlane(plane_from_point_normal(&o.p, &o.q), ReferencePlaneFromPointNormal(o.p, o.q)))
        << "plane_from_point_normal " << i;
    const Plane three = plane_from_points(&o.p, &o.q, &o.r);
    ASSERT_TRUE(SamePlane(three, ReferencePlaneFromPoints(o.p, o.q, o.r)))
        << "plane_from_points " << i;
    // The normal is used as drawn, not made unit length first, so plane_normalize has a real
    // length to divide out and the signed distance is checked on the plane exactly as given.
    const Plane drawn = {o.q, o.s};
    ASSERT_TRUE(SamePlane(plane_normalize(&drawn), ReferencePlaneNormalize(drawn)))
        << "plane_normalize " << i;
    EXPECT_SAME_FLOAT(plane_signed_distance(&drawn, &o.r), ReferencePlaneSignedDistance(drawn, o.r),
                      "plane_signed_distance " << i);
    for (const bool zero_to_one : {false, true}) {
      // Both calls fill six planes. They are compared index by index, so the order of the planes
      // is checked along with their values.
      Plane planes[6], expected[6];
      mat4_frustum_planes(&o.a, zero_to_one, planes);
      ReferenceFrustumPlanes(o.a, zero_to_one, expected);
      for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(SamePlane(planes[k], expected[k]))
            << "mat4_frustum_planes " << i << ", plane " << k << ", zero_to_one " << zero_to_one;
    }
  }
}

// The boxes and the ray tests over operands of every kind: zeros of either
// sign in a direction, infinities, NaNs, empty and inverted boxes.
TEST(GeometryReference, BoxesAndRays) {
  FloatSource source(52);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    const Vec3 points[3] = {o.p, o.q, o.r};
    // n runs from no points to all three; at 0 the result must be the reference's box for an empty
    // set.
    for (size_t n = 0; n <= 3; ++n) {
      const Aabb box = aabb_from_points(points, n), expected = ReferenceAabbFromPoints(points, n);
      ASSERT_TRUE(SameVector(box.min, expected.min) && SameVector(box.max, expected.max))
          << "aabb_from_points " << i << ", " << n;
    }
    // The corners are used as drawn, so min may exceed max on an axis, and the box operations must
    // agree with the reference on such boxes too.
    const Aabb a = {o.p, o.q}, b = {o.r, {o.u.x, o.u.y, o.u.z}};
    const Aabb both = aabb_union(&a, &b), expected_both = ReferenceAabbUnion(a, b);
    ASSERT_TRUE(SameVector(both.min, expected_both.min) && SameVector(both.max, expected_both.max))
        << "aabb_union " << i;
    ASSERT_EQ(aabb_contains_point(&a, &o.r), ReferenceAabbContainsPoint(a, o.r))
        << "aabb_contains_point " << i;
    ASSERT_EQ(aabb_overlaps(&a, &b), ReferenceAabbOverlaps(a, b)) << "aabb_overlaps " << i;
    const Aabb moved = aabb_transform(&o.a, &a), expected_moved = ReferenceAabbTransform(o.a, a);
    ASSERT_TRUE(SameVector(moved.min, expected_moved.min) &&
                SameVector(moved.max, expected_moved.max))
        << "aabb_transform " << i;

    const Ray ray = {o.p, o.q};
    const Plane plane = {o.r, o.s};
    // Outputs and expected outputs start at the same value and carry over from one ray test to the
    // next. They must agree after each call whatever it returned, so a t written on a miss where
    // the reference leaves its own alone can show up even though both report the miss.
    float t = -1, expected_t = -1, far = -1, expected_far = -1;
    ASSERT_EQ(ray_plane(&ray, &plane, &t), ReferenceRayPlane(ray, plane, &expected_t))
        << "ray_plane " << i;
    EXPECT_SAME_FLOAT(t, expected_t, "ray_plane " << i);
    ASSERT_EQ(ray_sphere(&ray, &o.r, o.s, &t), ReferenceRaySphere(ray, o.r, o.s, &expected_t))
        << "ray_sphere " << i;
    EXPECT_SAME_FLOAT(t, expected_t, "ray_sphere " << i);
    // A box from two drawn corners, sorted for half the cases (inverted
    // boxes are empty: the other half).
    const Vec3 corners[2] = {o.r, {o.u.x, o.u.y, o.u.z}};
    const Aabb box = i % 2 == 0 ? aabb_from_points(corners, 2) : Aabb{corners[0], corners[1]};
    ASSERT_EQ(ray_aabb(&ray, &box, &t, &far),
              ReferenceRayAabb(ray, box, &expected_t, &expected_far))
        << "ray_aabb " << i;
    EXPECT_SAME_FLOAT(t, expected_t, "ray_aabb near " << i);
    EXPECT_SAME_FLOAT(far, expected_far, "ray_aabb far " << i);
    float u = -1, v = -1, expected_u = -1, expected_v = -1;
    const Vec3 c = {o.u.y, o.u.z, o.u.w};
    ASSERT_EQ(ray_triangle(&ray, &o.r, &o.p, &c, &t, &u, &v),
              ReferenceRayTriangle(ray, o.r, o.p, c, &expected_t, &expected_u, &expected_v))
        << "ray_triangle " << i;
    EXPECT_TRUE(SameBits(t, expected_t) && SameBits(u, expected_u) && SameBits(v, expected_v))
        << "ray_triangle " << i;
  }
}

// General matrices of every kind, and nearly singular and sparse ones (as
// for the inverses), where each determinant's rounding and the signs of
// zero products show.
TEST(Mat4Reference, Solve) {
  FloatSource source(48);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    ASSERT_TRUE(SameVector(mat4_solve(&o.a, &o.u), ReferenceMat4Solve(o.a, o.u)))
        << "mat4_solve " << i;
    // This matrix is drawn after the operands and solved for the other vector, so each case covers
    // a matrix of its own kind and one chosen to expose rounding or signs.
    const Mat4 near = NearlySingularOrSparse(source, i);
    ASSERT_TRUE(SameVector(mat4_solve(&near, &o.v), ReferenceMat4Solve(near, o.v)))
        << "mat4_solve, nearly singular or sparse " << i;
  }
}

// As for ApproxEq, with the tolerances often exactly at one pair's boundary.
TEST(Mat4Reference, ApproxEqRel) {
  FloatSource source(49);
  for (int i = 0; i < kCases; ++i) {
    Mat4 a, b;
    source.Fill(a.m, KindOfCase(i));
    const int at = WithAFewReplaced(source, KindOfCase(i), a.m, b.m, 4);
    // Each entry holds a relative and an absolute tolerance made from the pair at index at, and
    // the two are passed on together.
    const std::vector<RelativeTolerance> tolerances = RelativeTolerances(a.m[at], b.m[at], source);
    const Vec4 u = {a.m[0], a.m[1], a.m[2], a.m[3]}, v = {b.m[0], b.m[1], b.m[2], b.m[3]};
    const Quat qu = {a.m[0], a.m[1], a.m[2], a.m[3]}, qv = {b.m[0], b.m[1], b.m[2], b.m[3]};
    for (const RelativeTolerance &t : tolerances) {
      const float rel = t.rel, abs = t.abs;
      ASSERT_EQ(mat4_approx_eq_rel(&a, &b, rel, abs), ReferenceApproxEqRel(a.m, b.m, 16, rel, abs))
          << "case " << i << ", tolerances " << Describe(rel) << ", " << Describe(abs);
      ASSERT_EQ(vec4_approx_eq_rel(&u, &v, rel, abs), ReferenceApproxEqRel(a.m, b.m, 4, rel, abs))
          << "case " << i << ", tolerances " << Describe(rel) << ", " << Describe(abs);
      ASSERT_EQ(quat_approx_eq_rel(&qu, &qv, rel, abs), ReferenceApproxEqRel(a.m, b.m, 4, rel, abs))
          << "quat, case " << i << ", tolerances " << Describe(rel) << ", " << Describe(abs);
    }
  }
}

// The agreements the sum rule promises: a column of the product is the
// matrix times that column, an element the dot product of a row and a
// column, and a transformed point or direction the first three components
// of the matrix times (p, 1) or (p, 0).
TEST(Mat4Consistency, ProductsAgreeAcrossOperations) {
  // No reference function takes part here. The library's results are compared with one another, so
  // reordering the sums in one operation and not in the others would fail.
  FloatSource source(46);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, KindOfCase(i));
    const Mat4 product = mat4_mul(&o.a, &o.b);
    for (int c = 0; c < 4; ++c) {
      // Column c is four neighbouring elements, 4c to 4c + 3, in the operand and in the product
      // alike.
      const Vec4 column = {o.b.m[4 * c], o.b.m[4 * c + 1], o.b.m[4 * c + 2], o.b.m[4 * c + 3]};
      const Vec4 expected = {product.m[4 * c], product.m[4 * c + 1], product.m[4 * c + 2],
                             product.m[4 * c + 3]};
      ASSERT_TRUE(SameVector(mat4_mul_vec4(&o.a, &column), expected)) << i << ", column " << c;
      for (int r = 0; r < 4; ++r) {
        // Row r is spread through the array with a stride of 4: r, 4 + r, 8 + r and 12 + r. Its
        // dot product with column c is element 4c + r of the product, so row 1 and column 2 give
        // element 9.
        const Vec4 row = {o.a.m[r], o.a.m[4 + r], o.a.m[8 + r], o.a.m[12 + r]};
        EXPECT_SAME_FLOAT(vec4_dot(&row, &column), product.m[4 * c + r], i << ", " << r << c);
      }
    }
    // A fourth component of 1 adds the last column and 0 multiplies it away. The product with 0
    // still counts: an infinity in the last column gives 0·inf = NaN, and mat4_transform_dir has
    // to show that NaN too.
    const Vec4 point = {o.p.x, o.p.y, o.p.z, 1.0f}, direction = {o.p.x, o.p.y, o.p.z, 0.0f};
    const Vec4 moved = mat4_mul_vec4(&o.a, &point), turned = mat4_mul_vec4(&o.a, &direction);
    ASSERT_TRUE(SameVector(mat4_transform_point(&o.a, &o.p), {moved.x, moved.y, moved.z})) << i;
    ASSERT_TRUE(SameVector(mat4_transform_dir(&o.a, &o.p), {turned.x, turned.y, turned.z})) << i;
  }
}

}  // namespace
