// The renderer's cost in a level the size of ours: a thousand pieces of scenery (walls,
// floor tiles, props, lamp bulbs) merged at start by CombineChildren, a few dozen loose
// props, a flashlight and twenty lamps, and a HUD. Run under a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_render
// Counters: drawCalls (every draw of the frame), sceneDrawCalls (the 3D view's), triangles.
// The time of the frame benchmarks is the render thread's CPU time in render(): building
// the draw lists and submitting the GL calls, not waiting for the GPU (each iteration also
// finishes the GPU's work, outside the timing). buildMs is the part spent building the
// draw lists (ours alone); wallMs the wall-clock time of render(), which with a software
// GPU (Mesa's llvmpipe under Xvfb) includes waiting for it to draw the offscreen view
// before the final pass reads it. llvmpipe also shades and bins vertices on the calling
// thread, so for the CPU cost of our own building and submitting alone run it on Mesa's
// no-op driver, which takes every call and draws nothing:
//   GALLIUM_NOOP=1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_render
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRect.h"
#include "game/services/CombineChildren.h"
#include "bench/render/GlContext.h"

namespace {

using engine::Material;
using engine::MeshShape;
using engine::Vec3;

constexpr int kScenery = 1000;
constexpr int kLooseProps = 40;
constexpr engine::Vec2 kScreen{1280.0f, 720.0f};

Material material(const char* name, engine::Color color, engine::ProceduralTexture texture,
                  engine::Color emissive = {0, 0, 0, 1}) {
  Material made;
  made.name = name;
  made.baseColor = color;
  made.texture = texture;
  made.emissive = emissive;
  return made;
}

struct BenchLevel {
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<engine::World> world;

  explicit BenchLevel(bool merged) {
    log.setEcho(false);
    engine::registerUiComponents(registry);
    engine::registerMeshComponents(registry);
    engine::registerRenderComponents(registry);
    registry.add<game::CombineChildren>("CombineChildren");
    store = engine::SettingsStore::inMemory(log);
    world = std::make_unique<engine::World>(
        engine::WorldConfig{&log, &registry, engine::SceneList::fromEntries({}), store.get(), 1});
    build(merged);
    // The first frame merges the scenery.
    world->step(1.0f / 60.0f);
  }

  engine::Object& piece(const std::string& name, engine::Object* parent, MeshShape shape, Vec3 size, Vec3 position,
                        const Material& look) {
    engine::Object& object = world->createObject(name, parent);
    object.transform().setPosition(position);
    object.addComponent<engine::MeshFilter>().setShape(shape, size);
    object.addComponent<engine::MeshRenderer>().setMaterial(look);
    return object;
  }

