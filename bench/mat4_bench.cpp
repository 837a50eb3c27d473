// The four-dimensional family beside Eigen (Matrix4f, Vector4f), GLM (mat4,
// vec4) and cglm (glm_mat4_*), in one binary, one compiler, one set of
// flags, one run: each kernel runs one operation over arrays of 1024
// operands held in the library's own types. The single calls are each
// library's call in a loop; a batched form ("..._array") is linalg's one
// call beside each peer's loop over the same operands. Before timing, every
// peer's results must agree (loosely: their rounding is not linalg's) with
// linalg's. After the usual table, per operation, linalg's time divided by
// the fastest peer's.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#endif
#if defined(LINALG_BENCH_GLM)
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#endif
#if defined(LINALG_BENCH_CGLM)
#include <cglm/cglm.h>
#endif

namespace {

constexpr int kOperands = 1024;
using Floats16 = std::array<float, 16>;
using Floats4 = std::array<float, 4>;
using Floats3 = std::array<float, 3>;

// Fixed-seed values in [-1, 1); c is a with 4 added to its diagonal, well
// conditioned, for the inverses.
struct Inputs {
  std::vector<Floats16> a, b, c;
  std::vector<Floats4> v;
  std::vector<Floats3> p;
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
  return in;
}

// What a library computed, as plain floats.
struct Outputs {
  std::vector<Floats16> product, inverse;
  std::vector<float> det;
  std::vector<Floats4> image, transformed;  // a[i]·v[i]; a[0]·v[i]
  std::vector<Floats3> point, moved;        // a[i]·(p[i], 1); a[0]·(p[i], 1)
};

class Kernels {
 public:
  virtual ~Kernels() = default;
  virtual void Mul() = 0;               // product[i] = a[i]·b[i]
  virtual void MulVec4() = 0;           // image[i] = a[i]·v[i]
  virtual void Inverse() = 0;           // inverse[i] = c[i]⁻¹
  virtual void Det() = 0;               // det[i] = det a[i]
  virtual void TransformPoint() = 0;    // point[i] = a[i]·(p[i], 1), first three
  virtual void MulVec4OneMatrix() = 0;  // transformed[i] = a[0]·v[i]
  virtual void TransformPoints() = 0;   // moved[i] = a[0]·(p[i], 1), first three
  virtual void MulArray() { Mul(); }    // product[i] = a[i]·b[i], linalg's batched form
  virtual Outputs Read() const = 0;
};

// Column-major sixteen floats into and out of each library's types.
template <typename T>
void Copy16(T *to, const Floats16 &from) {
  std::memcpy(to, from.data(), 64);
}

class LinalgKernels final : public Kernels {
 public:
  explicit LinalgKernels(const Inputs &in)
      : a_(kOperands),
        b_(kOperands),
        c_(kOperands),
        product_(kOperands),
        inverse_(kOperands),
        det_(kOperands),
        v_(kOperands),
        image_(kOperands),
        transformed_(kOperands),
        p_(kOperands),
        point_(kOperands),
        moved_(kOperands) {
    for (int i = 0; i < kOperands; ++i) {
      Copy16(a_[i].m, in.a[i]);
      Copy16(b_[i].m, in.b[i]);
      Copy16(c_[i].m, in.c[i]);
      v_[i] = {in.v[i][0], in.v[i][1], in.v[i][2], in.v[i][3]};
      p_[i] = {in.p[i][0], in.p[i][1], in.p[i][2]};
    }
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i] = mat4_mul(&a_[i], &b_[i]);
  }
  void MulVec4() override {
    for (int i = 0; i < kOperands; ++i) image_[i] = mat4_mul_vec4(&a_[i], &v_[i]);
  }
  void Inverse() override {
    for (int i = 0; i < kOperands; ++i) inverse_[i] = mat4_inverse(&c_[i]);
  }
  void Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = mat4_det(&a_[i]);
  }
  void TransformPoint() override {
    for (int i = 0; i < kOperands; ++i) point_[i] = mat4_transform_point(&a_[i], &p_[i]);
  }
  void MulVec4OneMatrix() override {
    mat4_mul_vec4_array(&a_[0], v_.data(), transformed_.data(), kOperands);
  }
  void TransformPoints() override {
    mat4_transform_point_array(&a_[0], p_.data(), moved_.data(), kOperands);
  }
  void MulArray() override { mat4_mul_array(a_.data(), b_.data(), product_.data(), kOperands); }
  Outputs Read() const override {
    Outputs o;
    for (int i = 0; i < kOperands; ++i) {
      Floats16 m;
      std::memcpy(m.data(), product_[i].m, 64);
      o.product.push_back(m);
      std::memcpy(m.data(), inverse_[i].m, 64);
      o.inverse.push_back(m);
      o.det.push_back(det_[i]);
      o.image.push_back({image_[i].x, image_[i].y, image_[i].z, image_[i].w});
      o.transformed.push_back(
          {transformed_[i].x, transformed_[i].y, transformed_[i].z, transformed_[i].w});
      o.point.push_back({point_[i].x, point_[i].y, point_[i].z});
      o.moved.push_back({moved_[i].x, moved_[i].y, moved_[i].z});
    }
    return o;
  }

 private:
  std::vector<Mat4> a_, b_, c_, product_, inverse_;
  std::vector<float> det_;
  std::vector<Vec4> v_, image_, transformed_;
  std::vector<Vec3> p_, point_, moved_;
};

