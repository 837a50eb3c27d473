// The public headers must not warn in a program that turns on strict
// warnings of its own: this unit includes them under such flags, as errors.
#include "linalg/linalg.hpp"
