// Every batched form on every instruction-set path this processor runs, each
// forced through the library's test switch (src/test_hooks.h), one call over
// arrays of 1024 operands: which path is fastest for which form, the
// measurement behind each path table's choices (src/batch/path_*.cpp) and
// docs/performance.md's table of them. "form/linalg" is the path the
// dispatcher chooses by itself; the ratio is its time divided by the AVX2
// path's (x86-64). Links the static library (the switch is not exported).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "linalg/linalg.h"
#include "ratio_report.h"
#include "test_hooks.h"

namespace {

// Times each batched array call once per selectable instruction-set path and once on the library's
// own choice, over one shared set of operands. The operands are built before main; main then
// probes which paths can be selected, registers one benchmark per form and path, and runs them.
// Each benchmark sets the process-wide path switch before its loop and restores it afterwards.
// Results are split at the last slash of the benchmark's name into row and column, so path names
// must equal column names. This count must equal RatioTable::elements, left here at its default of
// 1024, or the per-element times come out wrong.
constexpr int kOperands = 1024;

// Operands of every form's kind, drawn once (a fixed seed: the same for
// every path), each array its own allocation.
struct Arrays {
  std::vector<Mat3> a, b, product;
  std::vector<Mat4> c, d, product4;
  std::vector<Vec3> u, v, out3;
  std::vector<Vec4> w, out4;
  std::vector<Vec2> p, q, out2;
  std::vector<Aabb> boxes;
  // Not a std::vector<bool>, which packs its elements and cannot give the bool* that
  // ray_aabb_array writes through.
  std::unique_ptr<bool[]> hits;
  std::vector<float> x, y, f, g, wild;
  Quat rotation;
  Plane plane;
  Ray ray;
};

// Everything comes from one running state, so adding, removing or reordering a draw changes every
// operand drawn after it.
Arrays MakeArrays() {
  Arrays r;
  std::uint64_t state = 0x9e3779b97f4a7c15u;
  auto next = [&state](float lo, float hi) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    // The top 53 bits scaled by 2^-53 give a double in [0, 1). A state of 2^63 gives 2^52 · 2^-53
    // = 0.5, so next(-2, 2) returns 0. The narrowing to float can still round up to hi itself.
    const double unit = static_cast<double>(state >> 11) * 0x1p-53;
    return static_cast<float>(lo + (hi - lo) * unit);
  };
  const std::size_t n = kOperands;
  r.a.resize(n);
  r.b.resize(n);
  r.product.resize(n);
  r.c.resize(n);
  r.d.resize(n);
  r.product4.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    for (float& e : r.a[i].m) e = next(-2, 2);
    for (float& e : r.b[i].m) e = next(-2, 2);
    for (float& e : r.c[i].m) e = next(-2, 2);
    for (float& e : r.d[i].m) e = next(-2, 2);
  }
  for (auto* v : {&r.u, &r.v, &r.out3}) {
    v->resize(n);
    // Braced initializers are evaluated left to right, so x, y and z take their draws in a fixed
    // order on every compiler; function arguments would not promise that.
    for (Vec3& e : *v) e = {next(-10, 10), next(-10, 10), next(-10, 10)};
  }
  r.w.resize(n);
  r.out4.resize(n);
  for (Vec4& e : r.w) e = {next(-10, 10), next(-10, 10), next(-10, 10), 1};
  for (auto* v : {&r.p, &r.q, &r.out2}) {
    v->resize(n);
    for (Vec2& e : *v) e = {next(-10, 10), next(-10, 10)};
  }
  r.boxes.resize(n);
  for (Aabb& box : r.boxes) {
    const Vec3 centre = {next(-10, 10), next(-10, 10), next(-10, 10)};
    // At least 0.1, so min stays below max on each axis and no box is empty or inverted.
    const float half = next(0.1f, 2);
    box.min = {centre.x - half, centre.y - half, centre.z - half};
    box.max = {centre.x + half, centre.y + half, centre.z + half};
  }
  r.hits.reset(new bool[n]);
  for (auto* v : {&r.x, &r.y, &r.f, &r.g, &r.wild}) v->resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    r.x[i] = next(-10, 10);  // the sines' arguments, and atan2's x
    r.y[i] = next(-10, 10);
    // Any finite float, every exponent alike: mostly huge arguments, and
    // blocks of every kind.
    std::uint32_t bits;
    do {
      state = state * 6364136223846793005u + 1442695040888963407u;
      // The high half, because the low bits of a generator modulo 2^64 repeat after short periods.
      bits = static_cast<std::uint32_t>(state >> 32);
    } while ((bits & 0x7f800000u) == 0x7f800000u);
    std::memcpy(&r.wild[i], &bits, sizeof bits);
  }
  const Quat q = {0.3f, -0.5f, 0.2f, 0.8f};
  // The squares sum to 0.09 + 0.25 + 0.04 + 0.64 = 1.02, so q is not yet a unit quaternion.
  r.rotation = quat_normalize(&q);
  // The normal is already unit length: 0.2304 + 0.36 + 0.4096 = 1.
  r.plane = {{0.48f, 0.6f, 0.64f}, -1.5f};
  // Box centres have x of -10 or more and half sides of at most 2, so the ray starts at or before
  // every box's low x face and travels towards them all.
  r.ray = {{-12, 0.5f, 0.25f}, {1, 0.125f, -0.0625f}};
  return r;
}

