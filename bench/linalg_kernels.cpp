// linalg, called through its public header as a user's program calls it.
#include <cstring>

#include "kernels.h"
#include "linalg/linalg.h"

namespace linalg_bench {
namespace {

class LinalgKernels final : public Kernels {
 public:
  explicit LinalgKernels(const Inputs& in) {
    for (int i = 0; i < kOperands; ++i) {
      std::memcpy(a_[i].m, in.a[i].data(), sizeof a_[i].m);
      std::memcpy(b_[i].m, in.b[i].data(), sizeof b_[i].m);
      u_[i] = {in.u[i][0], in.u[i][1], in.u[i][2]};
      v_[i] = {in.v[i][0], in.v[i][1], in.v[i][2]};
      std::memcpy(p_[i].m, in.p[i].data(), sizeof p_[i].m);
      std::memcpy(q_[i].m, in.q[i].data(), sizeof q_[i].m);
    }
  }

  void Mat3Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i] = mat3_mul(&a_[i], &b_[i]);
  }
  void Mat3MulSame() override {
    for (int i = 0; i < kOperands; ++i) self_product_[i] = mat3_mul(&a_[i], &a_[i]);
  }
  void Mat3Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = mat3_det(&a_[i]);
  }
  void Vec3Cross() override {
    for (int i = 0; i < kOperands; ++i) cross_[i] = vec3_cross(&u_[i], &v_[i]);
  }
  void Mat2Mul() override {
    for (int i = 0; i < kOperands; ++i) product2_[i] = mat2_mul(&p_[i], &q_[i]);
  }
  void Mat3MulVec3() override {
    const Mat3 m = a_[0];
    for (int i = 0; i < kOperands; ++i) transformed_[i] = mat3_mul_vec3(&m, &u_[i]);
  }
  void Vec3Dot() override {
    for (int i = 0; i < kOperands; ++i) dot_[i] = vec3_dot(&u_[i], &v_[i]);
  }
  void Vec3Normalize() override {
    for (int i = 0; i < kOperands; ++i) normalized_[i] = vec3_normalize(&u_[i]);
  }
  bool HasApproxEq() const override { return true; }
  void Mat3ApproxEq() override {
    for (int i = 0; i < kOperands; ++i) equal_[i] = mat3_approx_eq(&a_[i], &b_[i], 0.01f);
  }

  Outputs Read() const override {
    Outputs out;
    for (int i = 0; i < kOperands; ++i) {
      out.product.push_back(ToArray(product_[i].m));
      out.self_product.push_back(ToArray(self_product_[i].m));
      out.det.push_back(det_[i]);
      out.cross.push_back({cross_[i].x, cross_[i].y, cross_[i].z});
      out.product2.push_back(ToArray(product2_[i].m));
      out.transformed.push_back({transformed_[i].x, transformed_[i].y, transformed_[i].z});
      out.normalized.push_back({normalized_[i].x, normalized_[i].y, normalized_[i].z});
      out.dot.push_back(dot_[i]);
    }
    return out;
  }

 private:
  template <std::size_t N>
  static std::array<float, N> ToArray(const float (&m)[N]) {
    std::array<float, N> r;
    std::memcpy(r.data(), m, sizeof m);
    return r;
  }

  Mat3 a_[kOperands], b_[kOperands], product_[kOperands], self_product_[kOperands];
  float det_[kOperands];
  Vec3 u_[kOperands], v_[kOperands], cross_[kOperands];
  Vec3 transformed_[kOperands], normalized_[kOperands];
  float dot_[kOperands];
  Mat2 p_[kOperands], q_[kOperands], product2_[kOperands];
  bool equal_[kOperands];
};

}  // namespace

std::unique_ptr<Kernels> MakeLinalgKernels(const Inputs& in) {
  return std::make_unique<LinalgKernels>(in);
}

}  // namespace linalg_bench
