// The batched forms, each one call over arrays of 1024 operands, beside each
// peer's plain loop over the same operands in its own types (kernels.h), the
// compiler free to vectorise that loop. Registered before main runs, so they
// appear in the same run and in the ratio table, under the batched form's
// name: "mat3_mul_array/linalg" is the batched form, "mat3_mul_array/glm"
// GLM's loop.
//
// Beside the forms whose work is mostly moving floats (the integrator's,
// one matrix per element, the Vec2 ones), "form/bound" is the L1 bound:
// the same bytes loaded and stored as the form moves, 32 bytes at a time
// (64 where the processor has AVX-512), with one bitwise operation in place
// of the arithmetic. No loop that reads
// and writes those arrays from L1 can be faster on this machine.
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
  std::vector<Vec3> integrated, sum, scaled, image;
  std::vector<Vec2> w, x, integrated2, transformed2;
  std::vector<float> dot2;
  Mat2 p0;  // the one matrix of mat2_mul_vec2_array
};

// The L1 bound of a form that reads in0 and in1 and writes out: for every
// chunk of out, loads0 chunks loaded from in0 and loads1 from in1, XORed
// together and stored; a chunk is 64 bytes where the processor has AVX-512
// (the widest vectors the batched forms then use), else 32.
template <int kBytes, int loads0, int loads1>
inline __attribute__((__always_inline__)) void MoveChunks(const void* in0, const void* in1,
                                                          void* out, std::size_t out_bytes) {
  typedef int Chunk __attribute__((__vector_size__(kBytes)));
  const char* p0 = static_cast<const char*>(in0);
  const char* p1 = static_cast<const char*>(in1);
  char* o = static_cast<char*>(out);
#pragma GCC unroll 4
  for (std::size_t j = 0; j + kBytes <= out_bytes; j += kBytes) {
    Chunk c = {}, load;
    for (int k = 0; k < loads0; ++k) {
      std::memcpy(&load, p0 + (j * loads0) + kBytes * k, kBytes);
      c ^= load;
    }
    for (int k = 0; k < loads1; ++k) {
      std::memcpy(&load, p1 + (j * loads1) + kBytes * k, kBytes);
      c ^= load;
    }
    std::memcpy(o + j, &c, kBytes);
  }
}
#if defined(__x86_64__)
template <int loads0, int loads1>
__attribute__((__target__("avx2"))) void Move32(const void* in0, const void* in1, void* out,
                                                std::size_t out_bytes) {
  MoveChunks<32, loads0, loads1>(in0, in1, out, out_bytes);
}
template <int loads0, int loads1>
__attribute__((__target__("avx512f"))) void Move64(const void* in0, const void* in1, void* out,
                                                   std::size_t out_bytes) {
  MoveChunks<64, loads0, loads1>(in0, in1, out, out_bytes);
}
template <int loads0, int loads1>
void MoveBytes(const void* in0, const void* in1, void* out, std::size_t out_bytes) {
  static const bool wide = __builtin_cpu_supports("avx512f") != 0;
  if (wide) {
    Move64<loads0, loads1>(in0, in1, out, out_bytes);
  } else {
    Move32<loads0, loads1>(in0, in1, out, out_bytes);
  }
}
#else
template <int loads0, int loads1>
void MoveBytes(const void* in0, const void* in1, void* out, std::size_t out_bytes) {
  MoveChunks<32, loads0, loads1>(in0, in1, out, out_bytes);
}
#endif

struct BatchedForm {
  const char* name;
  void (*batched)(Arrays& x);
  void (Kernels::*peer_loop)();
  void (*bound)(Arrays& x);  // null where arithmetic, not L1, bounds the form
};

