#include <benchmark/benchmark.h>

#include "BenchWorld.h"

namespace bench {
namespace {

// A frame of 10,000 active behaviours on 10,000 objects: what the engine spends around
// each behaviour's update (the updates themselves do almost nothing).
void BM_FrameOf10000Behaviours(benchmark::State& state) {
  constexpr int kBehaviours = 10000;
  BenchWorld bench;
  for (int i = 0; i < kBehaviours; ++i) bench.world->createObject("ticker").addComponent<Ticker>();
  bench.world->step(kFrame);  // their first-frame calls
  for (auto _ : state) bench.world->step(kFrame);
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBehaviours, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf10000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
