// How long a cache line takes to pass from one core to another and back, on the first two cores
// this process may use. Work that threads share (a barrier, sums one hands to another, an image
// both read) pays it, and a virtual machine's cores may be near each other or far apart, as the
// host placed them at the time: the threads' figures mean little without it.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::vector<int> CoresOf(const cpu_set_t& set) {
  std::vector<int> cores;
  for (int core = 0; core < CPU_SETSIZE; ++core) {
    if (CPU_ISSET(core, &set)) cores.push_back(core);
  }
  return cores;
}

void PinTo(int core) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

// One iteration is a round trip: this thread raises the counter to an odd value, the other sees it
// and raises it to the next even one, which this thread sees.
void BM_CoreRoundTrip(benchmark::State& state) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed);
  const std::vector<int> cores = CoresOf(allowed);
  if (cores.size() < 2) {
    state.SkipWithError("needs two cores");
    return;
  }
  alignas(64) std::atomic<long long> counter{0};
  std::atomic<bool> done{false};
  std::jthread other([&] {
    PinTo(cores[1]);
    for (long long seen = 0; !done.load(std::memory_order_relaxed);) {
      const long long now = counter.load(std::memory_order_acquire);
      if (now != seen && now % 2 == 1) {
        counter.store(now + 1, std::memory_order_release);
        seen = now + 1;
      }
    }
  });
  PinTo(cores[0]);
  long long value = 0;
  for (auto _ : state) {
    counter.store(++value, std::memory_order_release);
    while (counter.load(std::memory_order_acquire) != value + 1) {
    }
    ++value;
  }
  done.store(true, std::memory_order_relaxed);
  pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}
BENCHMARK(BM_CoreRoundTrip)->UseRealTime();

}  // namespace
