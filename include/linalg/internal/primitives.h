/*
 * linalg's arithmetic primitives: the product barrier, the rounding of
 * intermediates, and the four-lane vectors. Included by linalg/internal/inline.h and
 * by the library's own units; not part of the API. Every formula of the
 * library is written in terms of these, so that why a product cannot fuse,
 * and why a sum is rounded, is said here once.
 */
#ifndef LINALG_INTERNAL_PRIMITIVES_H
#define LINALG_INTERNAL_PRIMITIVES_H

#include <float.h>

#if !defined(__GNUC__)
#error "linalg needs GCC or Clang (or a compiler compatible with their extensions)"
#endif

/* IEEE semantics for the library's arithmetic, whatever the flags of the
 * unit that compiles it. The flags that relax them (-ffast-math, -Ofast,
 * -funsafe-math-optimizations, -fassociative-math, -freciprocal-math,
 * -fno-signed-zeros, -ffinite-math-only) let a compiler drop 0 + x and
 * x·1, reorder sums, turn a quotient into a product by a reciprocal and
 * take the IEEE minimum for a plain comparison: other bits. So the inline
 * definitions are compiled between LINALG_IEEE_SEMANTICS_BEGIN and _END,
 * and each of the library's own units under LINALG_IEEE_SEMANTICS_UNIT
 * (docs/design.md has what the flags changed before).
 *   GCC keeps a function's floating-point semantics for the whole function,
 *   never per operation, and says that a relaxing flag is in effect by
 *   __GCC_IEC_559 0. Then the region gives each function it defines the
 *   options of -fno-fast-math (#pragma GCC optimize, which restores every
 *   option above, even one the command line gave on its own). GCC does not
 *   inline a function into a caller with other floating-point options when
 *   both do floating-point arithmetic: the call goes to the library's
 *   out-of-line definition (an inline definition here is GNU inline, never
 *   emitted). Into a caller with no arithmetic of its own it inlines, and
 *   the caller takes the definition's options.
 *   Clang, where it has #pragma float_control (Clang 14: x86, POWER and
 *   z/Architecture), gives the arithmetic and comparisons written under
 *   float_control(precise, on) IEEE semantics, which stay with each
 *   operation when it is inlined into the caller. It leaves the caller's
 *   no-NaN and no-infinity assumptions on conditional expressions,
 *   negations and builtins, though: under -ffinite-math-only (which
 *   -ffast-math and -Ofast imply, and __FINITE_MATH_ONLY__ reveals) Clang's
 *   callers see declarations only (linalg.h), and the library's own units
 *   stop with a message that says what to do.
 *   Clang elsewhere ignores float_control, and no macro reveals
 *   -fassociative-math, -freciprocal-math or -fno-signed-zeros: the
 *   barriers of LINALG_ADD, LINALG_SUB and LINALG_DIV (below) keep the
 *   inline definitions' bits, and a unit has reassociation turned off for
 *   the whole of it but no means to undo the other two. The CMake target
 *   builds the units with -fno-associative-math -fno-reciprocal-math
 *   -fsigned-zeros -fno-finite-math-only -fno-approx-func there, and a
 *   program that compiles them itself must give them the same.
 * What none of this controls is the floating-point environment
 * (linalg_fp_environment, linalg.h). */
