/*
 * Times the merging of 2,000 boxes in two ways: the bare call to combineMeshes on a prepared list
 * of pieces, and the world frame in which CombineChildren merges a parent's children. Both take
 * their positions from placeOf, so the two work on closely matching scenery. Building, checking
 * and tearing down the world stay off the clock, which leaves the second figure as that one frame
 * alone.
 */
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/mesh/MeshCombine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/Primitives.h"
#include "game/services/CombineChildren.h"

namespace bench {
namespace {

constexpr int kChildren = 2000;
constexpr int kMaterials = 4;
constexpr float kFrame = 1.0f / 60.0f;

// Fifty boxes to a row, one unit apart, each turned 0.1 rad further than the last: box 123 stands
// at x = 23, z = 2, turned 12.3 rad about y.
engine::Mat4 placeOf(int i) {
  const float x = static_cast<float>(i % 50);
  const float z = static_cast<float>(i / 50);
  return glm::rotate(glm::translate(engine::Mat4(1.0f), engine::Vec3(x, 0.0f, z)), 0.1f * static_cast<float>(i),
                     engine::Vec3(0, 1, 0));
}

// The merge alone: 2,000 boxes of 24 vertices into one mesh, as a list (0) or strips (1).
void BM_Combine2000Boxes(benchmark::State& state) {
  const engine::Mesh box = engine::makeBox(engine::Vec3(0.5f));
  std::vector<engine::MeshPiece> pieces;
  // Each piece holds the address of the same box, so box has to outlive the list.
  for (int i = 0; i < kChildren; ++i) pieces.push_back({&box, 0, placeOf(i)});
  const bool strips = state.range(0) != 0;
  for (auto _ : state) {
    // The merged mesh dies at the end of the loop body, so freeing it is timed as well.
    engine::Mesh merged = engine::combineMeshes(pieces, strips);
    benchmark::DoNotOptimize(merged.positions.data());
  }
  state.counters["vertices"] = static_cast<double>(kChildren) * static_cast<double>(box.vertexCount());
}
BENCHMARK(BM_Combine2000Boxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A scenery parent with 2,000 box children over four materials, merged at its first frame by
// CombineChildren (strips, its default): the frame that merges, then a check that the
// scenery now draws with one mesh per material.
void BM_CombineChildrenAtStart(benchmark::State& state) {
  engine::Log log;
  log.setEcho(false);
  engine::ComponentRegistry registry;
  const engine::MeshPtr box = std::make_shared<const engine::Mesh>(engine::makeBox(engine::Vec3(0.5f)));
  std::vector<engine::Material> materials(kMaterials);
  for (int m = 0; m < kMaterials; ++m) materials[static_cast<std::size_t>(m)].name = "material " + std::to_string(m);

  for (auto _ : state) {
    // The merge happens in a world's first frame, so each iteration needs a new world, built with
    // the clock stopped.
    state.PauseTiming();
    auto world = std::make_unique<engine::World>(engine::WorldConfig{&log, &registry});
    engine::Object& parent = world->createObject("Scenery");
    for (int i = 0; i < kChildren; ++i) {
      engine::Object& child = world->createObject("Piece", &parent);
      const engine::Mat4 place = placeOf(i);
      child.transform().setLocalPosition(engine::Vec3(place[3]));
      // 5.7 degrees is about 0.1 rad, which keeps the turn close to placeOf's; only the
      // translation column of its matrix is used here.
      child.transform().setLocalEulerAngles(engine::Vec3(0.0f, static_cast<float>(i) * 5.7f, 0.0f));
      child.addComponent<engine::MeshFilter>().setMesh(box);
      child.addComponent<engine::MeshRenderer>().setMaterial(materials[static_cast<std::size_t>(i % kMaterials)]);
    }
    parent.addComponent<game::CombineChildren>();
    state.ResumeTiming();

    world->step(kFrame);

    state.PauseTiming();
    int drawing = 0;
    for (engine::MeshRenderer* renderer : world->findComponents<engine::MeshRenderer>()) {
      if (renderer->enabled()) ++drawing;
    }
    // With 500 children to each material, the count comes to four only if the children's own
    // renderers no longer draw.
    if (drawing != kMaterials) state.SkipWithError("the scenery does not draw with one mesh per material");
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CombineChildrenAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
