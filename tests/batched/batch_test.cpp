// The batched forms on every path this machine can run, each forced in turn:
// every element against the single call and, where there is one, the
// step-by-step reference, to the bit; for every length up to a few blocks
// (so every tail), arrays at an offset of one float, in place, over operands
// of every kind the reference check draws; and nothing written past the end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "batched/batched_cases.h"
#include "linalg/linalg.h"
#include "reference/reference.h"
#include "support/float_source.h"
#include "support/placed.h"
#include "support/test_support.h"

namespace {

using linalg_reference::ReferenceCross;
using linalg_reference::ReferenceMat2MulVec2;
using linalg_reference::ReferenceMat3Det;
using linalg_reference::ReferenceMat3Mul;
using linalg_reference::ReferenceMat3MulVec3;
using linalg_reference::ReferenceVec2Add;
using linalg_reference::ReferenceVec2Dot;
using linalg_reference::ReferenceVec2Scale;
using linalg_reference::ReferenceVec3Add;
using linalg_reference::ReferenceVec3Scale;
using namespace linalg_test;

// Each test runs on one path, forced through the library's test switch;
// "best" is the path the processor gets without it.
class Batched : public linalg_test::OnEveryPath {
 protected:
};

TEST_P(Batched, Mat3MulVec3) {
  ForEveryCase(11, OneWithEach<Mat3, Vec3>(mat3_mul_vec3_array, mat3_mul_vec3));
}

TEST_P(Batched, Mat3Mul) {
  ForEveryCase(12, Pairwise<Mat3, Mat3, Mat3>(mat3_mul_array, mat3_mul, ReferenceMat3Mul));
}

TEST_P(Batched, Mat3Det) {
  ForEveryCase(13, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Mat3> m(n, offset);
    Placed<float> out(n, offset);
    m.Fill(s, kind);
    mat3_det_array(m.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(Same(out[i], mat3_det(&m[i]))) << "element " << i;
      ASSERT_TRUE(Same(out[i], ReferenceMat3Det(m[i]))) << "element " << i;
    }
    ASSERT_TRUE(out.GuardsIntact());
  });
}

TEST_P(Batched, Vec3Cross) {
  ForEveryCase(14, Pairwise<Vec3, Vec3, Vec3>(vec3_cross_array, vec3_cross, ReferenceCross));
}

// One plane, many points: each element the single call's bits, the array
// between guard elements.
TEST_P(Batched, PlaneSignedDistance) {
  ForEveryCase(19, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Vec3> p(n, offset), normal(1, offset);
    Placed<float> out(n, offset), d(1, offset);
    p.Fill(s, kind);
    normal.Fill(s, kind);
    d.Fill(s, kind);
    const Plane plane = {normal[0], d[0]};
    plane_signed_distance_array(&plane, p.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_TRUE(Same(out[i], plane_signed_distance(&plane, &p[i]))) << "element " << i;
    ASSERT_TRUE(out.GuardsIntact());
  });
}

// One ray, many boxes: each answer the single call's. Boxes as drawn (empty
// ones, NaNs and infinities among them), sorted into proper boxes, and
// placed on the ray so that many are hit; rays as drawn and with direction
// components of either zero, which every lane takes the same way.
TEST_P(Batched, RayAabb) {
  ForEveryCase(20, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Aabb> boxes(n, offset);
    Placed<Ray> ray(1, offset);
    boxes.Fill(s, kind);
    ray.Fill(s, kind);
    Ray r = ray[0];
    if (n % 4 == 1) r.dir.y = 0;
    if (n % 4 == 2) r.dir.x = -0.0f, r.dir.z = 0;
    for (std::size_t i = 0; i < n; ++i) {
      Aabb& b = boxes.data()[i];
      if (i % 3 == 0) continue;
      const Vec3 lo = vec3_min(&b.min, &b.max), hi = vec3_max(&b.min, &b.max);
      if (i % 3 == 1) {
        b = {lo, hi};
      } else {  // around a point of the ray
        const Vec3 at = vec3_add_scaled(&r.origin, &r.dir, std::fabs(lo.x));
        const Vec3 half = vec3_abs(&hi);
        b = {vec3_sub(&at, &half), vec3_add(&at, &half)};
      }
    }
    constexpr std::size_t kGuardBytes = 16;
    constexpr std::uint8_t kGuard = 0xa5;
    std::vector<std::uint8_t> bytes(n + 2 * kGuardBytes, kGuard);
    bool* hits = reinterpret_cast<bool*>(bytes.data() + kGuardBytes);
    ray_aabb_array(&r, boxes.data(), hits, n);
    for (std::size_t i = 0; i < n; ++i) {
      float t_near, t_far;
      ASSERT_EQ(bytes[kGuardBytes + i], ray_aabb(&r, &boxes[i], &t_near, &t_far) ? 1 : 0)
          << "element " << i;
    }
    for (std::size_t k = 0; k < kGuardBytes; ++k)
      ASSERT_TRUE(bytes[k] == kGuard && bytes[kGuardBytes + n + k] == kGuard);
  });
}

