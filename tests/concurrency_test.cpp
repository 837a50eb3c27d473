// The operations keep no state: many threads calling all of them at once, on
// shared read-only operands and on their own results, get exactly what one
// thread gets. Run under ThreadSanitizer this also shows there is no race.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "linalg/linalg.h"
#include "test_support.h"

namespace {

using linalg_test::SameBits;
using linalg_test::SameMatrix;
using linalg_test::SameVector;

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
