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
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "bench/render/GlContext.h"
#include "bench/render/ReferenceFrame.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/gl/GlRenderer.h"

namespace {

constexpr engine::Vec2 kScreen{1280.0f, 720.0f};

// What every benchmark here draws: a story level a second in, seen from its spawn point, and a
// renderer at a quality preset (0 low, 1 medium, 2 high). When it cannot be set up, error()
// says why and the benchmark is skipped.
class StoryLevelView {
 public:
  StoryLevelView(int level, int preset) : gl_(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y)) {
    log_.setEcho(false);
    if (!gl_.ready()) {
      error_ = "no display for an OpenGL ES 3.0 context: run under xvfb-run";
      return;
    }
    app::LaunchOptions options;
    options.scene = "Gameplay";
    options.level = level;
    options.mode = 2;
    const std::string assets = std::string(DIMLIGHT_SOURCE_DIR) + "/assets";
    session_ = std::make_unique<app::GameSession>(options, assets, log_);
    if (session_->open("bench") != 0) {
      error_ = "the level scene does not load";
      return;
    }
    for (int i = 0; i < 60; ++i) session_->step(1.0f / 60.0f);
    renderer_ = std::make_unique<engine::GlRenderer>(log_, assets + "/fonts/DejaVuSans.ttf", assets + "/textures");
    options_.quality = engine::renderQuality(static_cast<engine::QualityPreset>(preset));
  }
  ~StoryLevelView() {
    if (!renderer_) return;
    renderer_->releaseGpuObjects();
    session_->finish();
  }
  StoryLevelView(const StoryLevelView&) = delete;
  StoryLevelView& operator=(const StoryLevelView&) = delete;

  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] engine::Log& log() { return log_; }
  [[nodiscard]] engine::GlRenderer& renderer() { return *renderer_; }
  void render() { renderer_->render(session_->world(), kScreen, options_); }
  [[nodiscard]] engine::World& world() { return session_->world(); }

 private:
  bench::GlContext gl_;
  engine::Log log_;
  std::unique_ptr<app::GameSession> session_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  engine::RenderOptions options_;
  std::string error_;
};

void BM_StoryLevelFrame(benchmark::State& state) {
  StoryLevelView view(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!view.error().empty()) {
    state.SkipWithError(view.error().c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) view.render();
  glFinish();
  double gpu = 0.0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    view.render();
    glFinish();
    gpu += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(view.renderer().lastStats().cpuMilliseconds / 1000.0);
  }
  const engine::FrameStats& stats = view.renderer().lastStats();
  state.counters["gpuMs"] = benchmark::Counter(gpu, benchmark::Counter::kAvgIterations);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["shadowDrawCalls"] = stats.shadowDrawCalls;
  state.counters["sceneDrawCalls"] = stats.sceneDrawCalls;
  state.counters["triangles"] = stats.triangles;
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
  StoryLevelView view(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!view.error().empty()) {
    state.SkipWithError(view.error().c_str());
    return;
  }
  bench::ReferenceFrame reference(view.log(), std::string(DIMLIGHT_SOURCE_DIR) + "/assets/textures");
  for (int i = 0; i < 3; ++i) {
    reference.render(view.world(), kScreen);
    view.render();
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
    referenceMs += timed([&] { reference.render(view.world(), kScreen); });
    const double preset = timed([&] { view.render(); });
    presetMs += preset;
    state.SetIterationTime(preset / 1000.0);
  }
  state.counters["referenceMs"] = benchmark::Counter(referenceMs, benchmark::Counter::kAvgIterations);
  state.counters["gpuMs"] = benchmark::Counter(presetMs, benchmark::Counter::kAvgIterations);
  state.counters["gpuRatio"] = referenceMs > 0.0 ? presetMs / referenceMs : 0.0;
}
// The busiest levels and two quiet ones, at low, medium and high.
BENCHMARK(BM_StoryLevelGpuRatio)
    ->ArgsProduct({{1, 3, 5, 10}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
