// The batched forms' WebAssembly SIMD128 path (four float lanes), in a build
// for WebAssembly with SIMD128 (-msimd128): every kernel text compiled once
// over its lanes (lanes.h). Without SIMD128 the unit is empty, and the
// portable path serves.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include "paths.h"

#if defined(__wasm_simd128__)

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "../angles/angles_fast.h"
#include "../angles/inverse_angles_fast.h"
#include "lanes.h"
#include "linalg/linalg.h"

namespace {
namespace wasm_simd128 {
using namespace linalg_angles;               // NOLINT(google-build-using-namespace)
using namespace linalg_lanes;                // NOLINT(google-build-using-namespace)
using namespace linalg_lanes::wasm_simd128;  // NOLINT(google-build-using-namespace)
#include "kernels_3d.h"
#include "kernels_4d.h"
#include "kernels_atan2.h"
#include "kernels_sincos.h"
constexpr char kPathName[] = "wasm_simd128";
#include "path_table.h"
}  // namespace wasm_simd128
}  // namespace

const linalg_batch::BatchPath linalg_batch::kWasmSimd128Path = wasm_simd128::kPath;

#endif
