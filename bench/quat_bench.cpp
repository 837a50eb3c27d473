// The rotations beside Eigen (Quaternionf, AngleAxisf), GLM (quat,
// angleAxis, mat3_cast, slerp) and cglm (versor, glm_quat_*), in one binary,
// one compiler, one set of flags, one run: each kernel runs one operation
// over arrays of 1024 operands held in the library's own types. The single
// calls are each library's call in a loop; quat_rotate_vec3_array is
// linalg's one call beside each peer's loop over the same vectors. Before
// timing, every peer's results must agree (loosely, and up to the sign of a
// quaternion: their rounding is not linalg's) with linalg's. After the
// usual table, per operation, linalg's time divided by the fastest peer's.
//
// The peers' own conventions, which the inputs respect so that all agree:
// Eigen's AngleAxisf and GLM's angleAxis take a unit axis and do not
// normalize it (linalg and cglm's glm_quatv do), so the axes are unit;
// cglm's glm_quat_rotatev and glm_quat_mat3 normalize the quaternion first
// (linalg, Eigen and GLM take it as unit), so the quaternions are unit.
// One more row puts the axis-angle form on equal terms: axes of any length,
// which Eigen and GLM are given normalized by their own normalize, so that
// every library does the same work.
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
#include <Eigen/Geometry>
#endif
#if defined(LINALG_BENCH_GLM)
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#endif
#if defined(LINALG_BENCH_CGLM)
#include <cglm/cglm.h>
#endif

namespace {

constexpr int kOperands = 1024;
using Floats9 = std::array<float, 9>;
using Floats4 = std::array<float, 4>;
using Floats3 = std::array<float, 3>;

// Fixed-seed unit quaternions (x, y, z, w), vectors in [-1, 1)³, unit axes
// and the same axes scaled by lengths in [1/4, 4), angles in [-π, π) and
// blend parameters in [0, 1).
struct Inputs {
  std::vector<Floats4> a, b;
  std::vector<Floats3> v, axis, any_axis;
  std::vector<float> angle, t;
};

Inputs MakeInputs() {
  std::uint32_t state = 1515;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  };
  auto unit4 = [&next] {
    Floats4 q = {next(), next(), next(), next()};
    const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (float &x : q) x /= n;
    return q;
  };
  Inputs in;
  for (int i = 0; i < kOperands; ++i) {
    in.a.push_back(unit4());
    in.b.push_back(unit4());
    in.v.push_back({next(), next(), next()});
    const Floats4 d = unit4();
    const float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    in.axis.push_back({d[0] / n, d[1] / n, d[2] / n});
    const float length = std::exp2(2 * next());
    in.any_axis.push_back({d[0] / n * length, d[1] / n * length, d[2] / n * length});
    in.angle.push_back(3.14159265f * next());
    in.t.push_back((next() + 1) / 2);
  }
  return in;
}

// What a library computed, as plain floats.
struct Outputs {
  std::vector<Floats4> product, blend, turn;  // a·b, slerp(a, b, t), from axis and angle
  std::vector<Floats4> any_turn;              // from an axis of any length and angle
  std::vector<Floats3> rotated, rotated_one;  // a[i]·v[i], a[0]·v[i]
  std::vector<Floats9> matrix;                // mat3_from_quat(a[i]), column-major
};

class Kernels {
 public:
  virtual ~Kernels() = default;
  virtual void Mul() = 0;            // product[i] = a[i]·b[i]
  virtual void Rotate() = 0;         // rotated[i] = a[i] applied to v[i]
  virtual void ToMat3() = 0;         // matrix[i] = the rotation matrix of a[i]
  virtual void Slerp() = 0;          // blend[i] = slerp(a[i], b[i], t[i])
  virtual void FromAxisAngle() = 0;  // turn[i] = the rotation by angle[i] about axis[i]
  virtual void FromAnyAxis() = 0;    // any_turn[i], the same about any_axis[i]
  virtual void RotateMany() = 0;     // rotated_one[i] = a[0] applied to v[i]
  virtual Outputs Read() const = 0;
};

using linalg_bench::AsFloats;

// Every operation as a loop over the operands around the library's call
// (Calls::Mul and so on, each a line). RotateMany copies a[0] into a local
// first, so that no store to the results can alias it.
template <typename Calls>
class Loops : public Kernels {
  using Q = typename Calls::Q;
  using V3 = typename Calls::V3;
  using M3 = typename Calls::M3;