// Shared by all benchmarks. The forms write only to the product, out, f, g and hits arrays, never
// to an array another form reads, so run order cannot change the inputs.
Arrays arrays = MakeArrays();

struct Form {
  const char* name;
  void (*run)(Arrays& x);
};

const Form kForms[] = {
    {"mat3_mul_vec3_array",
     [](Arrays& x) { mat3_mul_vec3_array(&x.a[0], x.u.data(), x.out3.data(), kOperands); }},
    {"mat3_mul_array",
     [](Arrays& x) { mat3_mul_array(x.a.data(), x.b.data(), x.product.data(), kOperands); }},
    {"mat3_det_array", [](Arrays& x) { mat3_det_array(x.a.data(), x.f.data(), kOperands); }},
    {"vec3_cross_array",
     [](Arrays& x) { vec3_cross_array(x.u.data(), x.v.data(), x.out3.data(), kOperands); }},
    {"vec3_dot_array",
     [](Arrays& x) { vec3_dot_array(x.u.data(), x.v.data(), x.f.data(), kOperands); }},
    {"vec3_normalize_array",
     [](Arrays& x) { vec3_normalize_array(x.u.data(), x.out3.data(), kOperands); }},
    {"vec3_add_scaled_array",
     [](Arrays& x) {
       vec3_add_scaled_array(x.u.data(), x.v.data(), 0.75f, x.out3.data(), kOperands);
     }},
    {"vec3_add_array",
     [](Arrays& x) { vec3_add_array(x.u.data(), x.v.data(), x.out3.data(), kOperands); }},
    {"vec3_scale_array",
     [](Arrays& x) { vec3_scale_array(x.u.data(), 0.75f, x.out3.data(), kOperands); }},
    {"mat3_mul_vec3_each",
     [](Arrays& x) { mat3_mul_vec3_each(x.a.data(), x.u.data(), x.out3.data(), kOperands); }},
    {"vec2_add_scaled_array",
     [](Arrays& x) {
       vec2_add_scaled_array(x.p.data(), x.q.data(), 0.75f, x.out2.data(), kOperands);
     }},
    {"vec2_dot_array",
     [](Arrays& x) { vec2_dot_array(x.p.data(), x.q.data(), x.f.data(), kOperands); }},
    {"mat2_mul_vec2_array",
     [](Arrays& x) {
       const Mat2 m = {{0.5f, -0.25f, 0.75f, 1.5f}};
       mat2_mul_vec2_array(&m, x.p.data(), x.out2.data(), kOperands);
     }},
    {"plane_signed_distance_array",
     [](Arrays& x) { plane_signed_distance_array(&x.plane, x.u.data(), x.f.data(), kOperands); }},
    {"ray_aabb_array",
     [](Arrays& x) { ray_aabb_array(&x.ray, x.boxes.data(), x.hits.get(), kOperands); }},
    {"mat4_mul_vec4_array",
     [](Arrays& x) { mat4_mul_vec4_array(&x.c[0], x.w.data(), x.out4.data(), kOperands); }},
    {"mat4_transform_point_array",
     [](Arrays& x) { mat4_transform_point_array(&x.c[0], x.u.data(), x.out3.data(), kOperands); }},
    {"mat4_mul_array",
     [](Arrays& x) { mat4_mul_array(x.c.data(), x.d.data(), x.product4.data(), kOperands); }},
    {"quat_rotate_vec3_array",
     [](Arrays& x) { quat_rotate_vec3_array(&x.rotation, x.u.data(), x.out3.data(), kOperands); }},
    {"linalg_sinf_array", [](Arrays& x) { linalg_sinf_array(x.x.data(), x.f.data(), kOperands); }},
    {"linalg_cosf_array", [](Arrays& x) { linalg_cosf_array(x.x.data(), x.f.data(), kOperands); }},
    {"linalg_sincosf_array",
     [](Arrays& x) { linalg_sincosf_array(x.x.data(), x.f.data(), x.g.data(), kOperands); }},
    {"linalg_sinf_array, all exponents",
     [](Arrays& x) { linalg_sinf_array(x.wild.data(), x.f.data(), kOperands); }},
    {"linalg_sincosf_array, all exponents",
     [](Arrays& x) { linalg_sincosf_array(x.wild.data(), x.f.data(), x.g.data(), kOperands); }},
    {"linalg_atan2f_array",
     [](Arrays& x) { linalg_atan2f_array(x.y.data(), x.x.data(), x.f.data(), kOperands); }},
};

