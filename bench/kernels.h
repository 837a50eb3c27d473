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
  std::vector<std::array<float, 2>> w, x;  // 2-vectors
  // Well-conditioned matrices to invert (diagonally dominant), so that
  // every library's inverse is close to every other's.
  std::vector<std::array<float, 9>> c;
  std::vector<std::array<float, 4>> d;
};

// The scalar operands of vec3_scale and vec3_lerp.
constexpr float kScale = 0.75f;
constexpr float kLerp = 0.25f;

Inputs MakeInputs();

// What every kernel computed, read back as plain floats, to check that the
// libraries did the same work.
struct Outputs {
  std::vector<std::array<float, 9>> product, self_product, transpose, inverse;
  std::vector<float> det, dot, length, det2;
  std::vector<std::array<float, 3>> cross, image, transformed, normalized, sum, scaled, lerp;
  std::vector<std::array<float, 4>> product2, inverse2;
  std::vector<std::array<float, 2>> image2;
  // The integrator's forms and the other batched forms of Vec2.
  std::vector<std::array<float, 3>> integrated;
  std::vector<std::array<float, 2>> integrated2, transformed2;
  std::vector<float> dot2;
};

class Kernels {
 public:
  virtual ~Kernels() = default;
  virtual void Mat3Mul() = 0;      // product[i] = a[i]·b[i]
  virtual void Mat3MulSame() = 0;  // self_product[i] = a[i]·a[i], one object as both operands
  virtual void Mat3Det() = 0;      // det[i] = det a[i]
  virtual void Vec3Cross() = 0;    // cross[i] = u[i] × v[i]
  virtual void Mat2Mul() = 0;      // product2[i] = p[i]·q[i]
  virtual void Vec3Dot() = 0;      // dot[i] = u[i]·v[i]
  virtual void Mat3MulVec3() = 0;  // image[i] = a[i]·u[i]
  virtual void Mat3MulVec3OneMatrix() = 0;  // transformed[i] = a[0]·u[i], one matrix for all
  virtual void Mat2MulVec2() = 0;           // image2[i] = p[i]·w[i]
  virtual void Mat3Transpose() = 0;         // transpose[i] = a[i]ᵀ
  virtual void Mat3Inverse() = 0;           // inverse[i] = c[i]⁻¹
  virtual void Mat2Inverse() = 0;           // inverse2[i] = d[i]⁻¹
  virtual void Mat2Det() = 0;               // det2[i] = det p[i]
  virtual void Vec3Normalize() = 0;         // normalized[i] = u[i] / |u[i]|
  virtual void Vec3Length() = 0;            // length[i] = |u[i]|
  virtual void Vec3Add() = 0;               // sum[i] = u[i] + v[i]
  virtual void Vec3Scale() = 0;             // scaled[i] = u[i]·kScale
  virtual void Vec3Lerp() = 0;              // lerp[i] = u[i] + kLerp·(v[i] − u[i]), or its like
  virtual void Vec3AddScaled() = 0;         // integrated[i] = u[i] + v[i]·kScale
  virtual void Vec2AddScaled() = 0;         // integrated2[i] = w[i] + x[i]·kScale
  virtual void Vec2Dot() = 0;               // dot2[i] = w[i]·x[i]
  virtual void Mat2MulVec2OneMatrix() = 0;  // transformed2[i] = p[0]·w[i], one matrix for all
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
