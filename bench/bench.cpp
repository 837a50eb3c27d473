// Throughput of each operation over arrays of 1024 operands: linalg beside
// Eigen, GLM and cglm, in one binary, built with one compiler and one set of
// flags, in one run. After the usual table it prints, per operation, linalg's
// time divided by the fastest peer's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernels.h"
#include "ratio_report.h"

namespace linalg_bench {

Inputs MakeInputs() {
  // Fixed-seed values in [-1, 1): ordinary, well-conditioned work.
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  };
  Inputs in;
  for (int i = 0; i < kOperands; ++i) {
    std::array<float, 9> a, b;
    for (float& f : a) f = next();
    for (float& f : b) f = next();
    in.a.push_back(a);
    in.b.push_back(b);
    in.u.push_back({next(), next(), next()});
    in.v.push_back({next(), next(), next()});
    in.p.push_back({next(), next(), next(), next()});
    in.q.push_back({next(), next(), next(), next()});
    in.w.push_back({next(), next()});
    for (int k : {0, 4, 8}) a[k] += 4.0f;
    in.c.push_back(a);
    in.d.push_back({in.p[i][0] + 3.0f, in.p[i][1], in.p[i][2], in.p[i][3] + 3.0f});
  }
  // Drawn after the others, which keep their values.
  for (int i = 0; i < kOperands; ++i) in.x.push_back({next(), next()});
  return in;
}

namespace {

struct Library {
  const char* name;
  const char* package;  // the Debian package that provides it
  std::unique_ptr<Kernels> kernels;
};

struct Operation {
  const char* name;
  void (Kernels::*run)();
};

const Operation kOperations[] = {
    {"mat3_mul", &Kernels::Mat3Mul},
    {"mat3_mul_same_operand", &Kernels::Mat3MulSame},
    {"mat3_det", &Kernels::Mat3Det},
    {"vec3_cross", &Kernels::Vec3Cross},
    {"mat2_mul", &Kernels::Mat2Mul},
    {"vec3_dot", &Kernels::Vec3Dot},
    {"mat3_mul_vec3", &Kernels::Mat3MulVec3},
    {"mat2_mul_vec2", &Kernels::Mat2MulVec2},
    {"mat3_transpose", &Kernels::Mat3Transpose},
    {"mat3_inverse", &Kernels::Mat3Inverse},
    {"mat2_inverse", &Kernels::Mat2Inverse},
    {"mat2_det", &Kernels::Mat2Det},
    {"vec3_normalize", &Kernels::Vec3Normalize},
    {"vec3_length", &Kernels::Vec3Length},
    {"vec3_add", &Kernels::Vec3Add},
    {"vec3_scale", &Kernels::Vec3Scale},
    {"vec3_lerp", &Kernels::Vec3Lerp},
    {"mat3_approx_eq", &Kernels::Mat3ApproxEq},
};

// The peers must have done the same work: a wrong layout conversion would
// make a comparison meaningless. (Their rounding differs from linalg's, so
// the comparison is loose.)
bool Close(float x, float y) { return std::fabs(x - y) <= 1e-4f * (1 + std::fabs(x)); }

template <std::size_t N>
bool Close(const std::vector<std::array<float, N>>& ours,
           const std::vector<std::array<float, N>>& theirs) {
  if (ours.size() != theirs.size()) return false;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    for (std::size_t k = 0; k < N; ++k) {
      if (!Close(ours[i][k], theirs[i][k])) return false;
    }
  }
  return true;
}

bool Close(const std::vector<float>& ours, const std::vector<float>& theirs) {
  if (ours.size() != theirs.size()) return false;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (!Close(ours[i], theirs[i])) return false;
  }
  return true;
}

bool Agrees(const Outputs& ours, const Outputs& theirs) {
  return Close(ours.product, theirs.product) && Close(ours.self_product, theirs.self_product) &&
         Close(ours.transpose, theirs.transpose) && Close(ours.inverse, theirs.inverse) &&
         Close(ours.det, theirs.det) && Close(ours.dot, theirs.dot) &&
         Close(ours.length, theirs.length) && Close(ours.det2, theirs.det2) &&
         Close(ours.cross, theirs.cross) && Close(ours.image, theirs.image) &&
         Close(ours.normalized, theirs.normalized) && Close(ours.sum, theirs.sum) &&
         Close(ours.scaled, theirs.scaled) && Close(ours.lerp, theirs.lerp) &&
         Close(ours.product2, theirs.product2) && Close(ours.inverse2, theirs.inverse2) &&
         Close(ours.image2, theirs.image2);
}

}  // namespace
}  // namespace linalg_bench

int main(int argc, char** argv) {
  using namespace linalg_bench;
  // --calls=N runs every kernel N times and nothing else, for counting
  // instructions under callgrind (bench/callgrind.sh).
  long calls = 0;
  if (argc == 2 && std::strncmp(argv[1], "--calls=", 8) == 0) calls = std::atol(argv[1] + 8);
  benchmark::Initialize(&argc, argv);
  if (calls == 0 && benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const Inputs inputs = MakeInputs();
  std::vector<Library> libraries;
  libraries.push_back({"linalg", "", MakeLinalgKernels(inputs)});
  libraries.push_back({"eigen", "libeigen3-dev", MakeEigenKernels(inputs)});
  libraries.push_back({"glm", "libglm-dev", MakeGlmKernels(inputs)});
  libraries.push_back({"cglm", "libcglm-dev", MakeCglmKernels(inputs)});

  Outputs ours;
  for (Library& library : libraries) {
    if (!library.kernels) {
      std::fprintf(stderr, "%s: not found when this benchmark was built, skipped (install %s)\n",
                   library.name, library.package);
      continue;
    }
    Kernels& k = *library.kernels;
    for (const Operation& op : kOperations) (k.*op.run)();
    if (std::string(library.name) == "linalg") {
      ours = k.Read();
    } else if (!Agrees(ours, k.Read())) {
      std::fprintf(stderr, "%s computed something other than linalg\n", library.name);
      return 1;
    }
  }

  if (calls > 0) {
    for (Library& library : libraries) {
      if (!library.kernels) continue;
      for (const Operation& op : kOperations) {
        for (long i = 0; i < calls; ++i) (library.kernels.get()->*op.run)();
      }
    }
    return 0;
  }

  for (const Operation& op : kOperations) {
    for (Library& library : libraries) {
      Kernels* k = library.kernels.get();
      if (!k || (op.run == &Kernels::Mat3ApproxEq && !k->HasApproxEq())) continue;
      const std::string name = std::string(op.name) + "/" + library.name;
      benchmark::RegisterBenchmark(name.c_str(), [k, run = op.run](benchmark::State& state) {
        for (auto _ : state) {
          (k->*run)();
          benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kOperands);
      });
    }
  }

  // The operations of this file in their order, then those registered in
  // batch_bench.cpp in the order of their names.
  RatioTable table;
  table.name_width = 22;
  for (const Operation& op : kOperations) table.rows.push_back(op.name);
  table.other_rows = true;
  table.bound = true;
  table.notes = {"ratio: linalg's time divided by the fastest peer's (below 1: linalg is faster)",
                 "L1 bound: the same bytes only loaded and stored (batch_bench.cpp); / bound:",
                 "linalg's time divided by it (1 is the bound itself)"};
  RatioReporter reporter(table);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
