// The batched forms, each one call over arrays of 1024 operands, beside each
// peer's plain loop over the same operands in its own types (kernels.h), the
// compiler free to vectorise that loop. Registered before main runs, so they
// appear in the same run and in the ratio table, under the batched form's
// name: "mat3_mul_array/linalg" is the batched form, "mat3_mul_array/glm"
// GLM's loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernels.h"
#include "linalg/linalg.h"

namespace linalg_bench {
namespace {

// Each array in its own allocation, as the peers' are: in one block of
// arrays whose sizes are multiples of 4 KiB, an operand and its result would
// sit at addresses equal modulo 4 KiB, which the processor's check of loads
// against earlier stores mistakes for overlap, slowing every load.
struct Arrays {
  std::vector<Mat3> a, b, product;
  std::vector<float> det, dot;
  std::vector<Vec3> u, v, cross, transformed, normalized;
};

struct BatchedForm {
  const char* name;
  void (*batched)(Arrays& x);
  void (Kernels::*peer_loop)();
};

const BatchedForm kBatchedForms[] = {
    {"mat3_mul_vec3_array",
     [](Arrays& x) { mat3_mul_vec3_array(&x.a[0], x.u.data(), x.transformed.data(), kOperands); },
     &Kernels::Mat3MulVec3OneMatrix},
    {"mat3_mul_array",
     [](Arrays& x) { mat3_mul_array(x.a.data(), x.b.data(), x.product.data(), kOperands); },
     &Kernels::Mat3Mul},
    {"mat3_det_array", [](Arrays& x) { mat3_det_array(x.a.data(), x.det.data(), kOperands); },
     &Kernels::Mat3Det},
    {"vec3_cross_array",
     [](Arrays& x) { vec3_cross_array(x.u.data(), x.v.data(), x.cross.data(), kOperands); },
     &Kernels::Vec3Cross},
    {"vec3_dot_array",
     [](Arrays& x) { vec3_dot_array(x.u.data(), x.v.data(), x.dot.data(), kOperands); },
     &Kernels::Vec3Dot},
    {"vec3_normalize_array",
     [](Arrays& x) { vec3_normalize_array(x.u.data(), x.normalized.data(), kOperands); },
     &Kernels::Vec3Normalize},
};

// The peer computed what the batched forms did (loosely: its rounding is
// not linalg's).
bool Agrees(const Arrays& ours, const Outputs& theirs) {
  auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-4f * (1 + std::fabs(x)); };
  for (int i = 0; i < kOperands; ++i) {
    for (int k = 0; k < 9; ++k) {
      if (!close(ours.product[i].m[k], theirs.product[i][k])) return false;
    }
    const Vec3* ours3[] = {&ours.cross[i], &ours.transformed[i], &ours.normalized[i]};
    const std::array<float, 3>* theirs3[] = {&theirs.cross[i], &theirs.transformed[i],
                                             &theirs.normalized[i]};
    for (int j = 0; j < 3; ++j) {
      const float xyz[3] = {ours3[j]->x, ours3[j]->y, ours3[j]->z};
      for (int k = 0; k < 3; ++k) {
        if (!close(xyz[k], (*theirs3[j])[k])) return false;
      }
    }
    if (!close(ours.det[i], theirs.det[i]) || !close(ours.dot[i], theirs.dot[i])) return false;
  }
  return true;
}

struct Peer {
  const char* name;
  std::unique_ptr<Kernels> kernels;
};

Arrays arrays;
std::vector<Peer> peers;

// Once, before the first of these benchmarks is timed (and so not in the
// instruction-counting runs, which time nothing): every peer's loops must
// agree with the batched forms.
void CheckPeersOnce() {
  static bool checked = false;
  if (checked) return;
  checked = true;
  for (const BatchedForm& form : kBatchedForms) form.batched(arrays);
  for (Peer& peer : peers) {
    for (const BatchedForm& form : kBatchedForms) (peer.kernels.get()->*form.peer_loop)();
    if (!Agrees(arrays, peer.kernels->Read())) {
      std::fprintf(stderr, "%s's loops computed something other than the batched forms\n",
                   peer.name);
      std::exit(1);
    }
  }
}

bool RegisterBatchedForms() {
  const Inputs in = MakeInputs();
  for (auto* m : {&arrays.a, &arrays.b, &arrays.product}) m->resize(kOperands);
  for (auto* f : {&arrays.det, &arrays.dot}) f->resize(kOperands);
  for (auto* v : {&arrays.u, &arrays.v, &arrays.cross, &arrays.transformed, &arrays.normalized}) {
    v->resize(kOperands);
  }
  for (int i = 0; i < kOperands; ++i) {
    std::memcpy(arrays.a[i].m, in.a[i].data(), sizeof arrays.a[i].m);
    std::memcpy(arrays.b[i].m, in.b[i].data(), sizeof arrays.b[i].m);
    arrays.u[i] = {in.u[i][0], in.u[i][1], in.u[i][2]};
    arrays.v[i] = {in.v[i][0], in.v[i][1], in.v[i][2]};
  }
  peers.push_back({"eigen", MakeEigenKernels(in)});
  peers.push_back({"glm", MakeGlmKernels(in)});
  peers.push_back({"cglm", MakeCglmKernels(in)});
  // A peer that is missing is left out; bench.cpp names its package.
  peers.erase(std::remove_if(peers.begin(), peers.end(), [](const Peer& p) { return !p.kernels; }),
              peers.end());

  for (const BatchedForm& form : kBatchedForms) {
    const std::string ours = std::string(form.name) + "/linalg";
    benchmark::RegisterBenchmark(ours.c_str(), [batched = form.batched](benchmark::State& state) {
      CheckPeersOnce();
      for (auto _ : state) {
        batched(arrays);
        benchmark::ClobberMemory();
      }
      state.SetItemsProcessed(state.iterations() * kOperands);
    });
    for (Peer& peer : peers) {
      const std::string theirs = std::string(form.name) + "/" + peer.name;
      Kernels* k = peer.kernels.get();
      benchmark::RegisterBenchmark(theirs.c_str(),
                                   [k, loop = form.peer_loop](benchmark::State& state) {
                                     CheckPeersOnce();
                                     for (auto _ : state) {
                                       (k->*loop)();
                                       benchmark::ClobberMemory();
                                     }
                                     state.SetItemsProcessed(state.iterations() * kOperands);
                                   });
    }
  }
  return true;
}

[[maybe_unused]] const bool registered = RegisterBatchedForms();

}  // namespace
}  // namespace linalg_bench
