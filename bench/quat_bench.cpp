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
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// Fixed-seed unit quaternions (x, y, z, w), vectors in [-1, 1)³, unit axes,
// angles in [-π, π) and blend parameters in [0, 1).
struct Inputs {
  std::vector<Floats4> a, b;
  std::vector<Floats3> v, axis;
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
    in.angle.push_back(3.14159265f * next());
    in.t.push_back((next() + 1) / 2);
  }
  return in;
}

// What a library computed, as plain floats.
struct Outputs {
  std::vector<Floats4> product, blend, turn;  // a·b, slerp(a, b, t), from axis and angle
  std::vector<Floats3> rotated, rotated_one;  // a[i]·v[i], a[0]·v[i]
  std::vector<Floats9> matrix;                // quat_to_mat3(a[i]), column-major
};

class Kernels {
 public:
  virtual ~Kernels() = default;
  virtual void Mul() = 0;            // product[i] = a[i]·b[i]
  virtual void Rotate() = 0;         // rotated[i] = a[i] applied to v[i]
  virtual void ToMat3() = 0;         // matrix[i] = the rotation matrix of a[i]
  virtual void Slerp() = 0;          // blend[i] = slerp(a[i], b[i], t[i])
  virtual void FromAxisAngle() = 0;  // turn[i] = the rotation by angle[i] about axis[i]
  virtual void RotateMany() = 0;     // rotated_one[i] = a[0] applied to v[i]
  virtual Outputs Read() const = 0;
};

class LinalgKernels final : public Kernels {
 public:
  explicit LinalgKernels(const Inputs &in)
      : a_(kOperands),
        b_(kOperands),
        product_(kOperands),
        blend_(kOperands),
        turn_(kOperands),
        v_(kOperands),
        axis_(kOperands),
        rotated_(kOperands),
        rotated_one_(kOperands),
        matrix_(kOperands),
        angle_(in.angle),
        t_(in.t) {
    for (int i = 0; i < kOperands; ++i) {
      a_[i] = {in.a[i][0], in.a[i][1], in.a[i][2], in.a[i][3]};
      b_[i] = {in.b[i][0], in.b[i][1], in.b[i][2], in.b[i][3]};
      v_[i] = {in.v[i][0], in.v[i][1], in.v[i][2]};
      axis_[i] = {in.axis[i][0], in.axis[i][1], in.axis[i][2]};
    }
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i] = quat_mul(&a_[i], &b_[i]);
  }
  void Rotate() override {
    for (int i = 0; i < kOperands; ++i) rotated_[i] = quat_rotate_vec3(&a_[i], &v_[i]);
  }
  void ToMat3() override {
    for (int i = 0; i < kOperands; ++i) matrix_[i] = quat_to_mat3(&a_[i]);
  }
  void Slerp() override {
    for (int i = 0; i < kOperands; ++i) blend_[i] = quat_slerp(&a_[i], &b_[i], t_[i]);
  }
  void FromAxisAngle() override {
    for (int i = 0; i < kOperands; ++i) turn_[i] = quat_from_axis_angle(&axis_[i], angle_[i]);
  }
  void RotateMany() override {
    quat_rotate_vec3_array(&a_[0], v_.data(), rotated_one_.data(), kOperands);
  }
  Outputs Read() const override {
    Outputs o;
    for (int i = 0; i < kOperands; ++i) {
      o.product.push_back({product_[i].x, product_[i].y, product_[i].z, product_[i].w});
      o.blend.push_back({blend_[i].x, blend_[i].y, blend_[i].z, blend_[i].w});
      o.turn.push_back({turn_[i].x, turn_[i].y, turn_[i].z, turn_[i].w});
      o.rotated.push_back({rotated_[i].x, rotated_[i].y, rotated_[i].z});
      o.rotated_one.push_back({rotated_one_[i].x, rotated_one_[i].y, rotated_one_[i].z});
      Floats9 m;
      std::memcpy(m.data(), matrix_[i].m, 36);
      o.matrix.push_back(m);
    }
    return o;
  }

 private:
  std::vector<Quat> a_, b_, product_, blend_, turn_;
  std::vector<Vec3> v_, axis_, rotated_, rotated_one_;
  std::vector<Mat3> matrix_;
  std::vector<float> angle_, t_;
};

