// The rotations against the step-by-step reference (reference_quat.h) over
// thousands of generated operands of every kind, unit quaternions and
// rotation matrices among them, and over the edge cases each formula
// names, compared to the bit.
#include <gtest/gtest.h>

#include <cmath>

#include "linalg/linalg.h"
#include "reference/reference_cases.h"
#include "reference/reference_quat.h"
#include "support/float_source.h"
#include "support/mat4_test_support.h"

namespace {

using namespace linalg_reference;
using namespace linalg_test;

// The operands of one case: of the case's kind in five cases of six, unit
// quaternions and ordinary vectors and angles in the sixth.
struct Operands {
  Quat a, b;
  Vec3 u, v;
  Vec2 p, q;
  Mat3 m;
  float s, t;
};

Operands Draw(FloatSource& source, int i) {
  Operands o;
  if (i % 7 == 6) {
    o.a = UnitQuat(source);
    o.b = UnitQuat(source);
    const Quat c = UnitQuat(source), d = UnitQuat(source);
    o.u = {c.x, c.y, c.z};
    o.v = {d.x, d.y, d.z};
    o.p = {c.w, d.w};
    o.q = {d.x, c.y};
    o.m = i % 2 ? linalg_test::DriftedRotation(source) : mat3_from_quat(&o.a);
    o.s = 8 * c.x;
    o.t = (d.w + 1) / 2;
    return o;
  }
  const auto kind = static_cast<FloatSource::Kind>(i % 7 % 6);
  float f[4 + 4 + 3 + 3 + 2 + 2 + 9 + 2];
  source.Fill(f, kind);
  const float* x = f;
  o.a = {x[0], x[1], x[2], x[3]};
  o.b = {x[4], x[5], x[6], x[7]};
  o.u = {x[8], x[9], x[10]};
  o.v = {x[11], x[12], x[13]};
  o.p = {x[14], x[15]};
  o.q = {x[16], x[17]};
  x += 18;
  for (float& e : o.m.m) e = *x++;
  o.s = x[0];
  o.t = x[1];
  return o;
}

TEST(QuatReference, QuaternionOperations) {
  FloatSource source(61);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, i);
    const Quat &a = o.a, &b = o.b;
    ASSERT_TRUE(SameQuat(quat_mul(&a, &b), ReferenceQuatMul(a, b))) << "quat_mul " << i;
    ASSERT_TRUE(SameQuat(quat_mul(&a, &a), ReferenceQuatMul(a, a))) << "quat_mul aliased " << i;
    ASSERT_TRUE(SameQuat(quat_conjugate(&a), ReferenceQuatConjugate(a))) << "conjugate " << i;
    EXPECT_SAME_FLOAT(quat_dot(&a, &b), ReferenceQuatDot(a, b), "quat_dot " << i);
    EXPECT_SAME_FLOAT(quat_length(&a), ReferenceQuatLength(a), "quat_length " << i);
    ASSERT_TRUE(SameQuat(quat_normalize(&a), ReferenceQuatNormalize(a))) << "normalize " << i;
    ASSERT_TRUE(SameQuat(quat_inverse(&a), ReferenceQuatInverse(a))) << "quat_inverse " << i;
    ASSERT_TRUE(SameQuat(quat_from_axis_angle(&o.u, o.s), ReferenceQuatFromAxisAngle(o.u, o.s)))
        << "quat_from_axis_angle " << i;
    ASSERT_TRUE(SameMatrix(mat3_from_quat(&a), ReferenceMat3FromQuat(a))) << "mat3_from_quat " << i;
    ASSERT_TRUE(SameQuat(quat_from_mat3(&o.m), ReferenceQuatFromMat3(o.m)))
        << "quat_from_mat3 " << i;
    ASSERT_TRUE(SameVector(quat_rotate_vec3(&a, &o.u), ReferenceQuatRotateVec3(a, o.u)))
        << "quat_rotate_vec3 " << i;
    ASSERT_TRUE(SameQuat(quat_nlerp(&a, &b, o.t), ReferenceQuatNlerp(a, b, o.t)))
        << "quat_nlerp " << i;
    ASSERT_TRUE(SameQuat(quat_slerp(&a, &b, o.t), ReferenceQuatSlerp(a, b, o.t)))
        << "quat_slerp " << i;
    ASSERT_TRUE(SameQuat(quat_integrate(&a, &o.u, o.s), ReferenceQuatIntegrate(a, o.u, o.s)))
        << "quat_integrate " << i;
    ASSERT_TRUE(SameQuat(quat_from_to(&o.u, &o.v), ReferenceQuatFromTo(o.u, o.v)))
        << "quat_from_to " << i;
    {
      Mat4 m;
      for (int k = 0; k < 16; ++k) m.m[k] = (k < 9 ? o.m.m[k] : o.u.x);
      Vec3 t, s, expected_t, expected_s;
      Quat r, expected_r;
      ASSERT_EQ(mat4_decompose(&m, &t, &r, &s),
                ReferenceMat4Decompose(m, &expected_t, &expected_r, &expected_s))
          << "mat4_decompose " << i;
      ASSERT_TRUE(SameVector(t, expected_t) && SameVector(s, expected_s) && SameQuat(r, expected_r))
          << "mat4_decompose " << i;
    }
    ASSERT_TRUE(SameQuat(quat_look_rotation(&o.u, &o.v), ReferenceQuatLookRotation(o.u, o.v)))
        << "quat_look_rotation " << i;
    ASSERT_TRUE(SameQuat(quat_look_rotation(&o.u, &o.u), ReferenceQuatLookRotation(o.u, o.u)))
        << "quat_look_rotation, up along forward " << i;
    Vec3 axis, expected_axis;
    float angle, expected_angle;
    quat_to_axis_angle(&a, &axis, &angle);
    ReferenceQuatToAxisAngle(a, &expected_axis, &expected_angle);
    ASSERT_TRUE(SameVector(axis, expected_axis)) << "quat_to_axis_angle " << i;
    EXPECT_SAME_FLOAT(angle, expected_angle, "quat_to_axis_angle " << i);
  }
}

