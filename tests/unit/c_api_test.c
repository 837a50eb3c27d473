/* The header as a C11 program sees it: every operation called, a few exact
 * results checked. Built with -std=c11 -pedantic -Werror. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "linalg/linalg.h"

/* Calls the library's operations from plain C and compares each result with a value worked out by
   hand, mostly with exact == because the operands are small integers and binary fractions. Every
   comparison goes through check(), which counts a failure in this variable and carries on, so one
   run reports all the failed groups. main() finally turns the count into the exit status. Later
   blocks reuse operands declared near the top of main(), such as a, u, v, p, s and t, so changing
   one of them changes expected values far below. */
static int failures = 0;

/* Never stops the run: a false `ok` prints the label and raises the count, and the next check
   still executes. Many calls join several operations with &&, so the label names the group that
   failed, not the exact operation. */
static void check(bool ok, const char *what) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

/* Compares bytes, so it is stricter than ==: 0.0f and -0.0f differ here, while two NaNs with the
   same bits match. `n` counts floats, not bytes. */
static bool same_floats(const float *a, const float *b, size_t n) {
  return memcmp(a, b, n * sizeof *a) == 0;
}

int main(void) {
  /* The header, the library and the build agree on the version. */
  check(linalg_version() == LINALG_VERSION, "linalg_version() is the header's LINALG_VERSION");
#ifdef PROJECT_VERSION_NUMBER /* where the build says its version (the tree's own tests) */
  check(LINALG_VERSION == PROJECT_VERSION_NUMBER, "LINALG_VERSION is the build's version");
#endif
  /* The version packs as major * 10000 + minor * 100 + patch, so 10203 splits into 1, 2 and 3. The
     split only works while minor and patch stay below 100. */
  check(LINALG_VERSION / 10000 == LINALG_VERSION_MAJOR &&
            LINALG_VERSION / 100 % 100 == LINALG_VERSION_MINOR &&
            LINALG_VERSION % 100 == LINALG_VERSION_PATCH,
        "LINALG_VERSION is its three parts");

  check(linalg_addf(1, 2) == 3 && linalg_subf(1, 2) == -1 && linalg_mulf(3, 4) == 12 &&
            linalg_divf(1, 4) == 0.25f && linalg_sqrtf(9) == 3 && linalg_mul_addf(2, 3, 1) == 7,
        "the scalar helpers");

  /* Matrices are stored column by column: m[0] to m[2] are the first column, here (1, 2, 3). Every
     expected matrix below depends on this order. */
  const Mat3 a = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  const Mat3 b = {{9, 8, 7, 6, 5, 4, 3, 2, 1}};
  /* The first column is a times b's first column (9, 8, 7). Its top element is 1*9 + 4*8 + 7*7 =
     90. All the sums are small integers, so a bitwise comparison is fair. */
  const Mat3 ab = {{90, 114, 138, 54, 69, 84, 18, 24, 30}};
  const Mat3 product = mat3_mul(&a, &b);
  check(same_floats(product.m, ab.m, 9), "mat3_mul");
  /* The middle column is the average of the outer two, so the matrix is singular. The expansion
     1*(-3) - 4*(-6) + 7*(-3) is 0 with no rounding. */
  check(mat3_det(&a) == 0.0f, "mat3_det of a singular matrix");

  const Vec3 x = {1, 0, 0}, y = {0, 1, 0};
  const Vec3 z = vec3_cross(&x, &y);
  check(z.x == 0 && z.y == 0 && z.z == 1, "vec3_cross");

  /* A tolerance of 0 must still accept equal elements, so the comparison includes its bound. */
  check(mat3_approx_eq(&product, &ab, 0.0f), "mat3_approx_eq of equal matrices");
  /* The centre elements are both 5, yet the first ones are 1 and 9. One element beyond the
     tolerance must be enough to reject the pair. */
  check(!mat3_approx_eq(&a, &b, 1.0f), "mat3_approx_eq of different matrices");

  /* Column order again: the top left of pq is 1*5 + 3*6 = 23 and the element below it is 2*5 + 4*6
     = 34. */
  const Mat2 p = {{1, 2, 3, 4}}, q = {{5, 6, 7, 8}}, pq = {{23, 34, 31, 46}};
  const Mat2 product2 = mat2_mul(&p, &q);
  check(same_floats(product2.m, pq.m, 4), "mat2_mul");
  check(mat2_approx_eq(&product2, &pq, 0.0f) == true, "mat2_approx_eq reads as C's true");

  /* Squaring a component of `big` gives about 2^200, beyond the float range of just under 2^128. A
     length computed from plain float squares would be infinite, so this vector checks that length
     and normalize cope with large components. */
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
  /* 1*4 + 2*(-5) + 3*0.5 = -4.5, exact in binary. */
  check(vec3_dot(&u, &v) == -4.5f, "vec3_dot");
  /* The 3-4-5 triangle scaled by 2^100, so the length is exactly 5 * 2^100. */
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
  /* The 2D cross product is a single number, s.x*t.y - s.y*t.x = 3*2 - 4*(-1) = 10. Swapping the
     operands would flip its sign. */
  check(vec2_dot(&s, &t) == 5 && vec2_cross(&s, &t) == 10, "vec2_dot, vec2_cross");
  check(vec2_length(&s) == 5 && direction2.x == three_fifths && direction2.y == four_fifths,
        "vec2_length, vec2_normalize");
  check(vec2_approx_eq(&s, &s, 0) && !vec2_approx_eq(&s, &t, 1), "vec2_approx_eq");

  /* `twice` is the identity doubled. Its inverse and its quarter are both 0.5 on the diagonal, a
     power of two, so the checks below can use ==. */
  const Mat3 identity = mat3_identity(), twice = mat3_add(&identity, &identity);
  const Mat3 none = mat3_sub(&a, &a), halves = mat3_scale(&twice, 0.25f);
  const Mat3 transposed = mat3_transpose(&a), inverse = mat3_inverse(&twice);
  const Vec3 moved = mat3_mul_vec3(&a, &u);
  check(twice.m[0] == 2 && twice.m[1] == 0 && twice.m[8] == 2, "mat3_identity, mat3_add");
  check(none.m[4] == 0 && halves.m[4] == 0.5f, "mat3_sub, mat3_scale");
  /* transposed.m[1] must be a.m[3], which is 4, and the other way round. The trace is 1 + 5 + 9 =
     15. */
  check(transposed.m[1] == 4 && transposed.m[3] == 2 && mat3_trace(&a) == 15,
        "mat3_transpose, mat3_trace");
  /* The vector weighs the columns: 1*1 + 4*2 + 7*3 = 30 for x. Reading `a` by rows would give 14
     instead. */
  check(moved.x == 30 && moved.y == 36 && moved.z == 42, "mat3_mul_vec3");
  check(inverse.m[0] == 0.5f && inverse.m[4] == 0.5f && inverse.m[1] == 0, "mat3_inverse");

  const Mat2 identity2 = mat2_identity(), sum_2 = mat2_add(&p, &identity2);
  const Mat2 none2 = mat2_sub(&p, &p), scaled_2 = mat2_scale(&p, 2);
  const Mat2 transposed2 = mat2_transpose(&p), inverse2 = mat2_inverse(&p);
  const Vec2 moved2 = mat2_mul_vec2(&p, &s);
  check(sum_2.m[0] == 2 && sum_2.m[3] == 5 && none2.m[2] == 0 && scaled_2.m[3] == 8,
        "mat2_identity, mat2_add, mat2_sub, mat2_scale");
  check(transposed2.m[1] == 3 && mat2_trace(&p) == 5 && mat2_det(&p) == -2,
        "mat2_transpose, mat2_trace, mat2_det");
  check(moved2.x == 15 && moved2.y == 22, "mat2_mul_vec2");
  /* The determinant is 1*4 - 3*2 = -2, so the inverse is {4, -2, -3, 1} divided by -2. Dividing by
     a power of two keeps every element exact. */
  check(
      inverse2.m[0] == -2 && inverse2.m[1] == 1 && inverse2.m[2] == 1.5f && inverse2.m[3] == -0.5f,
      "mat2_inverse");

  {
    /* The four-dimensional family. */
    const Vec4 a4 = {1, 2, 2, 4}, b4 = {4, -5, 0.5f, -1};
    const Vec4 sum4 = vec4_add(&a4, &b4), difference4 = vec4_sub(&a4, &b4);
    const Vec4 scaled4 = vec4_scale(&a4, 2), negated4 = vec4_neg(&a4);
    const Vec4 halfway4 = vec4_lerp(&a4, &b4, 0.5f), direction4 = vec4_normalize(&a4);
    const float one_fifth = 0.2f, four_fifths4 = 0.8f;
    check(sum4.x == 5 && sum4.w == 3 && difference4.y == 7 && scaled4.z == 4 && negated4.w == -4,
          "vec4_add, vec4_sub, vec4_scale, vec4_neg");
    check(halfway4.x == 2.5f && halfway4.w == 1.5f, "vec4_lerp");
    /* The components 1, 2, 2, 4 have squares that add up to 25, which makes the length exactly 5.
       The dot product is 4 - 10 + 1 - 4 = -9. */
    check(vec4_dot(&a4, &b4) == -9 && vec4_length(&a4) == 5, "vec4_dot, vec4_length");
    check(direction4.x == one_fifth && direction4.w == four_fifths4, "vec4_normalize");
    check(vec4_approx_eq(&a4, &a4, 0) && !vec4_approx_eq(&a4, &b4, 1), "vec4_approx_eq");

    const Mat4 count = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    const Mat4 identity4 = mat4_identity(), twice4 = mat4_add(&identity4, &identity4);
    const Mat4 none4 = mat4_sub(&count, &count), halves4 = mat4_scale(&twice4, 0.25f);
    const Mat4 product4 = mat4_mul(&count, &identity4), transposed4 = mat4_transpose(&count);
    const Mat4 inverse4 = mat4_inverse(&twice4);
    const Vec4 moved4 = mat4_mul_vec4(&count, &a4);
    check(mat4_approx_eq(&product4, &count, 0) && twice4.m[15] == 2 && none4.m[3] == 0 &&
              halves4.m[5] == 0.5f,
          "mat4_identity, mat4_mul, mat4_add, mat4_sub, mat4_scale, mat4_approx_eq");
    check(transposed4.m[1] == 5 && mat4_trace(&count) == 34, "mat4_transpose, mat4_trace");
    /* The columns of `count` rise in equal steps, so they depend on each other and the determinant
       is 0. Doubling the 4x4 identity gives 2^4 = 16. */
    check(mat4_det(&count) == 0 && mat4_det(&twice4) == 16, "mat4_det");
    check(inverse4.m[0] == 0.5f && inverse4.m[15] == 0.5f && inverse4.m[1] == 0, "mat4_inverse");
    /* For x: 1*1 + 5*2 + 9*2 + 13*4 = 81. For w: 4*1 + 8*2 + 12*2 + 16*4 = 108. */
    check(moved4.x == 81 && moved4.w == 108, "mat4_mul_vec4");

    const Vec3 t3 = {10, 20, 30}, s3 = {2, 3, 4}, p3 = {1, 2, 3};
    const Mat4 translation = mat4_translation(&t3), scaling = mat4_scaling(&s3);
    const Mat4 upper = mat4_from_mat3(&a);
    /* The translation sits in the fourth column, from m[12]. Widening a 3x3 matrix moves its
       second column from index 3 to index 4, and the new corner m[15] is 1. */
    check(translation.m[12] == 10 && scaling.m[10] == 4 && upper.m[4] == 4 && upper.m[15] == 1,
          "mat4_translation, mat4_scaling, mat4_from_mat3");
    const Vec3 point = mat4_transform_point(&translation, &p3);
    const Vec3 dir = mat4_transform_dir(&translation, &p3);
    const Vec3 projected = mat4_project_point(&twice4, &p3);
    /* A point takes the translation, so x is 1 + 10 = 11, while a direction ignores it and y stays
       2. Projection divides by w: twice4 maps the point to (2, 4, 6, 2), and dividing by 2 gives
       the original point back. */
    check(point.x == 11 && point.z == 33 && dir.y == 2 && projected.x == 1 && projected.z == 3,
          "mat4_transform_point, mat4_transform_dir, mat4_project_point");
    const Vec3 eye = {0, 0, 5}, origin = {0, 0, 0}, up = {0, 1, 0};
    const Mat4 view = mat4_look_at(&eye, &origin, &up);
    const Mat4 gl = mat4_ortho(-2, 2, -1, 1, 1, 3), zo = mat4_ortho_zo(-2, 2, -1, 1, 1, 3);
    /* The eye is on +z looking at the origin with y up, so the view axes match the world's. Only
       the shift remains, and the origin lands at z = -5: the camera looks down its negative z
       axis. */
    check(view.m[0] == 1 && view.m[14] == -5, "mat4_look_at");
    /* With near 1 and far 3, the first form maps z = -1 to -1 and z = -3 to 1. The _zo form maps
       the same planes to 0 and 1: -0.5*(-1) - 0.5 = 0 and -0.5*(-3) - 0.5 = 1. */
    check(gl.m[0] == 0.5f && gl.m[10] == -1 && gl.m[14] == -2 && zo.m[10] == -0.5f &&
              zo.m[14] == -0.5f,
          "mat4_ortho, mat4_ortho_zo");
    const Mat4 persp = mat4_perspective(1, 2, 1, 3), persp_zo = mat4_perspective_zo(1, 2, 1, 3);
    const Mat4 reverse = mat4_perspective_reverse_z(1, 2, 1);
    /* Built from the library's own tangent and division, so that the == on persp.m[5] does not
       depend on how another math library rounds. */
    const float inverse_tangent = linalg_divf(1, linalg_tanf(0.5f));
    /* m[11] = -1 puts -z into w for the perspective divide. At z = -3 the first form gives
       (-2*(-3) - 3) / 3 = 1. The reversed form has no far argument: its depth is 1 / -z, so the
       near plane gets 1 and far points tend to 0. */
    check(persp.m[5] == inverse_tangent && persp.m[10] == -2 && persp.m[14] == -3 &&
              persp.m[11] == -1 && persp.m[15] == 0 && persp_zo.m[10] == -1.5f &&
              persp_zo.m[14] == -1.5f && reverse.m[10] == 0 && reverse.m[14] == 1 &&
              reverse.m[0] == persp.m[0],
          "mat4_perspective, mat4_perspective_zo, mat4_perspective_reverse_z");

    Vec4 vs[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, vs_out[3];
    Vec3 ps[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, ps_out[3];
    Mat4 ms[2] = {count, identity4}, ms_out[2];
    mat4_mul_vec4_array(&translation, vs, vs_out, 3);
    mat4_transform_point_array(&translation, ps, ps_out, 3);
    mat4_mul_array(ms, ms, ms_out, 2);
    /* Each output is checked in a different slot. 9 + 30 = 39 is the last point's z, and the first
       element of count times itself is 1*1 + 5*2 + 9*3 + 13*4 = 90. */
    check(vs_out[1].y == 1 + 20 && ps_out[2].z == 39 && ms_out[0].m[0] == 90 && ms_out[1].m[5] == 1,
          "mat4_mul_vec4_array, mat4_transform_point_array, mat4_mul_array");
    mat4_print(&count);

    /* Component-wise operations, distances and matrices from vectors. */
    const Vec4 lo4 = {0, -1, 2, -0.0f}, hi4 = {1, 1, 2.5f, 0.0f};
    /* The two vectors hold zeros of opposite sign in every component, in alternating order, so the
       sign of the result cannot simply come from operand position. */
    const Vec4 zeros4 = {0.0f, -0.0f, 0.0f, -0.0f}, negative_zeros4 = {-0.0f, 0.0f, -0.0f, 0.0f};
    const Vec4 product4v = vec4_mul(&a4, &b4), smaller4 = vec4_min(&zeros4, &negative_zeros4);
    const Vec4 larger4 = vec4_max(&zeros4, &negative_zeros4), magnitude4 = vec4_abs(&b4);
    const Vec4 clamped4 = vec4_clamp(&b4, &lo4, &hi4);
    check(product4v.x == 4 && product4v.y == -10 && product4v.z == 1 && product4v.w == -4,
          "vec4_mul");
    /* -0.0f == 0.0f is true, so only signbit can show that the minimum picks the negative zero and
       the maximum the positive one. */
    check(signbit(smaller4.x) && signbit(smaller4.w) && !signbit(larger4.x) && !signbit(larger4.w),
          "vec4_min, vec4_max of zeros");
    check(magnitude4.y == 5 && magnitude4.w == 1, "vec4_abs");
    /* Each component hits a bound: 4 falls to 1, -5 rises to -1, 0.5 rises to 2, and -1 rises to
       the lower bound -0.0f, whose sign must survive. */
    check(clamped4.x == 1 && clamped4.y == -1 && clamped4.z == 2 && signbit(clamped4.w),
          "vec4_clamp");
    check(vec4_length_squared(&a4) == 25 && vec4_distance(&a4, &a4) == 0 &&
              vec4_distance_squared(&a4, &b4) == 9 + 49 + 2.25f + 25,
          "vec4_length_squared, vec4_distance, vec4_distance_squared");
    check(vec4_approx_eq_rel(&a4, &a4, 0, 0) && !vec4_approx_eq_rel(&a4, &b4, 0.5f, 0) &&
              mat4_approx_eq_rel(&count, &count, 0, 0) &&
              !mat4_approx_eq_rel(&count, &identity4, 0.5f, 0),
          "vec4_approx_eq_rel, mat4_approx_eq_rel");
    const Vec4 k0 = {1, 2, 3, 4}, k1 = {5, 6, 7, 8}, k2 = {9, 10, 11, 12}, k3 = {13, 14, 15, 16};
    const Mat4 from_columns4 = mat4_from_columns(&k0, &k1, &k2, &k3);
    const Vec4 column4 = mat4_column(&count, 2), row4 = mat4_row(&count, 1);
    const Mat4 diagonal4 = mat4_diagonal(&a4), outer4 = mat4_outer(&a4, &b4);
    check(same_floats(from_columns4.m, count.m, 16), "mat4_from_columns");
    /* Indices start at 0. Column 2 is the run m[8] to m[11], or 9 to 12, while row 1 steps by four
       through 2, 6, 10, 14. */
    check(column4.x == 9 && column4.w == 12 && row4.x == 2 && row4.w == 14,
          "mat4_column, mat4_row");
    /* Element (row, column) of the outer product is a4[row] * b4[column], so m[1] is 2*4 = 8 and
       m[4] is 1*(-5) = -5. Swapped operands would exchange the two values. */
    check(diagonal4.m[0] == 1 && diagonal4.m[15] == 4 && diagonal4.m[1] == 0 && outer4.m[1] == 8 &&
              outer4.m[4] == -5,
          "mat4_diagonal, mat4_outer");
    const Mat4 system4 = {{2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 0, 0, 1, 5}};
    /* Made from the solution (1, 2, 3, 4): for example 1*1 + 3*2 + 1*3 = 10 is the second entry.
       The matrix is symmetric, so rows and columns read the same. */
    const Vec4 rhs4 = {4, 10, 18, 23}, solution4 = mat4_solve(&system4, &rhs4);
    check(solution4.x == 1 && solution4.y == 2 && solution4.z == 3 && solution4.w == 4,
          "mat4_solve");
  }
  /* Component-wise operations and distances. */
  const Vec3 lo = {0, -1, 2}, hi = {1, 1, 2.5f}, zeros = {0.0f, -0.0f, 0.0f};
  const Vec3 negative_zeros = {-0.0f, 0.0f, -0.0f};
  const Vec3 product3 = vec3_mul(&u, &v), smaller = vec3_min(&zeros, &negative_zeros);
  const Vec3 larger = vec3_max(&zeros, &negative_zeros), magnitude = vec3_abs(&v);
  const Vec3 clamped = vec3_clamp(&v, &lo, &hi);
  check(product3.x == 4 && product3.y == -10 && product3.z == 1.5f, "vec3_mul");
  check(signbit(smaller.x) && signbit(smaller.y) && signbit(smaller.z), "vec3_min of zeros");
  check(!signbit(larger.x) && !signbit(larger.y) && !signbit(larger.z), "vec3_max of zeros");
  check(magnitude.x == 4 && magnitude.y == 5 && magnitude.z == 0.5f, "vec3_abs");
  check(clamped.x == 1 && clamped.y == -1 && clamped.z == 2, "vec3_clamp");
  /* The distance between the x and y unit vectors is irrational, so it is compared with the
     library's own square root of 2 rather than a typed constant. */
  check(vec3_length_squared(&u) == 14 && vec3_distance(&x, &y) == linalg_sqrtf(2) &&
            vec3_distance_squared(&u, &v) == 9 + 49 + 6.25f,
        "vec3_length_squared, vec3_distance, vec3_distance_squared");
  check(vec3_approx_eq_rel(&u, &u, 0, 0) && !vec3_approx_eq_rel(&u, &v, 0.5f, 0),
        "vec3_approx_eq_rel");

  const Vec2 product2v = vec2_mul(&s, &t), smaller2 = vec2_min(&s, &t), larger2 = vec2_max(&s, &t);
  /* Both bounds are `t`, an interval of zero width, so the clamp must return `t` whatever the
     input is. */
  const Vec2 magnitude2 = vec2_abs(&t), clamped2 = vec2_clamp(&s, &t, &t);
  check(product2v.x == -3 && product2v.y == 8, "vec2_mul");
  check(smaller2.x == -1 && smaller2.y == 2 && larger2.x == 3 && larger2.y == 4,
        "vec2_min, vec2_max");
  check(magnitude2.x == 1 && magnitude2.y == 2 && clamped2.x == -1 && clamped2.y == 2,
        "vec2_abs, vec2_clamp");
  check(vec2_length_squared(&s) == 25 && vec2_distance(&s, &t) == linalg_sqrtf(20) &&
            vec2_distance_squared(&s, &t) == 20,
        "vec2_length_squared, vec2_distance, vec2_distance_squared");
  check(vec2_approx_eq_rel(&s, &s, 0, 0) && !vec2_approx_eq_rel(&s, &t, 0.1f, 0.1f),
        "vec2_approx_eq_rel");

  /* Matrices from vectors, and back. */
  const Vec3 c0 = {1, 2, 3}, c1 = {4, 5, 6}, c2 = {7, 8, 9};
  const Mat3 from_columns = mat3_from_columns(&c0, &c1, &c2);
  const Vec3 column = mat3_column(&a, 1), row = mat3_row(&a, 1);
  const Mat3 diagonal = mat3_diagonal(&u), outer = mat3_outer(&u, &v), skew = mat3_skew(&u);
  const Vec3 skewed = mat3_mul_vec3(&skew, &v), crossed = vec3_cross(&u, &v);
  check(same_floats(from_columns.m, a.m, 9), "mat3_from_columns");
  check(column.x == 4 && column.z == 6 && row.x == 2 && row.z == 8, "mat3_column, mat3_row");
  check(diagonal.m[0] == 1 && diagonal.m[4] == 2 && diagonal.m[8] == 3 && diagonal.m[1] == 0,
        "mat3_diagonal");
  check(outer.m[1] == 8 && outer.m[3] == -5, "mat3_outer");
  /* Multiplying by the skew matrix of u must equal the cross product with u on the left, here (16,
     11.5, -13). */
  check(skewed.x == crossed.x && skewed.y == crossed.y && skewed.z == crossed.z, "mat3_skew");
  /* The first two columns are perpendicular but slightly longer than 1. Orthonormalizing should
     therefore move each element far less than the 0.002 allowed below. */
  const Mat3 drifted = {{1, 0.001f, 0, -0.001f, 1, 0, 0, 0, 1}};
  const Mat3 rotation = mat3_orthonormalize(&drifted);
  check(mat3_approx_eq_rel(&rotation, &drifted, 0, 0.002f) &&
            mat3_approx_eq(&rotation, &drifted, 0.002f),
        "mat3_orthonormalize, mat3_approx_eq_rel");
  const Mat3 system = {{2, 1, 0, 1, 3, 1, 0, 1, 4}};
  const Vec3 rhs = {4, 10, 14}, solution = mat3_solve(&system, &rhs);
  check(solution.x == 1 && solution.y == 2 && solution.z == 3, "mat3_solve");

  const Mat2 from_columns2 = mat2_from_columns(&s, &t), diagonal2 = mat2_diagonal(&s);
  const Mat2 outer2 = mat2_outer(&s, &t);
  const Vec2 column2 = mat2_column(&p, 1), row2 = mat2_row(&p, 1);
  /* Not symmetric, so it also pins the storage order. The rows are 4x + y = 2 and 2x + 3y = -4,
     solved by (1, -2); the transposed matrix would not give this answer. */
  const Mat2 system2 = {{4, 2, 1, 3}};
  const Vec2 rhs2 = {2, -4}, solution2 = mat2_solve(&system2, &rhs2);
  check(from_columns2.m[0] == 3 && from_columns2.m[3] == 2 && diagonal2.m[3] == 4 &&
            diagonal2.m[1] == 0 && outer2.m[2] == 6,
        "mat2_from_columns, mat2_diagonal, mat2_outer");
  check(column2.x == 3 && column2.y == 4 && row2.x == 2 && row2.y == 4, "mat2_column, mat2_row");
  check(solution2.x == 1 && solution2.y == -2, "mat2_solve");
  check(mat2_approx_eq_rel(&p, &p, 0, 0) && !mat2_approx_eq_rel(&p, &q, 0.1f, 0),
        "mat2_approx_eq_rel");

  /* The batched forms. */
  Vec3 positions[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  const Vec3 velocities[3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 4}};
  Vec3 sums[3], scaled3[3], rotated[3];
  /* Input and output are the same array, so this also covers updating in place. The positions
     become (0.5, 0, 0), (1, 2, 1) and (2, 2, 4), and the next call adds to these new values. */
  vec3_add_scaled_array(positions, velocities, 0.5f, positions, 3);
  check(positions[1].y == 2 && positions[2].z == 4 && positions[0].x == 0.5f,
        "vec3_add_scaled_array");
  vec3_add_array(positions, velocities, sums, 3);
  check(sums[0].x == 1.5f && sums[2].z == 8, "vec3_add_array");
  vec3_scale_array(velocities, 2, scaled3, 3);
  check(scaled3[1].y == 4 && scaled3[2].z == 8, "vec3_scale_array");
  /* One matrix per vector: a quarter turn that takes x to y, the identity, and a doubling. A
     version that used the first matrix throughout would fail on the other two. */
  const Mat3 rotations[3] = {
      {{0, 1, 0, -1, 0, 0, 0, 0, 1}}, {{1, 0, 0, 0, 1, 0, 0, 0, 1}}, {{2, 0, 0, 0, 2, 0, 0, 0, 2}}};
  mat3_mul_vec3_each(rotations, velocities, rotated, 3);
  check(rotated[0].y == 1 && rotated[1].y == 2 && rotated[2].z == 8, "mat3_mul_vec3_each");
  Vec2 points[2] = {{1, 2}, {3, 4}}, moved_points[2];
  const Vec2 steps[2] = {{2, 2}, {-2, 4}};
  float dots2[2];
  vec2_add_scaled_array(points, steps, 0.25f, points, 2);
  check(points[0].x == 1.5f && points[1].y == 5, "vec2_add_scaled_array");
  /* Uses the points as just updated, (1.5, 2.5) and (2.5, 5): 1.5*2 + 2.5*2 = 8 and 2.5*(-2) + 5*4
     = 15. */
  vec2_dot_array(points, steps, dots2, 2);
  check(dots2[0] == 8 && dots2[1] == 15, "vec2_dot_array");
  mat2_mul_vec2_array(&p, steps, moved_points, 2);
  check(moved_points[0].x == 8 && moved_points[1].y == 12, "mat2_mul_vec2_array");
  /* The angle functions at their exact values. */
  float sine = 1, cosine = 0;
  /* The outputs start at 1 and 0, the opposite of the expected values, so a call that wrote
     nothing would be caught. */
  linalg_sincosf(0.0f, &sine, &cosine);
  check(linalg_sinf(0.0f) == 0 && linalg_cosf(0.0f) == 1 && linalg_tanf(0.0f) == 0 && sine == 0 &&
            cosine == 1,
        "linalg_sinf, linalg_cosf, linalg_tanf, linalg_sincosf at 0");
  /* The arguments count half turns, so 0.5 means a quarter turn. Multiples of 1/2 can be exact
     here because the caller never has to round pi. */
  check(linalg_sinpif(0.5f) == 1 && linalg_cospif(1.0f) == -1 && linalg_sinpif(-2.0f) == 0,
        "linalg_sinpif, linalg_cospif at multiples of 1/2");
  {
    /* The arrays pair up as (x, y) points: right, up, down, left, then the diagonal (2, 2). The y
       array comes first in the call, as in atan2. */
    const float ys[5] = {0.0f, 1.0f, -1.0f, 0.0f, 2.0f}, xs[5] = {1.0f, 0.0f, 0.0f, -1.0f, 2.0f};
    float angles[5];
    linalg_atan2f_array(ys, xs, angles, 5);
    check(angles[0] == 0 && angles[1] == linalg_atan2f(1.0f, 0.0f) && angles[2] == -angles[1] &&
              angles[3] == linalg_atan2f(0.0f, -1.0f) && angles[4] == linalg_atanf(1.0f),
          "linalg_atan2f_array on the axes and the diagonal");
  }

  /* The rotations at exact values: half and quarter turns, whose sines and
   * cosines at angle 0 and products by 0 and 1 are exact. */
  {
    const Quat identity = quat_identity(), turn_x = {1, 0, 0, 0}, turn_y = {0, 1, 0, 0};
    const Quat xy = quat_mul(&turn_x, &turn_y), conj = quat_conjugate(&turn_x);
    const Quat unit = quat_normalize(&xy), inv = quat_inverse(&turn_x);
    /* Two half turns about x and y combine into one about z, (0, 0, 1, 0). For a unit quaternion
       the inverse equals the conjugate, hence inv.x = -1. */
    check(xy.z == 1 && xy.w == 0 && conj.x == -1 && quat_dot(&xy, &identity) == 0 &&
              quat_length(&xy) == 1 && unit.z == 1 && inv.x == -1,
          "quat_identity, quat_mul, quat_conjugate, quat_dot, quat_length, quat_normalize, "
          "quat_inverse");
    const Vec3 zero = {0, 0, 0}, ex = {1, 0, 0}, ey = {0, 1, 0}, minus_x = {-1, 0, 0};
    /* A zero axis gives no direction to turn about, and the result must be the identity even
       though the angle is 2. */
    const Quat still = quat_from_axis_angle(&ex, 0.0f), none = quat_from_axis_angle(&zero, 2.0f);
    const Mat3 flip = mat3_from_quat(&turn_x);
    /* The half turn's matrix is diag(1, -1, -1), whose trace is -1, so w is 0. Recovering the
       quaternion by dividing by w would fail here. */
    const Quat back = quat_from_mat3(&flip);
    const Vec3 turned = quat_rotate_vec3(&turn_x, &ey);
    check(still.w == 1 && none.w == 1 && flip.m[4] == -1 && back.x == 1 && turned.y == -1,
          "quat_from_axis_angle, mat3_from_quat, quat_from_mat3, quat_rotate_vec3");
    /* Equal endpoints make the angle between them zero, where the usual slerp formula divides by a
       sine of 0. In this block `s` and `none` hide the outer variables of the same names. */
    const Quat n = quat_nlerp(&identity, &identity, 0.5f), s = quat_slerp(&turn_x, &turn_x, 0.25f);
    /* Opposite directions leave the rotation axis open, since any perpendicular one would do. The
       check fixes the choice for this pair to the z axis. */
    const Quat held = quat_integrate(&turn_y, &zero, 0.5f), opposite = quat_from_to(&ex, &minus_x);
    check(n.w == 1 && s.x == 1 && held.y == 1 && opposite.z == 1 && opposite.w == 0,
          "quat_nlerp, quat_slerp, quat_integrate, quat_from_to");
    const Mat2 r2 = mat2_rotation(0.0f);
    const Mat3 rx = mat3_rotation_x(0.0f), ry = mat3_rotation_y(0.0f), rz = mat3_rotation_z(0.0f);
    const Mat3 r3 = mat3_rotation(&ey, 0.0f);
    check(r2.m[0] == 1 && rx.m[8] == 1 && ry.m[0] == 1 && rz.m[4] == 1 && r3.m[8] == 1,
          "mat2_rotation, mat3_rotation_x, _y, _z, mat3_rotation");
    const Vec3 move = {1, 2, 3}, stretch = {2, 3, 4};
    const Mat4 r4 = mat4_rotation(&ey, 0.0f), q4 = mat4_from_quat(&turn_x);
    const Mat4 trs = mat4_trs(&move, &identity, &stretch);
    /* With no rotation, the scale stays on the diagonal (2, 3, 4) and the translation fills the
       fourth column unscaled, so m[14] is 3. */
    check(r4.m[0] == 1 && r4.m[15] == 1 && q4.m[5] == -1 && trs.m[0] == 2 && trs.m[10] == 4 &&
              trs.m[14] == 3 && trs.m[15] == 1,
          "mat4_rotation, mat4_from_quat, mat4_trs");
    Vec3 many[3] = {{0, 1, 0}, {0, 2, 0}, {0, 0, 3}};
    /* Rotates in place. The half turn about x negates y and z, so each vector's nonzero component
       changes sign. */
    quat_rotate_vec3_array(&turn_x, many, many, 3);
    check(many[0].y == -1 && many[1].y == -2 && many[2].z == -3, "quat_rotate_vec3_array");
    const Vec2 e0 = {1, 0}, e1 = {0, 1};
    check(vec3_angle(&ex, &ex) == 0 && vec2_angle(&e0, &e1) == linalg_atan2f(1, 0),
          "vec3_angle, vec2_angle");
  }

  /* The floating-point environment: the default one, and its state kept and
   * put back around a reset. */
  {
    /* Must come before the reset, which would otherwise lose the state that the program started
       with. The restore below puts it back before the remaining checks run. */
    const unsigned long long saved = linalg_fp_environment_save();
    linalg_fp_environment_reset();
    check(linalg_fp_environment() == 0, "linalg_fp_environment_reset, linalg_fp_environment");
    linalg_fp_environment_restore(saved);
    check(linalg_fp_environment_save() == saved,
          "linalg_fp_environment_save, linalg_fp_environment_restore");
  }

  /* Pointers reach the library's out-of-line definitions. */
  Mat3 (*mul)(const Mat3 *, const Mat3 *) = mat3_mul;
  const Mat3 via_pointer = mul(&a, &b);
  check(same_floats(via_pointer.m, ab.m, 9), "mat3_mul through a pointer");

  mat3_print(&a);
  /* Output is buffered, so a write error from the print calls may only show up at the flush. It is
     counted before the total is printed. */
  if (fflush(stdout) != 0) ++failures;
  printf("%d failed\n", failures);
  /* Reduced to 0 or 1 because many systems keep only the low 8 bits of an exit status, where 256
     failures would read as success. */
  return failures == 0 ? 0 : 1;
}
