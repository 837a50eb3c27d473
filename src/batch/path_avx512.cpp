// The batched forms' AVX-512 path (x86-64, sixteen float lanes, taken where
// the processor has AVX-512F and the operating system saves its registers):
// every kernel text compiled once for AVX-512F, over its lanes (lanes.h),
// whatever the flags of this unit.

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include "paths.h"

#if defined(__x86_64__)

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "lanes.h"
#include "linalg/linalg.h"

// Every function from here to the end of the kernels is compiled for
// AVX-512F (the processor's support is the dispatcher's to check), the angle
// functions' machinery too, as in the AVX2 unit.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((__target__("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif

#include "../angles/angles_fast.h"
#include "../angles/inverse_angles_fast.h"

namespace {
namespace avx512 {
using namespace linalg_angles;         // NOLINT(google-build-using-namespace)
using namespace linalg_lanes;          // NOLINT(google-build-using-namespace)
using namespace linalg_lanes::avx512;  // NOLINT(google-build-using-namespace)
#include "kernels_3d.h"
#include "kernels_4d.h"
#include "kernels_atan2.h"
#include "kernels_sincos.h"
constexpr char kPathName[] = "avx512";
#include "path_table.h"
}  // namespace avx512
}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

const linalg_batch::BatchPath linalg_batch::kAvx512Path = avx512::kPath;

#endif
