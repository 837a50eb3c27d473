/* The three views of the same cases (cases.h): inlined into C, inlined into
 * C++, and through the library's out-of-line definitions. */
#ifndef LINALG_TESTS_FUSION_H
#define LINALG_TESTS_FUSION_H

#include "linalg/linalg.h"

/* Terms per case (the most a case uses is 44), cases (the 106 of cases.h,
 * the 86 of cases_mat4.h and the 34 of cases_quat.h), and room for the
 * floats that one run of the cases writes (724 of them the four-dimensional
 * family's, 184 the rotations'). */
#define FUSION_STRIDE 48
#define FUSION_CASE_COUNT (106 + 86 + 41)
#define FUSION_TERMS (FUSION_STRIDE * FUSION_CASE_COUNT + 1)
#define FUSION_OUTPUTS 2048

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
