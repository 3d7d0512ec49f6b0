#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace {

// A story level launched headless from the named scene with the real assets, in the mode the
// level select gives: where every benchmark here starts.
app::LaunchOptions storyLevelLaunch(const char* scene, int level) {
  app::LaunchOptions options;
  options.headless = true;
  options.scene = scene;
  options.level = level;
  options.mode = 2;
  return options;
}

// One iteration's game session, opened on its scene, its log kept quiet.
class OpenedSession {
 public:
  explicit OpenedSession(const app::LaunchOptions& options)
      : session_(options, DIMLIGHT_BENCH_ASSETS, quiet(log_)), opened_(session_.open("bench") == 0) {}

  [[nodiscard]] bool opened() const { return opened_; }
  [[nodiscard]] app::GameSession& session() { return session_; }

 private:
  static engine::Log& quiet(engine::Log& log) {
    log.setEcho(false);
    return log;
  }

  engine::Log log_;
  app::GameSession session_;
  bool opened_;
};

// A whole story level load of the real "Gameplay" scene, as the game does it: the scene
// list, the file read, parsed and checked, the preparers (physics, navigation), the
// objects built, then the first frame (the set-up of the chosen level) and the second
// (its navigation mesh takes over). The level is the argument.
void BM_LoadGameplayLevel(benchmark::State& state) {
  const app::LaunchOptions options = storyLevelLaunch("Gameplay", static_cast<int>(state.range(0)));
  double firstFramesMs = 0.0;
  for (auto _ : state) {
    OpenedSession opened(options);
    if (!opened.opened()) {
      state.SkipWithError("the level scene did not load");
      break;
    }
    app::GameSession& session = opened.session();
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

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The frame that switches from the loading screen into a story level, as the player meets
// it: the loading screen loads "Gameplay" in the background, its file read and its
// navigation built on the loader thread as in the game, and the frame at whose end the
// level's objects join the world is timed. The time is the main thread's CPU time, so a
// busy machine does not inflate it; the wall-clock time of the same frame is a counter, and
// so is the worst of the loading screen's own frames before it (the level's objects are
// built over those, so a slow one would show there rather than vanish).
void BM_SwitchFrameIntoGameplayLevel(benchmark::State& state) {
  app::LaunchOptions options = storyLevelLaunch("Loading", static_cast<int>(state.range(0)));
  options.loaderThread = true;
  double wallMs = 0.0;
  double worstLoadingFrameSumMs = 0.0;
  double worstLoadingFrameMaxMs = 0.0;
  double loadingFrames = 0.0;
  double loadingWallSumMs = 0.0;
  int loads = 0;
  for (auto _ : state) {
    OpenedSession opened(options);
    if (!opened.opened()) {
      state.SkipWithError("the loading scene did not load");
      break;
    }
    app::GameSession& session = opened.session();
    double cpuSeconds = -1.0;
    double worstSeconds = 0.0;
    int frame = 0;
    const auto loadingStarted = std::chrono::steady_clock::now();
    // A frame every millisecond or so: the loader thread gets its time as it would behind a
    // display's frames, without the benchmark taking a second per level.
    for (; frame < 20000 && cpuSeconds < 0.0; ++frame) {
      const double cpuBefore = threadCpuSeconds();
      const auto wallBefore = std::chrono::steady_clock::now();
      session.step(1.0f / 60.0f);
      const double cpu = threadCpuSeconds() - cpuBefore;
      if (session.world().scenes().activeScene() != "Gameplay") {
        worstSeconds = std::max(worstSeconds, cpu);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      cpuSeconds = cpu;
      const auto switched = std::chrono::steady_clock::now();
      wallMs = std::chrono::duration<double, std::milli>(switched - wallBefore).count();
      loadingWallSumMs += std::chrono::duration<double, std::milli>(switched - loadingStarted).count();
    }
    if (cpuSeconds < 0.0) {
      state.SkipWithError("the loading screen never switched into the level");
      break;
    }
    state.SetIterationTime(cpuSeconds);
    worstLoadingFrameSumMs += worstSeconds * 1000.0;
    worstLoadingFrameMaxMs = std::max(worstLoadingFrameMaxMs, worstSeconds * 1000.0);
    ++loads;
    loadingFrames = frame - 1;
    session.finish();
  }
  state.counters["switch_frame_wall_ms"] = wallMs;
  // The worst loading frame of a load, on average over the loads, and the worst of all.
  state.counters["worst_loading_frame_ms"] = loads == 0 ? 0.0 : worstLoadingFrameSumMs / loads;
  state.counters["worst_loading_frame_max_ms"] = worstLoadingFrameMaxMs;
  state.counters["loading_frames"] = loadingFrames;
  // From the loading screen's first frame to the end of the switch, frames a millisecond apart.
  state.counters["loading_wall_ms"] = loads == 0 ? 0.0 : loadingWallSumMs / loads;
}
BENCHMARK(BM_SwitchFrameIntoGameplayLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
