// The batched forms' SSE2 path (x86-64, four float lanes): every kernel text
// compiled once for SSE2, over its lanes (lanes.h), whatever the flags of
// this unit.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include "paths.h"

#if defined(__x86_64__)

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "../angles/angles_fast.h"
#include "../angles/inverse_angles_fast.h"
#include "lanes.h"
#include "linalg/linalg.h"

namespace {
namespace sse2 {
using namespace linalg_angles;       // NOLINT(google-build-using-namespace)
using namespace linalg_lanes;        // NOLINT(google-build-using-namespace)
using namespace linalg_lanes::sse2;  // NOLINT(google-build-using-namespace)
#include "kernels_3d.h"
#include "kernels_4d.h"
#include "kernels_atan2.h"
#include "kernels_sincos.h"
}  // namespace sse2
}  // namespace

const linalg_batch::BatchPath linalg_batch::kSse2Path = {"sse2",
                                                         sse2::Mat3MulVec3Array,
                                                         sse2::Mat3MulArray,
                                                         sse2::Mat3DetArray,
                                                         sse2::Vec3CrossArray,
                                                         sse2::Vec3DotArray,
                                                         sse2::Vec3NormalizeArray,
                                                         sse2::Vec3MulAddArray,
                                                         sse2::Vec3AddArray,
                                                         sse2::Vec3ScaleArray,
                                                         sse2::Mat3MulVec3Each,
                                                         sse2::Vec2MulAddArray,
                                                         sse2::Vec2DotArray,
                                                         sse2::Mat2MulVec2Array,
                                                         sse2::Mat4MulVec4Array,
                                                         sse2::Mat4TransformPointArray,
                                                         sse2::Mat4MulArray,
                                                         sse2::QuatRotateVec3Array,
                                                         sse2::SinfArray,
                                                         sse2::CosfArray,
                                                         sse2::SincosfArray,
                                                         sse2::Atan2fArray};

#endif
