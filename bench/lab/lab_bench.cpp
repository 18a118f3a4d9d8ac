// The lab's methods at the sizes of a course: arguments are N, M and the thread count (0 = all).
#include <benchmark/benchmark.h>

#include "objects.h"
#include "parallel.h"
#include "projection.h"
#include "reconstruction.h"

namespace lab {
namespace {

Sinogram HeadSinogram(int n, int m) { return Project(ParseObject("shepp-logan"), n, m); }

void UseThreads(benchmark::State& state) { SetThreadCount(static_cast<int>(state.range(2))); }

void BM_Fbp(benchmark::State& state) {
  const Sinogram s =
      HeadSinogram(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  UseThreads(state);
  for (auto _ : state) benchmark::DoNotOptimize(Fbp(s, Filter::kRamp));
  SetThreadCount(0);
}

void BM_Backproject(benchmark::State& state) {
  const Sinogram s =
      HeadSinogram(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  UseThreads(state);
  for (auto _ : state) benchmark::DoNotOptimize(Backproject(s));
  SetThreadCount(0);
}

// One SART iteration: every view once.
void BM_SartIteration(benchmark::State& state) {
  const Sinogram s =
      HeadSinogram(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  UseThreads(state);
  for (auto _ : state) benchmark::DoNotOptimize(Sart(s, 1));
  SetThreadCount(0);
}

void BM_ProjectAnalytic(benchmark::State& state) {
  UseThreads(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        HeadSinogram(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  }
  SetThreadCount(0);
}

void BM_Radon(benchmark::State& state) {
  const Image image = MakePhantom(ParseObject("shepp-logan"), static_cast<int>(state.range(0)));
  UseThreads(state);
  for (auto _ : state) benchmark::DoNotOptimize(Radon(image, static_cast<int>(state.range(1))));
  SetThreadCount(0);
}

// The goals' case, N = 256 and M = 180, on one thread and on all; then the growth tables.
void GoalSizes(benchmark::internal::Benchmark* b) {
  b->Args({256, 180, 1})->Args({256, 180, 0});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
void GrowthSizes(benchmark::internal::Benchmark* b) {
  for (const int n : {128, 256, 512, 1024}) {
    for (const int m : {45, 90, 180, 360, 720}) b->Args({n, m, 1});
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Fbp)->Apply(GoalSizes);
BENCHMARK(BM_SartIteration)->Apply(GoalSizes);
BENCHMARK(BM_Backproject)->Apply(GoalSizes);
BENCHMARK(BM_ProjectAnalytic)->Apply(GoalSizes);
BENCHMARK(BM_Radon)->Apply(GoalSizes);
BENCHMARK(BM_Fbp)->Name("BM_FbpGrowth")->Apply(GrowthSizes);
// The same without the filtering, whose FFTs grow as M N log N rather than N^2 M.
BENCHMARK(BM_Backproject)->Name("BM_BackprojectGrowth")->Apply(GrowthSizes);

}  // namespace
}  // namespace lab

BENCHMARK_MAIN();
