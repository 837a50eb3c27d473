// The library's out-of-line definitions. The arithmetic operations are
// defined once, in the header, so that callers can inline them; this unit
// turns those definitions into the external ones that every call which is not
// inlined, every function pointer and every other language reaches. The
// printers of Vec2, Vec3, Mat3 and Quat, which have a side effect and gain
// nothing from inlining, live here alone (Mat4's and Vec4's in linalg_mat4.cpp),
// and so does linalg_version, which must tell the library's version, not the
// caller's header's.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <cstdio>

#define LINALG_EMIT_DEFINITIONS
#include "linalg/linalg.h"

int linalg_version(void) { return LINALG_VERSION; }

void mat3_fprint(FILE *f, const Mat3 *m) {
  for (int r = 0; r < 3; ++r) {
    std::fputs("| ", f);
    for (int c = 0; c < 3; ++c) std::fprintf(f, "%8.3f ", static_cast<double>(m->m[3 * c + r]));
    std::fputs("|\n", f);
  }
}

void mat3_print(const Mat3 *m) { mat3_fprint(stdout, m); }

namespace {

// "(c0, c1, ...)" and a newline, each component with nine significant
// digits, enough to read back to the same float.
void PrintComponents(FILE *f, const float *c, int n) {
  std::fputc('(', f);
  for (int i = 0; i < n; ++i)
    std::fprintf(f, i == 0 ? "%.9g" : ", %.9g", static_cast<double>(c[i]));
  std::fputs(")\n", f);
}

}  // namespace

void vec2_fprint(FILE *f, const Vec2 *v) {
  const float c[2] = {v->x, v->y};
  PrintComponents(f, c, 2);
}
void vec3_fprint(FILE *f, const Vec3 *v) {
  const float c[3] = {v->x, v->y, v->z};
  PrintComponents(f, c, 3);
}
void vec4_fprint(FILE *f, const Vec4 *v) {
  const float c[4] = {v->x, v->y, v->z, v->w};
  PrintComponents(f, c, 4);
}
void quat_fprint(FILE *f, const Quat *q) {
  const float c[4] = {q->x, q->y, q->z, q->w};
  PrintComponents(f, c, 4);
}
void vec2_print(const Vec2 *v) { vec2_fprint(stdout, v); }
void vec3_print(const Vec3 *v) { vec3_fprint(stdout, v); }
void vec4_print(const Vec4 *v) { vec4_fprint(stdout, v); }
void quat_print(const Quat *q) { quat_fprint(stdout, q); }