#if defined(LINALG_BENCH_EIGEN)
class EigenKernels final : public Kernels {
 public:
  explicit EigenKernels(const Inputs &in)
      : a_(kOperands),
        b_(kOperands),
        c_(kOperands),
        product_(kOperands),
        inverse_(kOperands),
        det_(kOperands),
        v_(kOperands),
        image_(kOperands),
        transformed_(kOperands),
        p_(kOperands),
        point_(kOperands),
        moved_(kOperands) {
    for (int i = 0; i < kOperands; ++i) {
      a_[i] = Eigen::Map<const Eigen::Matrix4f>(in.a[i].data());
      b_[i] = Eigen::Map<const Eigen::Matrix4f>(in.b[i].data());
      c_[i] = Eigen::Map<const Eigen::Matrix4f>(in.c[i].data());
      v_[i] = Eigen::Map<const Eigen::Vector4f>(in.v[i].data());
      p_[i] = Eigen::Map<const Eigen::Vector3f>(in.p[i].data());
    }
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i].noalias() = a_[i] * b_[i];
  }
  void MulVec4() override {
    for (int i = 0; i < kOperands; ++i) image_[i].noalias() = a_[i] * v_[i];
  }
  void Inverse() override {
    for (int i = 0; i < kOperands; ++i) inverse_[i] = c_[i].inverse();
  }
  void Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = a_[i].determinant();
  }
  void TransformPoint() override {
    for (int i = 0; i < kOperands; ++i) point_[i] = (a_[i] * p_[i].homogeneous()).head<3>();
  }
  void MulVec4OneMatrix() override {
    const Eigen::Matrix4f m = a_[0];
    for (int i = 0; i < kOperands; ++i) transformed_[i].noalias() = m * v_[i];
  }
  void TransformPoints() override {
    const Eigen::Matrix4f m = a_[0];
    for (int i = 0; i < kOperands; ++i) moved_[i] = (m * p_[i].homogeneous()).head<3>();
  }
  Outputs Read() const override {
    Outputs o;
    for (int i = 0; i < kOperands; ++i) {
      Floats16 m;
      std::memcpy(m.data(), product_[i].data(), 64);
      o.product.push_back(m);
      std::memcpy(m.data(), inverse_[i].data(), 64);
      o.inverse.push_back(m);
      o.det.push_back(det_[i]);
      o.image.push_back({image_[i][0], image_[i][1], image_[i][2], image_[i][3]});
      o.transformed.push_back(
          {transformed_[i][0], transformed_[i][1], transformed_[i][2], transformed_[i][3]});
      o.point.push_back({point_[i][0], point_[i][1], point_[i][2]});
      o.moved.push_back({moved_[i][0], moved_[i][1], moved_[i][2]});
    }
    return o;
  }

 private:
  std::vector<Eigen::Matrix4f> a_, b_, c_, product_, inverse_;
  std::vector<float> det_;
  std::vector<Eigen::Vector4f> v_, image_, transformed_;
  std::vector<Eigen::Vector3f> p_, point_, moved_;
};
#endif

