/* The cases with the definitions inlined into C. */
#define FUSION_CASES fusion_cases_inline_c
#include "cases.h"