// Every order, and one outside the six (NaN), on each draw; the matrix
// handed to mat3_to_euler is a rotation's (from the drawn quaternion), the
// drawn general matrix too, and one in gimbal lock.
TEST(QuatReference, EulerAngles) {
  FloatSource source(64);
  const EulerOrder orders[] = {LINALG_EULER_XYZ,          LINALG_EULER_XZY, LINALG_EULER_YXZ,
                               LINALG_EULER_YZX,          LINALG_EULER_ZXY, LINALG_EULER_ZYX,
                               static_cast<EulerOrder>(6)};
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, i);
    const Mat3 rotation = mat3_from_quat(&o.a);
    for (const EulerOrder order : orders) {
      ASSERT_TRUE(SameQuat(quat_from_euler(&o.u, order), ReferenceQuatFromEuler(o.u, order)))
          << "quat_from_euler " << order << " " << i;
      const Mat3 m = mat3_from_euler(&o.u, order);
      ASSERT_TRUE(SameMatrix(m, ReferenceMat3FromEuler(o.u, order)))
          << "mat3_from_euler " << order << " " << i;
      ASSERT_TRUE(SameVector(quat_to_euler(&o.a, order), ReferenceQuatToEuler(o.a, order)))
          << "quat_to_euler " << order << " " << i;
      EulerAxes axes = {1, 1, 1, true};
      EulerAxesOf(order, &axes);
      float turns[3] = {o.u.x, o.u.y, o.u.z};
      turns[axes.second] = i % 2 ? 1.57079637f : -1.57079637f;  // ±π/2 rounded
      const Vec3 locked_angles = {turns[0], turns[1], turns[2]};
      const Mat3 locked = mat3_from_euler(&locked_angles, order);
      for (const Mat3& of : {rotation, o.m, m, locked}) {
        ASSERT_TRUE(SameVector(mat3_to_euler(&of, order), ReferenceMat3ToEuler(of, order)))
            << "mat3_to_euler " << order << " " << i;
      }
    }
  }
}

