// The batched forms' NEON path (AArch64, four float lanes): every kernel text
// compiled once for NEON, over its lanes (lanes.h), whatever the flags of
// this unit.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
// Gathers the kernels for four NEON lanes behind one table of function pointers, the only thing
// this unit exports. The kernel texts are included inside the neon namespace after the
// using-directives, which let them write lane and angle names unqualified; the headers that
// declare those names, and the standard ones, therefore have to come first, outside any namespace.
// The unnamed namespace gives the kernels internal linkage, so same-named ones in another path's
// unit cannot clash at link time. On other targets the guard leaves no table here.
LINALG_IEEE_SEMANTICS_UNIT

#include "paths.h"

#if defined(__aarch64__)

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "../angles/angles_fast.h"
#include "../angles/inverse_angles_fast.h"
#include "lanes.h"
#include "linalg/linalg.h"

namespace {
namespace neon {
using namespace linalg_angles;       // NOLINT(google-build-using-namespace)
using namespace linalg_lanes;        // NOLINT(google-build-using-namespace)
using namespace linalg_lanes::neon;  // NOLINT(google-build-using-namespace)
#include "kernels_3d.h"
#include "kernels_4d.h"
#include "kernels_atan2.h"
#include "kernels_sincos.h"
}  // namespace neon
}  // namespace

// Entries bind to BatchPath's members by position, not by name: swapping two of the same
// signature, such as SinfArray and CosfArray, still compiles and silently sends calls to the wrong
// kernel. The extern declaration in paths.h gives this const object external linkage, which a
// namespace-scope const otherwise lacks.
const linalg_batch::BatchPath linalg_batch::kNeonPath = {"neon",
                                                         neon::Mat3MulVec3Array,
                                                         neon::Mat3MulArray,
                                                         neon::Mat3DetArray,
                                                         neon::Vec3CrossArray,
                                                         neon::Vec3DotArray,
                                                         neon::Vec3NormalizeArray,
                                                         neon::Vec3MulAddArray,
                                                         neon::Vec3AddArray,
                                                         neon::Vec3ScaleArray,
                                                         neon::Mat3MulVec3Each,
                                                         neon::Vec2MulAddArray,
                                                         neon::Vec2DotArray,
                                                         neon::Mat2MulVec2Array,
                                                         neon::Mat4MulVec4Array,
                                                         neon::Mat4TransformPointArray,
                                                         neon::Mat4MulArray,
                                                         neon::QuatRotateVec3Array,
                                                         neon::SinfArray,
                                                         neon::CosfArray,
                                                         neon::SincosfArray,
                                                         neon::Atan2fArray};

#endif
