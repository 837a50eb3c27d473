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

#include "linalg/linalg.h"
#include "reference/reference_quat.h"
#include "support/float_source.h"
#include "support/mat4_test_support.h"
#include "support/placed.h"

// The library's switch between its paths, for tests only (linalg_batch.cpp);
// see tests/batched/batch_test.cpp.
#if defined(_WIN32)
extern "C" bool linalg_batch_select_(const char* name);
#else
extern "C" __attribute__((weak)) bool linalg_batch_select_(const char* name);
#endif

namespace {

using linalg_reference::ReferenceMat4Mul;
using linalg_reference::ReferenceMat4MulVec4;
using linalg_reference::ReferenceMat4TransformPoint;
using linalg_reference::ReferenceQuatRotateVec3;
using linalg_test::FloatSource;
using linalg_test::ForEveryCase;
using linalg_test::Placed;
using linalg_test::SameBits;
using linalg_test::SameMatrix;
using linalg_test::SameVector;

class BatchedMat4 : public linalg_test::OnEveryPath {
 protected:
  BatchedMat4() : OnEveryPath(&linalg_batch_select_) {}
};

TEST_P(BatchedMat4, MulVec4) {
  ForEveryCase(61, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Mat4> m(1, offset);
    Placed<Vec4> v(n, offset), out(n, offset);
    m.Fill(s, kind);
    v.Fill(s, kind);
    mat4_mul_vec4_array(m.data(), v.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(SameVector(out[i], mat4_mul_vec4(&m[0], &v[i]))) << "element " << i;
      ASSERT_TRUE(SameVector(out[i], ReferenceMat4MulVec4(m[0], v[i]))) << "element " << i;
    }
    ASSERT_TRUE(out.GuardsIntact());
    mat4_mul_vec4_array(m.data(), v.data(), v.data(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(SameVector(v[i], out[i])) << "in place " << i;
  });
}

TEST_P(BatchedMat4, TransformPoint) {
  ForEveryCase(62, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Mat4> m(1, offset);
    Placed<Vec3> p(n, offset), out(n, offset);
    m.Fill(s, kind);
    p.Fill(s, kind);
    mat4_transform_point_array(m.data(), p.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(SameVector(out[i], mat4_transform_point(&m[0], &p[i]))) << "element " << i;
      ASSERT_TRUE(SameVector(out[i], ReferenceMat4TransformPoint(m[0], p[i]))) << "element " << i;
    }
    ASSERT_TRUE(out.GuardsIntact());
    mat4_transform_point_array(m.data(), p.data(), p.data(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(SameVector(p[i], out[i])) << "in place " << i;
  });
}

TEST_P(BatchedMat4, Mul) {
  ForEveryCase(63, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Mat4> a(n, offset), b(n, offset), out(n, offset), in_place(n, offset);
    a.Fill(s, kind);
    b.Fill(s, kind);
    mat4_mul_array(a.data(), b.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(SameMatrix(out[i], mat4_mul(&a[i], &b[i]))) << "element " << i;
      ASSERT_TRUE(SameMatrix(out[i], ReferenceMat4Mul(a[i], b[i]))) << "element " << i;
    }
    ASSERT_TRUE(out.GuardsIntact());
    in_place.CopyFrom(a);
    mat4_mul_array(in_place.data(), b.data(), in_place.data(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(SameMatrix(in_place[i], out[i])) << i;
    in_place.CopyFrom(b);
    mat4_mul_array(a.data(), in_place.data(), in_place.data(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(SameMatrix(in_place[i], out[i])) << i;
    mat4_mul_array(a.data(), a.data(), out.data(), n);  // one array as both operands
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(SameMatrix(out[i], ReferenceMat4Mul(a[i], a[i]))) << "squared " << i;
    }
  });
}

TEST_P(BatchedMat4, QuatRotateVec3) {
  ForEveryCase(64, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Quat> q(1, offset);
    Placed<Vec3> v(n, offset), out(n, offset);
    q.Fill(s, kind);
    v.Fill(s, kind);
    quat_rotate_vec3_array(q.data(), v.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(SameVector(out[i], quat_rotate_vec3(&q[0], &v[i]))) << "element " << i;
      ASSERT_TRUE(SameVector(out[i], ReferenceQuatRotateVec3(q[0], v[i]))) << "element " << i;
    }
    ASSERT_TRUE(out.GuardsIntact());
    quat_rotate_vec3_array(q.data(), v.data(), v.data(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(SameVector(v[i], out[i])) << "in place " << i;
  });
}

TEST_P(BatchedMat4, NothingForNoElements) {
  mat4_mul_vec4_array(nullptr, nullptr, nullptr, 0);
  mat4_transform_point_array(nullptr, nullptr, nullptr, 0);
  mat4_mul_array(nullptr, nullptr, nullptr, 0);
  quat_rotate_vec3_array(nullptr, nullptr, nullptr, 0);
}

LINALG_TEST_ON_EVERY_PATH(BatchedMat4);

}  // namespace
