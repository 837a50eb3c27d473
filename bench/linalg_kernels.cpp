// linalg, called through its public header as a user's program calls it.
#include <cstring>
#include <vector>

#include "kernels.h"
#include "linalg/linalg.h"

namespace linalg_bench {
namespace {

// Runs the linalg side of the benchmark: the constructor copies the shared float operands into
// linalg's own structs, each kernel loops over them with one or two library calls per element, and
// Read turns the results back into plain floats. A kernel writes only its own result array and
// leaves the operands alone, so kernels can run in any order and be repeated. Read must come after
// the kernels whose results are wanted, since until then their arrays hold initial values.
class LinalgKernels final : public Kernels {
 public:
  explicit LinalgKernels(const Inputs& in) {
    for (int i = 0; i < kOperands; ++i) {
      // A block copy works because both sides hold the matrix as nine consecutive floats in
      // column-major order: row 0, column 1 is index 3 in each. A change of layout in either would
      // still compile but scramble the operands.
      std::memcpy(a_[i].m, in.a[i].data(), sizeof a_[i].m);
      std::memcpy(b_[i].m, in.b[i].data(), sizeof b_[i].m);
      std::memcpy(c_[i].m, in.c[i].data(), sizeof c_[i].m);
      u_[i] = {in.u[i][0], in.u[i][1], in.u[i][2]};
      v_[i] = {in.v[i][0], in.v[i][1], in.v[i][2]};
      w_[i] = {in.w[i][0], in.w[i][1]};
      x_[i] = {in.x[i][0], in.x[i][1]};
      std::memcpy(p_[i].m, in.p[i].data(), sizeof p_[i].m);
      std::memcpy(q_[i].m, in.q[i].data(), sizeof q_[i].m);
      std::memcpy(d_[i].m, in.d[i].data(), sizeof d_[i].m);
    }
  }

  void Mat3Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i] = mat3_mul(&a_[i], &b_[i]);
  }
  // Passes the same address twice, unlike Mat3Mul, whose operands come from separate arrays. The
  // result goes to its own array, so a_ stays intact for the other kernels.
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
  void Vec3Dot() override {
    for (int i = 0; i < kOperands; ++i) dot_[i] = vec3_dot(&u_[i], &v_[i]);
  }
  void Mat3MulVec3() override {
    for (int i = 0; i < kOperands; ++i) image_[i] = mat3_mul_vec3(&a_[i], &u_[i]);
  }
  void Mat3MulVec3OneMatrix() override {
    // A local copy, so that stores to transformed_ cannot alias the matrix and force it to be
    // reloaded on each pass.
    const Mat3 m = a_[0];
    for (int i = 0; i < kOperands; ++i) transformed_[i] = mat3_mul_vec3(&m, &u_[i]);
  }
  void Mat2MulVec2() override {
    for (int i = 0; i < kOperands; ++i) image2_[i] = mat2_mul_vec2(&p_[i], &w_[i]);
  }
  void Mat3Transpose() override {
    for (int i = 0; i < kOperands; ++i) transpose_[i] = mat3_transpose(&a_[i]);
  }
  void Mat3Inverse() override {
    for (int i = 0; i < kOperands; ++i) inverse_[i] = mat3_inverse(&c_[i]);
  }
  void Mat2Inverse() override {
    for (int i = 0; i < kOperands; ++i) inverse2_[i] = mat2_inverse(&d_[i]);
  }
  void Mat2Det() override {
    for (int i = 0; i < kOperands; ++i) det2_[i] = mat2_det(&p_[i]);
  }
  void Vec3Normalize() override {
    for (int i = 0; i < kOperands; ++i) normalized_[i] = vec3_normalize(&u_[i]);
  }
  void Vec3Length() override {
    for (int i = 0; i < kOperands; ++i) length_[i] = vec3_length(&u_[i]);
  }
  void Vec3Add() override {
    for (int i = 0; i < kOperands; ++i) sum_[i] = vec3_add(&u_[i], &v_[i]);
  }
  void Vec3Scale() override {
    for (int i = 0; i < kOperands; ++i) scaled_[i] = vec3_scale(&u_[i], kScale);
  }
  void Vec3Lerp() override {
    for (int i = 0; i < kOperands; ++i) lerp_[i] = vec3_lerp(&u_[i], &v_[i], kLerp);
  }
  void Vec3AddScaled() override {
    for (int i = 0; i < kOperands; ++i) {
      // Kept in a named local because vec3_add takes its operands by address. With kScale 0.75, v
      // = (4, 0, -2) gives step (3, 0, -1.5), and u = (1, 1, 1) then gives (4, 1, -0.5).
      const Vec3 step = vec3_scale(&v_[i], kScale);
      integrated_[i] = vec3_add(&u_[i], &step);
    }
  }
  void Vec2AddScaled() override {
    for (int i = 0; i < kOperands; ++i) {
      const Vec2 step = vec2_scale(&x_[i], kScale);
      integrated2_[i] = vec2_add(&w_[i], &step);
    }
  }
  void Vec2Dot() override {
    for (int i = 0; i < kOperands; ++i) dot2_[i] = vec2_dot(&w_[i], &x_[i]);
  }
  void Mat2MulVec2OneMatrix() override {
    const Mat2 m = p_[0];
    for (int i = 0; i < kOperands; ++i) transformed2_[i] = mat2_mul_vec2(&m, &w_[i]);
  }
  // Goes together with the override below: the base class answers false here and its Mat3ApproxEq
  // does nothing.
  bool HasApproxEq() const override { return true; }
  void Mat3ApproxEq() override {
    for (int i = 0; i < kOperands; ++i) equal_[i] = mat3_approx_eq(&a_[i], &b_[i], 0.01f);
  }

