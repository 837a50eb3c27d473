// sin, cos, tan, sincos, sinpi and cospi, correctly rounded.
#include "linalg/linalg.h"
