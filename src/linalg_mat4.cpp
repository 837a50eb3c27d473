// The four-dimensional family's printers, which have a side effect and gain
// nothing from inlining; its arithmetic's out-of-line definitions come from
// linalg.cpp, through linalg.h, with all the others.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <cstdio>

#include "linalg/linalg.h"

void mat4_fprint(FILE *f, const Mat4 *m) {
  for (int r = 0; r < 4; ++r) {
    std::fputs("| ", f);
    for (int c = 0; c < 4; ++c) std::fprintf(f, "%8.3f ", static_cast<double>(m->m[4 * c + r]));
    std::fputs("|\n", f);
  }
}

void mat4_print(const Mat4 *m) { mat4_fprint(stdout, m); }