TEST_P(Batched, Vec3Dot) {
  ForEveryCase(15, Pairwise<Vec3, Vec3, float>(vec3_dot_array, vec3_dot));
}

TEST_P(Batched, Vec3Normalize) {
  ForEveryCase(16, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Vec3> v(n, offset), out(n, offset);
    v.Fill(s, kind);
    vec3_normalize_array(v.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(SameVector(out[i], vec3_normalize(&v[i]))) << "element " << i;
    }
    ASSERT_TRUE(out.GuardsIntact());
    vec3_normalize_array(v.data(), v.data(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(SameVector(v[i], out[i])) << "in place " << i;
  });
}

// Each of normalize's own cases, alone in a block of ordinary vectors at
// every position: the lanes beside it must keep the vector result, and it
// its single-call result.
TEST_P(Batched, Vec3NormalizeCaseAmongOrdinaryVectors) {
  const float huge = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const Vec3 cases[] = {
      {0.0f, -0.0f, 0.0f},     {kNaN, 1.0f, 2.0f},      {1.0f, -kInf, 2.0f},
      {huge, huge, -huge},     {0x1p127f, 1.0f, 0.0f},  {0x1.fffffep126f, 3.0f, -4.0f},
      {tiny, -tiny, 0.0f},     {0x1p-126f, 0.0f, 0.0f}, {0x1.fffffcp-127f, tiny, 0.0f},
      {3.0f, 4.0f, 0x1p-149f}, {1e-30f, 1e30f, 0.0f},   {-0.0f, -0.0f, -5.0f},
  };
  for (const Vec3& special : cases) {
    for (std::size_t at = 0; at < 8; ++at) {
      Vec3 v[8];
      for (std::size_t i = 0; i < 8; ++i) {
        const float f = static_cast<float>(i) + 1.0f;
        v[i] = {f, -2.0f * f, 0.5f};
      }
      v[at] = special;
      Vec3 out[8];
      vec3_normalize_array(v, out, 8);
      for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(SameVector(out[i], vec3_normalize(&v[i])))
            << "element " << i << ", case " << Describe(special.x) << " at " << at;
      }
    }
  }
}

// The integrator x + v·dt: each component two roundings (a fused
// multiply-add would show on the unit-range operands), against the single
// calls and the reference, in place on either operand, with the scalar of
// the case's kind (NaN, ±0 and infinities among the special ones).
TEST_P(Batched, Vec3AddScaled) {
  ForEveryCase(21, PairwiseAndScalar<Vec3, Vec3, Vec3>(
                       vec3_add_scaled_array,
                       [](const Vec3* a, const Vec3* b, float dt) {
                         const Vec3 step = vec3_scale(b, dt);
                         return vec3_add(a, &step);
                       },
                       [](const Vec3& a, const Vec3& b, float dt) {
                         return ReferenceVec3Add(a, ReferenceVec3Scale(b, dt));
                       }));
}

