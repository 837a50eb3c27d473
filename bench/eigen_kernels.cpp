// Eigen 3.4: Matrix3f product, determinant(), inverse(), transpose(),
// Matrix3f times Vector3f, Vector3f cross(), dot(), norm(), normalized(), +,
// scalar product; Matrix2f product, determinant(), inverse(), times Vector2f.
#include <Eigen/Dense>

#include "kernels.h"

namespace linalg_bench {
namespace {

// Runs each benchmarked operation through Eigen's fixed-size types, as one loop over kOperands
// independent elements per kernel. The constructor copies the flat input arrays into Eigen objects
// and sizes the result vectors, so the kernels themselves allocate no result storage. Each kernel
// reads only those copied inputs and overwrites its own result vector, so kernels can run in any
// order and any number of times. Read then flattens the results into plain arrays; a result is
// meaningful there only once its kernel has run.
template <typename T>
using Aligned = std::vector<T, Eigen::aligned_allocator<T>>;

class EigenKernels final : public Kernels {
 public:
  explicit EigenKernels(const Inputs& in)
      : a_(kOperands),
        b_(kOperands),
        c_(kOperands),
        product_(kOperands),
        self_product_(kOperands),
        transpose_(kOperands),
        inverse_(kOperands),
        det_(kOperands),
        dot_(kOperands),
        length_(kOperands),
        det2_(kOperands),
        u_(kOperands),
        v_(kOperands),
        cross_(kOperands),
        image_(kOperands),
        transformed_(kOperands),
        normalized_(kOperands),
        sum_(kOperands),
        scaled_(kOperands),
        lerp_(kOperands),
        w_(kOperands),
        image2_(kOperands),
        x_(kOperands),
        integrated2_(kOperands),
        transformed2_(kOperands),
        integrated_(kOperands),
        dot2_(kOperands),
        p_(kOperands),
        q_(kOperands),
        d_(kOperands),
        product2_(kOperands),
        inverse2_(kOperands) {
    // A Map is unaligned by default, so it can view the plain float arrays where they lie. Each
    // assignment copies the elements, and no reference to in outlives the constructor.
    for (int i = 0; i < kOperands; ++i) {
      a_[i] = Eigen::Map<const Eigen::Matrix3f>(in.a[i].data());
      b_[i] = Eigen::Map<const Eigen::Matrix3f>(in.b[i].data());
      c_[i] = Eigen::Map<const Eigen::Matrix3f>(in.c[i].data());
      u_[i] = Eigen::Map<const Eigen::Vector3f>(in.u[i].data());
      v_[i] = Eigen::Map<const Eigen::Vector3f>(in.v[i].data());
      w_[i] = Eigen::Map<const Eigen::Vector2f>(in.w[i].data());
      x_[i] = Eigen::Map<const Eigen::Vector2f>(in.x[i].data());
      p_[i] = Eigen::Map<const Eigen::Matrix2f>(in.p[i].data());
      q_[i] = Eigen::Map<const Eigen::Matrix2f>(in.q[i].data());
      d_[i] = Eigen::Map<const Eigen::Matrix2f>(in.d[i].data());
    }
  }

