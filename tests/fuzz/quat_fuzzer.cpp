// libFuzzer target for the rotations: any bytes become operands (any bit
// pattern, and operands that are the same object), and every operation must
// give exactly what the step-by-step reference gives.
//
// Input: one byte of choices, then up to 22 floats: two quaternions (8), two
// vectors (6), a matrix (9 floats from the fourth on, overlapping) and two
// scalars. Missing bytes are zero.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "linalg/linalg.h"
#include "reference/reference_quat.h"

namespace {

using namespace linalg_reference;
using namespace linalg_fuzz;

constexpr int kFloats = 22;

// The batched form over an array long enough for a whole block of the
// widest lanes and a tail, vector j made of the input floats from j on.
void CheckBatched(const Quat& q, const float (&values)[kFloats]) {
  constexpr std::size_t kElements = 19;
  Vec3 v[kElements], out[kElements];
  for (std::size_t j = 0; j < kElements; ++j) {
    v[j] = {values[j % kFloats], values[(j + 1) % kFloats], values[(j + 2) % kFloats]};
  }
  quat_rotate_vec3_array(&q, v, out, kElements);
  for (std::size_t j = 0; j < kElements; ++j) {
    Check(SameVector(out[j], ReferenceQuatRotateVec3(q, v[j])), "quat_rotate_vec3_array");
  }
  quat_rotate_vec3_array(&q, v, v, kElements);
  for (std::size_t j = 0; j < kElements; ++j) {
    Check(SameVector(v[j], out[j]), "quat_rotate_vec3_array in place");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  float values[kFloats];
  const std::uint8_t choices = ReadInput(data, size, values);

  const Quat a = {values[0], values[1], values[2], values[3]};
  const Quat b0 = {values[4], values[5], values[6], values[7]};
  const Quat& b = (choices & 1) ? a : b0;  // the same object as a, or not
  const Vec3 u = {values[8], values[9], values[10]};
  const Vec3 v0 = {values[11], values[12], values[13]};
  const Vec3& v = (choices & 2) ? u : v0;
  Mat3 m;
  std::memcpy(m.m, values + 4, sizeof m.m);
  if (choices & 4) m = ReferenceMat3FromQuat(a);  // a rotation, or near one
  const float s = values[20], t = values[21];

  Check(SameQuat(quat_mul(&a, &b), ReferenceQuatMul(a, b)), "quat_mul");
  Check(SameQuat(quat_conjugate(&a), ReferenceQuatConjugate(a)), "quat_conjugate");
  Check(SameBits(quat_dot(&a, &b), ReferenceQuatDot(a, b)), "quat_dot");
  Check(SameBits(quat_length(&a), ReferenceQuatLength(a)), "quat_length");
  Check(SameQuat(quat_normalize(&a), ReferenceQuatNormalize(a)), "quat_normalize");
  Check(SameQuat(quat_inverse(&a), ReferenceQuatInverse(a)), "quat_inverse");
  Check(SameQuat(quat_from_axis_angle(&u, s), ReferenceQuatFromAxisAngle(u, s)),
        "quat_from_axis_angle");
  Check(SameElements(mat3_from_quat(&a).m, ReferenceMat3FromQuat(a).m), "mat3_from_quat");
  Check(SameQuat(quat_from_mat3(&m), ReferenceQuatFromMat3(m)), "quat_from_mat3");
  Check(SameVector(quat_rotate_vec3(&a, &v), ReferenceQuatRotateVec3(a, v)), "quat_rotate_vec3");
  Check(SameQuat(quat_nlerp(&a, &b, t), ReferenceQuatNlerp(a, b, t)), "quat_nlerp");
  Check(SameQuat(quat_slerp(&a, &b, t), ReferenceQuatSlerp(a, b, t)), "quat_slerp");
  Check(SameQuat(quat_integrate(&a, &u, s), ReferenceQuatIntegrate(a, u, s)), "quat_integrate");
  Check(SameQuat(quat_from_to(&u, &v), ReferenceQuatFromTo(u, v)), "quat_from_to");
  Check(SameQuat(quat_look_rotation(&u, &v), ReferenceQuatLookRotation(u, v)),
        "quat_look_rotation");
  {
    // The order from the choices byte: the six, and one outside them.
    const EulerOrder order = static_cast<EulerOrder>((choices >> 3) % 7);
    Check(SameQuat(quat_from_euler(&u, order), ReferenceQuatFromEuler(u, order)),
          "quat_from_euler");
    Check(SameElements(mat3_from_euler(&u, order).m, ReferenceMat3FromEuler(u, order).m),
          "mat3_from_euler");
    Check(SameVector(mat3_to_euler(&m, order), ReferenceMat3ToEuler(m, order)), "mat3_to_euler");
    Check(SameVector(quat_to_euler(&a, order), ReferenceQuatToEuler(a, order)), "quat_to_euler");
  }
  {
    const Mat4 m = ReferenceMat4Trs(u, a, v);
    Vec3 t, s, expected_t, expected_s;
    Quat r, expected_r;
    Check(mat4_decompose(&m, &t, &r, &s) ==
                  ReferenceMat4Decompose(m, &expected_t, &expected_r, &expected_s) &&
              SameVector(t, expected_t) && SameVector(s, expected_s) && SameQuat(r, expected_r),
          "mat4_decompose");
  }
  {
    Vec3 axis, expected_axis;
    float angle, expected_angle;
    quat_to_axis_angle(&a, &axis, &angle);
    ReferenceQuatToAxisAngle(a, &expected_axis, &expected_angle);
    Check(SameVector(axis, expected_axis) && SameBits(angle, expected_angle), "quat_to_axis_angle");
  }

  Check(SameElements(mat2_rotation(s).m, ReferenceMat2Rotation(s).m), "mat2_rotation");
  Check(SameElements(mat3_rotation_x(s).m, ReferenceMat3RotationAxis(0, s).m), "mat3_rotation_x");
  Check(SameElements(mat3_rotation_y(s).m, ReferenceMat3RotationAxis(1, s).m), "mat3_rotation_y");
  Check(SameElements(mat3_rotation_z(s).m, ReferenceMat3RotationAxis(2, s).m), "mat3_rotation_z");
  Check(SameElements(mat3_rotation(&u, s).m, ReferenceMat3Rotation(u, s).m), "mat3_rotation");
  Check(SameBits(vec3_angle(&u, &v), ReferenceVec3Angle(u, v)), "vec3_angle");
  const Vec2 p = {u.x, u.y}, q = {v.x, v.y};
  Check(SameBits(vec2_angle(&p, &q), ReferenceVec2Angle(p, q)), "vec2_angle");
  Check(SameElements(mat4_rotation(&u, s).m, ReferenceMat4Rotation(u, s).m), "mat4_rotation");
  Check(SameElements(mat4_from_quat(&a).m, ReferenceMat4FromQuat(a).m), "mat4_from_quat");
  Check(SameElements(mat4_trs(&u, &a, &v).m, ReferenceMat4Trs(u, a, v).m), "mat4_trs");
  CheckBatched(a, values);
  return 0;
}
