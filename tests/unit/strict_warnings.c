/* The public header must not warn in a C program that turns on strict
 * warnings of its own: this unit includes it under such flags, as errors. */
#include "linalg/linalg.h"

/* An ISO C translation unit may not be empty. */
typedef int linalg_strict_warnings_unit;