#if defined(__x86_64__) || defined(__i386__) || defined(__powerpc__) || defined(__s390x__)
#define LINALG_FLOAT_CONTROL_ 1
#else
#define LINALG_FLOAT_CONTROL_ 0
#endif
#if defined(__clang__) && defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__ != 0
/* Only the library's own units see the definitions here. */
#define LINALG_IEEE_SEMANTICS_BEGIN
#define LINALG_IEEE_SEMANTICS_END
/* (_Pragma takes one string literal, which no line break may split.) */
/* clang-format off */
#define LINALG_IEEE_SEMANTICS_UNIT _Pragma("GCC error \"linalg: Clang cannot keep the NaNs and infinities of linalg's own sources under -ffinite-math-only (which -ffast-math and -Ofast imply): add -fno-finite-math-only after those flags for them\"")
/* clang-format on */
#elif defined(__clang__) && !LINALG_FLOAT_CONTROL_
#define LINALG_IEEE_SEMANTICS_BEGIN
#define LINALG_IEEE_SEMANTICS_END
#define LINALG_IEEE_SEMANTICS_UNIT _Pragma("clang fp reassociate(off)")
#elif defined(__clang__)
#define LINALG_IEEE_SEMANTICS_BEGIN _Pragma("float_control(precise, on, push)")
#define LINALG_IEEE_SEMANTICS_END _Pragma("float_control(pop)")
#define LINALG_IEEE_SEMANTICS_UNIT _Pragma("float_control(precise, on)")
#elif defined(__GCC_IEC_559) && __GCC_IEC_559 == 0
#define LINALG_IEEE_SEMANTICS_BEGIN \
  _Pragma("GCC push_options") _Pragma("GCC optimize(\"no-fast-math\")")
#define LINALG_IEEE_SEMANTICS_END _Pragma("GCC pop_options")
#define LINALG_IEEE_SEMANTICS_UNIT _Pragma("GCC optimize(\"no-fast-math\")")
#else
#define LINALG_IEEE_SEMANTICS_BEGIN
#define LINALG_IEEE_SEMANTICS_END
#define LINALG_IEEE_SEMANTICS_UNIT
#endif

/* A name of its own for each use of a macro below, so that nested uses do
 * not shadow one another. */
#define LINALG_UNIQUE_(prefix) LINALG_PASTE_(prefix, __COUNTER__)
#define LINALG_PASTE_(prefix, n) LINALG_PASTE2_(prefix, n)
#define LINALG_PASTE2_(prefix, n) prefix##n

/* LINALG_ROUND(x): x rounded to its own type (float, or a vector of floats).
 * Where float arithmetic is evaluated in float (FLT_EVAL_METHOD == 0: SSE,
 * NEON, every other IEEE target) every operation already rounds, and this is
 * x itself: no instruction. Where it is evaluated wider (x87, which keeps
 * every intermediate in 80-bit registers) the value is made to pass through
 * its float storage, which rounds it and ends its wider exponent range.
 * Rounding first to the wider significand and then to float gives exactly
 * the float result for +, -, ×, / and square root, because the wider
 * significand has at least 2·24 + 2 bits. */
#if FLT_EVAL_METHOD == 0
#define LINALG_ROUND(x) (x)
#elif FLT_EVAL_METHOD == 1 || FLT_EVAL_METHOD == 2
/* (A macro's name argument declares a variable: it cannot be parenthesised.)
 * NOLINTBEGIN(bugprone-macro-parentheses) */
#define LINALG_ROUND(x) LINALG_ROUND_(x, LINALG_UNIQUE_(linalg_rounded_))
#define LINALG_ROUND_(x, name)   \
  __extension__({                \
    __typeof__(+(x)) name = (x); \
    __asm__("" : "+m"(name));    \
    name;                        \
  })
/* NOLINTEND(bugprone-macro-parentheses) */
#else
#error "linalg needs FLT_EVAL_METHOD 0, 1 or 2"
#endif

/* An FMA rounds once where the documented order rounds twice, and GCC and
 * Clang fuse a product into a following sum whenever the target has FMA
 * (GCC by default in its GNU modes, either with -ffp-contract=fast),
 * whatever #pragma STDC FP_CONTRACT says and across inlining and LTO. An
 * empty asm that takes a value in a register and hands it back hides its
 * origin: the compiler must round the value itself, and whatever uses it
 * sees an opaque float. The asm emits no instruction. The register class is
 * one that holds floats and four-float vectors alike: SSE, the AArch64 and
 * 32-bit ARM NEON registers, POWER's VSX registers, the z/Architecture
 * vector registers, WebAssembly's locals once SIMD128 gives them a v128.
 * Where there is none (RISC-V, ARM without NEON, z/Architecture without the
 * vector facility, WebAssembly without SIMD128: their vectors live in
 * memory), or where float arithmetic is evaluated wider (x87), the operand
 * is memory: a store and a load, which also round a wider intermediate. */
