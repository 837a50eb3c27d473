// The library's out-of-line definitions. The arithmetic operations are
// defined once, in the header, so that callers can inline them; this unit
// turns those definitions into the external ones that every call which is not
// inlined, every function pointer and every other language reaches. The
// printer, which has a side effect and gains nothing from inlining, lives here
// alone.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <cstdio>

#define LINALG_EMIT_DEFINITIONS
#include "linalg/linalg.h"

void mat3_print(const Mat3 *m) {
  for (int r = 0; r < 3; ++r) {
    std::fputs("| ", stdout);
    for (int c = 0; c < 3; ++c) std::printf("%8.3f ", static_cast<double>(m->m[3 * c + r]));
    std::puts("|");
  }
}
