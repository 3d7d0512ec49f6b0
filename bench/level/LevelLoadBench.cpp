#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace {

// A whole story level load of the real "Gameplay" scene, as the game does it: the scene
// list, the file read, parsed and checked, the preparers (physics, navigation), the
// objects built, then the first frame (the set-up of the chosen level) and the second
// (its navigation mesh takes over). The level is the argument.
void BM_LoadGameplayLevel(benchmark::State& state) {
  app::LaunchOptions options;
  options.headless = true;
  options.scene = "Gameplay";
  options.level = static_cast<int>(state.range(0));
  options.mode = 2;
  double firstFramesMs = 0.0;
  for (auto _ : state) {
    engine::Log log;
    log.setEcho(false);
    app::GameSession session(options, DIMLIGHT_BENCH_ASSETS, log);
    if (session.open("bench") != 0) {
      state.SkipWithError("the level scene did not load");
      break;
    }
    const auto loaded = std::chrono::steady_clock::now();
    session.step(1.0f / 60.0f);
    session.step(1.0f / 60.0f);
    firstFramesMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loaded).count();
    if (!session.world().system<engine::NavMesh>().hasMesh()) state.SkipWithError("the level has no navigation mesh");
    state.PauseTiming();
    // Tearing the world down is not part of the load.
    session.finish();
    state.ResumeTiming();
  }
  state.counters["first_two_frames_ms"] = firstFramesMs;
}
BENCHMARK(BM_LoadGameplayLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