#if defined(LINALG_BENCH_EIGEN)
class EigenKernels final : public Kernels {
 public:
  explicit EigenKernels(const Inputs &in)
      : a_(kOperands),
        b_(kOperands),
        product_(kOperands),
        blend_(kOperands),
        turn_(kOperands),
        v_(kOperands),
        axis_(kOperands),
        rotated_(kOperands),
        rotated_one_(kOperands),
        matrix_(kOperands),
        angle_(in.angle),
        t_(in.t) {
    for (int i = 0; i < kOperands; ++i) {
      a_[i] = Eigen::Quaternionf(in.a[i][3], in.a[i][0], in.a[i][1], in.a[i][2]);
      b_[i] = Eigen::Quaternionf(in.b[i][3], in.b[i][0], in.b[i][1], in.b[i][2]);
      v_[i] = Eigen::Map<const Eigen::Vector3f>(in.v[i].data());
      axis_[i] = Eigen::Map<const Eigen::Vector3f>(in.axis[i].data());
    }
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i] = a_[i] * b_[i];
  }
  void Rotate() override {
    for (int i = 0; i < kOperands; ++i) rotated_[i] = a_[i] * v_[i];
  }
  void ToMat3() override {
    for (int i = 0; i < kOperands; ++i) matrix_[i] = a_[i].toRotationMatrix();
  }
  void Slerp() override {
    for (int i = 0; i < kOperands; ++i) blend_[i] = a_[i].slerp(t_[i], b_[i]);
  }
  void FromAxisAngle() override {
    for (int i = 0; i < kOperands; ++i) {
      turn_[i] = Eigen::Quaternionf(Eigen::AngleAxisf(angle_[i], axis_[i]));
    }
  }
  void RotateMany() override {
    const Eigen::Quaternionf q = a_[0];
    for (int i = 0; i < kOperands; ++i) rotated_one_[i] = q * v_[i];
  }
  Outputs Read() const override {
    Outputs o;
    auto quat = [](const Eigen::Quaternionf &q) { return Floats4{q.x(), q.y(), q.z(), q.w()}; };
    for (int i = 0; i < kOperands; ++i) {
      o.product.push_back(quat(product_[i]));
      o.blend.push_back(quat(blend_[i]));
      o.turn.push_back(quat(turn_[i]));
      o.rotated.push_back({rotated_[i][0], rotated_[i][1], rotated_[i][2]});
      o.rotated_one.push_back({rotated_one_[i][0], rotated_one_[i][1], rotated_one_[i][2]});
      Floats9 m;
      std::memcpy(m.data(), matrix_[i].data(), 36);
      o.matrix.push_back(m);
    }
    return o;
  }

 private:
  std::vector<Eigen::Quaternionf> a_, b_, product_, blend_, turn_;
  std::vector<Eigen::Vector3f> v_, axis_, rotated_, rotated_one_;
  std::vector<Eigen::Matrix3f> matrix_;
  std::vector<float> angle_, t_;
};
#endif

#if defined(LINALG_BENCH_GLM)
class GlmKernels final : public Kernels {
 public:
  explicit GlmKernels(const Inputs &in)
      : a_(kOperands),
        b_(kOperands),
        product_(kOperands),
        blend_(kOperands),
        turn_(kOperands),
        v_(kOperands),
        axis_(kOperands),
        rotated_(kOperands),
        rotated_one_(kOperands),
        matrix_(kOperands),
        angle_(in.angle),
        t_(in.t) {
    for (int i = 0; i < kOperands; ++i) {
      a_[i] = glm::quat(in.a[i][3], in.a[i][0], in.a[i][1], in.a[i][2]);
      b_[i] = glm::quat(in.b[i][3], in.b[i][0], in.b[i][1], in.b[i][2]);
      v_[i] = glm::make_vec3(in.v[i].data());
      axis_[i] = glm::make_vec3(in.axis[i].data());
    }
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i] = a_[i] * b_[i];
  }
  void Rotate() override {
    for (int i = 0; i < kOperands; ++i) rotated_[i] = a_[i] * v_[i];
  }
  void ToMat3() override {
    for (int i = 0; i < kOperands; ++i) matrix_[i] = glm::mat3_cast(a_[i]);
  }
  void Slerp() override {
    for (int i = 0; i < kOperands; ++i) blend_[i] = glm::slerp(a_[i], b_[i], t_[i]);
  }
  void FromAxisAngle() override {
    for (int i = 0; i < kOperands; ++i) turn_[i] = glm::angleAxis(angle_[i], axis_[i]);
  }
  void RotateMany() override {
    const glm::quat q = a_[0];
    for (int i = 0; i < kOperands; ++i) rotated_one_[i] = q * v_[i];
  }
  Outputs Read() const override {
    Outputs o;
    auto quat = [](const glm::quat &q) { return Floats4{q.x, q.y, q.z, q.w}; };
    for (int i = 0; i < kOperands; ++i) {
      o.product.push_back(quat(product_[i]));
      o.blend.push_back(quat(blend_[i]));
      o.turn.push_back(quat(turn_[i]));
      o.rotated.push_back({rotated_[i].x, rotated_[i].y, rotated_[i].z});
      o.rotated_one.push_back({rotated_one_[i].x, rotated_one_[i].y, rotated_one_[i].z});
      Floats9 m;
      std::memcpy(m.data(), glm::value_ptr(matrix_[i]), 36);
      o.matrix.push_back(m);
    }
    return o;
  }

 private:
  std::vector<glm::quat> a_, b_, product_, blend_, turn_;
  std::vector<glm::vec3> v_, axis_, rotated_, rotated_one_;
  std::vector<glm::mat3> matrix_;
  std::vector<float> angle_, t_;
};
#endif

