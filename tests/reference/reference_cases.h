// What the checks against the reference share: how many cases each runs,
// the kind of each case's operands, and the pairs and tolerances of the
// comparisons' checks, drawn so that a tolerance often lies exactly at the
// boundary of one pair of elements and the boundary is crossed both ways.
#ifndef LINALG_TESTS_REFERENCE_REFERENCE_CASES_H
#define LINALG_TESTS_REFERENCE_REFERENCE_CASES_H

#include <cmath>
#include <vector>

#include "reference/reference.h"
#include "support/float_source.h"

namespace linalg_test {

constexpr int kCases = 6000;

// Case i's operands are all of one kind, each kind in turn.
inline FloatSource::Kind KindOfCase(int i) { return static_cast<FloatSource::Kind>(i % 6); }

// b becomes a with up to two of its elements replaced by draws of `kind`.
// Returns the element, among the first `among`, at which the tolerances are
// set.
template <int N>
int WithAFewReplaced(FloatSource &source, FloatSource::Kind kind, const float (&a)[N],
                     float (&b)[N], int among) {
  for (int k = 0; k < N; ++k) b[k] = a[k];
  for (int k = static_cast<int>(source.Next() % 3); k > 0; --k) {
    b[source.Next() % N] = source.Draw(kind);
  }
  return static_cast<int>(source.Next() % static_cast<unsigned>(among));
}

// The absolute tolerances for the elements x and y: none, exactly their
// difference, just below it, any float, and a negative one.
inline std::vector<float> Tolerances(float x, float y, FloatSource &source) {
  const float difference = std::fabs(linalg_reference::Sub(x, y));
  return {0.0f, difference, std::nextafter(difference, 0.0f), source.Draw(FloatSource::kMixed),
          -1.0f};
}

struct RelativeTolerance {
  float rel, abs;
};

// The relative and absolute tolerances for the elements x and y: none, each
// alone exactly at their boundary, the relative one just below it and with
// the smallest absolute one, any floats, and a negative one.
inline std::vector<RelativeTolerance> RelativeTolerances(float x, float y, FloatSource &source) {
  using linalg_reference::Div;
  using linalg_reference::Sub;
  const float difference = std::fabs(Sub(x, y));
  const float larger = std::fmax(std::fabs(x), std::fabs(y));
  const float rel_at_boundary = larger > 0 ? Div(difference, larger) : 0.0f;
  return {{0.0f, 0.0f},
          {0.0f, difference},
          {rel_at_boundary, 0.0f},
          {std::nextafter(rel_at_boundary, 0.0f), 0.0f},
          {rel_at_boundary, std::nextafter(0.0f, 1.0f)},
          {source.Draw(FloatSource::kMixed), source.Draw(FloatSource::kMixed)},
          {-1.0f, 0.0f}};
}

}  // namespace linalg_test

#endif  // LINALG_TESTS_REFERENCE_REFERENCE_CASES_H