#if defined(LINALG_BENCH_GLM)
class GlmKernels final : public Kernels {
 public:
  explicit GlmKernels(const Inputs &in)
      : a_(kOperands),
        b_(kOperands),
        c_(kOperands),
        product_(kOperands),
        inverse_(kOperands),
        det_(kOperands),
        v_(kOperands),
        image_(kOperands),
        transformed_(kOperands),
        p_(kOperands),
        point_(kOperands),
        moved_(kOperands) {
    for (int i = 0; i < kOperands; ++i) {
      a_[i] = glm::make_mat4(in.a[i].data());
      b_[i] = glm::make_mat4(in.b[i].data());
      c_[i] = glm::make_mat4(in.c[i].data());
      v_[i] = glm::make_vec4(in.v[i].data());
      p_[i] = glm::make_vec3(in.p[i].data());
    }
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) product_[i] = a_[i] * b_[i];
  }
  void MulVec4() override {
    for (int i = 0; i < kOperands; ++i) image_[i] = a_[i] * v_[i];
  }
  void Inverse() override {
    for (int i = 0; i < kOperands; ++i) inverse_[i] = glm::inverse(c_[i]);
  }
  void Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = glm::determinant(a_[i]);
  }
  void TransformPoint() override {
    for (int i = 0; i < kOperands; ++i) point_[i] = glm::vec3(a_[i] * glm::vec4(p_[i], 1.0f));
  }
  void MulVec4OneMatrix() override {
    const glm::mat4 m = a_[0];
    for (int i = 0; i < kOperands; ++i) transformed_[i] = m * v_[i];
  }
  void TransformPoints() override {
    const glm::mat4 m = a_[0];
    for (int i = 0; i < kOperands; ++i) moved_[i] = glm::vec3(m * glm::vec4(p_[i], 1.0f));
  }
  Outputs Read() const override {
    Outputs o;
    for (int i = 0; i < kOperands; ++i) {
      Floats16 m;
      std::memcpy(m.data(), glm::value_ptr(product_[i]), 64);
      o.product.push_back(m);
      std::memcpy(m.data(), glm::value_ptr(inverse_[i]), 64);
      o.inverse.push_back(m);
      o.det.push_back(det_[i]);
      o.image.push_back({image_[i].x, image_[i].y, image_[i].z, image_[i].w});
      o.transformed.push_back(
          {transformed_[i].x, transformed_[i].y, transformed_[i].z, transformed_[i].w});
      o.point.push_back({point_[i].x, point_[i].y, point_[i].z});
      o.moved.push_back({moved_[i].x, moved_[i].y, moved_[i].z});
    }
    return o;
  }

 private:
  std::vector<glm::mat4> a_, b_, c_, product_, inverse_;
  std::vector<float> det_;
  std::vector<glm::vec4> v_, image_, transformed_;
  std::vector<glm::vec3> p_, point_, moved_;
};
#endif

