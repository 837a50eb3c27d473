// The batched geometry beside the loops a user of Eigen, GLM or cglm would
// write, in one binary, one compiler, one set of flags, one run, over 1024
// operands held in each library's own types:
//
//   plane_signed_distance_array   one plane, many points (a frustum cull):
//                                 Eigen's Hyperplane::signedDistance, GLM's
//                                 dot(n, p) + d, cglm's glm_vec3_dot + d
//   ray_aabb_array                one ray, many boxes (a broad phase): no
//                                 peer has a ray–box test, so each runs the
//                                 usual slab test in its own vector
//                                 operations, with the reciprocal of the
//                                 direction computed once (the fastest form
//                                 in common use; ray_aabb divides, as its
//                                 rounding is documented)
//
// Before timing, every peer must agree with linalg: the distances loosely
// (their rounding is not linalg's), the hits on all but a few boxes (a box
// that the ray grazes may go either way in a reciprocal's rounding). After
// the usual table, per operation, linalg's time divided by the fastest
// peer's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "linalg/linalg.h"
#include "ratio_report.h"

#if defined(LINALG_BENCH_EIGEN)
#include <Eigen/Geometry>
#endif
#if defined(LINALG_BENCH_GLM)
#include <glm/glm.hpp>
#endif
#if defined(LINALG_BENCH_CGLM)
#include <cglm/cglm.h>
#endif

namespace {

constexpr int kOperands = 1024;
using Floats3 = std::array<float, 3>;

// Fixed-seed points and boxes in [−8, 8)³, boxes of sides up to 2; the
// plane a unit normal and an offset; the ray from near the origin in a
// direction with no zero component, which meets about a fifth of the boxes.
struct Inputs {
  std::vector<Floats3> points, box_min, box_max;
  Floats3 normal, origin, dir;
  float offset;
};

Inputs MakeInputs() {
  std::uint32_t state = 5555;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;  // [−1, 1)
  };
  Inputs in;
  for (int i = 0; i < kOperands; ++i) {
    in.points.push_back({8 * next(), 8 * next(), 8 * next()});
    const Floats3 corner = {8 * next(), 8 * next(), 8 * next()};
    in.box_min.push_back(corner);
    in.box_max.push_back({corner[0] + 1 + next(), corner[1] + 1 + next(), corner[2] + 1 + next()});
  }
  in.normal = {0.48f, 0.6f, 0.64f};
  in.offset = 0.5f;
  in.origin = {0.25f * next(), 0.25f * next(), 0.25f * next()};
  in.dir = {0.6f, 0.3f, -0.74f};
  return in;
}

struct Outputs {
  std::vector<float> distance;
  std::vector<bool> hit;
};

class Kernels {
 public:
  virtual ~Kernels() = default;
  virtual void SignedDistances() = 0;  // distance[i] = n·points[i] + d
  virtual void RayBoxes() = 0;         // hit[i] = the ray meets box i
  virtual Outputs Read() const = 0;
};

// Every operation as a loop over the operands around the library's call.
template <typename Calls>
class Loops : public Kernels {
  using V3 = typename Calls::V3;
  using Plane3 = typename Calls::Plane3;
  using Box = typename Calls::Box;

 public:
  explicit Loops(const Inputs &in)
      : plane_(Calls::MakePlane(in.normal, in.offset)),
        origin_(Calls::Vector(in.origin)),
        dir_(Calls::Vector(in.dir)) {
    for (int i = 0; i < kOperands; ++i) {
      points_.push_back(Calls::Vector(in.points[i]));
      boxes_.push_back(Calls::MakeBox(in.box_min[i], in.box_max[i]));
    }
    distance_.resize(kOperands);
    hit_.reset(new bool[kOperands]);
  }
  void SignedDistances() override {
    const Plane3 plane = plane_;
    for (int i = 0; i < kOperands; ++i) distance_[i] = Calls::SignedDistance(plane, points_[i]);
  }
  void RayBoxes() override {
    const V3 origin = origin_, inverse = Calls::Reciprocal(dir_);
    for (int i = 0; i < kOperands; ++i) hit_[i] = Calls::RayBox(origin, inverse, boxes_[i]);
  }
  Outputs Read() const override {
    Outputs o;
    o.distance = distance_;
    o.hit.assign(hit_.get(), hit_.get() + kOperands);
    return o;
  }

 protected:
  Plane3 plane_;
  V3 origin_, dir_;
  std::vector<V3> points_;
  std::vector<Box> boxes_;
  std::vector<float> distance_;
  std::unique_ptr<bool[]> hit_;
};

// linalg, through its public header as a user's program calls it: the
// batched forms, one call each.
struct LinalgCalls {
  using V3 = Vec3;
  using Plane3 = Plane;
  using Box = Aabb;
  static V3 Vector(const Floats3 &f) { return {f[0], f[1], f[2]}; }
  static Plane3 MakePlane(const Floats3 &n, float d) { return {Vector(n), d}; }
  static Box MakeBox(const Floats3 &lo, const Floats3 &hi) { return {Vector(lo), Vector(hi)}; }
  // The loops' forms, which the batched calls below replace.
  static float SignedDistance(const Plane3 &plane, const V3 &p) {
    return plane_signed_distance(&plane, &p);
  }
  static V3 Reciprocal(const V3 &d) { return d; }
  static bool RayBox(const V3 &origin, const V3 &dir, const Box &box) {
    const Ray ray = {origin, dir};
    float near, far;
    return ray_aabb(&ray, &box, &near, &far);
  }
};

