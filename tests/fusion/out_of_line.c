/* The cases through the library's out-of-line definitions only. */
#define LINALG_NO_INLINE
#define FUSION_CASES fusion_cases_out_of_line
#include "cases.h"