  Outputs Read() const override {
    Outputs out;
    // Appends in operand order, so entry i of every output belongs to operand i and can be
    // compared by index with another library's.
    for (int i = 0; i < kOperands; ++i) {
      out.product.push_back(ToArray(product_[i].m));
      out.self_product.push_back(ToArray(self_product_[i].m));
      out.transpose.push_back(ToArray(transpose_[i].m));
      out.inverse.push_back(ToArray(inverse_[i].m));
      out.det.push_back(det_[i]);
      out.dot.push_back(dot_[i]);
      out.length.push_back(length_[i]);
      out.det2.push_back(det2_[i]);
      out.cross.push_back(ToArray(cross_[i]));
      out.image.push_back(ToArray(image_[i]));
      out.transformed.push_back(ToArray(transformed_[i]));
      out.normalized.push_back(ToArray(normalized_[i]));
      out.sum.push_back(ToArray(sum_[i]));
      out.scaled.push_back(ToArray(scaled_[i]));
      out.lerp.push_back(ToArray(lerp_[i]));
      out.product2.push_back(ToArray(product2_[i].m));
      out.inverse2.push_back(ToArray(inverse2_[i].m));
      // Vec2 results are built from their fields, as ToArray has overloads only for float arrays
      // and Vec3.
      out.image2.push_back({image2_[i].x, image2_[i].y});
      out.integrated.push_back(ToArray(integrated_[i]));
      out.integrated2.push_back({integrated2_[i].x, integrated2_[i].y});
      out.transformed2.push_back({transformed2_[i].x, transformed2_[i].y});
      out.dot2.push_back(dot2_[i]);
    }
    return out;
  }

 private:
  // Taking the array by reference lets N be deduced and keeps sizeof m the size of the whole
  // array, 36 bytes for nine floats; a pointer parameter would lose both.
  template <std::size_t N>
  static std::array<float, N> ToArray(const float (&m)[N]) {
    std::array<float, N> r;
    std::memcpy(r.data(), m, sizeof m);
    return r;
  }
  static std::array<float, 3> ToArray(const Vec3& v) { return {v.x, v.y, v.z}; }

  // Each array allocated on its own, as the other libraries' are.
  template <typename T>
  using Array = std::vector<T>;
  // Initializers run in declaration order, so an array used as a source, such as a_, det_ or u_,
  // must stay declared before those copied from it. All of them have kOperands elements before the
  // constructor body assigns by index.
  Array<Mat3> a_ = Array<Mat3>(kOperands), b_ = a_, c_ = a_;
  Array<Mat3> product_ = a_, self_product_ = a_, transpose_ = a_, inverse_ = a_;
  Array<float> det_ = Array<float>(kOperands), dot_ = det_, length_ = det_, det2_ = det_;
  Array<Vec3> u_ = Array<Vec3>(kOperands), v_ = u_;
  Array<Vec3> cross_ = u_, image_ = u_, transformed_ = u_, normalized_ = u_, sum_ = u_,
              scaled_ = u_, lerp_ = u_;
  Array<Vec2> w_ = Array<Vec2>(kOperands), image2_ = w_, x_ = w_, integrated2_ = w_,
              transformed2_ = w_;
  Array<Vec3> integrated_ = u_;
  Array<float> dot2_ = det_;
  Array<Mat2> p_ = Array<Mat2>(kOperands), q_ = p_, d_ = p_, product2_ = p_, inverse2_ = p_;
  // One byte per result; std::vector<bool> would pack them into bits and add masking to every
  // store.
  Array<unsigned char> equal_ = Array<unsigned char>(kOperands);
};

}  // namespace

// The class is local to this file, so other files create it through this function. The operands
// are copied, so the inputs need not outlive the returned object.
std::unique_ptr<Kernels> MakeLinalgKernels(const Inputs& in) {
  return std::make_unique<LinalgKernels>(in);
}

}  // namespace linalg_bench
