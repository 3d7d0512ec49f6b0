#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Bench {
  explicit Bench(int objects) {
    log.setEcho(false);
    for (int i = 0; i < objects; ++i) targets.push_back(&world.createObject("Target"));
  }
  engine::Log log;
  engine::ComponentRegistry registry;
  engine::World world{engine::WorldConfig{&log, &registry}};
  std::vector<engine::Object*> targets;
};

// The frame of a world with as many objects and no tweens: what the tweens add is the rest.
void BM_FrameWithoutTweens(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.world.step(kFrame);
}

// Pulsing interface: every object's scale tweens back and forth for ever.
void BM_FrameWithPingPongScaleTweens(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  auto& tweens = bench.world.system<engine::Tweens>();
  for (engine::Object* target : bench.targets) tweens.scale(*target, 0.85f, 0.75f).setPingPong();
  for (auto _ : state) bench.world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Short pops started and completed all the time, chained through completions.
void BM_FrameWithChainedPops(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  auto& tweens = bench.world.system<engine::Tweens>();
  std::function<void(engine::Object&)> pop = [&](engine::Object& target) {
    tweens.scale(target, 0.0f, 1.0f, 0.05f).setEase(engine::Ease::BounceOut).onComplete([&] { pop(target); });
  };
  for (engine::Object* target : bench.targets) pop(*target);
  for (auto _ : state) bench.world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The interface's mix, all running at once: pulsing scales, fills and door swings, on game
// and real time, with step callbacks (the result screens' count-ups). The goal for 1,000 is
// at most 0.2 ms a frame.
void BM_FrameWithMixedInterfaceTweens(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  auto& tweens = bench.world.system<engine::Tweens>();
  int steps = 0;
  for (std::size_t i = 0; i < bench.targets.size(); ++i) {
    engine::Object& target = *bench.targets[i];
    switch (i % 4) {
      case 0:
        tweens.scale(target, 0.85f, 0.75f).setPingPong();
        break;
      case 1:
        tweens.fill(target.addComponent<engine::Image>(), 1.0f, 0.2f).setRepeat(engine::kTweenForever).setRealTime();
        break;
      case 2:
        tweens.rotate(target, engine::Vec3(0.0f, 90.0f, 0.0f), 1.5f, engine::TweenSpace::World)
            .setPingPong()
            .setEase(engine::Ease::BounceOut);
        break;
      default:
        tweens.scale(target, 0.0f, 1.0f, 0.05f).setRepeat(engine::kTweenForever).setRealTime().onStep([&] { ++steps; });
        break;
    }
  }
  for (auto _ : state) bench.world.step(kFrame);
  benchmark::DoNotOptimize(steps);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FrameWithoutTweens)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameWithPingPongScaleTweens)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameWithChainedPops)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameWithMixedInterfaceTweens)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
