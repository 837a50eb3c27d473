// Eigen 3.4: Matrix3f product, determinant(), cross(); Matrix2f product.
#include <Eigen/Dense>

#include "kernels.h"

namespace linalg_bench {
namespace {

template <typename T>
using Aligned = std::vector<T, Eigen::aligned_allocator<T>>;

class EigenKernels final : public Kernels {
 public:
  explicit EigenKernels(const Inputs& in)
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
      a_[i] = Eigen::Map<const Eigen::Matrix3f>(in.a[i].data());
      b_[i] = Eigen::Map<const Eigen::Matrix3f>(in.b[i].data());
      u_[i] = Eigen::Map<const Eigen::Vector3f>(in.u[i].data());
      v_[i] = Eigen::Map<const Eigen::Vector3f>(in.v[i].data());
      p_[i] = Eigen::Map<const Eigen::Matrix2f>(in.p[i].data());
      q_[i] = Eigen::Map<const Eigen::Matrix2f>(in.q[i].data());
    }
  }

  void Mat3Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i].noalias() = a_[i] * b_[i];
  }
  void Mat3MulSame() override {
    for (int i = 0; i < kOperands; ++i) self_product_[i].noalias() = a_[i] * a_[i];
  }
  void Mat3Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = a_[i].determinant();
  }
  void Vec3Cross() override {
    for (int i = 0; i < kOperands; ++i) cross_[i] = u_[i].cross(v_[i]);
  }
  void Mat2Mul() override {
    for (int i = 0; i < kOperands; ++i) product2_[i].noalias() = p_[i] * q_[i];
  }
  void Mat3MulVec3() override {
    const Eigen::Matrix3f m = a_[0];
    for (int i = 0; i < kOperands; ++i) transformed_[i].noalias() = m * u_[i];
  }
  void Vec3Dot() override {
    for (int i = 0; i < kOperands; ++i) dot_[i] = u_[i].dot(v_[i]);
  }
  void Vec3Normalize() override {
    for (int i = 0; i < kOperands; ++i) normalized_[i] = u_[i].normalized();
  }

  Outputs Read() const override {
    Outputs out;
    for (int i = 0; i < kOperands; ++i) {
      std::array<float, 9> m;
      Eigen::Map<Eigen::Matrix3f>(m.data()) = product_[i];
      out.product.push_back(m);
      Eigen::Map<Eigen::Matrix3f>(m.data()) = self_product_[i];
      out.self_product.push_back(m);
      out.det.push_back(det_[i]);
      out.cross.push_back({cross_[i].x(), cross_[i].y(), cross_[i].z()});
      std::array<float, 4> m2;
      Eigen::Map<Eigen::Matrix2f>(m2.data()) = product2_[i];
      out.product2.push_back(m2);
      out.transformed.push_back({transformed_[i].x(), transformed_[i].y(), transformed_[i].z()});
      out.normalized.push_back({normalized_[i].x(), normalized_[i].y(), normalized_[i].z()});
      out.dot.push_back(dot_[i]);
    }
    return out;
  }

 private:
  Aligned<Eigen::Matrix3f> a_, b_, product_, self_product_;
  std::vector<float> det_;
  Aligned<Eigen::Vector3f> u_, v_, cross_;
  Aligned<Eigen::Matrix2f> p_, q_, product2_;
  Aligned<Eigen::Vector3f> transformed_, normalized_;
  std::vector<float> dot_;
};

}  // namespace

std::unique_ptr<Kernels> MakeEigenKernels(const Inputs& in) {
  return std::make_unique<EigenKernels>(in);
}

}  // namespace linalg_bench