#if defined(LINALG_BENCH_CGLM)
class CglmKernels final : public Kernels {
 public:
  explicit CglmKernels(const Inputs &in)
      : a_(kOperands),
        b_(kOperands),
        product_(kOperands),
        blend_(kOperands),
        turn_(kOperands),
        v_(kOperands),
        axis_(kOperands),
        rotated_(kOperands),
        rotated_one_(kOperands),
        matrix_(kOperands),
        angle_(in.angle),
        t_(in.t) {
    for (int i = 0; i < kOperands; ++i) {
      std::memcpy(a_[i].q, in.a[i].data(), 16);
      std::memcpy(b_[i].q, in.b[i].data(), 16);
      std::memcpy(v_[i].v, in.v[i].data(), 12);
      std::memcpy(axis_[i].v, in.axis[i].data(), 12);
    }
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) glm_quat_mul(a_[i].q, b_[i].q, product_[i].q);
  }
  void Rotate() override {
    for (int i = 0; i < kOperands; ++i) glm_quat_rotatev(a_[i].q, v_[i].v, rotated_[i].v);
  }
  void ToMat3() override {
    for (int i = 0; i < kOperands; ++i) glm_quat_mat3(a_[i].q, matrix_[i].m);
  }
  void Slerp() override {
    for (int i = 0; i < kOperands; ++i) glm_quat_slerp(a_[i].q, b_[i].q, t_[i], blend_[i].q);
  }
  void FromAxisAngle() override {
    for (int i = 0; i < kOperands; ++i) glm_quatv(turn_[i].q, angle_[i], axis_[i].v);
  }
  void RotateMany() override {
    for (int i = 0; i < kOperands; ++i) glm_quat_rotatev(a_[0].q, v_[i].v, rotated_one_[i].v);
  }
  Outputs Read() const override {
    Outputs o;
    auto quat = [](const Q &q) { return Floats4{q.q[0], q.q[1], q.q[2], q.q[3]}; };
    for (int i = 0; i < kOperands; ++i) {
      o.product.push_back(quat(product_[i]));
      o.blend.push_back(quat(blend_[i]));
      o.turn.push_back(quat(turn_[i]));
      o.rotated.push_back({rotated_[i].v[0], rotated_[i].v[1], rotated_[i].v[2]});
      o.rotated_one.push_back({rotated_one_[i].v[0], rotated_one_[i].v[1], rotated_one_[i].v[2]});
      Floats9 m;
      std::memcpy(m.data(), matrix_[i].m, 36);
      o.matrix.push_back(m);
    }
    return o;
  }

 private:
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
  std::vector<Q> a_, b_, product_, blend_, turn_;
  std::vector<V3> v_, axis_, rotated_, rotated_one_;
  std::vector<M3> matrix_;
  std::vector<float> angle_, t_;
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
         Close(ours.turn, theirs.turn, true) && Close(ours.rotated, theirs.rotated, false) &&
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
    {"quat_to_mat3", &Kernels::ToMat3},
    {"quat_slerp", &Kernels::Slerp},
    {"quat_from_axis_angle", &Kernels::FromAxisAngle},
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
  libraries.emplace_back("eigen", new EigenKernels(in));
#endif
#if defined(LINALG_BENCH_GLM)
  libraries.emplace_back("glm", new GlmKernels(in));
#endif
#if defined(LINALG_BENCH_CGLM)
  libraries.emplace_back("cglm", new CglmKernels(in));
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
