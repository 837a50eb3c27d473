// One benchmark kernel per operation and library: each runs the operation
// over arrays of kOperands operands that the library holds in its own types,
// so that the timed loop is the same work in every library.
#ifndef LINALG_BENCH_KERNELS_H
#define LINALG_BENCH_KERNELS_H

#include <array>
#include <memory>
#include <vector>

namespace linalg_bench {

constexpr int kOperands = 1024;

// The operands, as plain column-major floats, shared by all libraries.
struct Inputs {
  std::vector<std::array<float, 9>> a, b;  // 3×3 matrices
  std::vector<std::array<float, 3>> u, v;  // vectors
  std::vector<std::array<float, 4>> p, q;  // 2×2 matrices
};

Inputs MakeInputs();

// What every kernel computed, read back as plain floats, to check that the
// libraries did the same work.
struct Outputs {
  std::vector<std::array<float, 9>> product, self_product;
  std::vector<float> det;
  std::vector<std::array<float, 3>> cross;
  std::vector<std::array<float, 4>> product2;
  std::vector<std::array<float, 3>> transformed, normalized;
  std::vector<float> dot;
};

class Kernels {
 public:
  virtual ~Kernels() = default;
  virtual void Mat3Mul() = 0;        // product[i] = a[i]·b[i]
  virtual void Mat3MulSame() = 0;    // self_product[i] = a[i]·a[i], one object as both operands
  virtual void Mat3Det() = 0;        // det[i] = det a[i]
  virtual void Vec3Cross() = 0;      // cross[i] = u[i] × v[i]
  virtual void Mat2Mul() = 0;        // product2[i] = p[i]·q[i]
  virtual void Mat3MulVec3() = 0;    // transformed[i] = a[0]·u[i], one matrix for all
  virtual void Vec3Dot() = 0;        // dot[i] = u[i]·v[i]
  virtual void Vec3Normalize() = 0;  // normalized[i] = u[i] / |u[i]|
  virtual bool HasApproxEq() const { return false; }
  virtual void Mat3ApproxEq() {}  // equal[i] = a[i] ≈ b[i]
  virtual Outputs Read() const = 0;
};

std::unique_ptr<Kernels> MakeLinalgKernels(const Inputs& in);
// Each peer's factory returns null when the peer was not found at build time.
std::unique_ptr<Kernels> MakeEigenKernels(const Inputs& in);
std::unique_ptr<Kernels> MakeGlmKernels(const Inputs& in);
std::unique_ptr<Kernels> MakeCglmKernels(const Inputs& in);

}  // namespace linalg_bench

#endif  // LINALG_BENCH_KERNELS_H
