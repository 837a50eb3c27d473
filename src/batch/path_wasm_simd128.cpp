// The batched forms' WebAssembly SIMD128 path (four float lanes), in a build
// for WebAssembly with SIMD128 (-msimd128): every kernel text compiled once
// over its lanes (lanes.h), and the element by element loops for the forms
// the lanes do not speed up there (below). Without SIMD128 the unit is
// empty, and the portable path serves.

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

// The lanes' kernels of the forms the table below takes from the element
// by element loops are compiled but not used.
#pragma clang diagnostic ignored "-Wunused-function"

namespace {
namespace by_element {
#include "kernels_by_element.h"
}  // namespace by_element

namespace wasm_simd128 {
using namespace linalg_angles;               // NOLINT(google-build-using-namespace)
using namespace linalg_lanes;                // NOLINT(google-build-using-namespace)
using namespace linalg_lanes::wasm_simd128;  // NOLINT(google-build-using-namespace)
#include "kernels_3d.h"
#include "kernels_4d.h"
#include "kernels_atan2.h"
#include "kernels_sincos.h"
}  // namespace wasm_simd128

namespace wasm_simd128_table {
using namespace wasm_simd128;  // NOLINT(google-build-using-namespace)
// The forms whose blocks a WebAssembly engine rearranges in more
// instructions than the lanes save (its compilers turn most two-vector
// shuffles into several instructions each), measured in node: the single
// call per element, whose three- and four-float vectors need no
// rearrangement. These names hide the lanes' kernels of the same names.
using by_element::Mat3MulArray;
using by_element::Mat3MulVec3Array;
using by_element::Mat3MulVec3Each;
using by_element::Mat4TransformPointArray;
using by_element::Vec3CrossArray;
using by_element::Vec3DotArray;
constexpr char kPathName[] = "wasm_simd128";
#include "path_table.h"
}  // namespace wasm_simd128_table
}  // namespace

const linalg_batch::BatchPath linalg_batch::kWasmSimd128Path = wasm_simd128_table::kPath;

#endif