TEST_P(Batched, Vec3AddAndScale) {
  ForEveryCase(22, [](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<Vec3> a(n, offset), b(n, offset), sum(n, offset), scaled(n, offset);
    a.Fill(s, kind);
    b.Fill(s, kind);
    const float factor = s.Draw(kind);
    vec3_add_array(a.data(), b.data(), sum.data(), n);
    vec3_scale_array(a.data(), factor, scaled.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(SameVector(sum[i], ReferenceVec3Add(a[i], b[i]))) << "element " << i;
      ASSERT_TRUE(SameVector(scaled[i], ReferenceVec3Scale(a[i], factor))) << "element " << i;
    }
    ASSERT_TRUE(sum.GuardsIntact());
    ASSERT_TRUE(scaled.GuardsIntact());
    vec3_scale_array(a.data(), factor, a.data(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(SameVector(a[i], scaled[i])) << i;
    vec3_add_array(sum.data(), b.data(), sum.data(), n);  // in place, and b + b below
    vec3_add_array(b.data(), b.data(), b.data(), n);
    ASSERT_TRUE(sum.GuardsIntact());
    ASSERT_TRUE(b.GuardsIntact());
  });
}

TEST_P(Batched, Mat3MulVec3Each) {
  ForEveryCase(23,
               Pairwise<Mat3, Vec3, Vec3>(mat3_mul_vec3_each, mat3_mul_vec3, ReferenceMat3MulVec3));
}

TEST_P(Batched, Vec2AddScaled) {
  ForEveryCase(24, PairwiseAndScalar<Vec2, Vec2, Vec2>(
                       vec2_add_scaled_array,
                       [](const Vec2* a, const Vec2* b, float dt) {
                         const Vec2 step = vec2_scale(b, dt);
                         return vec2_add(a, &step);
                       },
                       [](const Vec2& a, const Vec2& b, float dt) {
                         return ReferenceVec2Add(a, ReferenceVec2Scale(b, dt));
                       }));
}

TEST_P(Batched, Vec2Dot) {
  ForEveryCase(25, Pairwise<Vec2, Vec2, float>(vec2_dot_array, vec2_dot, ReferenceVec2Dot));
}

TEST_P(Batched, Mat2MulVec2) {
  ForEveryCase(26,
               OneWithEach<Mat2, Vec2>(mat2_mul_vec2_array, mat2_mul_vec2, ReferenceMat2MulVec2));
}

// Signed zeros and NaN at every position of a block: −0 + (−0)·s keeps its
// sign, +0 + (−0) does not, and a NaN stays in its own lane.
TEST_P(Batched, SignedZerosAndNaNStayInTheirLanes) {
  const float specials[] = {-0.0f, 0.0f, kNaN, kInf, -kInf};
  for (const float special : specials) {
    for (std::size_t at = 0; at < 3 * 8; ++at) {
      Vec3 a[8], b[8], out[8];
      for (std::size_t i = 0; i < 8; ++i) {
        a[i] = {-0.0f, 0.0f, 1.0f};
        b[i] = {0.5f, -0.0f, -0.0f};
      }
      (&a[0].x)[at] = special;
      vec3_add_scaled_array(a, b, -0.0f, out, 8);
      for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(SameVector(out[i], ReferenceVec3Add(a[i], ReferenceVec3Scale(b[i], -0.0f))))
            << "element " << i << ", special " << Describe(special) << " at " << at;
      }
      Vec2 p[8], q[8], out2[8];
      float dots[8];
      for (std::size_t i = 0; i < 8; ++i) {
        p[i] = {-0.0f, 1.0f};
        q[i] = {1.0f, -0.0f};
      }
      (&p[0].x)[at % 16] = special;
      vec2_add_scaled_array(p, q, -1.0f, out2, 8);
      vec2_dot_array(p, q, dots, 8);
      for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(SameVector(out2[i], ReferenceVec2Add(p[i], ReferenceVec2Scale(q[i], -1.0f))))
            << "element " << i;
        ASSERT_TRUE(Same(dots[i], ReferenceVec2Dot(p[i], q[i]))) << "element " << i;
      }
    }
  }
}

TEST_P(Batched, NothingForNoElements) {
  mat3_mul_vec3_array(nullptr, nullptr, nullptr, 0);
  mat3_mul_array(nullptr, nullptr, nullptr, 0);
  mat3_det_array(nullptr, nullptr, 0);
  vec3_cross_array(nullptr, nullptr, nullptr, 0);
  vec3_dot_array(nullptr, nullptr, nullptr, 0);
  vec3_normalize_array(nullptr, nullptr, 0);
  vec3_add_scaled_array(nullptr, nullptr, 1.0f, nullptr, 0);
  vec3_add_array(nullptr, nullptr, nullptr, 0);
  vec3_scale_array(nullptr, 1.0f, nullptr, 0);
  mat3_mul_vec3_each(nullptr, nullptr, nullptr, 0);
  vec2_add_scaled_array(nullptr, nullptr, 1.0f, nullptr, 0);
  vec2_dot_array(nullptr, nullptr, nullptr, 0);
  mat2_mul_vec2_array(nullptr, nullptr, nullptr, 0);
}

LINALG_TEST_ON_EVERY_PATH(Batched);

}  // namespace