const BatchedForm kBatchedForms[] = {
    {"mat3_mul_vec3_array",
     [](Arrays& x) { mat3_mul_vec3_array(&x.a[0], x.u.data(), x.transformed.data(), kOperands); },
     &Kernels::Mat3MulVec3OneMatrix, nullptr},
    {"mat3_mul_array",
     [](Arrays& x) { mat3_mul_array(x.a.data(), x.b.data(), x.product.data(), kOperands); },
     &Kernels::Mat3Mul, nullptr},
    {"mat3_det_array", [](Arrays& x) { mat3_det_array(x.a.data(), x.det.data(), kOperands); },
     &Kernels::Mat3Det, nullptr},
    {"vec3_cross_array",
     [](Arrays& x) { vec3_cross_array(x.u.data(), x.v.data(), x.cross.data(), kOperands); },
     &Kernels::Vec3Cross, nullptr},
    {"vec3_dot_array",
     [](Arrays& x) { vec3_dot_array(x.u.data(), x.v.data(), x.dot.data(), kOperands); },
     &Kernels::Vec3Dot, nullptr},
    {"vec3_normalize_array",
     [](Arrays& x) { vec3_normalize_array(x.u.data(), x.normalized.data(), kOperands); },
     &Kernels::Vec3Normalize, nullptr},
    {"vec3_add_scaled_array",
     [](Arrays& x) {
       vec3_add_scaled_array(x.u.data(), x.v.data(), kScale, x.integrated.data(), kOperands);
     },
     &Kernels::Vec3AddScaled,
     [](Arrays& x) {
       MoveBytes<1, 1>(x.u.data(), x.v.data(), x.integrated.data(), 12 * kOperands);
     }},
    {"vec3_add_array",
     [](Arrays& x) { vec3_add_array(x.u.data(), x.v.data(), x.sum.data(), kOperands); },
     &Kernels::Vec3Add,
     [](Arrays& x) { MoveBytes<1, 1>(x.u.data(), x.v.data(), x.sum.data(), 12 * kOperands); }},
    {"vec3_scale_array",
     [](Arrays& x) { vec3_scale_array(x.u.data(), kScale, x.scaled.data(), kOperands); },
     &Kernels::Vec3Scale,
     [](Arrays& x) { MoveBytes<1, 0>(x.u.data(), nullptr, x.scaled.data(), 12 * kOperands); }},
    {"mat3_mul_vec3_each",
     [](Arrays& x) { mat3_mul_vec3_each(x.a.data(), x.u.data(), x.image.data(), kOperands); },
     &Kernels::Mat3MulVec3,
     [](Arrays& x) { MoveBytes<3, 1>(x.a.data(), x.u.data(), x.image.data(), 12 * kOperands); }},
    {"vec2_add_scaled_array",
     [](Arrays& x) {
       vec2_add_scaled_array(x.w.data(), x.x.data(), kScale, x.integrated2.data(), kOperands);
     },
     &Kernels::Vec2AddScaled,
     [](Arrays& x) {
       MoveBytes<1, 1>(x.w.data(), x.x.data(), x.integrated2.data(), 8 * kOperands);
     }},
    {"vec2_dot_array",
     [](Arrays& x) { vec2_dot_array(x.w.data(), x.x.data(), x.dot2.data(), kOperands); },
     &Kernels::Vec2Dot,
     [](Arrays& x) { MoveBytes<2, 2>(x.w.data(), x.x.data(), x.dot2.data(), 4 * kOperands); }},
    {"mat2_mul_vec2_array",
     [](Arrays& x) { mat2_mul_vec2_array(&x.p0, x.w.data(), x.transformed2.data(), kOperands); },
     &Kernels::Mat2MulVec2OneMatrix,
     [](Arrays& x) { MoveBytes<1, 0>(x.w.data(), nullptr, x.transformed2.data(), 8 * kOperands); }},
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
    const Vec3* more3[] = {&ours.integrated[i], &ours.sum[i], &ours.scaled[i], &ours.image[i]};
    const std::array<float, 3>* theirs_more3[] = {&theirs.integrated[i], &theirs.sum[i],
                                                  &theirs.scaled[i], &theirs.image[i]};
    for (int j = 0; j < 4; ++j) {
      const float xyz[3] = {more3[j]->x, more3[j]->y, more3[j]->z};
      for (int k = 0; k < 3; ++k) {
        if (!close(xyz[k], (*theirs_more3[j])[k])) return false;
      }
    }
    const Vec2* ours2[] = {&ours.integrated2[i], &ours.transformed2[i]};
    const std::array<float, 2>* theirs2[] = {&theirs.integrated2[i], &theirs.transformed2[i]};
    for (int j = 0; j < 2; ++j) {
      if (!close(ours2[j]->x, (*theirs2[j])[0]) || !close(ours2[j]->y, (*theirs2[j])[1])) {
        return false;
      }
    }
    if (!close(ours.dot2[i], theirs.dot2[i])) return false;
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
  for (auto* v : {&arrays.u, &arrays.v, &arrays.cross, &arrays.transformed, &arrays.normalized,
                  &arrays.integrated, &arrays.sum, &arrays.scaled, &arrays.image}) {
    v->resize(kOperands);
  }
  // Arrays of 1024 Vec2 are 8 KiB: allocated one after another they would
  // start 16 bytes apart modulo 4 KiB, and the loads of one block would
  // seem to the processor to overlap the stores of the block before.
  // Spare capacity of different sizes staggers them.
  std::size_t spare = 0;
  for (auto* v : {&arrays.w, &arrays.x, &arrays.integrated2, &arrays.transformed2}) {
    v->reserve(kOperands + (spare += 20));
    v->resize(kOperands);
  }
  arrays.dot2.resize(kOperands);
  std::memcpy(arrays.p0.m, in.p[0].data(), sizeof arrays.p0.m);
  for (int i = 0; i < kOperands; ++i) {
    std::memcpy(arrays.a[i].m, in.a[i].data(), sizeof arrays.a[i].m);
    std::memcpy(arrays.b[i].m, in.b[i].data(), sizeof arrays.b[i].m);
    arrays.u[i] = {in.u[i][0], in.u[i][1], in.u[i][2]};
    arrays.v[i] = {in.v[i][0], in.v[i][1], in.v[i][2]};
    arrays.w[i] = {in.w[i][0], in.w[i][1]};
    arrays.x[i] = {in.x[i][0], in.x[i][1]};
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
    if (form.bound != nullptr) {
      const std::string bound = std::string(form.name) + "/bound";
      benchmark::RegisterBenchmark(bound.c_str(), [move = form.bound](benchmark::State& state) {
        for (auto _ : state) {
          move(arrays);
          benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kOperands);
      });
    }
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
