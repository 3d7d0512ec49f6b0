// The renderer on the real story levels, as a player sees each at its spawn point a second
// in (the level scene from assets/scenes, set up by the game's own behaviours), at a quality
// preset (the second argument: 0 low, 1 medium, 2 high). Run under a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_render --benchmark_filter=Story
// The time is the render thread's CPU time in render() (GALLIUM_NOOP=1 separates our own
// building and submitting from the software GPU); gpuMs is the wall-clock time of a frame
// including glFinish, which under llvmpipe is the GPU's work on the CPU. Counters: the draw
// calls of the frame (shadow pass, 3D view, post and UI) and the 3D view's.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <string>

#include "app/GameSession.h"
#include "bench/render/GlContext.h"
#include "bench/render/ReferenceFrame.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/gl/GlRenderer.h"

namespace {

constexpr engine::Vec2 kScreen{1280.0f, 720.0f};

void BM_StoryLevelFrame(benchmark::State& state) {
  bench::GlContext gl(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
  if (!gl.ready()) {
    state.SkipWithError("no display for an OpenGL ES 3.0 context: run under xvfb-run");
    return;
  }
  engine::Log log;
  log.setEcho(false);
  app::LaunchOptions options;
  options.scene = "Gameplay";
  options.level = static_cast<int>(state.range(0));
  options.mode = 2;
  app::GameSession session(options, std::string(DIMLIGHT_SOURCE_DIR) + "/assets", log);
  if (session.open("bench") != 0) {
    state.SkipWithError("the level scene does not load");
    return;
  }
  for (int i = 0; i < 60; ++i) session.step(1.0f / 60.0f);
  engine::GlRenderer renderer(log, std::string(DIMLIGHT_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf",
                              std::string(DIMLIGHT_SOURCE_DIR) + "/assets/textures");
  engine::RenderOptions renderOptions;
  renderOptions.quality = engine::renderQuality(static_cast<engine::QualityPreset>(state.range(1)));
  for (int i = 0; i < 3; ++i) renderer.render(session.world(), kScreen, renderOptions);
  glFinish();
  double gpu = 0.0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    renderer.render(session.world(), kScreen, renderOptions);
    glFinish();
    gpu += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(renderer.lastStats().cpuMilliseconds / 1000.0);
  }
  const engine::FrameStats& stats = renderer.lastStats();
  state.counters["gpuMs"] = benchmark::Counter(gpu, benchmark::Counter::kAvgIterations);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["shadowDrawCalls"] = stats.shadowDrawCalls;
  state.counters["sceneDrawCalls"] = stats.sceneDrawCalls;
  state.counters["triangles"] = stats.triangles;
  renderer.releaseGpuObjects();
  session.finish();
}
// Every level at medium, the default; the first and the last at low and high too.
BENCHMARK(BM_StoryLevelFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1}})
    ->ArgsProduct({{1, 10}, {0, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The GPU's work of a preset's frame against the reference frame (the renderer before
// shadows and tone mapping, bench/render/ReferenceFrame.h) on the same level and view, the
// two drawn in turn within each iteration so a busy machine slows both alike. Under llvmpipe
// each side's wall time with glFinish is the GPU's work; gpuRatio is their quotient (the
// goal: medium at most 1.3, low at most 0.6). Run it with LP_NUM_THREADS=1:
//   LP_NUM_THREADS=1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_render --benchmark_filter=GpuRatio
void BM_StoryLevelGpuRatio(benchmark::State& state) {
  bench::GlContext gl(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
  if (!gl.ready()) {
    state.SkipWithError("no display for an OpenGL ES 3.0 context: run under xvfb-run");
    return;
  }
  engine::Log log;
  log.setEcho(false);
  app::LaunchOptions options;
  options.scene = "Gameplay";
  options.level = static_cast<int>(state.range(0));
  options.mode = 2;
  app::GameSession session(options, std::string(DIMLIGHT_SOURCE_DIR) + "/assets", log);
  if (session.open("bench") != 0) {
    state.SkipWithError("the level scene does not load");
    return;
  }
  for (int i = 0; i < 60; ++i) session.step(1.0f / 60.0f);
  engine::GlRenderer renderer(log, std::string(DIMLIGHT_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf",
                              std::string(DIMLIGHT_SOURCE_DIR) + "/assets/textures");
  engine::RenderOptions renderOptions;
  renderOptions.quality = engine::renderQuality(static_cast<engine::QualityPreset>(state.range(1)));
  {
    bench::ReferenceFrame reference(log, std::string(DIMLIGHT_SOURCE_DIR) + "/assets/textures");
    for (int i = 0; i < 3; ++i) {
      reference.render(session.world(), kScreen);
      renderer.render(session.world(), kScreen, renderOptions);
    }
    glFinish();
    double referenceMs = 0.0;
    double presetMs = 0.0;
    const auto timed = [](auto&& draw) {
      const auto started = std::chrono::steady_clock::now();
      draw();
      glFinish();
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    for (auto _ : state) {
      referenceMs += timed([&] { reference.render(session.world(), kScreen); });
      const double preset = timed([&] { renderer.render(session.world(), kScreen, renderOptions); });
      presetMs += preset;
      state.SetIterationTime(preset / 1000.0);
    }
    state.counters["referenceMs"] = benchmark::Counter(referenceMs, benchmark::Counter::kAvgIterations);
    state.counters["gpuMs"] = benchmark::Counter(presetMs, benchmark::Counter::kAvgIterations);
    state.counters["gpuRatio"] = referenceMs > 0.0 ? presetMs / referenceMs : 0.0;
  }
  renderer.releaseGpuObjects();
  session.finish();
}
// The busiest levels and two quiet ones, at low, medium and high.
BENCHMARK(BM_StoryLevelGpuRatio)
    ->ArgsProduct({{1, 3, 5, 10}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