class LinalgKernels final : public Loops<LinalgCalls> {
 public:
  using Loops::Loops;
  void SignedDistances() override {
    plane_signed_distance_array(&plane_, points_.data(), distance_.data(), kOperands);
  }
  void RayBoxes() override {
    const Ray ray = {origin_, dir_};
    ray_aabb_array(&ray, boxes_.data(), hit_.get(), kOperands);
  }
};

#if defined(LINALG_BENCH_EIGEN)
struct EigenCalls {
  using V3 = Eigen::Vector3f;
  using Plane3 = Eigen::Hyperplane<float, 3>;
  struct Box {
    Eigen::Array3f min, max;
  };
  static V3 Vector(const Floats3 &f) { return {f[0], f[1], f[2]}; }
  static Plane3 MakePlane(const Floats3 &n, float d) { return Plane3(Vector(n), d); }
  static Box MakeBox(const Floats3 &lo, const Floats3 &hi) {
    return {Vector(lo).array(), Vector(hi).array()};
  }
  static float SignedDistance(const Plane3 &plane, const V3 &p) { return plane.signedDistance(p); }
  static V3 Reciprocal(const V3 &d) { return d.cwiseInverse(); }
  static bool RayBox(const V3 &origin, const V3 &inverse, const Box &box) {
    const Eigen::Array3f t1 = (box.min - origin.array()) * inverse.array();
    const Eigen::Array3f t2 = (box.max - origin.array()) * inverse.array();
    const float near = std::max(t1.min(t2).maxCoeff(), 0.0f), far = t1.max(t2).minCoeff();
    return near <= far;
  }
};
#endif

#if defined(LINALG_BENCH_GLM)
struct GlmCalls {
  using V3 = glm::vec3;
  struct Plane3 {
    glm::vec3 n;
    float d;
  };
  struct Box {
    glm::vec3 min, max;
  };
  static V3 Vector(const Floats3 &f) { return {f[0], f[1], f[2]}; }
  static Plane3 MakePlane(const Floats3 &n, float d) { return {Vector(n), d}; }
  static Box MakeBox(const Floats3 &lo, const Floats3 &hi) { return {Vector(lo), Vector(hi)}; }
  static float SignedDistance(const Plane3 &plane, const V3 &p) {
    return glm::dot(plane.n, p) + plane.d;
  }
  static V3 Reciprocal(const V3 &d) { return 1.0f / d; }
  static bool RayBox(const V3 &origin, const V3 &inverse, const Box &box) {
    const glm::vec3 t1 = (box.min - origin) * inverse, t2 = (box.max - origin) * inverse;
    const glm::vec3 enter = glm::min(t1, t2), leave = glm::max(t1, t2);
    const float near = std::max(std::max(std::max(enter.x, enter.y), enter.z), 0.0f);
    const float far = std::min(std::min(leave.x, leave.y), leave.z);
    return near <= far;
  }
};
#endif

#if defined(LINALG_BENCH_CGLM)
struct CglmCalls {
  // cglm's types are arrays; wrapped so that a vector can hold them.
  struct V3 {
    vec3 v;
  };
  struct Plane3 {
    vec3 n;
    float d;
  };
  struct Box {
    vec3 min, max;
  };
  static V3 Vector(const Floats3 &f) { return {{f[0], f[1], f[2]}}; }
  static Plane3 MakePlane(const Floats3 &n, float d) { return {{n[0], n[1], n[2]}, d}; }
  static Box MakeBox(const Floats3 &lo, const Floats3 &hi) {
    return {{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
  }
  // cglm's operands are not const, though it does not write them.
  static float *In(const float *v) { return const_cast<float *>(v); }
  static float SignedDistance(const Plane3 &plane, const V3 &p) {
    return glm_vec3_dot(In(plane.n), In(p.v)) + plane.d;
  }
  static V3 Reciprocal(const V3 &d) {
    V3 r;
    vec3 one = {1, 1, 1};
    glm_vec3_div(one, In(d.v), r.v);
    return r;
  }
  static bool RayBox(const V3 &origin, const V3 &inverse, const Box &box) {
    vec3 t1, t2, enter, leave;
    glm_vec3_sub(In(box.min), In(origin.v), t1);
    glm_vec3_mul(t1, In(inverse.v), t1);
    glm_vec3_sub(In(box.max), In(origin.v), t2);
    glm_vec3_mul(t2, In(inverse.v), t2);
    glm_vec3_minv(t1, t2, enter);
    glm_vec3_maxv(t1, t2, leave);
    return std::max(glm_vec3_max(enter), 0.0f) <= glm_vec3_min(leave);
  }
};
#endif

// The peer computed what linalg did.
bool Agrees(const Outputs &ours, const Outputs &theirs) {
  for (int i = 0; i < kOperands; ++i) {
    const float x = ours.distance[i], y = theirs.distance[i];
    if (!(std::fabs(x - y) <= 1e-4f * (1 + std::fabs(x)))) return false;
  }
  int differing = 0, hits = 0;
  for (int i = 0; i < kOperands; ++i) {
    differing += ours.hit[i] != theirs.hit[i];
    hits += ours.hit[i];
  }
  return hits > 0 && hits < kOperands && differing <= 2;
}

struct Operation {
  const char *name;
  void (Kernels::*run)();
};

const Operation kOperations[] = {
    {"plane_signed_distance_array", &Kernels::SignedDistances},
    {"ray_aabb_array", &Kernels::RayBoxes},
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
  table.name_width = 28;
  for (const Operation &op : kOperations) table.rows.push_back(op.name);
  table.notes = {"ratio: linalg's time divided by the fastest peer's (below 1: linalg is faster)"};
  linalg_bench::RatioReporter reporter(table);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
