// The four-dimensional family beside Eigen (Matrix4f, Vector4f), GLM (mat4,
// vec4) and cglm (glm_mat4_*), in one binary, one compiler, one set of
// flags, one run: each kernel runs one operation over arrays of 1024
// operands held in the library's own types. The single calls are each
// library's call in a loop; a batched form ("..._array") is linalg's one
// call beside each peer's loop over the same operands. Before timing, every
// peer's results must agree (loosely: their rounding is not linalg's) with
// linalg's. After the usual table, per operation, linalg's time divided by
// the fastest peer's.
//
// The loops are one template (Loops) over each library's calls (the
// ...Calls structs), so that every library runs the same loop around its
// own call. The projections and the view matrix are compared with GLM's and
// cglm's right-handed forms of the same depth range: depth in [−1, 1]
// (GLM's ..._NO, cglm's ..._rh_no) beside mat4_perspective and mat4_ortho,
// in [0, 1] (..._ZO, ..._rh_zo) beside the _zo forms. Eigen has none of
// them, and no peer has a reverse-z projection with no far plane.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "as_floats.h"
#include "linalg/linalg.h"
#include "ratio_report.h"

#if defined(LINALG_BENCH_EIGEN)
#include <Eigen/Dense>
#endif
#if defined(LINALG_BENCH_GLM)
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#endif
#if defined(LINALG_BENCH_CGLM)
#include <cglm/cglm.h>
// Named by their handedness and depth range, whatever cglm was configured
// to call glm_perspective.
#include <cglm/clipspace/ortho_rh_no.h>
#include <cglm/clipspace/ortho_rh_zo.h>
#include <cglm/clipspace/persp_rh_no.h>
#include <cglm/clipspace/persp_rh_zo.h>
#include <cglm/clipspace/view_rh.h>
#endif

namespace {

constexpr int kOperands = 1024;
using Floats16 = std::array<float, 16>;
using Floats6 = std::array<float, 6>;
using Floats4 = std::array<float, 4>;
using Floats3 = std::array<float, 3>;

// Fixed-seed values in [-1, 1); c is a with 4 added to its diagonal, well
// conditioned, for the inverses. The cameras: lens (fovy, aspect, n, f) and
// box (l, r, b, t, n, f) of ordinary sizes, and a view down about −z with
// up about +y, far from parallel to it.
struct Inputs {
  std::vector<Floats16> a, b, c;
  std::vector<Floats4> v;
  std::vector<Floats3> p;
  std::vector<Floats4> lens;
  std::vector<Floats6> box;
  std::vector<Floats3> eye, target, up;
};

Inputs MakeInputs() {
  std::uint32_t state = 4444;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  };
  Inputs in;
  for (int i = 0; i < kOperands; ++i) {
    Floats16 a, b;
    for (float &f : a) f = next();
    for (float &f : b) f = next();
    in.a.push_back(a);
    in.b.push_back(b);
    for (int k : {0, 5, 10, 15}) a[k] += 4.0f;
    in.c.push_back(a);
    in.v.push_back({next(), next(), next(), next()});
    in.p.push_back({next(), next(), next()});
  }
  // Drawn after the others, which keep their values.
  auto within = [&next](float lo, float hi) { return lo + (hi - lo) * (next() + 1) / 2; };
  for (int i = 0; i < kOperands; ++i) {
    in.lens.push_back({within(0.4f, 1.6f), within(0.5f, 2.5f), within(0.05f, 1), within(50, 150)});
    in.box.push_back({within(-2, -1), within(1, 2), within(-2, -1), within(1, 2), within(0.05f, 1),
                      within(50, 150)});
    const Floats3 eye = {next(), next(), next()};
    in.eye.push_back(eye);
    in.target.push_back({eye[0] + next(), eye[1] + next(), eye[2] - within(1, 3)});
    in.up.push_back({next() / 4, 1, next() / 4});
  }
  return in;
}

