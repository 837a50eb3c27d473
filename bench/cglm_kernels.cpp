// cglm: glm_mat3_mul, glm_mat3_det, glm_mat3_inv, glm_mat3_transpose_to,
// glm_mat3_mulv, glm_vec3_cross, glm_vec3_dot, glm_vec3_norm,
// glm_vec3_normalize_to, glm_vec3_add, glm_vec3_scale, glm_vec3_lerp,
// glm_mat2_mul, glm_mat2_det, glm_mat2_inv, glm_mat2_mulv (its inline header
// functions, as its users call them).
#include <cglm/cglm.h>

#include <cstring>
#include <vector>

#include "kernels.h"

namespace linalg_bench {
namespace {

// Runs cglm's functions over arrays of kOperands elements in cglm's own types, one loop per
// operation. The constructor copies the shared inputs in once; after that each operation reads
// only input arrays and overwrites a result array of its own, so the operations can run in any
// order and be repeated. The loops return nothing: Read copies the results out as plain floats,
// which the benchmarks compare with linalg's before timing.
class CglmKernels final : public Kernels {
 public:
  // The member arrays already hold kOperands zeroed elements when this body runs, so it only
  // overwrites bytes. The copies are raw: they rely on the inputs being in cglm's column order and
  // on value sitting at the start of its wrapper.
  explicit CglmKernels(const Inputs& in) {
    for (int i = 0; i < kOperands; ++i) {
      std::memcpy(&a_[i], in.a[i].data(), sizeof(mat3));
      std::memcpy(&b_[i], in.b[i].data(), sizeof(mat3));
      std::memcpy(&c_[i], in.c[i].data(), sizeof(mat3));
      std::memcpy(&u_[i], in.u[i].data(), sizeof(vec3));
      std::memcpy(&v_[i], in.v[i].data(), sizeof(vec3));
      std::memcpy(&w_[i], in.w[i].data(), sizeof(vec2));
      std::memcpy(&x_[i], in.x[i].data(), sizeof(vec2));
      std::memcpy(&p_[i], in.p[i].data(), sizeof(mat2));
      std::memcpy(&q_[i], in.q[i].data(), sizeof(mat2));
      std::memcpy(&d_[i], in.d[i].data(), sizeof(mat2));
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
  void Vec3Dot() override {
    for (int i = 0; i < kOperands; ++i) dot_[i] = glm_vec3_dot(u_[i], v_[i]);
  }
  void Mat3MulVec3() override {
    for (int i = 0; i < kOperands; ++i) glm_mat3_mulv(a_[i], u_[i], image_[i]);
  }
  // The matrix is copied to a local so that the compiler can see that no store into transformed_
  // changes it, and need not reload it for each vector.
  void Mat3MulVec3OneMatrix() override {
    mat3 m;
    glm_mat3_copy(a_[0], m);
    for (int i = 0; i < kOperands; ++i) glm_mat3_mulv(m, u_[i], transformed_[i]);
  }
  void Mat2MulVec2() override {
    for (int i = 0; i < kOperands; ++i) glm_mat2_mulv(p_[i], w_[i], image2_[i]);
  }
  void Mat3Transpose() override {
    for (int i = 0; i < kOperands; ++i) glm_mat3_transpose_to(a_[i], transpose_[i]);
  }
  // Inverts c_, not a_: MakeInputs adds 4 to the diagonal, leaving it at 3 or more, while the two
  // other entries of a row sum to at most 2 in magnitude. Such a matrix cannot be singular, so the
  // determinant is never zero.
  void Mat3Inverse() override {
    for (int i = 0; i < kOperands; ++i) glm_mat3_inv(c_[i], inverse_[i]);
  }
  // d_ has 3 added to its diagonal: the determinant is at least 2 * 2 - 1 * 1 = 3.
  void Mat2Inverse() override {
    for (int i = 0; i < kOperands; ++i) glm_mat2_inv(d_[i], inverse2_[i]);
  }
  void Mat2Det() override {
    for (int i = 0; i < kOperands; ++i) det2_[i] = glm_mat2_det(p_[i]);
  }
  void Vec3Normalize() override {
    for (int i = 0; i < kOperands; ++i) glm_vec3_normalize_to(u_[i], normalized_[i]);
  }
  void Vec3Length() override {
    for (int i = 0; i < kOperands; ++i) length_[i] = glm_vec3_norm(u_[i]);
  }
  void Vec3Add() override {
    for (int i = 0; i < kOperands; ++i) glm_vec3_add(u_[i], v_[i], sum_[i]);
  }
  void Vec3Scale() override {
    for (int i = 0; i < kOperands; ++i) glm_vec3_scale(u_[i], kScale, scaled_[i]);
  }
  void Vec3Lerp() override {
    for (int i = 0; i < kOperands; ++i) glm_vec3_lerp(u_[i], v_[i], kLerp, lerp_[i]);
  }

  // glm_vec3_muladds adds to what its destination holds, so u must be copied there first. Without
  // the copy every repeated run would add v * kScale once more to the last run's result.
  void Vec3AddScaled() override {
    for (int i = 0; i < kOperands; ++i) {
      glm_vec3_copy(u_[i], integrated_[i]);
      glm_vec3_muladds(v_[i], kScale, integrated_[i]);
    }
  }
  void Vec2AddScaled() override {
    for (int i = 0; i < kOperands; ++i) {
      glm_vec2_copy(w_[i], integrated2_[i]);
      glm_vec2_muladds(x_[i], kScale, integrated2_[i]);
    }
  }
  void Vec2Dot() override {
    for (int i = 0; i < kOperands; ++i) dot2_[i] = glm_vec2_dot(w_[i], x_[i]);
  }
  void Mat2MulVec2OneMatrix() override {
    CGLM_ALIGN_MAT mat2 m;
    glm_mat2_copy(p_[0].value, m);
    for (int i = 0; i < kOperands; ++i) glm_mat2_mulv(m, w_[i], transformed2_[i]);
  }

  // Results of an operation that has not run are still zero: bench.cpp, for one, does not run the
  // one-matrix loops and does not compare their results.
  Outputs Read() const override {
    Outputs out;
    for (int i = 0; i < kOperands; ++i) {
      out.product.push_back(Flat<9>(product_[i]));
      out.self_product.push_back(Flat<9>(self_product_[i]));
      out.transpose.push_back(Flat<9>(transpose_[i]));
      out.inverse.push_back(Flat<9>(inverse_[i]));
      out.det.push_back(det_[i]);
      out.dot.push_back(dot_[i]);
      out.length.push_back(length_[i]);
      out.det2.push_back(det2_[i]);
      out.cross.push_back(Flat<3>(cross_[i]));
      out.image.push_back(Flat<3>(image_[i]));
      out.transformed.push_back(Flat<3>(transformed_[i]));
      out.normalized.push_back(Flat<3>(normalized_[i]));
      out.sum.push_back(Flat<3>(sum_[i]));
      out.scaled.push_back(Flat<3>(scaled_[i]));
      out.lerp.push_back(Flat<3>(lerp_[i]));
      out.product2.push_back(Flat<4>(product2_[i]));
      out.inverse2.push_back(Flat<4>(inverse2_[i]));
      out.image2.push_back(Flat<2>(image2_[i]));
      out.integrated.push_back(Flat<3>(integrated_[i]));
      out.integrated2.push_back(Flat<2>(integrated2_[i]));
      out.transformed2.push_back(Flat<2>(transformed2_[i]));
      out.dot2.push_back(dot2_[i]);
    }
    return out;
  }

 private:
  // cglm's matrices are arrays of columns: the same storage as linalg's.
  template <std::size_t N, typename T>
  static std::array<float, N> Flat(const T& value) {
    // Also rules out padding in the wrapper: a vec3 aligned to 16 bytes would take 16 bytes, not
    // 12, and fail here.
    static_assert(sizeof value == N * sizeof(float), "a cglm value is N floats");
    std::array<float, N> r;
    std::memcpy(r.data(), &value, sizeof r);
    return r;
  }

  // Each array allocated on its own, as the other libraries' are; cglm's
  // types are arrays, so each element is wrapped in a struct.
  // (A template argument would drop the 16-byte alignment of cglm's mat2:
  // its arrays name the plain type and give the alignment again.)
  template <typename T, std::size_t alignment = alignof(T)>
  struct alignas(alignment) Of {
    T value;
    // Lets a_[i] be passed straight to a cglm function; being a reference, it makes results land
    // in the element itself.
    operator T&() { return value; }              // NOLINT(google-explicit-constructor)
    operator const T&() const { return value; }  // NOLINT(google-explicit-constructor)
  };
  template <typename T, std::size_t alignment = alignof(T)>
  using Array = std::vector<Of<T, alignment>>;
  // Initialisers run in order of declaration, so an array must stay below the one it copies. Each
  // copy gives the right length and a separate allocation.
  Array<mat3> a_ = Array<mat3>(kOperands), b_ = a_, c_ = a_;
  Array<mat3> product_ = a_, self_product_ = a_, transpose_ = a_, inverse_ = a_;
  std::vector<float> det_ = std::vector<float>(kOperands), dot_ = det_, length_ = det_,
                     det2_ = det_;
  Array<vec3> u_ = Array<vec3>(kOperands), v_ = u_;
  Array<vec3> cross_ = u_, image_ = u_, transformed_ = u_, normalized_ = u_, sum_ = u_,
              scaled_ = u_, lerp_ = u_;
  Array<vec2> w_ = Array<vec2>(kOperands), image2_ = w_, x_ = w_, integrated2_ = w_,
              transformed2_ = w_;
  Array<vec3> integrated_ = u_;
  std::vector<float> dot2_ = det_;
  Array<float[2][2], 16> p_ = Array<float[2][2], 16>(kOperands), q_ = p_, d_ = p_, product2_ = p_,
                         inverse2_ = p_;
};

}  // namespace

// The kernels keep copies, so the inputs need not outlive this call.
std::unique_ptr<Kernels> MakeCglmKernels(const Inputs& in) {
  return std::make_unique<CglmKernels>(in);
}

}  // namespace linalg_bench
