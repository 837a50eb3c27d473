// The four-dimensional family's printer, which has a side effect and gains
// nothing from inlining; its arithmetic's out-of-line definitions come from
// linalg.cpp, through linalg.h, with all the others.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <cstdio>

#include "linalg/linalg.h"

void mat4_print(const Mat4 *m) {
  for (int r = 0; r < 4; ++r) {
    std::fputs("| ", stdout);
    for (int c = 0; c < 4; ++c) std::printf("%8.3f ", static_cast<double>(m->m[4 * c + r]));
    std::puts("|");
  }
}
