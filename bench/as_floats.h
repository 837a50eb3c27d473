// A library's results as plain floats, so that every peer's can be compared
// with linalg's before timing: each library's vector and matrix types hold
// their floats contiguously, with nothing else.
#ifndef LINALG_BENCH_AS_FLOATS_H
#define LINALG_BENCH_AS_FLOATS_H

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace linalg_bench {

template <std::size_t N, typename T>
std::vector<std::array<float, N>> AsFloats(const std::vector<T> &x) {
  static_assert(sizeof(T) == N * sizeof(float), "a type of N floats");
  std::vector<std::array<float, N>> f(x.size());
  if (!x.empty()) std::memcpy(f.data(), static_cast<const void *>(x.data()), x.size() * sizeof(T));
  return f;
}

}  // namespace linalg_bench

#endif  // LINALG_BENCH_AS_FLOATS_H