// What a library computed, as plain floats; a projection the library does
// not have is left empty.
struct Outputs {
  std::vector<Floats16> product, inverse;
  std::vector<float> det;
  std::vector<Floats4> image, transformed;  // a[i]·v[i]; a[0]·v[i]
  std::vector<Floats3> point, moved;        // a[i]·(p[i], 1); a[0]·(p[i], 1)
  std::vector<Floats16> perspective, perspective_zo, reverse_z, ortho, ortho_zo, look_at;
};

class Kernels {
 public:
  virtual ~Kernels() = default;
  virtual void Mul() = 0;                  // product[i] = a[i]·b[i]
  virtual void MulVec4() = 0;              // image[i] = a[i]·v[i]
  virtual void Inverse() = 0;              // inverse[i] = c[i]⁻¹
  virtual void Det() = 0;                  // det[i] = det a[i]
  virtual void TransformPoint() = 0;       // point[i] = a[i]·(p[i], 1), first three
  virtual void MulVec4OneMatrix() = 0;     // transformed[i] = a[0]·v[i]
  virtual void TransformPoints() = 0;      // moved[i] = a[0]·(p[i], 1), first three
  virtual void MulArray() { Mul(); }       // product[i] = a[i]·b[i], linalg's batched form
  virtual void Perspective() = 0;          // perspective[i] from lens[i]
  virtual void PerspectiveZo() = 0;        // perspective_zo[i] from lens[i]
  virtual void PerspectiveReverseZ() = 0;  // reverse_z[i] from lens[i], no far plane
  virtual void Ortho() = 0;                // ortho[i] from box[i]
  virtual void OrthoZo() = 0;              // ortho_zo[i] from box[i]
  virtual void LookAt() = 0;               // look_at[i] from eye[i], target[i], up[i]
  // Whether the library has the two perspective and two orthographic
  // projections and the view matrix; and the reverse-z projection.
  virtual bool HasProjections() const = 0;
  virtual bool HasReverseZ() const = 0;
  virtual Outputs Read() const = 0;
};

using linalg_bench::AsFloats;

// Every operation as a loop over the operands around the library's call
// (Calls::Mul and so on, each a line). The one-matrix forms copy a[0] into
// a local first, so that no store to the results can alias it.
template <typename Calls>
class Loops : public Kernels {
  using M = typename Calls::M;
  using V4 = typename Calls::V4;
  using V3 = typename Calls::V3;

