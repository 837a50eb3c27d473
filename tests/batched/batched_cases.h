// The two shapes most batched forms share, as the check of one case that
// ForEveryCase (support/placed.h) runs: every element against the single
// call and, where there is one, the step-by-step reference, to the bit;
// nothing written past the end; and the same elements again in place.
#ifndef LINALG_TESTS_BATCHED_BATCHED_CASES_H
#define LINALG_TESTS_BATCHED_BATCHED_CASES_H

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "support/float_source.h"
#include "support/mat4_test_support.h"
#include "support/placed.h"
#include "support/test_support.h"

namespace linalg_test {

// One operand for every element (a matrix, a quaternion) and an array:
// out[i] = single(&one, &each[i]) = reference(one, each[i]); then the
// array in place of out.
template <typename One, typename Each, typename Batch, typename Single, typename... Reference>
auto OneWithEach(Batch batch, Single single, Reference... reference) {
  static_assert(sizeof...(Reference) <= 1, "at most one reference");
  return [=](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<One> one(1, offset);
    Placed<Each> each(n, offset), out(n, offset);
    one.Fill(s, kind);
    each.Fill(s, kind);
    batch(one.data(), each.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(Same(out[i], single(&one[0], &each[i]))) << "element " << i;
      if constexpr (sizeof...(Reference) == 1) {
        ASSERT_TRUE(Same(out[i], reference(one[0], each[i])...)) << "element " << i;
      }
    }
    ASSERT_TRUE(out.GuardsIntact());
    batch(one.data(), each.data(), each.data(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(Same(each[i], out[i])) << "in place " << i;
  };
}

// Two arrays, element by element: out[i] = single(&a[i], &b[i]) =
// reference(a[i], b[i]). Where out has an operand's type, also in place of
// that operand (a copy of it); where both operands and out have one type,
// also with one array as both operands.
template <typename A, typename B, typename Out, typename Batch, typename Single,
          typename... Reference>
void ExpectPairwise(Placed<A>& a, Placed<B>& b, std::size_t n, std::size_t offset, Batch batch,
                    Single single, Reference... reference) {
  static_assert(sizeof...(Reference) <= 1, "at most one reference");
  Placed<Out> out(n, offset);
  batch(a.data(), b.data(), out.data(), n);
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_TRUE(Same(out[i], single(&a[i], &b[i]))) << "element " << i;
    if constexpr (sizeof...(Reference) == 1) {
      ASSERT_TRUE(Same(out[i], reference(a[i], b[i])...)) << "element " << i;
    }
  }
  ASSERT_TRUE(out.GuardsIntact());
  if constexpr (std::is_same<Out, A>::value) {
    Placed<A> in_place(n, offset);
    in_place.CopyFrom(a);
    batch(in_place.data(), b.data(), in_place.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(Same(in_place[i], out[i])) << "in place of the first operand " << i;
    }
  }
  if constexpr (std::is_same<Out, B>::value) {
    Placed<B> in_place(n, offset);
    in_place.CopyFrom(b);
    batch(a.data(), in_place.data(), in_place.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(Same(in_place[i], out[i])) << "in place of the second operand " << i;
    }
  }
  if constexpr (std::is_same<A, B>::value && std::is_same<Out, A>::value) {
    batch(a.data(), a.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(Same(out[i], single(&a[i], &a[i]))) << "squared " << i;
      if constexpr (sizeof...(Reference) == 1) {
        ASSERT_TRUE(Same(out[i], reference(a[i], a[i])...)) << "squared " << i;
      }
    }
  }
}

// ExpectPairwise on two arrays of the case's kind.
template <typename A, typename B, typename Out, typename Batch, typename Single,
          typename... Reference>
auto Pairwise(Batch batch, Single single, Reference... reference) {
  return [=](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<A> a(n, offset);
    Placed<B> b(n, offset);
    a.Fill(s, kind);
    b.Fill(s, kind);
    ExpectPairwise<A, B, Out>(a, b, n, offset, batch, single, reference...);
  };
}

// The same with a scalar of the case's kind as the last operand before out
// (NaN, signed zeros and infinities among the special ones): batch(a, b, s,
// out, n), single(&a[i], &b[i], s), reference(a[i], b[i], s).
template <typename A, typename B, typename Out, typename Batch, typename Single,
          typename... Reference>
auto PairwiseAndScalar(Batch batch, Single single, Reference... reference) {
  return [=](std::size_t n, std::size_t offset, FloatSource::Kind kind, FloatSource& s) {
    Placed<A> a(n, offset);
    Placed<B> b(n, offset);
    a.Fill(s, kind);
    b.Fill(s, kind);
    const float scalar = s.Draw(kind);
    ExpectPairwise<A, B, Out>(
        a, b, n, offset,
        [&](const A* x, const B* y, Out* out, std::size_t k) { batch(x, y, scalar, out, k); },
        [&](const A* x, const B* y) { return single(x, y, scalar); },
        [&](const A& x, const B& y) { return reference(x, y, scalar); }...);
  };
}

}  // namespace linalg_test

#endif  // LINALG_TESTS_BATCHED_BATCHED_CASES_H