TEST(QuatReference, RotationMatricesAndAngles) {
  FloatSource source(62);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, i);
    ASSERT_TRUE(SameMatrix(mat2_rotation(o.s), ReferenceMat2Rotation(o.s))) << "mat2 " << i;
    ASSERT_TRUE(SameMatrix(mat3_rotation_x(o.s), ReferenceMat3RotationAxis(0, o.s))) << "x " << i;
    ASSERT_TRUE(SameMatrix(mat3_rotation_y(o.s), ReferenceMat3RotationAxis(1, o.s))) << "y " << i;
    ASSERT_TRUE(SameMatrix(mat3_rotation_z(o.s), ReferenceMat3RotationAxis(2, o.s))) << "z " << i;
    ASSERT_TRUE(SameMatrix(mat3_rotation(&o.u, o.s), ReferenceMat3Rotation(o.u, o.s)))
        << "mat3_rotation " << i;
    EXPECT_SAME_FLOAT(vec3_angle(&o.u, &o.v), ReferenceVec3Angle(o.u, o.v), "vec3_angle " << i);
    EXPECT_SAME_FLOAT(vec3_angle(&o.u, &o.u), ReferenceVec3Angle(o.u, o.u), "aliased " << i);
    EXPECT_SAME_FLOAT(vec2_angle(&o.p, &o.q), ReferenceVec2Angle(o.p, o.q), "vec2_angle " << i);
  }
}

TEST(QuatReference, Transforms) {
  FloatSource source(63);
  for (int i = 0; i < kCases; ++i) {
    const Operands o = Draw(source, i);
    ASSERT_TRUE(SameMatrix(mat4_rotation(&o.u, o.s), ReferenceMat4Rotation(o.u, o.s)))
        << "mat4_rotation " << i;
    ASSERT_TRUE(SameMatrix(mat4_from_quat(&o.a), ReferenceMat4FromQuat(o.a)))
        << "mat4_from_quat " << i;
    ASSERT_TRUE(SameMatrix(mat4_trs(&o.u, &o.a, &o.v), ReferenceMat4Trs(o.u, o.a, o.v)))
        << "mat4_trs " << i;
  }
}

