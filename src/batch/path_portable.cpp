// The batched forms' portable path, on every target: the single call
// element by element (kernels_by_element.h).

// IEEE semantics for everything this unit defines, whatever flags it is
// compiled with (linalg/internal/primitives.h).
#include "linalg/internal/primitives.h"
LINALG_IEEE_SEMANTICS_UNIT

#include <stddef.h>

#include "linalg/linalg.h"
#include "paths.h"

namespace {
namespace portable {

#include "kernels_by_element.h"

constexpr char kPathName[] = "portable";
#include "path_table.h"
}  // namespace portable
}  // namespace

const linalg_batch::BatchPath linalg_batch::kPortablePath = portable::kPath;