 public:
  explicit Loops(const Inputs &in) : lens_(in.lens), box_(in.box) {
    for (int i = 0; i < kOperands; ++i) {
      a_.push_back(Calls::Matrix(in.a[i]));
      b_.push_back(Calls::Matrix(in.b[i]));
      c_.push_back(Calls::Matrix(in.c[i]));
      v_.push_back(Calls::Vector(in.v[i]));
      p_.push_back(Calls::Vector(in.p[i]));
      eye_.push_back(Calls::Vector(in.eye[i]));
      target_.push_back(Calls::Vector(in.target[i]));
      up_.push_back(Calls::Vector(in.up[i]));
    }
    for (auto *m : {&product_, &inverse_}) m->resize(kOperands);
    det_.resize(kOperands);
    for (auto *v : {&image_, &transformed_}) v->resize(kOperands);
    for (auto *v : {&point_, &moved_}) v->resize(kOperands);
    if (Calls::kProjections) {
      for (auto *m : {&perspective_, &perspective_zo_, &ortho_, &ortho_zo_, &look_at_}) {
        m->resize(kOperands);
      }
    }
    if (Calls::kReverseZ) reverse_z_.resize(kOperands);
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) Calls::Mul(a_[i], b_[i], product_[i]);
  }
  void MulVec4() override {
    for (int i = 0; i < kOperands; ++i) Calls::MulVec4(a_[i], v_[i], image_[i]);
  }
  void Inverse() override {
    for (int i = 0; i < kOperands; ++i) Calls::Inverse(c_[i], inverse_[i]);
  }
  void Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = Calls::Det(a_[i]);
  }
  void TransformPoint() override {
    for (int i = 0; i < kOperands; ++i) Calls::TransformPoint(a_[i], p_[i], point_[i]);
  }
  void MulVec4OneMatrix() override {
    const M m = a_[0];
    for (int i = 0; i < kOperands; ++i) Calls::MulVec4(m, v_[i], transformed_[i]);
  }
  void TransformPoints() override {
    const M m = a_[0];
    for (int i = 0; i < kOperands; ++i) Calls::TransformPoint(m, p_[i], moved_[i]);
  }
  void Perspective() override {
    if constexpr (Calls::kProjections) {
      for (int i = 0; i < kOperands; ++i) Calls::Perspective(lens_[i], perspective_[i]);
    }
  }
  void PerspectiveZo() override {
    if constexpr (Calls::kProjections) {
      for (int i = 0; i < kOperands; ++i) Calls::PerspectiveZo(lens_[i], perspective_zo_[i]);
    }
  }
  void PerspectiveReverseZ() override {
    if constexpr (Calls::kReverseZ) {
      for (int i = 0; i < kOperands; ++i) Calls::PerspectiveReverseZ(lens_[i], reverse_z_[i]);
    }
  }
  void Ortho() override {
    if constexpr (Calls::kProjections) {
      for (int i = 0; i < kOperands; ++i) Calls::Ortho(box_[i], ortho_[i]);
    }
  }
  void OrthoZo() override {
    if constexpr (Calls::kProjections) {
      for (int i = 0; i < kOperands; ++i) Calls::OrthoZo(box_[i], ortho_zo_[i]);
    }
  }
  void LookAt() override {
    if constexpr (Calls::kProjections) {
      for (int i = 0; i < kOperands; ++i) Calls::LookAt(eye_[i], target_[i], up_[i], look_at_[i]);
    }
  }
  bool HasProjections() const override { return Calls::kProjections; }
  bool HasReverseZ() const override { return Calls::kReverseZ; }
  Outputs Read() const override {
    Outputs o;
    o.product = AsFloats<16>(product_);
    o.inverse = AsFloats<16>(inverse_);
    o.det = det_;
    o.image = AsFloats<4>(image_);
    o.transformed = AsFloats<4>(transformed_);
    o.point = AsFloats<3>(point_);
    o.moved = AsFloats<3>(moved_);
    o.perspective = AsFloats<16>(perspective_);
    o.perspective_zo = AsFloats<16>(perspective_zo_);
    o.reverse_z = AsFloats<16>(reverse_z_);
    o.ortho = AsFloats<16>(ortho_);
    o.ortho_zo = AsFloats<16>(ortho_zo_);
    o.look_at = AsFloats<16>(look_at_);
    return o;
  }

 protected:
  std::vector<M> a_, b_, c_, product_, inverse_;
  std::vector<float> det_;
  std::vector<V4> v_, image_, transformed_;
  std::vector<V3> p_, point_, moved_, eye_, target_, up_;
  std::vector<Floats4> lens_;
  std::vector<Floats6> box_;
  std::vector<M> perspective_, perspective_zo_, reverse_z_, ortho_, ortho_zo_, look_at_;
};

