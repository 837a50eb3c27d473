// GLM: mat3 operator* (by a mat3 and by a vec3), determinant, inverse,
// transpose; vec3 cross, dot, length, normalize, +, scalar *, mix; mat2
// operator* (by a mat2 and by a vec2), determinant, inverse.
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "kernels.h"

namespace linalg_bench {
namespace {

// Runs the benchmarked operations through GLM's matrix and vector types, one loop over kOperands
// elements per kernel. Construction converts the flat inputs to GLM objects and gives the result
// vectors their full size, which the kernels rely on because they index without growing them. No
// kernel uses another's result, so their order is free and a repeated run just overwrites the same
// slots. Read copies the results out as flat arrays, and should follow the kernels whose results
// are wanted. A new operation needs a sized result vector, a kernel and a line in Read.
class GlmKernels final : public Kernels {
 public:
  explicit GlmKernels(const Inputs& in)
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
    // The make_ functions copy from a raw pointer without knowing its length: 9 floats for a mat3,
    // 4 for a mat2, 3 or 2 for a vector. Matrices are filled column by column, so float 3 of a
    // mat3 becomes row 0 of column 1.
    for (int i = 0; i < kOperands; ++i) {
      a_[i] = glm::make_mat3(in.a[i].data());
      b_[i] = glm::make_mat3(in.b[i].data());
      c_[i] = glm::make_mat3(in.c[i].data());
      u_[i] = glm::make_vec3(in.u[i].data());
      v_[i] = glm::make_vec3(in.v[i].data());
      w_[i] = glm::make_vec2(in.w[i].data());
      x_[i] = glm::make_vec2(in.x[i].data());
      p_[i] = glm::make_mat2(in.p[i].data());
      q_[i] = glm::make_mat2(in.q[i].data());
      d_[i] = glm::make_mat2(in.d[i].data());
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
    // The order of the operands fixes the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and
    // swapped gives (0, 0, −1).
    for (int i = 0; i < kOperands; ++i) cross_[i] = glm::cross(u_[i], v_[i]);
  }
  void Mat2Mul() override {
    for (int i = 0; i < kOperands; ++i) product2_[i] = p_[i] * q_[i];
  }
  void Vec3Dot() override {
    for (int i = 0; i < kOperands; ++i) dot_[i] = glm::dot(u_[i], v_[i]);
  }
  void Mat3MulVec3() override {
    for (int i = 0; i < kOperands; ++i) image_[i] = a_[i] * u_[i];
  }
  void Mat3MulVec3OneMatrix() override {
    // Copied out of a_ so that the stores to transformed_ cannot change it as far as the compiler
    // knows, and the matrix need not be reloaded for each vector.
    const glm::mat3 m = a_[0];
    for (int i = 0; i < kOperands; ++i) transformed_[i] = m * u_[i];
  }
  void Mat2MulVec2() override {
    for (int i = 0; i < kOperands; ++i) image2_[i] = p_[i] * w_[i];
  }
  void Mat3Transpose() override {
    for (int i = 0; i < kOperands; ++i) transpose_[i] = glm::transpose(a_[i]);
  }
  void Mat3Inverse() override {
    // Inverts c_, while the determinant kernel reads a_, so det_ does not hold the determinants of
    // these matrices. GLM does not test for a zero determinant, which would give non-finite
    // elements.
    for (int i = 0; i < kOperands; ++i) inverse_[i] = glm::inverse(c_[i]);
  }
  void Mat2Inverse() override {
    // Inverts d_, whereas det2_ comes from p_.
    for (int i = 0; i < kOperands; ++i) inverse2_[i] = glm::inverse(d_[i]);
  }
  void Mat2Det() override {
    // Columns (1, 2) and (3, 4) give 1 · 4 − 3 · 2 = −2.
    for (int i = 0; i < kOperands; ++i) det2_[i] = glm::determinant(p_[i]);
  }
  void Vec3Normalize() override {
    // GLM multiplies by the inverse square root of the vector's dot product with itself and has no
    // case for zero length, so a zero vector gives NaNs.
    for (int i = 0; i < kOperands; ++i) normalized_[i] = glm::normalize(u_[i]);
  }
  void Vec3Length() override {
    for (int i = 0; i < kOperands; ++i) length_[i] = glm::length(u_[i]);
  }
  void Vec3Add() override {
    for (int i = 0; i < kOperands; ++i) sum_[i] = u_[i] + v_[i];
  }
  void Vec3Scale() override {
    for (int i = 0; i < kOperands; ++i) scaled_[i] = u_[i] * kScale;
  }
  void Vec3Lerp() override {
    // mix computes u · (1 − t) + v · t, so its rounding can differ from that of u + t · (v − u).
    // With t = 0.25, 2 and 6 give 1.5 + 1.5 = 3.
    for (int i = 0; i < kOperands; ++i) lerp_[i] = glm::mix(u_[i], v_[i], kLerp);
  }