// The paths any target may have, as the switch names them.
const char* const kPaths[] = {"avx512", "avx2", "sse2", "neon", "wasm_simd128", "portable"};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  linalg_bench::RatioTable table;
  table.heading = "ns per element";
  table.libraries = {"linalg"};
  std::vector<std::string> runs;
  for (const char* path : kPaths) {
    // A successful probe also leaves that path selected, hence the reset after the loop.
    if (!linalg_select_batch_path_(path)) continue;
    table.libraries.push_back(path);
    runs.push_back(path);
  }
  linalg_select_batch_path_(nullptr);
  // Where no avx2 run exists, the reporter finds no divisor and prints "-" as the ratio.
  table.baseline = "avx2";
  for (const Form& form : kForms) {
    table.rows.push_back(form.name);
    // Put in front for this form only and erased below; without the erase, the next form would
    // register "linalg" twice.
    runs.insert(runs.begin(), "linalg");
    for (const std::string& path : runs) {
      const std::string name = std::string(form.name) + "/" + path;
      // The body runs only in RunSpecifiedBenchmarks, after these loops have ended, so it holds
      // its own copies of the path string and the function pointer.
      benchmark::RegisterBenchmark(name.c_str(), [path, run = form.run](benchmark::State& state) {
        // Selected here rather than at registration, since the switch is global and would
        // otherwise keep only the last value set. It stays outside the timed loop.
        linalg_select_batch_path_(path == "linalg" ? nullptr : path.c_str());
        for (auto _ : state) {
          run(arrays);
          // Makes the compiler assume the results in memory are read, so the stores cannot be
          // dropped.
          benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kOperands);
        linalg_select_batch_path_(nullptr);
      });
    }
    runs.erase(runs.begin());
  }
  table.cpu_time = true;
  table.notes = {
      "linalg: the path the dispatcher chooses; ratio: its time divided by the AVX2 "
      "path's (below 1: faster)"};
  // The reporter takes its own copy, so the table must be complete by now.
  linalg_bench::RatioReporter reporter(table);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
