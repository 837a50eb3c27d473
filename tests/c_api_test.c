/* The header as a C11 program sees it: every operation called, a few exact
 * results checked. Built with -std=c11 -pedantic -Werror. */
#include <stdio.h>
#include <string.h>

#include "linalg/linalg.h"

static int failures = 0;

static void check(bool ok, const char *what) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

static bool same_floats(const float *a, const float *b, size_t n) {
  return memcmp(a, b, n * sizeof *a) == 0;
}

int main(void) {
  const Mat3 a = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  const Mat3 b = {{9, 8, 7, 6, 5, 4, 3, 2, 1}};
  const Mat3 ab = {{90, 114, 138, 54, 69, 84, 18, 24, 30}};
  const Mat3 product = mat3_mul(&a, &b);
  check(same_floats(product.m, ab.m, 9), "mat3_mul");
  check(mat3_det(&a) == 0.0f, "mat3_det of a singular matrix");

  const Vec3 x = {1, 0, 0}, y = {0, 1, 0};
  const Vec3 z = vec3_cross(&x, &y);
  check(z.x == 0 && z.y == 0 && z.z == 1, "vec3_cross");

  check(mat3_approx_eq(&product, &ab, 0.0f), "mat3_approx_eq of equal matrices");
  check(!mat3_approx_eq(&a, &b, 1.0f), "mat3_approx_eq of different matrices");

  const Mat2 p = {{1, 2, 3, 4}}, q = {{5, 6, 7, 8}}, pq = {{23, 34, 31, 46}};
  const Mat2 product2 = mat2_mul(&p, &q);
  check(same_floats(product2.m, pq.m, 4), "mat2_mul");
  check(mat2_approx_eq(&product2, &pq, 0.0f) == true, "mat2_approx_eq reads as C's true");

  /* Pointers reach the library's out-of-line definitions. */
  Mat3 (*mul)(const Mat3 *, const Mat3 *) = mat3_mul;
  const Mat3 via_pointer = mul(&a, &b);
  check(same_floats(via_pointer.m, ab.m, 9), "mat3_mul through a pointer");

  mat3_print(&a);
  if (fflush(stdout) != 0) ++failures;
  printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
