// The operations keep no state: many threads calling all of them at once, on
// shared read-only operands and on their own results, get exactly what one
// thread gets. The batched forms choose their instruction-set path on their
// first call: threads that make that call at the same moment all get the
// single call's bits. Run under ThreadSanitizer (the tsan preset) this also
// shows there is no race.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "linalg/linalg.h"
#include "support/test_support.h"

namespace {

using namespace linalg_test;

// First in this file, so that its threads make the process's first call of
// each batched family (CTest runs every test in a process of its own).
TEST(Concurrency, ThreadsChoosingTheBatchedPathsAtOnceGetTheSingleCallsBits) {
  constexpr int kThreads = 8;
  constexpr std::size_t kCount = 37;  // the vector paths and a tail
  const Mat3 m3 = {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.9f}};
  Mat4 m4;
  for (int e = 0; e < 16; ++e) m4.m[e] = 0.3f - static_cast<float>(e) * 0.07f;
  std::vector<Vec3> v3(kCount);
  std::vector<Vec4> v4(kCount);
  std::vector<float> angle(kCount), y(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    const float f = static_cast<float>(i) * 0.37f - 6.5f;
    v3[i] = {f, 0.5f * f, 1.0f - f};
    v4[i] = {f, -f, 0.25f * f, 1.0f};
    angle[i] = f;
    y[i] = 1.0f - 0.3f * f;
  }

  std::atomic<int> waiting(kThreads);
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<Vec3> out3(kCount);
      std::vector<Vec4> out4(kCount);
      std::vector<float> sine(kCount), cosine(kCount), atan2(kCount);
      // Every thread arrives before any makes its first call.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      mat3_mul_vec3_array(&m3, v3.data(), out3.data(), kCount);
      mat4_mul_vec4_array(&m4, v4.data(), out4.data(), kCount);
      linalg_sincosf_array(angle.data(), sine.data(), cosine.data(), kCount);
      linalg_atan2f_array(y.data(), angle.data(), atan2.data(), kCount);
      int& wrong = mismatches[static_cast<std::size_t>(t)];
      for (std::size_t i = 0; i < kCount; ++i) {
        wrong += !SameVector(out3[i], mat3_mul_vec3(&m3, &v3[i]));
        const Vec4 expected = mat4_mul_vec4(&m4, &v4[i]);
        wrong += !(SameBits(out4[i].x, expected.x) && SameBits(out4[i].y, expected.y) &&
                   SameBits(out4[i].z, expected.z) && SameBits(out4[i].w, expected.w));
        wrong += !SameBits(sine[i], linalg_sinf(angle[i]));
        wrong += !SameBits(cosine[i], linalg_cosf(angle[i]));
        wrong += !SameBits(atan2[i], linalg_atan2f(y[i], angle[i]));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

struct Results {
  Mat3 product, self_product;
  float det;
  Vec3 cross;
  Mat2 product2;
  bool equal3, equal2;
  Mat3 inverse;
  Vec3 direction, moved;
  float length;
};

Results Compute(const Mat3& a, const Mat3& b, const Vec3& u, const Vec3& v, const Mat2& p,
                const Mat2& q) {
  Results r;
  r.product = mat3_mul(&a, &b);
  r.self_product = mat3_mul(&a, &a);
  r.det = mat3_det(&a);
  r.cross = vec3_cross(&u, &v);
  r.product2 = mat2_mul(&p, &q);
  r.equal3 = mat3_approx_eq(&r.product, &b, 0.5f);
  r.equal2 = mat2_approx_eq(&r.product2, &q, 0.5f);
  r.inverse = mat3_inverse(&a);
  r.direction = vec3_normalize(&u);
  r.moved = mat3_mul_vec3(&b, &v);
  r.length = vec3_length(&v);
  return r;
}

TEST(Concurrency, ThreadsGetTheSingleThreadedResults) {
  const Mat3 a = {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.9f}};
  const Mat3 b = {{1.5f, -2.25f, 3, 0.125f, 7, -1, 2, 0.3f, 1}};
  const Vec3 u = {0.1f, 0.7f, 1.3f}, v = {-2.5f, 0.3f, 0.9f};
  const Mat2 p = {{0.1f, 0.2f, 0.3f, 0.4f}}, q = {{1.5f, -2.25f, 3, 0.125f}};
  const Results expected = Compute(a, b, u, v, p, q);
  const std::string expected_print = linalg_test::CaptureStdout([&] { mat3_print(&a); });

  constexpr int kThreads = 8, kIterations = 20000, kPrints = 50;
  std::vector<int> mismatches(kThreads, 0);
  std::string printed;
  printed = linalg_test::CaptureStdout([&] {
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kIterations; ++i) {
          Results r = Compute(a, b, u, v, p, q);
          // Results written into the thread's own objects, as operands too.
          r.product = mat3_mul(&r.product, &r.self_product);
          const bool same =
              SameMatrix(r.self_product, expected.self_product) && SameBits(r.det, expected.det) &&
              SameVector(r.cross, expected.cross) && SameMatrix(r.product2, expected.product2) &&
              r.equal3 == expected.equal3 && r.equal2 == expected.equal2 &&
              SameMatrix(r.inverse, expected.inverse) &&
              SameVector(r.direction, expected.direction) && SameVector(r.moved, expected.moved) &&
              SameBits(r.length, expected.length) &&
              SameMatrix(r.product, mat3_mul(&expected.product, &expected.self_product));
          if (!same) ++mismatches[static_cast<std::size_t>(t)];
          if (i < kPrints) mat3_print(&a);
        }
      });
    }
    for (auto& thread : threads) thread.join();
  });
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0) << "thread " << t;
  // Lines from different threads may interleave, but nothing is lost.
  EXPECT_EQ(printed.size(), expected_print.size() * kThreads * kPrints);
}

}  // namespace
