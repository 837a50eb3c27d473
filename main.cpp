// linalg-demo: squares the 3x3 identity, checks the square, then prints two
// determinants and two cross products. Takes no input; exits 0, or 1 when its
// output could not be written, or aborts when the check fails.

// The self-check is the program's point, so it stays active in every build,
// including those that define NDEBUG.
#undef NDEBUG
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "linalg/linalg.h"

int main() {
  const Mat3 m = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
  const Mat3 m3 = mat3_mul(&m, &m);
  // The asserted expression is the diagnostic's text, tolerance as written:
  // 0.01, converted to the float parameter, which -Wconversion would flag.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-conversion"
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wimplicit-float-conversion"
#endif
  assert(mat3_approx_eq(&m3, &m, 0.01));
#pragma GCC diagnostic pop

  const Mat3 scale_x2 = {{2, 0, 0, 0, 1, 0, 0, 0, 1}};
  std::printf("Determinant: %f\n", static_cast<double>(mat3_det(&m)));
  std::printf("Determinant: %f\n", static_cast<double>(mat3_det(&scale_x2)));

  const Vec3 x_axis = {1, 0, 0}, y_axis = {0, 1, 0}, z_axis = {0, 0, 1};
  const Vec3 parallel = vec3_cross(&x_axis, &x_axis);
  const Vec3 normal = vec3_cross(&y_axis, &z_axis);
  std::printf("{ Vec3: %f, %f, %f }\n", static_cast<double>(parallel.x),
              static_cast<double>(parallel.y), static_cast<double>(parallel.z));
  std::printf("{ Vec3: %f, %f, %f }\n", static_cast<double>(normal.x),
              static_cast<double>(normal.y), static_cast<double>(normal.z));

  // Buffered output can fail at the flush (a full disk, a closed pipe): a run
  // whose lines were lost must not report success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "linalg-demo: cannot write to standard output: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return 0;
}