  void build(bool merged) {
    const Material brick = material("brick", {0.7f, 0.4f, 0.3f, 1}, engine::ProceduralTexture::Brick);
    const Material plaster = material("plaster", {0.6f, 0.6f, 0.55f, 1}, engine::ProceduralTexture::Plaster);
    const Material tiles = material("tiles", {0.5f, 0.5f, 0.5f, 1}, engine::ProceduralTexture::Tiles);
    const Material wood = material("wood", {0.6f, 0.45f, 0.3f, 1}, engine::ProceduralTexture::Wood);
    const Material metal = material("metal", {0.4f, 0.4f, 0.45f, 1}, engine::ProceduralTexture::Metal);
    const Material bulb = material("bulb", {0.1f, 0.1f, 0.1f, 1}, engine::ProceduralTexture::None, {1, 0.7f, 0.4f, 1});

    engine::Object& scenery = world->createObject("Scenery");
    if (merged) scenery.addComponent<game::CombineChildren>();
    // A 20 × 20 grid of 3 m cells: floor tiles, walls along the cells' edges, props and bulbs.
    int made = 0;
    for (int i = 0; made < kScenery; ++i, ++made) {
      const int cell = i % 400;
      const float x = static_cast<float>(cell % 20) * 3.0f - 30.0f;
      const float z = static_cast<float>(cell / 20) * -3.0f + 10.0f;
      const std::string name = "Piece " + std::to_string(i);
      if (i < 400) {
        piece(name, &scenery, MeshShape::Plane, {3, 1, 3}, {x, 0, z}, tiles);
      } else if (i < 750) {
        const bool alongX = i % 2 == 0;
        piece(name, &scenery, MeshShape::Box, alongX ? Vec3{3, 3, 0.2f} : Vec3{0.2f, 3, 3}, {x + (alongX ? 0 : 1.5f), 1.5f, z},
              i % 3 == 0 ? plaster : brick);
      } else if (i < 950) {
        const MeshShape shape = i % 3 == 0 ? MeshShape::Cylinder : MeshShape::Box;
        piece(name, &scenery, shape, {0.8f, 0.9f, 0.8f}, {x + 0.7f, 0.45f, z - 0.7f}, i % 2 == 0 ? wood : metal);
      } else {
        piece(name, &scenery, MeshShape::Sphere, {0.2f, 0.2f, 0.2f}, {x, 2.8f, z}, bulb);
      }
    }
    for (int i = 0; i < kLooseProps; ++i) {
      piece("Loose " + std::to_string(i), nullptr, i % 2 == 0 ? MeshShape::Box : MeshShape::Capsule, {0.5f, 1.0f, 0.5f},
            {static_cast<float>(i % 10) - 5.0f, 0.5f, -2.0f - static_cast<float>(i / 10)}, i % 2 == 0 ? wood : metal);
    }
    for (int i = 0; i < 20; ++i) {
      engine::Object& lamp = world->createObject("Lamp " + std::to_string(i));
      lamp.transform().setPosition({static_cast<float>(i % 5) * 12.0f - 24.0f, 2.8f, static_cast<float>(i / 5) * -12.0f + 6.0f});
      engine::Light& light = lamp.addComponent<engine::Light>();
      light.setRange(6.0f);
      light.setColor({1.0f, 0.6f, 0.3f, 1.0f});
    }
    world->createObject("Darkness").addComponent<engine::RenderSettings>();
    engine::Object& player = world->createObject("FPS Player");
    player.transform().setPosition({0, 1.6f, 8});
    engine::Object& eye = world->createObject("Main Camera", &player);
    eye.addComponent<engine::Camera>().setClipPlanes(0.05f, 60.0f);
    engine::Object& torch = world->createObject("Flashlight", &eye);
    engine::Light& flashlight = torch.addComponent<engine::Light>();
    flashlight.setType(engine::LightType::Spot);
    flashlight.setIntensity(5.0f);
    flashlight.setRange(18.0f);

    // A HUD: a label, the battery gauge and the objective.
    engine::Object& hud = world->createObject("HUD");
    hud.addComponent<engine::Canvas>().setReferenceSize({1280, 720});
    for (int i = 0; i < 3; ++i) {
      engine::Object& item = world->createObject("Item " + std::to_string(i), &hud);
      engine::UiRect& rect = item.addComponent<engine::UiRect>();
      rect.setAnchors({0, 0}, {0, 0});
      rect.setPivot({0, 0});
      rect.setPosition({120.0f, 70.0f + 60.0f * static_cast<float>(i)});
      rect.setSize({400, 50});
      if (i == 1) {
        engine::Image& gauge = item.addComponent<engine::Image>();
        gauge.setSprite("battery");
        gauge.setFillMethod(engine::FillMethod::Horizontal);
        gauge.setFillAmount(0.6f);
      } else {
        item.addComponent<engine::Text>().setText(i == 0 ? "BATTERY" : "Find the three keys before the light dies");
      }
    }
  }
};

void renderLevel(benchmark::State& state, bool merged, engine::QualityPreset preset = engine::QualityPreset::Medium) {
  bench::GlContext gl;
  if (!gl.ready()) {
    state.SkipWithError("no display for an OpenGL ES 3.0 context: run under xvfb-run");
    return;
  }
  BenchLevel level(merged);
  engine::GlRenderer renderer(level.log, std::string(DIMLIGHT_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf",
                              std::string(DIMLIGHT_SOURCE_DIR) + "/assets/textures");
  engine::RenderOptions options;
  options.quality = engine::renderQuality(preset);
  // Warm up: meshes uploaded, glyphs rasterised.
  for (int i = 0; i < 3; ++i) renderer.render(*level.world, kScreen, options);
  glFinish();
  double build = 0.0;
  double wall = 0.0;
  double gpu = 0.0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    renderer.render(*level.world, kScreen, options);
    wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(renderer.lastStats().cpuMilliseconds / 1000.0);
    build += renderer.lastStats().buildMilliseconds;
    glFinish();
    gpu += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  }
  const engine::FrameStats& stats = renderer.lastStats();
  state.counters["buildMs"] = benchmark::Counter(build, benchmark::Counter::kAvgIterations);
  state.counters["wallMs"] = benchmark::Counter(wall, benchmark::Counter::kAvgIterations);
  // With the GPU's work finished: under llvmpipe, the GPU's share of a frame.
  state.counters["gpuMs"] = benchmark::Counter(gpu, benchmark::Counter::kAvgIterations);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["sceneDrawCalls"] = stats.sceneDrawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["liveObjects"] = static_cast<double>(level.world->objects().size());
  renderer.releaseGpuObjects();
}

// The level as it plays: scenery merged at start.
void BM_LevelFrameMerged(benchmark::State& state) { renderLevel(state, true); }
BENCHMARK(BM_LevelFrameMerged)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same at each quality preset (0 low, 1 medium, 2 high).
void BM_LevelFramePreset(benchmark::State& state) {
  renderLevel(state, true, static_cast<engine::QualityPreset>(state.range(0)));
}
BENCHMARK(BM_LevelFramePreset)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same level without merging: instancing alone keeps the draws down.
void BM_LevelFrameUnmerged(benchmark::State& state) { renderLevel(state, false); }
BENCHMARK(BM_LevelFrameUnmerged)->UseManualTime()->Unit(benchmark::kMillisecond);

// The 3D draw list alone (no GL): walking the objects, culling, batching.
void BM_SceneDrawListBuild(benchmark::State& state) {
  BenchLevel level(state.range(0) != 0);
  engine::SceneDrawList list;
  for (auto _ : state) {
    list.build(*level.world, kScreen.x / kScreen.y);
    benchmark::DoNotOptimize(list.batches().data());
  }
  state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_SceneDrawListBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