#if defined(LINALG_BENCH_CGLM)
class CglmKernels final : public Kernels {
 public:
  explicit CglmKernels(const Inputs &in)
      : a_(kOperands),
        b_(kOperands),
        c_(kOperands),
        product_(kOperands),
        inverse_(kOperands),
        det_(kOperands),
        v_(kOperands),
        image_(kOperands),
        transformed_(kOperands),
        p_(kOperands),
        point_(kOperands),
        moved_(kOperands) {
    for (int i = 0; i < kOperands; ++i) {
      Copy16(a_[i].m, in.a[i]);
      Copy16(b_[i].m, in.b[i]);
      Copy16(c_[i].m, in.c[i]);
      std::memcpy(v_[i].v, in.v[i].data(), 16);
      std::memcpy(p_[i].v, in.p[i].data(), 12);
    }
  }
  void Mul() override {
    for (int i = 0; i < kOperands; ++i) glm_mat4_mul(a_[i].m, b_[i].m, product_[i].m);
  }
  void MulVec4() override {
    for (int i = 0; i < kOperands; ++i) glm_mat4_mulv(a_[i].m, v_[i].v, image_[i].v);
  }
  void Inverse() override {
    for (int i = 0; i < kOperands; ++i) glm_mat4_inv(c_[i].m, inverse_[i].m);
  }
  void Det() override {
    for (int i = 0; i < kOperands; ++i) det_[i] = glm_mat4_det(a_[i].m);
  }
  void TransformPoint() override {
    for (int i = 0; i < kOperands; ++i) glm_mat4_mulv3(a_[i].m, p_[i].v, 1.0f, point_[i].v);
  }
  void MulVec4OneMatrix() override {
    for (int i = 0; i < kOperands; ++i) glm_mat4_mulv(a_[0].m, v_[i].v, transformed_[i].v);
  }
  void TransformPoints() override {
    for (int i = 0; i < kOperands; ++i) glm_mat4_mulv3(a_[0].m, p_[i].v, 1.0f, moved_[i].v);
  }
  Outputs Read() const override {
    Outputs o;
    for (int i = 0; i < kOperands; ++i) {
      Floats16 m;
      std::memcpy(m.data(), product_[i].m, 64);
      o.product.push_back(m);
      std::memcpy(m.data(), inverse_[i].m, 64);
      o.inverse.push_back(m);
      o.det.push_back(det_[i]);
      o.image.push_back({image_[i].v[0], image_[i].v[1], image_[i].v[2], image_[i].v[3]});
      o.transformed.push_back(
          {transformed_[i].v[0], transformed_[i].v[1], transformed_[i].v[2], transformed_[i].v[3]});
      o.point.push_back({point_[i].v[0], point_[i].v[1], point_[i].v[2]});
      o.moved.push_back({moved_[i].v[0], moved_[i].v[1], moved_[i].v[2]});
    }
    return o;
  }

 private:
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
  std::vector<M> a_, b_, c_, product_, inverse_;
  std::vector<float> det_;
  std::vector<V4> v_, image_, transformed_;
  std::vector<V3> p_, point_, moved_;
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

bool Agrees(const Outputs &ours, const Outputs &theirs) {
  return Close(ours.product, theirs.product) && Close(ours.inverse, theirs.inverse) &&
         Close(ours.det, theirs.det) && Close(ours.image, theirs.image) &&
         Close(ours.transformed, theirs.transformed) && Close(ours.point, theirs.point) &&
         Close(ours.moved, theirs.moved);
}

struct Operation {
  const char *name;
  void (Kernels::*run)();
};

const Operation kOperations[] = {
    {"mat4_mul", &Kernels::Mul},
    {"mat4_mul_vec4", &Kernels::MulVec4},
    {"mat4_inverse", &Kernels::Inverse},
    {"mat4_det", &Kernels::Det},
    {"mat4_transform_point", &Kernels::TransformPoint},
    {"mat4_mul_vec4_array", &Kernels::MulVec4OneMatrix},
    {"mat4_transform_point_array", &Kernels::TransformPoints},
    {"mat4_mul_array", &Kernels::MulArray},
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