// linalg, through its public header as a user's program calls it.
struct LinalgCalls {
  using M = Mat4;
  using V4 = Vec4;
  using V3 = Vec3;
  static constexpr bool kProjections = true, kReverseZ = true;
  static M Matrix(const Floats16 &f) {
    M m;
    std::memcpy(m.m, f.data(), sizeof m.m);
    return m;
  }
  static V4 Vector(const Floats4 &f) { return {f[0], f[1], f[2], f[3]}; }
  static V3 Vector(const Floats3 &f) { return {f[0], f[1], f[2]}; }
  static void Mul(const M &a, const M &b, M &r) { r = mat4_mul(&a, &b); }
  static void MulVec4(const M &a, const V4 &v, V4 &r) { r = mat4_mul_vec4(&a, &v); }
  static void Inverse(const M &a, M &r) { r = mat4_inverse(&a); }
  static float Det(const M &a) { return mat4_det(&a); }
  static void TransformPoint(const M &a, const V3 &p, V3 &r) { r = mat4_transform_point(&a, &p); }
  static void Perspective(const Floats4 &l, M &r) { r = mat4_perspective(l[0], l[1], l[2], l[3]); }
  static void PerspectiveZo(const Floats4 &l, M &r) {
    r = mat4_perspective_zo(l[0], l[1], l[2], l[3]);
  }
  static void PerspectiveReverseZ(const Floats4 &l, M &r) {
    r = mat4_perspective_reverse_z(l[0], l[1], l[2]);
  }
  static void Ortho(const Floats6 &x, M &r) { r = mat4_ortho(x[0], x[1], x[2], x[3], x[4], x[5]); }
  static void OrthoZo(const Floats6 &x, M &r) {
    r = mat4_ortho_zo(x[0], x[1], x[2], x[3], x[4], x[5]);
  }
  static void LookAt(const V3 &eye, const V3 &target, const V3 &up, M &r) {
    r = mat4_look_at(&eye, &target, &up);
  }
};

// The one-matrix operations are linalg's batched forms, one call each.
class LinalgKernels final : public Loops<LinalgCalls> {
 public:
  using Loops::Loops;
  void MulVec4OneMatrix() override {
    mat4_mul_vec4_array(&a_[0], v_.data(), transformed_.data(), kOperands);
  }
  void TransformPoints() override {
    mat4_transform_point_array(&a_[0], p_.data(), moved_.data(), kOperands);
  }
  void MulArray() override { mat4_mul_array(a_.data(), b_.data(), product_.data(), kOperands); }
};

#if defined(LINALG_BENCH_EIGEN)
struct EigenCalls {
  using M = Eigen::Matrix4f;
  using V4 = Eigen::Vector4f;
  using V3 = Eigen::Vector3f;
  static constexpr bool kProjections = false, kReverseZ = false;
  static M Matrix(const Floats16 &f) { return Eigen::Map<const M>(f.data()); }
  static V4 Vector(const Floats4 &f) { return Eigen::Map<const V4>(f.data()); }
  static V3 Vector(const Floats3 &f) { return Eigen::Map<const V3>(f.data()); }
  static void Mul(const M &a, const M &b, M &r) { r.noalias() = a * b; }
  static void MulVec4(const M &a, const V4 &v, V4 &r) { r.noalias() = a * v; }
  static void Inverse(const M &a, M &r) { r = a.inverse(); }
  static float Det(const M &a) { return a.determinant(); }
  static void TransformPoint(const M &a, const V3 &p, V3 &r) {
    r = (a * p.homogeneous()).head<3>();
  }
};
#endif

#if defined(LINALG_BENCH_GLM)
struct GlmCalls {
  using M = glm::mat4;
  using V4 = glm::vec4;
  using V3 = glm::vec3;
  static constexpr bool kProjections = true, kReverseZ = false;
  static M Matrix(const Floats16 &f) { return glm::make_mat4(f.data()); }
  static V4 Vector(const Floats4 &f) { return glm::make_vec4(f.data()); }
  static V3 Vector(const Floats3 &f) { return glm::make_vec3(f.data()); }
  static void Mul(const M &a, const M &b, M &r) { r = a * b; }
  static void MulVec4(const M &a, const V4 &v, V4 &r) { r = a * v; }
  static void Inverse(const M &a, M &r) { r = glm::inverse(a); }
  static float Det(const M &a) { return glm::determinant(a); }
  static void TransformPoint(const M &a, const V3 &p, V3 &r) { r = V3(a * V4(p, 1.0f)); }
  static void Perspective(const Floats4 &l, M &r) {
    r = glm::perspectiveRH_NO(l[0], l[1], l[2], l[3]);
  }
  static void PerspectiveZo(const Floats4 &l, M &r) {
    r = glm::perspectiveRH_ZO(l[0], l[1], l[2], l[3]);
  }
  static void Ortho(const Floats6 &x, M &r) {
    r = glm::orthoRH_NO(x[0], x[1], x[2], x[3], x[4], x[5]);
  }
  static void OrthoZo(const Floats6 &x, M &r) {
    r = glm::orthoRH_ZO(x[0], x[1], x[2], x[3], x[4], x[5]);
  }
  static void LookAt(const V3 &eye, const V3 &target, const V3 &up, M &r) {
    r = glm::lookAtRH(eye, target, up);
  }
};
#endif

