/*
 * The start of a region of inline definitions (internal/inline.h,
 * mat4_inline.h, quat_inline.h, each of which includes this file where its
 * definitions begin and definitions_end.h where they end; hence no include
 * guard): the IEEE semantics (primitives.h), and no warning for what a
 * program's own flags may ask of its code but the definitions do not
 * warrant. They compare floats with == on purpose, and use C's casts in C++
 * too, some of which are no-ops for one compiler and needed by another (a
 * vector comparison's lanes are long on 32-bit WebAssembly's Clang): none
 * warrants a warning in a program built with -Wfloat-equal,
 * -Wold-style-cast or -Wuseless-cast. Nor do, under Clang's -Weverything,
 * declarations after statements (C99's, which a C11 header may use), the
 * range tests of LINALG_POW2 on a constant exponent, or results that a
 * memcpy of the vector lanes fills, which Clang cannot see initialized.
 */
#include "primitives.h"

LINALG_IEEE_SEMANTICS_BEGIN

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
#ifdef __cplusplus
#pragma GCC diagnostic ignored "-Wold-style-cast"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuseless-cast"
#endif
#endif
#ifdef __clang__
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#pragma clang diagnostic ignored "-Wdeclaration-after-statement"
#pragma clang diagnostic ignored "-Wtautological-value-range-compare"
#pragma clang diagnostic ignored "-Wconditional-uninitialized"
#endif

#ifdef __cplusplus
extern "C" {
#endif
