// GLM: mat3 operator*, determinant, cross; mat2 operator*.
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "kernels.h"

namespace linalg_bench {
namespace {

class GlmKernels final : public Kernels {
 public:
  explicit GlmKernels(const Inputs& in)
      : a_(kOperands),
        b_(kOperands),
        product_(kOperands),
        self_product_(kOperands),
        det_(kOperands),
        u_(kOperands),
        v_(kOperands),
        cross_(kOperands),
        p_(kOperands),
        q_(kOperands),
        product2_(kOperands),
        transformed_(kOperands),
        normalized_(kOperands),
        dot_(kOperands) {
    for (int i = 0; i < kOperands; ++i) {
      a_[i] = glm::make_mat3(in.a[i].data());
      b_[i] = glm::make_mat3(in.b[i].data());
      u_[i] = glm::make_vec3(in.u[i].data());
      v_[i] = glm::make_vec3(in.v[i].data());
      p_[i] = glm::make_mat2(in.p[i].data());
      q_[i] = glm::make_mat2(in.q[i].data());
    }
  }

  void Mat3Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i] = a_[i] * b_[i];
  }
  void Mat3MulSame() override {
    for (int i = 0; i < kOperands; ++i) self_product_[i] = a_[i] * a_[i];
  }
  void Mat3Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = glm::determinant(a_[i]);
  }
  void Vec3Cross() override {
    for (int i = 0; i < kOperands; ++i) cross_[i] = glm::cross(u_[i], v_[i]);
  }
  void Mat2Mul() override {
    for (int i = 0; i < kOperands; ++i) product2_[i] = p_[i] * q_[i];
  }
  void Mat3MulVec3() override {
    const glm::mat3 m = a_[0];
    for (int i = 0; i < kOperands; ++i) transformed_[i] = m * u_[i];
  }
  void Vec3Dot() override {
    for (int i = 0; i < kOperands; ++i) dot_[i] = glm::dot(u_[i], v_[i]);
  }
  void Vec3Normalize() override {
    for (int i = 0; i < kOperands; ++i) normalized_[i] = glm::normalize(u_[i]);
  }

  Outputs Read() const override {
    Outputs out;
    for (int i = 0; i < kOperands; ++i) {
      out.product.push_back(Flat<9>(glm::value_ptr(product_[i])));
      out.self_product.push_back(Flat<9>(glm::value_ptr(self_product_[i])));
      out.det.push_back(det_[i]);
      out.cross.push_back(Flat<3>(glm::value_ptr(cross_[i])));
      out.product2.push_back(Flat<4>(glm::value_ptr(product2_[i])));
      out.transformed.push_back(Flat<3>(glm::value_ptr(transformed_[i])));
      out.normalized.push_back(Flat<3>(glm::value_ptr(normalized_[i])));
      out.dot.push_back(dot_[i]);
    }
    return out;
  }

 private:
  template <std::size_t N>
  static std::array<float, N> Flat(const float* f) {
    std::array<float, N> r;
    for (std::size_t k = 0; k < N; ++k) r[k] = f[k];
    return r;
  }

  std::vector<glm::mat3> a_, b_, product_, self_product_;
  std::vector<float> det_;
  std::vector<glm::vec3> u_, v_, cross_;
  std::vector<glm::mat2> p_, q_, product2_;
  std::vector<glm::vec3> transformed_, normalized_;
  std::vector<float> dot_;
};

}  // namespace

std::unique_ptr<Kernels> MakeGlmKernels(const Inputs& in) {
  return std::make_unique<GlmKernels>(in);
}

}  // namespace linalg_bench
