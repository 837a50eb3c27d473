/* Runs the cases of cases.h on many operand sets, inlined into C, inlined
 * into C++ and out of line, and requires the same bits from all three:
 * the library's operations must give their documented results whatever the
 * caller's code around an inlined call lets the compiler do. This unit is
 * compiled without contraction, and rounds through volatile stores, so that
 * the rounded products it hands over are the caller's products rounded. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "fusion.h"

enum { kSets = 64 };

/* A float in ±[0.5, 2) with all 24 bits of its significand drawn, from a
 * fixed-seed generator: products and sums of such floats are rarely exact.
 * One in sixteen is a zero of either sign instead, so that the sums from +0
 * and the IEEE minimum and maximum meet zeros of both signs, which a
 * compiler that ignores the sign of zero treats as one. */
static float next_operand(uint64_t *state) {
  *state = *state * 6364136223846793005u + 1442695040888963407u;
  const uint32_t bits = (uint32_t)(*state >> 32);
  const uint32_t exponent = (bits & 1u) ? 126u : 127u; /* [0.5, 1) or [1, 2) */
  const uint32_t pattern = (bits & 0x80000000u) | exponent << 23 | ((bits >> 1) & 0x7fffffu);
  if (((*state >> 24) & 15u) == 0) {
    const float zero = (bits & 0x80000000u) ? -0.0f : 0.0f;
    return zero;
  }
  float x;
  memcpy(&x, &pattern, sizeof x);
  return x;
}

static int same_bits(float a, float b) {
  return memcmp(&a, &b, sizeof a) == 0 || (isnan(a) && isnan(b));
}

int main(void) {
  uint64_t state = 20261222;
  long checked = 0, failed = 0;
  /* The operations whose bits differ, each named once (by its call's text
   * up to the parenthesis). */
  const char *differing[FUSION_OUTPUTS];
  int n_differing = 0;
  static float terms[FUSION_TERMS], rounded[FUSION_TERMS];
  for (int set = 0; set < kSets; ++set) {
    for (int i = 0; i < FUSION_TERMS; ++i) terms[i] = next_operand(&state);
    for (int i = 0; i + 1 < FUSION_TERMS; ++i) {
      volatile float product = terms[i] * terms[i + 1];
      rounded[i] = product;
    }
    float out_of_line[FUSION_OUTPUTS], inline_c[FUSION_OUTPUTS], inline_cpp[FUSION_OUTPUTS];
    const char *names[FUSION_OUTPUTS];
    const int n = fusion_cases_out_of_line(terms, rounded, out_of_line, names);
    if (fusion_cases_inline_c(terms, rounded, inline_c, NULL) != n ||
        fusion_cases_inline_cpp(terms, rounded, inline_cpp, NULL) != n) {
      printf("the three views of the cases wrote different numbers of results\n");
      return 1;
    }
    for (int k = 0; k < n; ++k) {
      const float *views[2] = {inline_c, inline_cpp};
      for (int v = 0; v < 2; ++v) {
        ++checked;
        if (same_bits(views[v][k], out_of_line[k])) continue;
        int seen = 0;
        const size_t name_length = strcspn(names[k], "(");
        for (int d = 0; d < n_differing && !seen; ++d) {
          seen = strncmp(differing[d], names[k], name_length + 1) == 0;
        }
        if (!seen) differing[n_differing++] = names[k];
        if (++failed <= 40) {
          printf("operand set %d, inlined into %s: %s gives %a, out of line %a\n", set,
                 v == 0 ? "C" : "C++", names[k], (double)views[v][k], (double)out_of_line[k]);
        }
      }
    }
  }
  printf("fusion: %ld passed, %ld failed, in %d operations\n", checked - failed, failed,
         n_differing);
  return failed != 0;
}
