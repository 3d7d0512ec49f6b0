// One fixed step of the player's walker in a level of 1,000 boxes (goal: at most 50 µs),
// beside a whole headless frame of the same level for scale.
//   build/<dir>/bench/kit/bench_kit --benchmark_filter=Walker
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "bench/kit/KitBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/FirstPersonWalker.h"

namespace {

// The walker with its fixed step in reach of the benchmark.
struct BenchWalker : game::FirstPersonWalker {
  using game::FirstPersonWalker::fixedUpdate;
};

struct BoxLevel {
  bench::KitBenchWorld w;
  BenchWalker* walker = nullptr;
  engine::Object* player = nullptr;

  BoxLevel() {
    engine::World& world = *w.world;
    const auto box = [&](engine::Vec3 position, engine::Vec3 size, float yaw) {
      engine::Object& made = world.createObject("Box");
      made.transform().setPosition(position);
      made.transform().setEulerAngles({0.0f, yaw, 0.0f});
      auto& collider = made.addComponent<engine::BoxCollider>();
      collider.size = size;
      collider.shapeChanged();
    };
    box({0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, 0.0f);
    // 999 crates, pillars, kerbs and steps on a 4 m grid around the start.
    int made = 1;
    for (int i = 0; made < 1000; ++i) {
      const int gx = i % 32 - 16;
      const int gz = i / 32 - 16;
      if (gx == 0 && gz == 0) continue;
      const float kind = static_cast<float>(i % 4);
      const engine::Vec3 size{0.6f + 0.3f * kind, kind == 0.0f ? 0.2f : 0.5f + kind * 0.6f, 0.8f + 0.2f * kind};
      box({gx * 4.0f + 1.0f, size.y * 0.5f, gz * 4.0f + 1.0f}, size, static_cast<float>(i * 37 % 90));
      ++made;
    }
    player = &world.createObject("FPS Player");
    player->setTag("Player");
    player->transform().setPosition({0.0f, 0.92f, 0.0f});
    auto& body = player->addComponent<engine::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.shapeChanged();
    player->addComponent<engine::Rigidbody>().isKinematic = true;
    walker = &player->addComponent<BenchWalker>();
    world.input().setAxis(engine::axes::kVertical, 1.0f);
    for (int i = 0; i < 10; ++i) world.step(1.0f / 60.0f);
  }

  // Walks in a wide circle among the boxes, bumping into some of them.
  void turn() {
    player->transform().setRotation(glm::angleAxis(glm::radians(1.5f), engine::kWorldUp) * player->transform().rotation());
  }
};

void WalkerFixedStepIn1000Boxes(benchmark::State& state) {
  BoxLevel level;
  for (auto _ : state) {
    level.turn();
    level.walker->fixedUpdate();
  }
  const engine::Vec3 at = level.player->transform().position();
  benchmark::DoNotOptimize(at);
  state.counters["colliders"] = level.w.world->system<engine::Physics>().colliderCount();
}
BENCHMARK(WalkerFixedStepIn1000Boxes)->Unit(benchmark::kMicrosecond);

// The whole frame (walker, Bullet's step, events) at one fixed step a frame, for scale.
void HeadlessFrameIn1000Boxes(benchmark::State& state) {
  BoxLevel level;
  for (auto _ : state) {
    level.turn();
    level.w.world->step(0.02f);
  }
}
BENCHMARK(HeadlessFrameIn1000Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