#if defined(LINALG_BENCH_CGLM)
struct CglmCalls {
  // cglm's types are arrays; wrapped so that a vector can hold them.
  struct M {
    mat4 m;
  };
  struct V4 {
    vec4 v;
  };
  struct V3 {
    vec3 v;
  };
  static constexpr bool kProjections = true, kReverseZ = false;
  static M Matrix(const Floats16 &f) {
    M m;
    std::memcpy(m.m, f.data(), sizeof m.m);
    return m;
  }
  static V4 Vector(const Floats4 &f) { return {{f[0], f[1], f[2], f[3]}}; }
  static V3 Vector(const Floats3 &f) { return {{f[0], f[1], f[2]}}; }
  // cglm's operands are not const, though it does not write them.
  static vec4 *In(const M &m) { return const_cast<vec4 *>(m.m); }
  static float *In(const V4 &v) { return const_cast<float *>(v.v); }
  static float *In(const V3 &v) { return const_cast<float *>(v.v); }
  static void Mul(const M &a, const M &b, M &r) { glm_mat4_mul(In(a), In(b), r.m); }
  static void MulVec4(const M &a, const V4 &v, V4 &r) { glm_mat4_mulv(In(a), In(v), r.v); }
  static void Inverse(const M &a, M &r) { glm_mat4_inv(In(a), r.m); }
  static float Det(const M &a) { return glm_mat4_det(In(a)); }
  static void TransformPoint(const M &a, const V3 &p, V3 &r) {
    glm_mat4_mulv3(In(a), In(p), 1.0f, r.v);
  }
  static void Perspective(const Floats4 &l, M &r) {
    glm_perspective_rh_no(l[0], l[1], l[2], l[3], r.m);
  }
  static void PerspectiveZo(const Floats4 &l, M &r) {
    glm_perspective_rh_zo(l[0], l[1], l[2], l[3], r.m);
  }
  static void Ortho(const Floats6 &x, M &r) {
    glm_ortho_rh_no(x[0], x[1], x[2], x[3], x[4], x[5], r.m);
  }
  static void OrthoZo(const Floats6 &x, M &r) {
    glm_ortho_rh_zo(x[0], x[1], x[2], x[3], x[4], x[5], r.m);
  }
  static void LookAt(const V3 &eye, const V3 &target, const V3 &up, M &r) {
    glm_lookat_rh(In(eye), In(target), In(up), r.m);
  }
};
#endif

bool Close(float x, float y) { return std::fabs(x - y) <= 1e-4f * (1 + std::fabs(x)); }

template <typename T>
bool Close(const std::vector<T> &ours, const std::vector<T> &theirs) {
  if (ours.size() != theirs.size()) return false;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    const float *x = reinterpret_cast<const float *>(&ours[i]);
    const float *y = reinterpret_cast<const float *>(&theirs[i]);
    for (std::size_t k = 0; k < sizeof(T) / sizeof(float); ++k) {
      if (!Close(x[k], y[k])) return false;
    }
  }
  return true;
}

