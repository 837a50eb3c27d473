// The batched forms' SSE2 path (x86-64, four float lanes): every kernel text
// compiled once over its lanes (lanes.h), which the target's own instruction
// set has (so no flag of this unit's is needed, and none changes a bit).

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
constexpr char kPathName[] = "sse2";
#include "path_table.h"
}  // namespace sse2
}  // namespace

const linalg_batch::BatchPath linalg_batch::kSse2Path = sse2::kPath;

#endif
