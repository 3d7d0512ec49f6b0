/*
 * Times navigation mesh building on a generated level, first alone and then as part of a
 * background scene load. Both benchmarks start from levelScene, which yields the same JSON on
 * every call: one hands it straight to the geometry collector, the other writes it to a temporary
 * file and loads that through a world. The second must keep stepping the world while it waits, and
 * also records the longest of those steps.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSceneGeometry.h"
#include "engine/physics/PhysicsComponents.h"

namespace {

// A 60 x 60 m level: a floor, four outer walls and 200 obstacles (crates, pillars, wall
// pieces) on a jittered grid, as a scene file's objects.
nlohmann::json levelScene() {
  using nlohmann::json;
  json objects = json::array();
  const auto box = [&](const std::string& name, float x, float y, float z, float sx, float sy, float sz, float yaw) {
    // In nlohmann's brace syntax a list of pairs that each start with a string becomes an object;
    // the extra braces around the component make "components" an array of one.
    objects.push_back({{"name", name},
                       {"position", {x, y, z}},
                       {"rotation", {0, yaw, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {sx, sy, sz}}}}}}}});
  };
  // Each centre is placed by half the height, so the floor's top lies at y = 0 and everything else
  // stands on it.
  box("Floor", 0, -0.25f, 0, 60, 0.5f, 60, 0);
  box("Wall N", 0, 1.5f, -30, 60, 3, 0.3f, 0);
  box("Wall S", 0, 1.5f, 30, 60, 3, 0.3f, 0);
  box("Wall W", -30, 1.5f, 0, 0.3f, 3, 60, 0);
  box("Wall E", 30, 1.5f, 0, 0.3f, 3, 60, 0);
  unsigned seed = 12345;
  // A fixed-seed generator giving 0 to 1 from 16 middle bits of the state. The level depends on
  // the order of the draws (x, z, then yaw for boxes), so an added or moved call changes every
  // obstacle after it.
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
  };
  // Fifteen obstacles to a row, 3.9 m apart, each shifted by up to 1 m on both axes: number 199 is
  // in column 4 of row 13, at x = -11.4, z = 23.7 before the shift.
  for (int i = 0; i < 200; ++i) {
    const float x = -27.0f + static_cast<float>(i % 15) * 3.9f + next();
    const float z = -27.0f + static_cast<float>(i / 15) * 3.9f + next();
    const int kind = i % 3;
    if (kind == 0) {
      box("Crate " + std::to_string(i), x, 0.5f, z, 1, 1, 1, next() * 90.0f);
    } else if (kind == 1) {
      objects.push_back({{"name", "Pillar " + std::to_string(i)},
                         {"position", {x, 1.5f, z}},
                         {"components", {{{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.4f}, {"height", 3.0f}}}}}}});
    } else {
      box("Wall piece " + std::to_string(i), x, 1.25f, z, 2.5f, 2.5f, 0.25f, next() * 180.0f);
    }
  }
  return json{{"objects", objects}};
}

void BM_NavMeshBuild60m200Obstacles(benchmark::State& state) {
  const nlohmann::json scene = levelScene();
  // Collected once before the loop, so the time covers the build and not the reading of the scene.
  const engine::NavGeometry geometry = engine::collectStaticGeometry(engine::SceneValue(&scene));
  int polygons = 0;
  for (auto _ : state) {
    std::string error;
    auto data = engine::NavMeshData::build(geometry, engine::NavBuildSettings{}, error);
    if (data == nullptr) state.SkipWithError(error.c_str());
    polygons = data ? data->polygonCount() : 0;
    benchmark::DoNotOptimize(data);
  }
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = geometry.triangleCount();
}
BENCHMARK(BM_NavMeshBuild60m200Obstacles)->Unit(benchmark::kMillisecond);

// The whole background load of that level: the loader's thread reads and checks the file
// and builds the mesh; the main thread steps frames (each well under a millisecond) until
// the scene is in. Wall time from the request to the first frame with the scene.
void BM_LevelLoadInBackground(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "dimlight-bench-nav-level.json";
  // The unnamed stream closes at the end of this statement, so the file is complete before any
  // load opens it.
  std::ofstream(file) << levelScene().dump();
  engine::Log log;
  log.setEcho(false);
  engine::ComponentRegistry registry;
  engine::registerCoreComponents(registry);
  engine::registerPhysicsComponents(registry);
  engine::registerNavComponents(registry);
  engine::World world(engine::WorldConfig{&log, &registry, engine::SceneList::fromEntries({{"Level", file}})});
  double longestFrameMs = 0.0;
  for (auto _ : state) {
    std::shared_ptr<engine::SceneLoad> load = world.scenes().loadInBackground("Level");
    while (!load->isDone() && !load->failed()) {
      const auto start = std::chrono::steady_clock::now();
      world.step(1.0f / 60.0f);
      // Kept over all iterations, and measured around the step alone, so the sleep below does not
      // count as frame time.
      longestFrameMs = std::max(
          longestFrameMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      // The pause leaves the loader time to work between frames; it is skipped once the scene is
      // in, so as not to lengthen the measured load.
      if (!load->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (load->failed() || !world.system<engine::NavMesh>().hasMesh()) state.SkipWithError("the level did not load");
  }
  state.counters["longest_frame_ms"] = longestFrameMs;
  std::filesystem::remove(file);
}
// Real time, because the main thread's CPU time would miss the loader thread's work.
BENCHMARK(BM_LevelLoadInBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