// The peer k computed what linalg did, in every operation it has.
bool Agrees(const Outputs &ours, const Outputs &theirs, const Kernels &k) {
  const bool projections =
      !k.HasProjections() ||
      (Close(ours.perspective, theirs.perspective) &&
       Close(ours.perspective_zo, theirs.perspective_zo) && Close(ours.ortho, theirs.ortho) &&
       Close(ours.ortho_zo, theirs.ortho_zo) && Close(ours.look_at, theirs.look_at));
  return Close(ours.product, theirs.product) && Close(ours.inverse, theirs.inverse) &&
         Close(ours.det, theirs.det) && Close(ours.image, theirs.image) &&
         Close(ours.transformed, theirs.transformed) && Close(ours.point, theirs.point) &&
         Close(ours.moved, theirs.moved) && projections &&
         (!k.HasReverseZ() || Close(ours.reverse_z, theirs.reverse_z));
}

struct Operation {
  const char *name;
  void (Kernels::*run)();
  bool (Kernels::*has)() const;  // null: every library has it
};

const Operation kOperations[] = {
    {"mat4_mul", &Kernels::Mul, nullptr},
    {"mat4_mul_vec4", &Kernels::MulVec4, nullptr},
    {"mat4_inverse", &Kernels::Inverse, nullptr},
    {"mat4_det", &Kernels::Det, nullptr},
    {"mat4_transform_point", &Kernels::TransformPoint, nullptr},
    {"mat4_mul_vec4_array", &Kernels::MulVec4OneMatrix, nullptr},
    {"mat4_transform_point_array", &Kernels::TransformPoints, nullptr},
    {"mat4_mul_array", &Kernels::MulArray, nullptr},
    {"mat4_perspective", &Kernels::Perspective, &Kernels::HasProjections},
    {"mat4_perspective_zo", &Kernels::PerspectiveZo, &Kernels::HasProjections},
    {"mat4_perspective_reverse_z", &Kernels::PerspectiveReverseZ, &Kernels::HasReverseZ},
    {"mat4_ortho", &Kernels::Ortho, &Kernels::HasProjections},
    {"mat4_ortho_zo", &Kernels::OrthoZo, &Kernels::HasProjections},
    {"mat4_look_at", &Kernels::LookAt, &Kernels::HasProjections},
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const Inputs in = MakeInputs();
  std::vector<std::pair<const char *, std::unique_ptr<Kernels>>> libraries;
  libraries.emplace_back("linalg", new LinalgKernels(in));
#if defined(LINALG_BENCH_EIGEN)
  libraries.emplace_back("eigen", new Loops<EigenCalls>(in));
#endif
#if defined(LINALG_BENCH_GLM)
  libraries.emplace_back("glm", new Loops<GlmCalls>(in));
#endif
#if defined(LINALG_BENCH_CGLM)
  libraries.emplace_back("cglm", new Loops<CglmCalls>(in));
#endif

  Outputs ours;
  for (auto &library : libraries) {
    Kernels &k = *library.second;
    for (const Operation &op : kOperations) (k.*op.run)();
    if (std::string(library.first) == "linalg") {
      ours = k.Read();
    } else if (!Agrees(ours, k.Read(), k)) {
      std::fprintf(stderr, "%s computed something other than linalg\n", library.first);
      return 1;
    }
  }

  for (const Operation &op : kOperations) {
    for (auto &library : libraries) {
      Kernels *k = library.second.get();
      if (op.has != nullptr && !(k->*op.has)()) continue;
      const std::string name = std::string(op.name) + "/" + library.first;
      benchmark::RegisterBenchmark(name.c_str(), [k, run = op.run](benchmark::State &state) {
        for (auto _ : state) {
          (k->*run)();
          benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kOperands);
      });
    }
  }

  linalg_bench::RatioTable table;
  table.name_width = 27;
  for (const Operation &op : kOperations) table.rows.push_back(op.name);
  table.notes = {"ratio: linalg's time divided by the fastest peer's (below 1: linalg is faster)"};
  linalg_bench::RatioReporter reporter(table);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
