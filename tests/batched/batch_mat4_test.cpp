// The four-dimensional batched forms (and the rotation of many vectors by one
// quaternion) on every path this machine can run,
// each forced in turn, as tests/batched/batch_test.cpp does for the others: every
// element against the single call and the step-by-step reference, to the
// bit; every length up to a few blocks, arrays at an offset of one float, in
// place, operands of every kind; and nothing written past the end.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "batched/batched_cases.h"
#include "linalg/linalg.h"
#include "reference/reference_quat.h"
#include "support/float_source.h"
#include "support/mat4_test_support.h"
#include "support/placed.h"

namespace {

using linalg_reference::ReferenceMat4Mul;
using linalg_reference::ReferenceMat4MulVec4;
using linalg_reference::ReferenceMat4TransformPoint;
using linalg_reference::ReferenceQuatRotateVec3;
using namespace linalg_test;

class BatchedMat4 : public linalg_test::OnEveryPath {
 protected:
};

TEST_P(BatchedMat4, MulVec4) {
  ForEveryCase(61,
               OneWithEach<Mat4, Vec4>(mat4_mul_vec4_array, mat4_mul_vec4, ReferenceMat4MulVec4));
}

TEST_P(BatchedMat4, TransformPoint) {
  ForEveryCase(62, OneWithEach<Mat4, Vec3>(mat4_transform_point_array, mat4_transform_point,
                                           ReferenceMat4TransformPoint));
}

TEST_P(BatchedMat4, Mul) {
  ForEveryCase(63, Pairwise<Mat4, Mat4, Mat4>(mat4_mul_array, mat4_mul, ReferenceMat4Mul));
}

TEST_P(BatchedMat4, QuatRotateVec3) {
  ForEveryCase(64, OneWithEach<Quat, Vec3>(quat_rotate_vec3_array, quat_rotate_vec3,
                                           ReferenceQuatRotateVec3));
}

TEST_P(BatchedMat4, NothingForNoElements) {
  mat4_mul_vec4_array(nullptr, nullptr, nullptr, 0);
  mat4_transform_point_array(nullptr, nullptr, nullptr, 0);
  mat4_mul_array(nullptr, nullptr, nullptr, 0);
  quat_rotate_vec3_array(nullptr, nullptr, nullptr, 0);
}

LINALG_TEST_ON_EVERY_PATH(BatchedMat4);

}  // namespace
