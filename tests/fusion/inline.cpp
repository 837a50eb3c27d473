// The cases with the definitions inlined into C++.
#define FUSION_CASES fusion_cases_inline_cpp
#include "cases.h"
