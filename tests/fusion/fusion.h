/* The three views of the same cases (cases.h): inlined into C, inlined into
 * C++, and through the library's out-of-line definitions. */
#ifndef LINALG_TESTS_FUSION_H
#define LINALG_TESTS_FUSION_H

#include "linalg/linalg.h"

/* Terms per case (the most a case uses is 44), cases (those of cases.h,
 * the 63 of cases_mat4.h and the 29 of cases_quat.h), and room for the
 * floats that one run of the cases writes (520 of them the four-dimensional
 * family's, 163 the rotations'). */
#define FUSION_STRIDE 48
#define FUSION_CASE_COUNT (55 + 36 + 63 + 29)
#define FUSION_TERMS (FUSION_STRIDE * FUSION_CASE_COUNT + 1)
#define FUSION_OUTPUTS 1024

#ifdef __cplusplus
extern "C" {
#endif
int fusion_cases_inline_c(const float *terms, const float *rounded, float *out, const char **names);
int fusion_cases_inline_cpp(const float *terms, const float *rounded, float *out,
                            const char **names);
int fusion_cases_out_of_line(const float *terms, const float *rounded, float *out,
                             const char **names);
#ifdef __cplusplus
}
#endif

#endif
