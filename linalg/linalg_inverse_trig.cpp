// asin, acos, atan and atan2, correctly rounded.
#include "linalg/linalg.h"