#if FLT_EVAL_METHOD != 0
#define LINALG_FP_REGISTER "+m"
#elif defined(__x86_64__) || (defined(__i386__) && defined(__SSE_MATH__))
#define LINALG_FP_REGISTER "+x"
#elif defined(__aarch64__) || (defined(__arm__) && defined(__ARM_NEON))
#define LINALG_FP_REGISTER "+w"
#elif defined(__powerpc__) && defined(__VSX__)
#define LINALG_FP_REGISTER "+wa"
#elif defined(__s390x__) && defined(__VX__)
#define LINALG_FP_REGISTER "+v"
#elif defined(__wasm__) && defined(__wasm_simd128__)
#define LINALG_FP_REGISTER "+r"
#else
#define LINALG_FP_REGISTER "+m"
#endif

/* x (a float or a vector of floats), rounded to its type, as a value whose
 * origin the compiler no longer knows. */
/* NOLINTBEGIN(bugprone-macro-parentheses) */
#define LINALG_OPAQUE(x) LINALG_OPAQUE_(x, LINALG_UNIQUE_(linalg_opaque_))
#define LINALG_OPAQUE_(x, name)             \
  __extension__({                           \
    __typeof__(+(x)) name = (x);            \
    __asm__("" : LINALG_FP_REGISTER(name)); \
    name;                                   \
  })
/* NOLINTEND(bugprone-macro-parentheses) */

/* The product a·b, rounded, and never fused into the operation that uses it. */
#define LINALG_MUL(a, b) LINALG_OPAQUE((a) * (b))

/* The caller's operands. Inlined into the caller, a definition sees the
 * expression that made each operand, and two things could then change its
 * bits: a caller's product that enters one of the library's sums or
 * differences would fuse into it (an FMA), and, where float arithmetic is
 * evaluated wider (x87), a caller's product or sum may arrive never rounded
 * to float. So each element that an operation reads from an operand, and
 * each float parameter, is taken through one of these before the library's
 * arithmetic sees it, and the inlined operation gives the bits of the
 * library's out-of-line one:
 *   LINALG_TERM(x)   for a value that enters a sum or a difference: rounded
 *                    and opaque, so that no caller's product fuses into the
 *                    library's sum (the product barrier's empty asm, which
 *                    emits no instruction);
 *   LINALG_ROUND(x)  for any other use (a factor of a product, a quotient's
 *                    operand, a comparison, an element only moved): only
 *                    rounded, since nothing can fuse there, and so nothing
 *                    at all where FLT_EVAL_METHOD is 0.
 * A four-float load (LINALG_LOAD4) rounds its lanes as LINALG_ROUND does (a
 * compiler may build the vector straight from a caller's wide values, never
 * stored), and lanes that enter a sum are taken through LINALG_TERM too. */
#define LINALG_TERM(x) LINALG_OPAQUE(x)
/* A float parameter, rounded on entry (GCC's C++ keeps excess precision
 * across an inlined call, where a call to the library would have rounded
 * it). */
#define LINALG_ROUND_PARAMETER(p) ((p) = LINALG_ROUND(p))

/* The sum, difference and quotient, each rounded on its own. */
#if defined(__clang__) && !LINALG_FLOAT_CONTROL_
/* Where Clang has no float_control (above), the caller's relaxing flags
 * that no macro reveals (-fassociative-math, -freciprocal-math,
 * -fno-signed-zeros) stay on the operations inlined into its code. What
 * they allow are rewrites across operations: a sum reassociated with the
 * next, 0 + x dropped for x, several quotients by one divisor turned into
 * products by its reciprocal. The barrier on both operands and on the
 * result leaves each operation alone with opaque values, and a divisor of
 * its own for each quotient (a volatile barrier, which no two quotients
 * share), so there is nothing to rewrite; the barriers emit no
 * instruction where the operands are in registers. */
