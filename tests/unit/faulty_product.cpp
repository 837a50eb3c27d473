// A deliberately faulty mat3_mul for testing the demonstration program's
// self-check: linked with --wrap=mat3_mul, the program's calls land here.
#include <limits>

#include "linalg/linalg.h"

extern "C" {

// The linker's --wrap names these two.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
Mat3 __real_mat3_mul(const Mat3* a, const Mat3* b);

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
Mat3 __wrap_mat3_mul(const Mat3* a, const Mat3* b) {
  Mat3 r = __real_mat3_mul(a, b);
#if defined(FAULTY_PRODUCT_NAN)
  for (float& e : r.m) e = std::numeric_limits<float>::quiet_NaN();
#else
  r.m[4] += 0.02f;  // twice the demonstration's tolerance
#endif
  return r;
}

}  // extern "C"