 public:
  explicit Loops(const Inputs &in) : angle_(in.angle), t_(in.t) {
    for (int i = 0; i < kOperands; ++i) {
      a_.push_back(Calls::Quaternion(in.a[i]));
      b_.push_back(Calls::Quaternion(in.b[i]));
      v_.push_back(Calls::Vector(in.v[i]));
      axis_.push_back(Calls::Vector(in.axis[i]));
      any_axis_.push_back(Calls::Vector(in.any_axis[i]));
    }
    for (auto *q : {&product_, &blend_, &turn_, &any_turn_}) q->resize(kOperands);
    for (auto *v : {&rotated_, &rotated_one_}) v->resize(kOperands);
    matrix_.resize(kOperands);
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) Calls::Mul(a_[i], b_[i], product_[i]);
  }
  void Rotate() override {
    for (int i = 0; i < kOperands; ++i) Calls::Rotate(a_[i], v_[i], rotated_[i]);
  }
  void ToMat3() override {
    for (int i = 0; i < kOperands; ++i) Calls::ToMat3(a_[i], matrix_[i]);
  }
  void Slerp() override {
    for (int i = 0; i < kOperands; ++i) Calls::Slerp(a_[i], b_[i], t_[i], blend_[i]);
  }
  void FromAxisAngle() override {
    for (int i = 0; i < kOperands; ++i) Calls::FromAxisAngle(axis_[i], angle_[i], turn_[i]);
  }
  void FromAnyAxis() override {
    for (int i = 0; i < kOperands; ++i) Calls::FromAnyAxis(any_axis_[i], angle_[i], any_turn_[i]);
  }
  void RotateMany() override {
    const Q q = a_[0];
    for (int i = 0; i < kOperands; ++i) Calls::Rotate(q, v_[i], rotated_one_[i]);
  }
  Outputs Read() const override {
    Outputs o;
    for (int i = 0; i < kOperands; ++i) {
      o.product.push_back(Calls::Xyzw(product_[i]));
      o.blend.push_back(Calls::Xyzw(blend_[i]));
      o.turn.push_back(Calls::Xyzw(turn_[i]));
      o.any_turn.push_back(Calls::Xyzw(any_turn_[i]));
    }
    o.rotated = AsFloats<3>(rotated_);
    o.rotated_one = AsFloats<3>(rotated_one_);
    o.matrix = AsFloats<9>(matrix_);
    return o;
  }

 protected:
  std::vector<Q> a_, b_, product_, blend_, turn_, any_turn_;
  std::vector<V3> v_, axis_, any_axis_, rotated_, rotated_one_;
  std::vector<M3> matrix_;
  std::vector<float> angle_, t_;
};

// linalg, through its public header as a user's program calls it.
struct LinalgCalls {
  using Q = Quat;
  using V3 = Vec3;
  using M3 = Mat3;
  static Q Quaternion(const Floats4 &f) { return {f[0], f[1], f[2], f[3]}; }
  static V3 Vector(const Floats3 &f) { return {f[0], f[1], f[2]}; }
  static Floats4 Xyzw(const Q &q) { return {q.x, q.y, q.z, q.w}; }
  static void Mul(const Q &a, const Q &b, Q &r) { r = quat_mul(&a, &b); }
  static void Rotate(const Q &q, const V3 &v, V3 &r) { r = quat_rotate_vec3(&q, &v); }
  static void ToMat3(const Q &q, M3 &r) { r = mat3_from_quat(&q); }
  static void Slerp(const Q &a, const Q &b, float t, Q &r) { r = quat_slerp(&a, &b, t); }
  static void FromAxisAngle(const V3 &axis, float angle, Q &r) {
    r = quat_from_axis_angle(&axis, angle);
  }
  // quat_from_axis_angle normalizes any axis itself.
  static void FromAnyAxis(const V3 &axis, float angle, Q &r) { FromAxisAngle(axis, angle, r); }
};

// RotateMany is linalg's batched form, one call.
class LinalgKernels final : public Loops<LinalgCalls> {
 public:
  using Loops::Loops;
  void RotateMany() override {
    quat_rotate_vec3_array(&a_[0], v_.data(), rotated_one_.data(), kOperands);
  }
};

#if defined(LINALG_BENCH_EIGEN)
struct EigenCalls {
  using Q = Eigen::Quaternionf;
  using V3 = Eigen::Vector3f;
  using M3 = Eigen::Matrix3f;
  static Q Quaternion(const Floats4 &f) { return Q(f[3], f[0], f[1], f[2]); }
  static V3 Vector(const Floats3 &f) { return Eigen::Map<const V3>(f.data()); }
  static Floats4 Xyzw(const Q &q) { return {q.x(), q.y(), q.z(), q.w()}; }
  static void Mul(const Q &a, const Q &b, Q &r) { r = a * b; }
  static void Rotate(const Q &q, const V3 &v, V3 &r) { r = q * v; }
  static void ToMat3(const Q &q, M3 &r) { r = q.toRotationMatrix(); }
  static void Slerp(const Q &a, const Q &b, float t, Q &r) { r = a.slerp(t, b); }
  static void FromAxisAngle(const V3 &axis, float angle, Q &r) {
    r = Q(Eigen::AngleAxisf(angle, axis));
  }
  static void FromAnyAxis(const V3 &axis, float angle, Q &r) {
    r = Q(Eigen::AngleAxisf(angle, axis.normalized()));
  }
};
#endif