#define LINALG_ADD(a, b) LINALG_OPAQUE(LINALG_OPERAND_(a, ) + LINALG_OPERAND_(b, ))
#define LINALG_SUB(a, b) LINALG_OPAQUE(LINALG_OPERAND_(a, ) - LINALG_OPERAND_(b, ))
#define LINALG_DIV(a, b) LINALG_OPAQUE(LINALG_OPERAND_(a, ) / LINALG_OPERAND_(b, __volatile__))
/* (__auto_type, Clang's in C and C++ alike, drops a const operand's
 * qualifier, which an asm output cannot have.)
 * NOLINTBEGIN(bugprone-macro-parentheses) */
#define LINALG_OPERAND_(x, kind) LINALG_OPERAND2_(x, kind, LINALG_UNIQUE_(linalg_operand_))
#define LINALG_OPERAND2_(x, kind, name)          \
  __extension__({                                \
    __auto_type name = (x);                      \
    __asm__ kind("" : LINALG_FP_REGISTER(name)); \
    name;                                        \
  })
/* NOLINTEND(bugprone-macro-parentheses) */
#else
#define LINALG_ADD(a, b) LINALG_ROUND((a) + (b))
#define LINALG_SUB(a, b) LINALG_ROUND((a) - (b))
#define LINALG_DIV(a, b) LINALG_ROUND((a) / (b))
#endif
/* The correctly rounded square root (an IEEE-754 basic operation on every
 * target). */
#define LINALG_SQRT(a) LINALG_ROUND(LINALG_SQRTF_INSTRUCTION(a))
/* The square root's instruction alone, of a float or a double.
 * __builtin_sqrt also tests its operand, to call the C library for errno
 * on a negative one, unless the program is built with -fno-math-errno: a
 * comparison and a branch in every root, and registers saved around the
 * call. The library's roots are of operands never negative, but for
 * linalg_sqrtf's, and the instruction gives the same correctly rounded
 * root (and the NaN the C library's own would); where there is no
 * instruction named here, the builtin. */
#if defined(__SSE2_MATH__)
#define LINALG_SQRTF_INSTRUCTION(a)                \
  __extension__({                                  \
    float linalg_root_ = (a);                      \
    __asm__("sqrtss %0, %0" : "+x"(linalg_root_)); \
    linalg_root_;                                  \
  })
#define LINALG_SQRTD_INSTRUCTION(a)                \
  __extension__({                                  \
    double linalg_root_ = (a);                     \
    __asm__("sqrtsd %0, %0" : "+x"(linalg_root_)); \
    linalg_root_;                                  \
  })
#elif defined(__aarch64__)
#define LINALG_SQRTF_INSTRUCTION(a)                 \
  __extension__({                                   \
    float linalg_root_ = (a);                       \
    __asm__("fsqrt %s0, %s0" : "+w"(linalg_root_)); \
    linalg_root_;                                   \
  })
#define LINALG_SQRTD_INSTRUCTION(a)                 \
  __extension__({                                   \
    double linalg_root_ = (a);                      \
    __asm__("fsqrt %d0, %d0" : "+w"(linalg_root_)); \
    linalg_root_;                                   \
  })
#elif defined(__i386__)
/* x87 arithmetic: fsqrt, the instruction that __builtin_sqrt would give,
 * but for its call to the C library's sqrt, which a static link of the
 * library would then need -lm for. */
#define LINALG_SQRTF_INSTRUCTION(a)        \
  __extension__({                          \
    float linalg_root_ = (a);              \
    __asm__("fsqrt" : "+t"(linalg_root_)); \
    linalg_root_;                          \
  })
#define LINALG_SQRTD_INSTRUCTION(a)        \
  __extension__({                          \
    double linalg_root_ = (a);             \
    __asm__("fsqrt" : "+t"(linalg_root_)); \
    linalg_root_;                          \
  })