  void Mat3Mul() override {
    // noalias() writes the product straight into the destination, where Eigen would otherwise go
    // through a temporary. That is valid only because product_ shares no storage with a_ or b_.
    for (int i = 0; i < kOperands; ++i) product_[i].noalias() = a_[i] * b_[i];
  }
  void Mat3MulSame() override {
    // The two factors may be the same object; noalias() only requires that the destination overlap
    // neither.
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
  void Vec3Dot() override {
    for (int i = 0; i < kOperands; ++i) dot_[i] = u_[i].dot(v_[i]);
  }
  void Mat3MulVec3() override {
    for (int i = 0; i < kOperands; ++i) image_[i].noalias() = a_[i] * u_[i];
  }
  void Mat3MulVec3OneMatrix() override {
    // The writes to transformed_ cannot alias this local copy, so its elements need not be
    // reloaded on each pass. Element 0 is the same product as image_[0].
    const Eigen::Matrix3f m = a_[0];
    for (int i = 0; i < kOperands; ++i) transformed_[i].noalias() = m * u_[i];
  }
  void Mat2MulVec2() override {
    for (int i = 0; i < kOperands; ++i) image2_[i].noalias() = p_[i] * w_[i];
  }
  void Mat3Transpose() override {
    // Eigen evaluates a transpose lazily, so writing it back into a_[i] would read elements
    // already overwritten; hence a separate destination.
    for (int i = 0; i < kOperands; ++i) transpose_[i] = a_[i].transpose();
  }
  void Mat3Inverse() override {
    // Takes its operands from c_, not from a_ as the other 3×3 kernels do. inverse() does not
    // report a singular matrix: a zero determinant gives non-finite elements.
    for (int i = 0; i < kOperands; ++i) inverse_[i] = c_[i].inverse();
  }
  void Mat2Inverse() override {
    // Scales by the reciprocal of the determinant: columns (2, 0) and (0, 4), determinant 8, give
    // (0.5, 0) and (0, 0.25).
    for (int i = 0; i < kOperands; ++i) inverse2_[i] = d_[i].inverse();
  }
  void Mat2Det() override {
    for (int i = 0; i < kOperands; ++i) det2_[i] = p_[i].determinant();
  }
  void Vec3Normalize() override {
    // Eigen returns a zero vector unchanged instead of dividing by zero. (3, 0, 4) has norm 5 and
    // gives (0.6, 0, 0.8).
    for (int i = 0; i < kOperands; ++i) normalized_[i] = u_[i].normalized();
  }
  void Vec3Length() override {
    for (int i = 0; i < kOperands; ++i) length_[i] = u_[i].norm();
  }
  void Vec3Add() override {
    for (int i = 0; i < kOperands; ++i) sum_[i] = u_[i] + v_[i];
  }
  void Vec3Scale() override {
    for (int i = 0; i < kOperands; ++i) scaled_[i] = u_[i] * kScale;
  }
  void Vec3Lerp() override {
    // Evaluated coefficient by coefficient in one pass, with no temporary vectors. If kLerp were
    // 0.25, coefficients 2 and 6 would give 2 + 0.25 · 4 = 3.
    for (int i = 0; i < kOperands; ++i) lerp_[i] = u_[i] + kLerp * (v_[i] - u_[i]);
  }

  void Vec3AddScaled() override {
    for (int i = 0; i < kOperands; ++i) integrated_[i] = u_[i] + v_[i] * kScale;
  }
  void Vec2AddScaled() override {
    for (int i = 0; i < kOperands; ++i) integrated2_[i] = w_[i] + x_[i] * kScale;
  }
  void Vec2Dot() override {
    for (int i = 0; i < kOperands; ++i) dot2_[i] = w_[i].dot(x_[i]);
  }
  void Mat2MulVec2OneMatrix() override {
    const Eigen::Matrix2f m = p_[0];
    for (int i = 0; i < kOperands; ++i) transformed2_[i].noalias() = m * w_[i];
  }

  Outputs Read() const override {
    Outputs out;
    for (int i = 0; i < kOperands; ++i) {
      out.product.push_back(Flat<9>(product_[i].data()));
      out.self_product.push_back(Flat<9>(self_product_[i].data()));
      out.transpose.push_back(Flat<9>(transpose_[i].data()));
      out.inverse.push_back(Flat<9>(inverse_[i].data()));
      out.det.push_back(det_[i]);
      out.dot.push_back(dot_[i]);
      out.length.push_back(length_[i]);
      out.det2.push_back(det2_[i]);
      out.cross.push_back(Flat<3>(cross_[i].data()));
      out.image.push_back(Flat<3>(image_[i].data()));
      out.transformed.push_back(Flat<3>(transformed_[i].data()));
      out.normalized.push_back(Flat<3>(normalized_[i].data()));
      out.sum.push_back(Flat<3>(sum_[i].data()));
      out.scaled.push_back(Flat<3>(scaled_[i].data()));
      out.lerp.push_back(Flat<3>(lerp_[i].data()));
      out.product2.push_back(Flat<4>(product2_[i].data()));
      out.inverse2.push_back(Flat<4>(inverse2_[i].data()));
      out.image2.push_back(Flat<2>(image2_[i].data()));
      out.integrated.push_back(Flat<3>(integrated_[i].data()));
      out.integrated2.push_back(Flat<2>(integrated2_[i].data()));
      out.transformed2.push_back(Flat<2>(transformed2_[i].data()));
      out.dot2.push_back(dot2_[i]);
    }
    return out;
  }

 private:
  // Eigen's fixed-size matrices are column-major, as linalg's are.
  template <std::size_t N>
  static std::array<float, N> Flat(const float* f) {
    // Needs no initial value, as the loop sets all N elements; f must point to at least N
    // contiguous floats.
    std::array<float, N> r;
    for (std::size_t k = 0; k < N; ++k) r[k] = f[k];
    return r;
  }

  Aligned<Eigen::Matrix3f> a_, b_, c_, product_, self_product_, transpose_, inverse_;
  std::vector<float> det_, dot_, length_, det2_;
  Aligned<Eigen::Vector3f> u_, v_, cross_, image_, transformed_, normalized_, sum_, scaled_, lerp_;
  Aligned<Eigen::Vector2f> w_, image2_, x_, integrated2_, transformed2_;
  Aligned<Eigen::Vector3f> integrated_;
  std::vector<float> dot2_;
  // A Matrix2f is 16 bytes, a size Eigen can align and load as one SIMD packet, so these vectors
  // are the ones that most need the aligned allocator.
  Aligned<Eigen::Matrix2f> p_, q_, d_, product2_, inverse2_;
};

}  // namespace

// The caller owns the result, and in need only live until the call returns.
std::unique_ptr<Kernels> MakeEigenKernels(const Inputs& in) {
  return std::make_unique<EigenKernels>(in);
}

}  // namespace linalg_bench
