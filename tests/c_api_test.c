/* The header as a C11 program sees it: every operation called, a few exact
 * results checked. Built with -std=c11 -pedantic -Werror. */
#include <stdio.h>
#include <string.h>

#include "linalg/linalg.h"

/* Calls the library from plain C on small inputs whose results can be worked out by hand, and
   compares them by exact equality rather than within a tolerance. The checks run straight through
   main, later ones reusing operands and products built earlier. Each failed check adds to one
   shared counter, which is printed at the end and decides the exit status. */
static int failures = 0;

/* A failure is reported and counted but does not stop the run, so one run can name several broken
   operations. */
static void check(bool ok, const char *what) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

/* Compares bytes, not values: 0.0f and -0.0f would differ here, though == treats them as equal. n
   counts floats, not bytes. */
static bool same_floats(const float *a, const float *b, size_t n) {
  return memcmp(a, b, n * sizeof *a) == 0;
}

int main(void) {
  const Mat3 a = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  const Mat3 b = {{9, 8, 7, 6, 5, 4, 3, 2, 1}};
  /* Storage is column by column: the first column is 9·(1, 2, 3) + 8·(4, 5, 6) + 7·(7, 8, 9) =
     (90, 114, 138). */
  const Mat3 ab = {{90, 114, 138, 54, 69, 84, 18, 24, 30}};
  const Mat3 product = mat3_mul(&a, &b);
  check(same_floats(product.m, ab.m, 9), "mat3_mul");
  check(mat3_det(&a) == 0.0f, "mat3_det of a singular matrix");

  const Vec3 x = {1, 0, 0}, y = {0, 1, 0};
  /* The order of operands matters: y × x would give z = -1. */
  const Vec3 z = vec3_cross(&x, &y);
  check(z.x == 0 && z.y == 0 && z.z == 1, "vec3_cross");

  /* A tolerance of zero must still accept equal elements. */
  check(mat3_approx_eq(&product, &ab, 0.0f), "mat3_approx_eq of equal matrices");
  check(!mat3_approx_eq(&a, &b, 1.0f), "mat3_approx_eq of different matrices");

  const Mat2 p = {{1, 2, 3, 4}}, q = {{5, 6, 7, 8}}, pq = {{23, 34, 31, 46}};
  const Mat2 product2 = mat2_mul(&p, &q);
  check(same_floats(product2.m, pq.m, 4), "mat2_mul");
  check(mat2_approx_eq(&product2, &pq, 0.0f) == true, "mat2_approx_eq reads as C's true");

  /* The squares of big's components, near 2^200, are beyond float's range of about 2^128, so a
     plain sum of squares would overflow. Length and normalize must still give 5·2^100 and (3/5,
     4/5, 0). */
  const Vec3 u = {1, 2, 3}, v = {4, -5, 0.5f}, big = {0x3p100f, 0x4p100f, 0}; /* 3·2^100, 4·2^100 */
  const Vec3 sum = vec3_add(&u, &v), difference = vec3_sub(&u, &v), scaled = vec3_scale(&u, 2);
  const Vec3 negated = vec3_neg(&u), halfway = vec3_lerp(&u, &v, 0.5f);
  const Vec3 direction = vec3_normalize(&big);
  /* Float variables: where float arithmetic is evaluated wider (x87), the
   * constants 0.6f and 0.8f themselves may carry the wider precision. */
  const float three_fifths = 0.6f, four_fifths = 0.8f;
  check(sum.x == 5 && sum.y == -3 && sum.z == 3.5f, "vec3_add");
  check(difference.x == -3 && difference.y == 7 && difference.z == 2.5f, "vec3_sub");
  check(scaled.x == 2 && scaled.y == 4 && scaled.z == 6, "vec3_scale");
  check(negated.x == -1 && negated.y == -2 && negated.z == -3, "vec3_neg");
  check(halfway.x == 2.5f && halfway.y == -1.5f && halfway.z == 1.75f, "vec3_lerp");
  check(vec3_dot(&u, &v) == -4.5f, "vec3_dot");
  check(vec3_length(&big) == 0x5p100f, "vec3_length");
  check(direction.x == three_fifths && direction.y == four_fifths && direction.z == 0,
        "vec3_normalize");
  check(vec3_approx_eq(&u, &u, 0) && !vec3_approx_eq(&u, &v, 1), "vec3_approx_eq");

  const Vec2 s = {3, 4}, t = {-1, 2};
  const Vec2 sum2 = vec2_add(&s, &t), difference2 = vec2_sub(&s, &t), scaled2 = vec2_scale(&s, 2);
  const Vec2 negated2 = vec2_neg(&s), halfway2 = vec2_lerp(&s, &t, 0.5f);
  const Vec2 direction2 = vec2_normalize(&s);
  check(sum2.x == 2 && sum2.y == 6, "vec2_add");
  check(difference2.x == 4 && difference2.y == 2, "vec2_sub");
  check(scaled2.x == 6 && scaled2.y == 8, "vec2_scale");
  check(negated2.x == -3 && negated2.y == -4, "vec2_neg");
  check(halfway2.x == 1 && halfway2.y == 3, "vec2_lerp");
  /* The cross product is the scalar 3·2 - 4·(-1) = 10. */
  check(vec2_dot(&s, &t) == 5 && vec2_cross(&s, &t) == 10, "vec2_dot, vec2_cross");
  check(vec2_length(&s) == 5 && direction2.x == three_fifths && direction2.y == four_fifths,
        "vec2_length, vec2_normalize");
  check(vec2_approx_eq(&s, &s, 0) && !vec2_approx_eq(&s, &t, 1), "vec2_approx_eq");

  const Mat3 identity = mat3_identity(), twice = mat3_add(&identity, &identity);
  const Mat3 none = mat3_sub(&a, &a), halves = mat3_scale(&twice, 0.25f);
  const Mat3 transposed = mat3_transpose(&a), inverse = mat3_inverse(&twice);
  /* By columns this is 1·(1, 2, 3) + 2·(4, 5, 6) + 3·(7, 8, 9) = (30, 36, 42); reading a by rows
     would give (14, 32, 50). */
  const Vec3 moved = mat3_mul_vec3(&a, &u);
  check(twice.m[0] == 2 && twice.m[1] == 0 && twice.m[8] == 2, "mat3_identity, mat3_add");
  check(none.m[4] == 0 && halves.m[4] == 0.5f, "mat3_sub, mat3_scale");
  check(transposed.m[1] == 4 && transposed.m[3] == 2 && mat3_trace(&a) == 15,
        "mat3_transpose, mat3_trace");
  check(moved.x == 30 && moved.y == 36 && moved.z == 42, "mat3_mul_vec3");
  check(inverse.m[0] == 0.5f && inverse.m[4] == 0.5f && inverse.m[1] == 0, "mat3_inverse");

  const Mat2 identity2 = mat2_identity(), sum_2 = mat2_add(&p, &identity2);
  const Mat2 none2 = mat2_sub(&p, &p), scaled_2 = mat2_scale(&p, 2);
  /* p has determinant 1·4 - 3·2 = -2, so its inverse is (4, -2, -3, 1) / -2 = (-2, 1, 1.5, -0.5),
     exact in float. */
  const Mat2 transposed2 = mat2_transpose(&p), inverse2 = mat2_inverse(&p);
  const Vec2 moved2 = mat2_mul_vec2(&p, &s);
  check(sum_2.m[0] == 2 && sum_2.m[3] == 5 && none2.m[2] == 0 && scaled_2.m[3] == 8,
        "mat2_identity, mat2_add, mat2_sub, mat2_scale");
  check(transposed2.m[1] == 3 && mat2_trace(&p) == 5 && mat2_det(&p) == -2,
        "mat2_transpose, mat2_trace, mat2_det");
  check(moved2.x == 15 && moved2.y == 22, "mat2_mul_vec2");
  check(
      inverse2.m[0] == -2 && inverse2.m[1] == 1 && inverse2.m[2] == 1.5f && inverse2.m[3] == -0.5f,
      "mat2_inverse");

  /* The angle functions at their exact values. */
  float sine = 1, cosine = 0;
  /* The outputs start at the opposite of the expected 0 and 1, so a call that wrote nothing would
     fail the check. */
  linalg_sincosf(0.0f, &sine, &cosine);
  check(linalg_sinf(0.0f) == 0 && linalg_cosf(0.0f) == 1 && linalg_tanf(0.0f) == 0 && sine == 0 &&
            cosine == 1,
        "linalg_sinf, linalg_cosf, linalg_tanf, linalg_sincosf at 0");
  check(linalg_sinpif(0.5f) == 1 && linalg_cospif(1.0f) == -1 && linalg_sinpif(-2.0f) == 0,
        "linalg_sinpif, linalg_cospif at multiples of 1/2");

  /* Pointers reach the library's out-of-line definitions. */
  Mat3 (*mul)(const Mat3 *, const Mat3 *) = mat3_mul;
  const Mat3 via_pointer = mul(&a, &b);
  check(same_floats(via_pointer.m, ab.m, 9), "mat3_mul through a pointer");

  mat3_print(&a);
  /* Flushing here brings out a write error that buffering could hide; it is counted without a
     FAILED line. */
  if (fflush(stdout) != 0) ++failures;
  printf("%d failed\n", failures);
  /* Returns 0 or 1 rather than the count, which a system keeping only eight bits of status could
     turn into 0. */
  return failures == 0 ? 0 : 1;
}