  void Vec3AddScaled() override {
    for (int i = 0; i < kOperands; ++i) integrated_[i] = u_[i] + v_[i] * kScale;
  }
  void Vec2AddScaled() override {
    for (int i = 0; i < kOperands; ++i) integrated2_[i] = w_[i] + x_[i] * kScale;
  }
  void Vec2Dot() override {
    for (int i = 0; i < kOperands; ++i) dot2_[i] = glm::dot(w_[i], x_[i]);
  }
  void Mat2MulVec2OneMatrix() override {
    // As p_[0] is also the first matrix of Mat2MulVec2, transformed2_[0] and image2_[0] are the
    // same product.
    const glm::mat2 m = p_[0];
    for (int i = 0; i < kOperands; ++i) transformed2_[i] = m * w_[i];
  }

  Outputs Read() const override {
    Outputs out;
    for (int i = 0; i < kOperands; ++i) {
      // The count given to Flat must match the GLM type, since value_ptr yields a bare float
      // pointer: 9 for mat3, 4 for mat2, 3 for vec3, 2 for vec2.
      out.product.push_back(Flat<9>(glm::value_ptr(product_[i])));
      out.self_product.push_back(Flat<9>(glm::value_ptr(self_product_[i])));
      out.transpose.push_back(Flat<9>(glm::value_ptr(transpose_[i])));
      out.inverse.push_back(Flat<9>(glm::value_ptr(inverse_[i])));
      out.det.push_back(det_[i]);
      out.dot.push_back(dot_[i]);
      out.length.push_back(length_[i]);
      out.det2.push_back(det2_[i]);
      out.cross.push_back(Flat<3>(glm::value_ptr(cross_[i])));
      out.image.push_back(Flat<3>(glm::value_ptr(image_[i])));
      out.transformed.push_back(Flat<3>(glm::value_ptr(transformed_[i])));
      out.normalized.push_back(Flat<3>(glm::value_ptr(normalized_[i])));
      out.sum.push_back(Flat<3>(glm::value_ptr(sum_[i])));
      out.scaled.push_back(Flat<3>(glm::value_ptr(scaled_[i])));
      out.lerp.push_back(Flat<3>(glm::value_ptr(lerp_[i])));
      out.product2.push_back(Flat<4>(glm::value_ptr(product2_[i])));
      out.inverse2.push_back(Flat<4>(glm::value_ptr(inverse2_[i])));
      out.image2.push_back(Flat<2>(glm::value_ptr(image2_[i])));
      out.integrated.push_back(Flat<3>(glm::value_ptr(integrated_[i])));
      out.integrated2.push_back(Flat<2>(glm::value_ptr(integrated2_[i])));
      out.transformed2.push_back(Flat<2>(glm::value_ptr(transformed2_[i])));
      out.dot2.push_back(dot2_[i]);
    }
    return out;
  }

 private:
  // Keeps the storage order, so a matrix comes out column by column: row 0, column 2 of a mat3 is
  // element 2 · 3 + 0 = 6. This relies on the floats being contiguous, as in GLM's default packed
  // types.
  template <std::size_t N>
  static std::array<float, N> Flat(const float* f) {
    std::array<float, N> r;
    for (std::size_t k = 0; k < N; ++k) r[k] = f[k];
    return r;
  }

  std::vector<glm::mat3> a_, b_, c_, product_, self_product_, transpose_, inverse_;
  std::vector<float> det_, dot_, length_, det2_;
  std::vector<glm::vec3> u_, v_, cross_, image_, transformed_, normalized_, sum_, scaled_, lerp_;
  std::vector<glm::vec2> w_, image2_, x_, integrated2_, transformed2_;
  std::vector<glm::vec3> integrated_;
  std::vector<float> dot2_;
  std::vector<glm::mat2> p_, q_, d_, product2_, inverse2_;
};

}  // namespace

// Ownership passes to the caller; the kernels hold copies, so in may be destroyed afterwards.
std::unique_ptr<Kernels> MakeGlmKernels(const Inputs& in) {
  return std::make_unique<GlmKernels>(in);
}

}  // namespace linalg_bench
