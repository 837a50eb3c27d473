// A C++ program using linalg's 1.1.0 operations, inlined and through
// function pointers (which reach the library's own definitions); every result
// is checked bit for bit. Exits 1 on the first wrong result.
#include <cstdio>
#include <cstring>

#include "linalg/linalg.h"

namespace {

int failures = 0;

template <typename T>
void Expect(const T &got, const T &want, const char *what) {
  if (std::memcmp(&got, &want, sizeof got) != 0) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  const Vec3 a = {3, 4, 12}, b = {1, -2, 0.5f};
  Expect(vec3_length(&a), 13.0f, "vec3_length");
  Expect(vec3_dot(&a, &b), 1.0f, "vec3_dot");
  Expect(vec3_add(&a, &b), Vec3{4, 2, 12.5f}, "vec3_add");

  const Mat2 m = {{2, 0, 0, 4}};
  // (4/8, (-0)/8, (-0)/8, 2/8): the negated zeros stay negative.
  Expect(mat2_inverse(&m), Mat2{{0.5f, -0.0f, -0.0f, 0.25f}}, "mat2_inverse");
  const Vec2 v = {1, 1};
  Expect(mat2_mul_vec2(&m, &v), Vec2{2, 4}, "mat2_mul_vec2");

  const Mat3 s = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  Expect(mat3_transpose(&s), Mat3{{1, 4, 7, 2, 5, 8, 3, 6, 9}}, "mat3_transpose");
  Expect(mat3_trace(&s), 15.0f, "mat3_trace");

  // Through pointers: the library's out-of-line definitions.
  float (*length)(const Vec3 *) = vec3_length;
  Mat3 (*mul)(const Mat3 *, const Mat3 *) = mat3_mul;
  Mat3 (*identity)(void) = mat3_identity;
  const Mat3 i = identity();
  Expect(length(&a), 13.0f, "vec3_length through a pointer");
  Expect(mul(&s, &i), s, "mat3_mul by the identity through a pointer");

  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
