// Timings of the model's operations, each beside the cost of the work no implementation of it
// can avoid on this machine: the exp and sqrt calls of the projections, and the table reads and
// additions of one reconstruction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "modelstate.h"
#include "reconstruction.h"
#include "testobject.h"

namespace {

// Ray loop runs of one projection, counted over its 128 rays in exact arithmetic.
constexpr long LoopRunsPerProjection = 6490;
constexpr long LoopRuns = ProjectionCount * LoopRunsPerProjection;
// Each loop run samples two walkers; each sample sums three bumps.
constexpr long BumpTerms = LoopRuns * 2 * 3;

void BM_MakeSourceImage(benchmark::State& state) {
  for (auto _ : state) {
    MakeSourceImage();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MakeSourceImage)->Unit(benchmark::kMillisecond);

void BM_MakeProjections(benchmark::State& state) {
  for (auto _ : state) {
    MakeProjections();
    benchmark::ClobberMemory();
  }
  state.SetLabel("goal: within 1.3x of BM_ProjectionsExpSqrtFloor");
}
BENCHMARK(BM_MakeProjections)->Unit(benchmark::kMillisecond);

// The exp and sqrt calls MakeProjections must make: two exp and one sqrt per bump term, one sqrt
// per loop run for the stop test; arguments spread over the range the real calls see.
void BM_ProjectionsExpSqrtFloor(benchmark::State& state) {
  for (auto _ : state) {
    double acc = 0.0;
    double x = -0.001;
    for (long run = 0; run < LoopRuns; ++run) {
      for (int term = 0; term < 6; ++term) {
        const double ex = std::exp(x);
        const double ey = std::exp(x * 0.75);
        acc = acc + std::sqrt(ex * ey);
        x = x < -40.0 ? -0.001 : x * 1.0001 - 0.003;
      }
      acc = acc + std::sqrt(acc * 1e-9 + static_cast<double>(run));
    }
    benchmark::DoNotOptimize(acc);
  }
  state.counters["exp_calls"] = 2.0 * BumpTerms;
  state.counters["sqrt_calls"] = static_cast<double>(BumpTerms + LoopRuns);
}
BENCHMARK(BM_ProjectionsExpSqrtFloor)->Unit(benchmark::kMillisecond);

void MakeRecImageInMode(benchmark::State& state) {
  MakeSourceImage();
  MakeProjections();
  ProjectionMode = static_cast<std::uint8_t>(state.range(0));
  for (auto _ : state) {
    MakeRecImage();
    benchmark::ClobberMemory();
  }
  ProjectionMode = 1;
  state.SetLabel(state.range(0) == 1 ? "goal: <= 0.15 ms" : "six projections");
}
void BM_MakeRecImage(benchmark::State& state) { MakeRecImageInMode(state); }
BENCHMARK(BM_MakeRecImage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One reconstruction's unavoidable work: a table read and an addition for every disc cell and
// each of the twelve projections, the ray indices known in advance.
void BM_ReconstructionReadFloor(benchmark::State& state) {
  MakeProjections();
  std::vector<unsigned char> rays;
  for (int i = 0; i < GridSize; ++i)
    for (int j = 0; j < GridSize; ++j)
      if (InDisc(i, j))
        for (int k = 1; k <= ProjectionCount; ++k)
          rays.push_back(
              static_cast<unsigned char>(RayOfCell(k, i, j) < 0 ? 0 : RayOfCell(k, i, j)));
  for (auto _ : state) {
    double total = 0.0;
    std::size_t r = 0;
    while (r < rays.size()) {
      double a = 0.0;
      for (int k = 0; k < ProjectionCount; ++k) a = a + Projections[k][rays[r++]];
      total = total + a;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReconstructionReadFloor)->Unit(benchmark::kMicrosecond);

// Everything the program computes before its window shows.
void BM_StartUpComputation(benchmark::State& state) {
  for (auto _ : state) {
    MakeSourceImage();
    MakeProjections();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StartUpComputation)->Unit(benchmark::kMillisecond);

}  // namespace
