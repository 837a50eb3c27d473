// cglm: glm_mat3_mul, glm_mat3_det, glm_vec3_cross, glm_mat2_mul (its inline
// header functions, as its users call them).
#include <cglm/cglm.h>

#include <cstring>

#include "kernels.h"

namespace linalg_bench {
namespace {

class CglmKernels final : public Kernels {
 public:
  explicit CglmKernels(const Inputs& in) {
    for (int i = 0; i < kOperands; ++i) {
      std::memcpy(a_[i], in.a[i].data(), sizeof(mat3));
      std::memcpy(b_[i], in.b[i].data(), sizeof(mat3));
      std::memcpy(u_[i], in.u[i].data(), sizeof(vec3));
      std::memcpy(v_[i], in.v[i].data(), sizeof(vec3));
      std::memcpy(p_[i], in.p[i].data(), sizeof(mat2));
      std::memcpy(q_[i], in.q[i].data(), sizeof(mat2));
    }
  }

  void Mat3Mul() override {
    for (int i = 0; i < kOperands; ++i) glm_mat3_mul(a_[i], b_[i], product_[i]);
  }
  void Mat3MulSame() override {
    for (int i = 0; i < kOperands; ++i) glm_mat3_mul(a_[i], a_[i], self_product_[i]);
  }
  void Mat3Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = glm_mat3_det(a_[i]);
  }
  void Vec3Cross() override {
    for (int i = 0; i < kOperands; ++i) glm_vec3_cross(u_[i], v_[i], cross_[i]);
  }
  void Mat2Mul() override {
    for (int i = 0; i < kOperands; ++i) glm_mat2_mul(p_[i], q_[i], product2_[i]);
  }
  void Mat3MulVec3() override {
    mat3 m;
    glm_mat3_copy(a_[0], m);
    for (int i = 0; i < kOperands; ++i) glm_mat3_mulv(m, u_[i], transformed_[i]);
  }
  void Vec3Dot() override {
    for (int i = 0; i < kOperands; ++i) dot_[i] = glm_vec3_dot(u_[i], v_[i]);
  }
  void Vec3Normalize() override {
    for (int i = 0; i < kOperands; ++i) glm_vec3_normalize_to(u_[i], normalized_[i]);
  }

  Outputs Read() const override {
    Outputs out;
    for (int i = 0; i < kOperands; ++i) {
      std::array<float, 9> m;
      std::memcpy(m.data(), product_[i], sizeof m);
      out.product.push_back(m);
      std::memcpy(m.data(), self_product_[i], sizeof m);
      out.self_product.push_back(m);
      out.det.push_back(det_[i]);
      out.cross.push_back({cross_[i][0], cross_[i][1], cross_[i][2]});
      std::array<float, 4> m2;
      std::memcpy(m2.data(), product2_[i], sizeof m2);
      out.product2.push_back(m2);
      out.transformed.push_back({transformed_[i][0], transformed_[i][1], transformed_[i][2]});
      out.normalized.push_back({normalized_[i][0], normalized_[i][1], normalized_[i][2]});
      out.dot.push_back(dot_[i]);
    }
    return out;
  }

 private:
  mat3 a_[kOperands], b_[kOperands], product_[kOperands], self_product_[kOperands];
  float det_[kOperands];
  vec3 u_[kOperands], v_[kOperands], cross_[kOperands];
  mat2 p_[kOperands], q_[kOperands], product2_[kOperands];
  vec3 transformed_[kOperands], normalized_[kOperands];
  float dot_[kOperands];
};

}  // namespace

std::unique_ptr<Kernels> MakeCglmKernels(const Inputs& in) {
  return std::make_unique<CglmKernels>(in);
}

}  // namespace linalg_bench
