#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "engine/core/Routine.h"
#include "engine/core/TimedCalls.h"

namespace bench {
namespace {

engine::Routine waitLong() { co_await engine::waitSeconds(1.0e6f); }

// A frame with 10,000 timed calls and 10,000 routines waiting: the cost of holding them.
void BM_FrameWith10000TimedCallsAnd10000Routines(benchmark::State& state) {
  constexpr int kEach = 10000;
  BenchWorld bench;
  Ticker& owner = bench.world->createObject("owner").addComponent<Ticker>();
  for (int i = 0; i < kEach; ++i) {
    owner.invoke([] {}, 1.0e6f + static_cast<float>(i));
    owner.startRoutine(waitLong());
  }
  for (auto _ : state) bench.world->step(kFrame);
  state.counters["pending_calls"] = static_cast<double>(bench.world->timedCalls().pendingCount());
  state.counters["suspended_routines"] = static_cast<double>(bench.world->routines().runningCount());
}
BENCHMARK(BM_FrameWith10000TimedCallsAnd10000Routines)->Unit(benchmark::kMicrosecond);

// Timed calls coming due every frame: 100 due and 100 asked for again each frame.
void BM_FrameRunning100TimedCalls(benchmark::State& state) {
  BenchWorld bench;
  Ticker& owner = bench.world->createObject("owner").addComponent<Ticker>();
  std::function<void()> again;
  again = [&] { owner.invoke(again, 0.0f); };
  for (int i = 0; i < 100; ++i) owner.invoke(again, 0.0f);
  for (auto _ : state) bench.world->step(kFrame);
}
BENCHMARK(BM_FrameRunning100TimedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