#if defined(LINALG_BENCH_GLM)
struct GlmCalls {
  using Q = glm::quat;
  using V3 = glm::vec3;
  using M3 = glm::mat3;
  static Q Quaternion(const Floats4 &f) { return Q(f[3], f[0], f[1], f[2]); }
  static V3 Vector(const Floats3 &f) { return glm::make_vec3(f.data()); }
  static Floats4 Xyzw(const Q &q) { return {q.x, q.y, q.z, q.w}; }
  static void Mul(const Q &a, const Q &b, Q &r) { r = a * b; }
  static void Rotate(const Q &q, const V3 &v, V3 &r) { r = q * v; }
  static void ToMat3(const Q &q, M3 &r) { r = glm::mat3_cast(q); }
  static void Slerp(const Q &a, const Q &b, float t, Q &r) { r = glm::slerp(a, b, t); }
  static void FromAxisAngle(const V3 &axis, float angle, Q &r) { r = glm::angleAxis(angle, axis); }
  static void FromAnyAxis(const V3 &axis, float angle, Q &r) {
    r = glm::angleAxis(angle, glm::normalize(axis));
  }
};
#endif

#if defined(LINALG_BENCH_CGLM)
struct CglmCalls {
  // cglm's types are arrays; wrapped so that a vector can hold them.
  struct Q {
    versor q;
  };
  struct V3 {
    vec3 v;
  };
  struct M3 {
    mat3 m;
  };
  static Q Quaternion(const Floats4 &f) { return {{f[0], f[1], f[2], f[3]}}; }
  static V3 Vector(const Floats3 &f) { return {{f[0], f[1], f[2]}}; }
  static Floats4 Xyzw(const Q &q) { return {q.q[0], q.q[1], q.q[2], q.q[3]}; }
  // cglm's operands are not const, though it does not write them.
  static float *In(const Q &q) { return const_cast<float *>(q.q); }
  static float *In(const V3 &v) { return const_cast<float *>(v.v); }
  static void Mul(const Q &a, const Q &b, Q &r) { glm_quat_mul(In(a), In(b), r.q); }
  static void Rotate(const Q &q, const V3 &v, V3 &r) { glm_quat_rotatev(In(q), In(v), r.v); }
  static void ToMat3(const Q &q, M3 &r) { glm_quat_mat3(In(q), r.m); }
  static void Slerp(const Q &a, const Q &b, float t, Q &r) { glm_quat_slerp(In(a), In(b), t, r.q); }
  static void FromAxisAngle(const V3 &axis, float angle, Q &r) { glm_quatv(r.q, angle, In(axis)); }
  // glm_quatv normalizes any axis itself.
  static void FromAnyAxis(const V3 &axis, float angle, Q &r) { FromAxisAngle(axis, angle, r); }
};
#endif

bool Close(float x, float y) { return std::fabs(x - y) <= 1e-4f * (1 + std::fabs(x)); }

template <std::size_t N>
bool Close(const std::vector<std::array<float, N>> &ours,
           const std::vector<std::array<float, N>> &theirs, bool either_sign) {
  if (ours.size() != theirs.size()) return false;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    bool same = true, opposite = either_sign;
    for (std::size_t k = 0; k < N; ++k) {
      same = same && Close(ours[i][k], theirs[i][k]);
      opposite = opposite && Close(ours[i][k], -theirs[i][k]);
    }
    if (!same && !opposite) return false;
  }
  return true;
}

bool Agrees(const Outputs &ours, const Outputs &theirs) {
  return Close(ours.product, theirs.product, true) && Close(ours.blend, theirs.blend, true) &&
         Close(ours.turn, theirs.turn, true) && Close(ours.any_turn, theirs.any_turn, true) &&
         Close(ours.rotated, theirs.rotated, false) &&
         Close(ours.rotated_one, theirs.rotated_one, false) &&
         Close(ours.matrix, theirs.matrix, false);
}

struct Operation {
  const char *name;
  void (Kernels::*run)();
};

const Operation kOperations[] = {
    {"quat_mul", &Kernels::Mul},
    {"quat_rotate_vec3", &Kernels::Rotate},
    {"mat3_from_quat", &Kernels::ToMat3},
    {"quat_slerp", &Kernels::Slerp},
    {"quat_from_axis_angle", &Kernels::FromAxisAngle},
    {"quat_from_axis_angle, any axis", &Kernels::FromAnyAxis},
    {"quat_rotate_vec3_array", &Kernels::RotateMany},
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
    } else if (!Agrees(ours, k.Read())) {
      std::fprintf(stderr, "%s computed something other than linalg\n", library.first);
      return 1;
    }
  }

  for (const Operation &op : kOperations) {
    for (auto &library : libraries) {
      Kernels *k = library.second.get();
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
