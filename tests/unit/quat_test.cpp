// What the rotations mean, on tables of cases and random unit quaternions:
// the agreements between the quaternion and matrix forms, the round trips,
// the right-handed convention, the blends' ends, the shortest rotation
// between two directions (nearly opposite ones too), and the integrator
// against the closed form. Within a few ulps of 1 (float's epsilon, 2^-23),
// since each is a chain of rounded steps.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "linalg/linalg.h"
#include "support/float_source.h"

namespace {

using linalg_test::FloatSource;
using linalg_test::UnitQuat;

constexpr float kUlp = FLT_EPSILON;
constexpr double kPi = 3.14159265358979323846;

Vec3 UnitVector(FloatSource& source) {
  const Quat q = UnitQuat(source);
  const Vec3 v = {q.x, q.y, q.z};
  return vec3_normalize(&v);
}

float MaxDifference(const Mat3& a, const Mat3& b) {
  float d = 0;
  for (int i = 0; i < 9; ++i) d = std::fmax(d, std::fabs(a.m[i] - b.m[i]));
  return d;
}
float MaxDifference(const Vec3& a, const Vec3& b) {
  return std::fmax(std::fmax(std::fabs(a.x - b.x), std::fabs(a.y - b.y)), std::fabs(a.z - b.z));
}
// The distance between q and the nearer of ±r, the same rotation.
float RotationDifference(const Quat& q, const Quat& r) {
  const float plus = std::fmax(std::fmax(std::fabs(q.x - r.x), std::fabs(q.y - r.y)),
                               std::fmax(std::fabs(q.z - r.z), std::fabs(q.w - r.w)));
  const float minus = std::fmax(std::fmax(std::fabs(q.x + r.x), std::fabs(q.y + r.y)),
                                std::fmax(std::fabs(q.z + r.z), std::fabs(q.w + r.w)));
  return std::fmin(plus, minus);
}

constexpr int kCases = 20000;

TEST(Quat, ProductsAgreeWithTheMatrices) {
  FloatSource source(71);
  for (int i = 0; i < kCases; ++i) {
    const Quat a = UnitQuat(source), b = UnitQuat(source);
    const Quat ab = quat_mul(&a, &b);
    const Mat3 ma = mat3_from_quat(&a), mb = mat3_from_quat(&b);
    const Mat3 product = mat3_mul(&ma, &mb), of_product = mat3_from_quat(&ab);
    ASSERT_LE(MaxDifference(of_product, product), 8 * kUlp) << i;
    // Rotating by b and then by a is rotating by a·b; the matrix agrees.
    const Vec3 v = UnitVector(source);
    const Vec3 by_b = quat_rotate_vec3(&b, &v);
    const Vec3 both = quat_rotate_vec3(&a, &by_b), at_once = quat_rotate_vec3(&ab, &v);
    ASSERT_LE(MaxDifference(both, at_once), 8 * kUlp) << i;
    const Vec3 by_matrix = mat3_mul_vec3(&ma, &v), by_quat = quat_rotate_vec3(&a, &v);
    ASSERT_LE(MaxDifference(by_matrix, by_quat), 6 * kUlp) << i;
  }
}

TEST(Quat, RoundTrips) {
  FloatSource source(72);
  for (int i = 0; i < kCases; ++i) {
    const Quat q = UnitQuat(source);
    const Mat3 m = mat3_from_quat(&q);
    const Quat back = quat_from_mat3(&m);
    ASSERT_LE(RotationDifference(back, q), 4 * kUlp) << i;
    ASSERT_GE(back.w, 0.0f) << i;
    // The conjugate undoes the rotation, and the inverse is the conjugate.
    const Vec3 v = UnitVector(source);
    const Quat conjugate = quat_conjugate(&q), inverse = quat_inverse(&q);
    const Vec3 turned = quat_rotate_vec3(&q, &v), returned = quat_rotate_vec3(&conjugate, &turned);
    ASSERT_LE(MaxDifference(returned, v), 6 * kUlp) << i;
    ASSERT_LE(RotationDifference(inverse, conjugate), 4 * kUlp) << i;
    const Quat one = quat_mul(&q, &inverse);
    ASSERT_LE(RotationDifference(one, quat_identity()), 4 * kUlp) << i;
    // A rotation scaled by any power of two has the same inverse, scaled back.
    const Quat big = {q.x * 0x1p100f, q.y * 0x1p100f, q.z * 0x1p100f, q.w * 0x1p100f};
    const Quat big_inverse = quat_inverse(&big);
    ASSERT_EQ(big_inverse.x, inverse.x * 0x1p-100f) << i;
    ASSERT_EQ(big_inverse.w, inverse.w * 0x1p-100f) << i;
  }
}

// Every way of making a rotation gives an orthonormal matrix (mᵀ·m the
// identity) with determinant 1.
TEST(Quat, RotationMatricesAreOrthonormal) {
  FloatSource source(73);
  for (int i = 0; i < kCases; ++i) {
    const Vec3 axis = UnitVector(source);
    const float angle = static_cast<float>(source.Next()) / 4294967296.0f * 20.0f - 10.0f;
    const Quat q = UnitQuat(source);
    const Mat3 rotations[] = {mat3_from_quat(&q), mat3_rotation(&axis, angle),
                              mat3_rotation_x(angle), mat3_rotation_y(angle),
                              mat3_rotation_z(angle)};
    for (const Mat3& m : rotations) {
      const Mat3 t = mat3_transpose(&m), product = mat3_mul(&t, &m), identity = mat3_identity();
      ASSERT_LE(MaxDifference(product, identity), 12 * kUlp) << i;
      ASSERT_NEAR(mat3_det(&m), 1.0f, 12 * kUlp) << i;
    }
    const Mat2 r = mat2_rotation(angle);
    ASSERT_NEAR(mat2_det(&r), 1.0f, 2 * kUlp) << i;
  }
}

// The axis rotations are mat3_rotation about the axes, within ulps, and
// right-handed: a quarter turn about z sends x to y, about x sends y to z,
// about y sends z to x.
TEST(Quat, AxisRotationsAreRightHanded) {
  const float quarter = static_cast<float>(kPi / 2);
  const Vec3 x = {1, 0, 0}, y = {0, 1, 0}, z = {0, 0, 1};
  struct Case {
    Mat3 (*rotation)(float);
    Vec3 axis, from, to;
  };
  const Case cases[] = {
      {mat3_rotation_x, x, y, z}, {mat3_rotation_y, y, z, x}, {mat3_rotation_z, z, x, y}};
  for (const Case& c : cases) {
    const Mat3 m = c.rotation(quarter);
    ASSERT_LE(MaxDifference(mat3_mul_vec3(&m, &c.from), c.to), kUlp);
    const Quat q = quat_from_axis_angle(&c.axis, quarter);
    ASSERT_LE(MaxDifference(quat_rotate_vec3(&q, &c.from), c.to), kUlp);
    for (float angle = -7.0f; angle < 7.0f; angle += 0.37f) {
      const Mat3 about_axis = mat3_rotation(&c.axis, angle), direct = c.rotation(angle);
      ASSERT_LE(MaxDifference(about_axis, direct), 4 * kUlp) << angle;
    }
  }
  const Mat2 r = mat2_rotation(quarter);
  const Vec2 e0 = {1, 0}, turned = mat2_mul_vec2(&r, &e0);
  ASSERT_NEAR(turned.x, 0.0f, kUlp);
  ASSERT_EQ(turned.y, 1.0f);
}

// quat_from_to takes from's direction to to's: random pairs, parallel and
// opposite ones, and pairs within 10^-3 radians of opposite, where the
// cross product alone would be mostly rounding.
TEST(Quat, FromToTakesOneDirectionToTheOther) {
  FloatSource source(74);
  for (int i = 0; i < kCases; ++i) {
    const Vec3 a = UnitVector(source);
    Vec3 b;
    switch (i % 4) {
      case 0:
        b = UnitVector(source);
        break;
      case 1: {  // within 10^-3 rad of opposite
        const Vec3 off = UnitVector(source);
        const float eps = static_cast<float>(source.Next()) / 4294967296.0f * 1e-3f;
        b = {-a.x + eps * off.x, -a.y + eps * off.y, -a.z + eps * off.z};
        break;
      }
      case 2:
        b = vec3_neg(&a);
        break;
      default:
        b = a;
    }
    const float scale = i % 3 == 0 ? 1e30f : (i % 3 == 1 ? 1e-30f : 3.0f);
    const Vec3 from = vec3_scale(&a, scale), to = vec3_scale(&b, 1 / scale);
    const Quat q = quat_from_to(&from, &to);
    ASSERT_NEAR(quat_length(&q), 1.0f, 2 * kUlp) << i;
    const Vec3 turned = quat_rotate_vec3(&q, &a), direction = vec3_normalize(&b);
    ASSERT_LE(MaxDifference(turned, direction), 8 * kUlp) << i;
  }
}

// The look rotation takes −Z to forward and puts Y in the plane of up and
// forward, on up's side, as mat4_look_at's camera does (its view is the
// look rotation's inverse); with up along forward, −Z still goes to forward.
TEST(Quat, LookRotationLooksAlongForwardWithUpUp) {
  FloatSource source(75);
  const Vec3 minus_z = {0, 0, -1}, y = {0, 1, 0};
  for (int i = 0; i < kCases; ++i) {
    const Vec3 forward = UnitVector(source);
    const Vec3 up = i % 3 == 0 ? forward : UnitVector(source);
    const Quat q = quat_look_rotation(&forward, &up);
    ASSERT_NEAR(quat_length(&q), 1.0f, 4 * kUlp) << i;
    const Vec3 looking = quat_rotate_vec3(&q, &minus_z);
    ASSERT_LE(MaxDifference(looking, forward), 16 * kUlp) << i;
    if (i % 3 == 0) continue;
    const Vec3 camera_up = quat_rotate_vec3(&q, &y);
    const Vec3 side = vec3_cross(&forward, &up);
    if (vec3_length(&side) < 1e-3f) continue;  // nearly parallel: up barely defined
    ASSERT_NEAR(vec3_dot(&camera_up, &side), 0, 16 * kUlp / vec3_length(&side)) << i;
    ASSERT_GT(vec3_dot(&camera_up, &up), 0) << i;
  }
}

// The axis and angle give back the rotation (q or −q), the angle in
// [0, π]; the identity has the documented axis (1, 0, 0) and angle 0.
TEST(Quat, AxisAngleRoundTrips) {
  FloatSource source(76);
  for (int i = 0; i < kCases; ++i) {
    const Quat q = UnitQuat(source);
    Vec3 axis;
    float angle;
    quat_to_axis_angle(&q, &axis, &angle);
    ASSERT_GE(angle, 0) << i;
    ASSERT_LE(angle, static_cast<float>(kPi)) << i;
    const Quat back = quat_from_axis_angle(&axis, angle);
    ASSERT_LE(RotationDifference(back, q), 8 * kUlp) << i;
  }
  const Quat identity = quat_identity();
  Vec3 axis = {7, 7, 7};
  float angle = 7;
  quat_to_axis_angle(&identity, &axis, &angle);
  EXPECT_TRUE(axis.x == 1 && axis.y == 0 && axis.z == 0 && angle == 0);
  const Quat half_turn = {0, 0, 1, 0}, negated = {0, 0, -1, -0.0f};
  quat_to_axis_angle(&half_turn, &axis, &angle);
  EXPECT_EQ(angle, static_cast<float>(kPi));
  EXPECT_TRUE(axis.x == 0 && axis.y == 0 && axis.z == 1);
  quat_to_axis_angle(&negated, &axis, &angle);  // w = −0 is not negative
  EXPECT_EQ(angle, static_cast<float>(kPi));
  EXPECT_TRUE(axis.x == 0 && axis.y == 0 && axis.z == -1);
}

// The six orders and what each means: the product of the axis rotations in
// the order named (first the matrix, then the quaternion, which is the
// matrix's rotation), and the way back away from gimbal lock. The middle
// angle stays 0.1 from ±π/2, where the first and third are still well
// determined; the matrix round trip within a few ulps, the quaternion's
// within the error of its matrix's elements over the middle angle's cosine.
const EulerOrder kEulerOrders[] = {LINALG_EULER_XYZ, LINALG_EULER_XZY, LINALG_EULER_YXZ,
                                   LINALG_EULER_YZX, LINALG_EULER_ZXY, LINALG_EULER_ZYX};
const int kEulerAxes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
Mat3 AxisRotation(int axis, float angle) {
  return axis == 0   ? mat3_rotation_x(angle)
         : axis == 1 ? mat3_rotation_y(angle)
                     : mat3_rotation_z(angle);
}
Quat AxisQuat(int axis, float angle) {
  const Vec3 e = {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
  return quat_from_axis_angle(&e, angle);
}

TEST(Quat, EulerAnglesAreTheAxisRotationsInOrder) {
  FloatSource source(78);
  for (int i = 0; i < kCases; ++i) {
    float f[3];
    source.Fill(f, FloatSource::kUnitRange);
    for (int o = 0; o < 6; ++o) {
      const int* axes = kEulerAxes[o];
      float turns[3];
      turns[axes[0]] = 3.1f * f[0];
      turns[axes[1]] = (static_cast<float>(kPi / 2) - 0.1f) * f[1];
      turns[axes[2]] = 3.1f * f[2];
      const Vec3 angles = {turns[0], turns[1], turns[2]};
      const Mat3 first = AxisRotation(axes[0], turns[axes[0]]);
      const Mat3 second = AxisRotation(axes[1], turns[axes[1]]);
      const Mat3 third = AxisRotation(axes[2], turns[axes[2]]);
      const Mat3 two = mat3_mul(&first, &second), product = mat3_mul(&two, &third);
      const Mat3 m = mat3_from_euler(&angles, kEulerOrders[o]);
      ASSERT_LE(MaxDifference(m, product), 4 * kUlp) << o << " " << i;
      const Quat qa = AxisQuat(axes[0], turns[axes[0]]), qb = AxisQuat(axes[1], turns[axes[1]]);
      const Quat qc = AxisQuat(axes[2], turns[axes[2]]);
      const Quat qab = quat_mul(&qa, &qb), chain = quat_mul(&qab, &qc);
      const Quat q = quat_from_euler(&angles, kEulerOrders[o]);
      ASSERT_LE(RotationDifference(q, chain), 4 * kUlp) << o << " " << i;
      const Vec3 from_matrix = mat3_to_euler(&m, kEulerOrders[o]);
      ASSERT_LE(MaxDifference(from_matrix, angles), 4 * kUlp) << o << " " << i;
      const Vec3 from_quat = quat_to_euler(&q, kEulerOrders[o]);
      ASSERT_LE(MaxDifference(from_quat, angles), 64 * kUlp) << o << " " << i;
    }
  }
  // The names: yaw about Z turns x toward y, pitch about Y then tips it
  // down toward −z, in ZYX as in any order.
  const Vec3 yaw_then_pitch = {0, static_cast<float>(kPi / 2), static_cast<float>(kPi / 2)};
  const Mat3 m = mat3_from_euler(&yaw_then_pitch, LINALG_EULER_ZYX);
  const Vec3 x = {1, 0, 0}, down = {0, 0, -1};
  EXPECT_LE(MaxDifference(mat3_mul_vec3(&m, &x), down), kUlp);
}

// At ±π/2 in the middle the first angle is +0 and the third carries the
// whole turn; the angles rebuild the matrix within rounding. Each order on
// a matrix made from the angles, and on the exact quarter turn with zeros
// where the first angle's operands are, which no atan2 of zeros decides.
TEST(Quat, EulerGimbalLock) {
  const float quarter = static_cast<float>(kPi / 2);
  for (int o = 0; o < 6; ++o) {
    const int* axes = kEulerAxes[o];
    for (const float middle : {quarter, -quarter}) {
      float turns[3];
      turns[axes[0]] = 0.3f;
      turns[axes[1]] = middle;
      turns[axes[2]] = -1.2f;
      const Vec3 angles = {turns[0], turns[1], turns[2]};
      const Mat3 m = mat3_from_euler(&angles, kEulerOrders[o]);
      const Vec3 back = mat3_to_euler(&m, kEulerOrders[o]);
      const float b[3] = {back.x, back.y, back.z};
      EXPECT_TRUE(b[axes[0]] == 0 && !std::signbit(b[axes[0]])) << o;
      // ±π/2 rounded is just beyond π/2, so the nearest angle in range is
      // the float below it.
      EXPECT_NEAR(b[axes[1]], middle, 2 * kUlp) << o;
      const Mat3 rebuilt = mat3_from_euler(&back, kEulerOrders[o]);
      EXPECT_LE(MaxDifference(rebuilt, m), 2 * kUlp) << o;
      // The exact quarter turn about the middle axis.
      Mat3 exact = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
      const int j = axes[1], k = (j + 1) % 3, l = (j + 2) % 3;
      exact.m[3 * k + k] = exact.m[3 * l + l] = 0;
      exact.m[3 * k + l] = middle > 0 ? 1.0f : -1.0f;  // k turned to l
      exact.m[3 * l + k] = middle > 0 ? -1.0f : 1.0f;
      const Vec3 e = mat3_to_euler(&exact, kEulerOrders[o]);
      const float ee[3] = {e.x, e.y, e.z};
      EXPECT_TRUE(ee[axes[0]] == 0 && !std::signbit(ee[axes[0]])) << o;
      EXPECT_EQ(ee[axes[1]], middle) << o;
      EXPECT_EQ(ee[axes[2]], 0) << o;
    }
  }
  // An order outside the six gives NaN.
  const Vec3 some = {0.1f, 0.2f, 0.3f};
  const EulerOrder bad = static_cast<EulerOrder>(6);
  const Quat q = quat_from_euler(&some, bad);
  const Mat3 m = mat3_from_euler(&some, bad);
  const Vec3 a = mat3_to_euler(&m, bad);
  EXPECT_TRUE(std::isnan(q.x) && std::isnan(q.w) && std::isnan(m.m[0]) && std::isnan(m.m[8]) &&
              std::isnan(a.x) && std::isnan(a.z));
}

// mat4_decompose undoes mat4_trs: the translation exactly, the scale within
// a few ulps and the rotation up to its sign; a mirrored scale comes back
// with its sign on x and rebuilds the matrix; a zero scale is refused.
TEST(Quat, DecomposeUndoesTrs) {
  FloatSource source(77);
  for (int i = 0; i < kCases; ++i) {
    const Quat q = UnitQuat(source);
    float f[6];
    source.Fill(f, FloatSource::kUnitRange);
    const Vec3 t = {10 * f[0], -3 * f[1], f[2]};
    const Vec3 s = {1.5f + std::fabs(f[3]), 0.25f + std::fabs(f[4]), 4 + f[5]};
    const Mat4 m = mat4_trs(&t, &q, &s);
    Vec3 t2, s2;
    Quat q2;
    ASSERT_TRUE(mat4_decompose(&m, &t2, &q2, &s2)) << i;
    ASSERT_TRUE(t2.x == t.x && t2.y == t.y && t2.z == t.z) << i;
    ASSERT_LE(MaxDifference(s2, s), 8 * kUlp * 5) << i;
    ASSERT_LE(RotationDifference(q2, q), 16 * kUlp) << i;
    // Mirrored on y: the sign moves to x, and the parts rebuild m.
    const Vec3 mirrored = {s.x, -s.y, s.z};
    const Mat4 mm = mat4_trs(&t, &q, &mirrored);
    ASSERT_TRUE(mat4_decompose(&mm, &t2, &q2, &s2)) << i;
    ASSERT_LT(s2.x, 0) << i;
    ASSERT_GT(s2.y, 0) << i;
    const Mat4 rebuilt = mat4_trs(&t2, &q2, &s2);
    ASSERT_TRUE(mat4_approx_eq(&rebuilt, &mm, 64 * kUlp * 5)) << i;
  }
  const Vec3 t = {1, 2, 3}, flat = {1, 0, 2};
  const Quat q = quat_identity();
  const Mat4 m = mat4_trs(&t, &q, &flat);
  Vec3 t2, s2;
  Quat q2 = {7, 7, 7, 7};
  EXPECT_FALSE(mat4_decompose(&m, &t2, &q2, &s2));
  EXPECT_TRUE(t2.x == 1 && t2.y == 2 && t2.z == 3 && s2.x == 1 && s2.y == 0 && s2.z == 2);
  EXPECT_TRUE(q2.x == 0 && q2.y == 0 && q2.z == 0 && q2.w == 1);
}

TEST(Quat, SlerpEndsAndMiddle) {
  FloatSource source(75);
  for (int i = 0; i < kCases; ++i) {
    const Quat a = UnitQuat(source), b0 = UnitQuat(source);
    // Near and far pairs: b within the nlerp threshold of a, or anywhere.
    const Quat close_by = {a.x + 1e-3f * b0.x, a.y + 1e-3f * b0.y, a.z + 1e-3f * b0.z, a.w};
    const Quat b = i % 5 == 0 ? quat_normalize(&close_by) : b0;
    const Quat b_near = quat_dot(&a, &b) < 0 ? Quat{-b.x, -b.y, -b.z, -b.w} : b;
    const Quat start = quat_slerp(&a, &b, 0), end = quat_slerp(&a, &b, 1);
    ASSERT_LE(RotationDifference(start, a), 2 * kUlp) << i;
    ASSERT_LE(RotationDifference(end, b_near), 4 * kUlp) << i;
    // Halfway: the normalized sum of a and the nearer b, at equal angles.
    const Quat middle = quat_slerp(&a, &b, 0.5f);
    const Quat sum = {a.x + b_near.x, a.y + b_near.y, a.z + b_near.z, a.w + b_near.w};
    ASSERT_LE(RotationDifference(middle, quat_normalize(&sum)), 8 * kUlp) << i;
    const Quat nlerp_middle = quat_nlerp(&a, &b, 0.5f);
    ASSERT_LE(RotationDifference(nlerp_middle, quat_normalize(&sum)), 4 * kUlp) << i;
  }
}

// A body turning at a constant angular velocity for many steps ends where
// the closed form puts it: the rotation by |ω|·T about ω, after q0.
TEST(Quat, IntegrateMatchesTheClosedForm) {
  struct Case {
    Vec3 omega;
    float dt;
    int steps;
  };
  const Case cases[] = {{{0, 0, 1}, 1.0f / 60, 600},
                        {{0.3f, -1.2f, 2.0f}, 1.0f / 120, 1200},
                        {{10.0f, 0, 0}, 1.0f / 240, 2400},
                        {{0, 0, 0}, 1.0f / 60, 10}};
  const Quat q0 = {0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f};
  for (const Case& c : cases) {
    Quat q = q0;
    for (int k = 0; k < c.steps; ++k) q = quat_integrate(&q, &c.omega, c.dt);
    const double w = std::sqrt(static_cast<double>(c.omega.x) * c.omega.x +
                               static_cast<double>(c.omega.y) * c.omega.y +
                               static_cast<double>(c.omega.z) * c.omega.z);
    const double angle = w * c.dt * c.steps, s = w > 0 ? std::sin(angle / 2) / w : 0;
    const double r[4] = {c.omega.x * s, c.omega.y * s, c.omega.z * s, std::cos(angle / 2)};
    const double p[4] = {q0.x, q0.y, q0.z, q0.w};
    const Quat expected = {
        static_cast<float>(r[3] * p[0] + r[0] * p[3] + r[1] * p[2] - r[2] * p[1]),
        static_cast<float>(r[3] * p[1] - r[0] * p[2] + r[1] * p[3] + r[2] * p[0]),
        static_cast<float>(r[3] * p[2] + r[0] * p[1] - r[1] * p[0] + r[2] * p[3]),
        static_cast<float>(r[3] * p[3] - r[0] * p[0] - r[1] * p[1] - r[2] * p[2])};
    // Each step rounds a few times: an error growing like the number of
    // steps, far below what a wrong convention or a lost step would give.
    ASSERT_LE(RotationDifference(q, expected), 2e-7f * static_cast<float>(c.steps) + 4 * kUlp)
        << c.omega.x << " " << c.omega.y << " " << c.omega.z;
  }
}

// The model matrix in one step is the product of its three parts.
TEST(Quat, TrsIsTranslationRotationScale) {
  FloatSource source(77);
  for (int i = 0; i < kCases; ++i) {
    const Quat q = UnitQuat(source), r = UnitQuat(source);
    const Vec3 t = {8 * r.x, -8 * r.y, 8 * r.z}, s = {1 + r.w, 2 - q.x, 0.5f + q.y * q.y};
    const Mat4 translation = mat4_translation(&t), rotation = mat4_from_quat(&q);
    const Mat4 scaling = mat4_scaling(&s), tr = mat4_mul(&translation, &rotation);
    const Mat4 product = mat4_mul(&tr, &scaling), trs = mat4_trs(&t, &q, &s);
    for (int k = 0; k < 16; ++k) {
      ASSERT_LE(std::fabs(trs.m[k] - product.m[k]), 2 * kUlp * std::fmax(1.0f, std::fabs(trs.m[k])))
          << i << ", element " << k;
    }
    ASSERT_EQ(trs.m[3], 0.0f);
    ASSERT_EQ(trs.m[15], 1.0f);
  }
}

// The angle between vectors stays accurate where the arccosine of the dot
// product loses it (nearly parallel), and for vectors of any size.
TEST(Quat, AnglesBetweenVectors) {
  FloatSource source(76);
  for (int i = 0; i < kCases; ++i) {
    const Vec3 a = UnitVector(source), off = UnitVector(source);
    const float eps = i % 2 ? 1e-4f : 1.0f;
    const Vec3 b = {a.x + eps * off.x, a.y + eps * off.y, a.z + eps * off.z};
    const double cross[3] = {static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y,
                             static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z,
                             static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x};
    const double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                       static_cast<double>(a.z) * b.z;
    const double exact =
        std::atan2(std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]), dot);
    const float angle = vec3_angle(&a, &b);
    // The arccosine of the float dot product would be off by some 10^-3
    // radians at 10^-4 (its slope there is 10^4 times the dot's rounding).
    ASSERT_NEAR(angle, exact, kUlp * (1 + 4 * exact)) << i;
    const Vec3 big = vec3_scale(&a, 1e35f), small = vec3_scale(&b, 1e-30f);
    ASSERT_NEAR(vec3_angle(&big, &small), exact, 1e-5 * exact + 1e-6) << i;
    const Vec2 p = {a.x, a.y}, q = {b.x, b.y};
    const double exact2 =
        std::atan2(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x,
                   static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y);
    ASSERT_NEAR(vec2_angle(&p, &q), exact2, 8 * kUlp) << i;
    ASSERT_EQ(vec2_angle(&q, &p), -vec2_angle(&p, &q)) << i;
  }
}

}  // namespace