#else
#define LINALG_SQRTF_INSTRUCTION(a) __builtin_sqrtf(a)
#define LINALG_SQRTD_INSTRUCTION(a) __builtin_sqrt(a)
#endif

/* 2^j as a float, for j in [-149, 127]: every such power is a float, the
 * smallest ones subnormal. */
#define LINALG_POW2(j)                                                                   \
  __extension__({                                                                        \
    const int linalg_j_ = (j);                                                           \
    const unsigned linalg_pow2_bits_ =                                                   \
        linalg_j_ >= -126 ? (unsigned)(linalg_j_ + 127) << 23 : 1u << (linalg_j_ + 149); \
    float linalg_pow2_;                                                                  \
    __builtin_memcpy(&linalg_pow2_, &linalg_pow2_bits_, sizeof linalg_pow2_);            \
    linalg_pow2_;                                                                        \
  })

/* Four floats operated on lane by lane; each lane rounds exactly as the
 * scalar operation would. */
typedef float linalg_float4_ __attribute__((__vector_size__(16)));
typedef int linalg_int4_ __attribute__((__vector_size__(16)));
typedef unsigned linalg_uint4_ __attribute__((__vector_size__(16)));
/* Two 64-bit integers, for moving the bits of two floats as one. */
typedef long long linalg_int64x2_ __attribute__((__vector_size__(16)));

/* Four consecutive floats of an operand, from any alignment, each rounded
 * as LINALG_ROUND does. */
#define LINALG_LOAD4(p)                         \
  __extension__({                               \
    linalg_float4_ linalg_loaded_;              \
    __builtin_memcpy(&linalg_loaded_, (p), 16); \
    LINALG_ROUND(linalg_loaded_);               \
  })

/* The lanes i0 to i3 of v, in that order; LINALG_SHUFFLE2 numbers the lanes
 * of a 0 to 3 and those of b 4 to 7. */
#if defined(__clang__)
#define LINALG_SHUFFLE(v, i0, i1, i2, i3) __builtin_shufflevector((v), (v), i0, i1, i2, i3)
#define LINALG_SHUFFLE2(a, b, i0, i1, i2, i3) __builtin_shufflevector((a), (b), i0, i1, i2, i3)
#else
#define LINALG_SHUFFLE(v, i0, i1, i2, i3) \
  __builtin_shuffle((v), __extension__(linalg_int4_){i0, i1, i2, i3})
#define LINALG_SHUFFLE2(a, b, i0, i1, i2, i3) \
  __builtin_shuffle((a), (b), __extension__(linalg_int4_){i0, i1, i2, i3})
#endif

/* The lanes i0 to i3 of v, as LINALG_SHUFFLE, moved as integers: the same
 * bits, which SSE2 moves in one instruction that keeps its source (pshufd),
 * where a float shuffle overwrites its first operand and so costs a copy
 * whenever that is still needed. */
#define LINALG_PERMUTE(v, i0, i1, i2, i3) \
  ((linalg_float4_)LINALG_SHUFFLE((linalg_int4_)(v), i0, i1, i2, i3))

/* The sign bit in the lanes marked 1, and v with those lanes' signs flipped,
 * exactly: 0 − p is 0 + (−p), and −(a·b) is a·(−b), to the bit. */
#define LINALG_SIGNS(s0, s1, s2, s3)                                                   \
  (__extension__(linalg_int4_){(s0) ? -2147483647 - 1 : 0, (s1) ? -2147483647 - 1 : 0, \
                               (s2) ? -2147483647 - 1 : 0, (s3) ? -2147483647 - 1 : 0})
#define LINALG_FLIP(v, signs) ((linalg_float4_)((linalg_int4_)(v) ^ (signs)))
#define LINALG_FLIP_LANES(v, s0, s1, s2, s3) LINALG_FLIP((v), LINALG_SIGNS(s0, s1, s2, s3))

#endif /* LINALG_INTERNAL_PRIMITIVES_H */