// The branches and special values each formula names, in a table: zero and
// non-finite operands, the four branches of quat_from_mat3 and their ties,
// the slerp threshold, opposite and parallel directions.
TEST(QuatReference, EdgeCases) {
  const float max = 3.4028235e38f, tiny = 1.4e-45f;
  const Quat quats[] = {{0, 0, 0, 0},
                        {-0.0f, 0, -0.0f, 0},
                        {0, 0, 0, 1},
                        {-0.0f, -0.0f, -0.0f, -1},
                        {1, 0, 0, 0},
                        {0.5f, -0.5f, 0.5f, -0.5f},
                        {max, max, max, max},
                        {tiny, 0, -tiny, tiny},
                        {1e-30f, 2e-30f, -3e-30f, 1e-31f},
                        {kInf, 0, 0, 1},
                        {0, kNaN, 0, 1},
                        {0, 0, 0.70710677f, 0.70710677f},
                        {0, 0, 0.70710677f, -0.70710677f},
                        {0.0001f, 0, 0, 0.99999999f},
                        {0.01f, 0, 0, 0.99995f}};
  const Vec3 vectors[] = {{0, 0, 0},       {-0.0f, 0, -0.0f},        {1, 0, 0},
                          {-1, 0, 0},      {-1, 1e-4f, 0},           {0, 1, 0},
                          {0, -1, 0},      {0.95f, 0.1f, 0},         {-0.95f, -0.1f, 0},
                          {max, max, max}, {tiny, tiny, 0},          {kInf, 0, 0},
                          {0, kNaN, 0},    {1e-20f, 1e-20f, 1e-20f}, {-1e20f, -1e20f, -1e20f}};
  const float scalars[] = {0.0f, -0.0f, 0.5f, 1.0f, 3.14159274f, -3.14159274f, 1e30f, kInf, kNaN};
  const Mat3 matrices[] = {
      {{1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {{1, 0, 0, 0, -1, 0, 0, 0, -1}},
      {{-1, 0, 0, 0, 1, 0, 0, 0, -1}},
      {{-1, 0, 0, 0, -1, 0, 0, 0, 1}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{-1, 0, 0, 0, -1, 0, 0, 0, -1}},
      {{0, 1, 0, -1, 0, 0, 0, 0, 1}},
      {{kNaN, 0, 0, 0, 1, 0, 0, 0, 1}},
      {{-0.5f, 0.5f, 0.70710677f, 0.5f, -0.5f, 0.70710677f, 0.70710677f, 0.70710677f, 0}}};
  for (const Quat& a : quats) {
    for (const Quat& b : quats) {
      ASSERT_TRUE(SameQuat(quat_mul(&a, &b), ReferenceQuatMul(a, b)));
      for (const float t : scalars) {
        ASSERT_TRUE(SameQuat(quat_nlerp(&a, &b, t), ReferenceQuatNlerp(a, b, t)));
        ASSERT_TRUE(SameQuat(quat_slerp(&a, &b, t), ReferenceQuatSlerp(a, b, t)));
      }
    }
    ASSERT_TRUE(SameQuat(quat_normalize(&a), ReferenceQuatNormalize(a)));
    ASSERT_TRUE(SameQuat(quat_inverse(&a), ReferenceQuatInverse(a)));
    ASSERT_TRUE(SameMatrix(mat3_from_quat(&a), ReferenceMat3FromQuat(a)));
    for (const Vec3& v : vectors) {
      ASSERT_TRUE(SameVector(quat_rotate_vec3(&a, &v), ReferenceQuatRotateVec3(a, v)));
      for (const float s : scalars) {
        ASSERT_TRUE(SameQuat(quat_integrate(&a, &v, s), ReferenceQuatIntegrate(a, v, s)));
      }
    }
  }
  for (const Vec3& u : vectors) {
    for (const Vec3& v : vectors) {
      ASSERT_TRUE(SameQuat(quat_from_to(&u, &v), ReferenceQuatFromTo(u, v)));
      EXPECT_SAME_FLOAT(vec3_angle(&u, &v), ReferenceVec3Angle(u, v), "vec3_angle");
      const Vec2 p = {u.x, u.y}, q = {v.x, v.y};
      EXPECT_SAME_FLOAT(vec2_angle(&p, &q), ReferenceVec2Angle(p, q), "vec2_angle");
    }
    for (const float s : scalars) {
      ASSERT_TRUE(SameQuat(quat_from_axis_angle(&u, s), ReferenceQuatFromAxisAngle(u, s)));
      ASSERT_TRUE(SameMatrix(mat3_rotation(&u, s), ReferenceMat3Rotation(u, s)));
    }
  }
  for (const Mat3& m : matrices)
    ASSERT_TRUE(SameQuat(quat_from_mat3(&m), ReferenceQuatFromMat3(m)));
}

// quat_slerp's switch to quat_nlerp at d > 0.9995 (the float nearest it),
// from both sides: dot products just below it, at it and just above it,
// and a few thousandths away on each side, each against the reference bit
// for bit at several t. Where the two paths meet, they differ in the last
// bits, so a threshold moved by a few ulps, or to 0.999, fails here.
TEST(QuatReference, SlerpThresholdFromBothSides) {
  const float threshold = 0.9995f;
  const float dots[] = {0.998f,
                        0.999f,
                        0.9992f,
                        std::nextafter(std::nextafter(threshold, 0.0f), 0.0f),
                        std::nextafter(threshold, 0.0f),
                        threshold,
                        std::nextafter(threshold, 1.0f),
                        std::nextafter(std::nextafter(threshold, 1.0f), 1.0f),
                        0.9997f,
                        0.9999f};
  const float ts[] = {0.125f, 0.25f, 0.3f, 0.5f, 0.7f, 0.875f};
  const Quat a = {0, 0, 0, 1};
  for (const float d : dots) {
    // b·a is d exactly: a's only nonzero component is its w, 1.
    const Quat b = {std::sqrt(1.0f - d * d), 0, 0, d};
    for (const float t : ts) {
      ASSERT_TRUE(SameQuat(quat_slerp(&a, &b, t), ReferenceQuatSlerp(a, b, t)))
          << "d " << Describe(d) << ", t " << t;
    }
  }
}

// The documented exact results.
TEST(QuatReference, ExactResults) {
  const Vec3 zero = {-0.0f, 0, -0.0f}, x = {1, 0, 0}, minus_x = {-1, 0, 0};
  const Quat identity = {0, 0, 0, 1};
  ASSERT_TRUE(SameQuat(quat_identity(), identity));
  ASSERT_TRUE(SameQuat(quat_from_axis_angle(&zero, kNaN), identity));
  ASSERT_TRUE(SameQuat(quat_from_axis_angle(&zero, -2.0f), identity));
  ASSERT_TRUE(SameQuat(quat_from_to(&zero, &x), identity));
  ASSERT_TRUE(SameQuat(quat_from_to(&x, &zero), identity));
  const Quat zero_quat = {0, -0.0f, 0, -0.0f};
  ASSERT_TRUE(SameQuat(quat_normalize(&zero_quat), identity));
  // A −0 component of q survives a zero angular velocity.
  const Quat signed_zeros = {-0.0f, 0.6f, -0.0f, 0.8f};
  ASSERT_TRUE(SameQuat(quat_integrate(&signed_zeros, &zero, 0.5f), quat_normalize(&signed_zeros)));
  ASSERT_TRUE(std::signbit(quat_integrate(&signed_zeros, &zero, 0.5f).x));
  // Opposite directions: the half turn about the axis of a × (1, 0, 0), or
  // of a × (0, 1, 0) when a is near the x axis.
  ASSERT_TRUE(SameQuat(quat_from_to(&x, &minus_x), Quat{0, 0, 1, 0}));
  const Vec3 y = {0, 1, 0}, minus_y = {0, -1, 0};
  ASSERT_TRUE(SameQuat(quat_from_to(&y, &minus_y), Quat{0, 0, -1, 0}));
  // Angle +0: s = +0, so −s is −0.
  const Mat2 r2 = mat2_rotation(0.0f);
  ASSERT_TRUE(SameMatrix(r2, Mat2{{1, 0, -0.0f, 1}}));
  const Mat3 rz = mat3_rotation_z(0.0f);
  ASSERT_TRUE(SameMatrix(rz, Mat3{{1, 0, 0, -0.0f, 1, 0, 0, 0, 1}}));
  // −π is reachable; a zero operand gives +0, never ±π.
  const Vec2 a = {1, -0.0f}, b = {-1, -0.0f}, z2 = {-0.0f, -0.0f};
  EXPECT_SAME_FLOAT(vec2_angle(&a, &b), -3.14159274f, "from (1, -0) to (-1, -0)");
  EXPECT_SAME_FLOAT(vec2_angle(&z2, &b), 0.0f, "zero operand");
  EXPECT_SAME_FLOAT(vec2_angle(&b, &z2), 0.0f, "zero operand");
  EXPECT_SAME_FLOAT(vec3_angle(&zero, &x), 0.0f, "zero operand");
  // quat_from_mat3 gives w >= 0: the half turn about x has w = +0.
  const Mat3 half_turn = {{1, 0, 0, 0, -1, 0, 0, 0, -1}};
  ASSERT_TRUE(SameQuat(quat_from_mat3(&half_turn), Quat{1, 0, 0, 0}));
}

}  // namespace
