/*
 * Measures what one frame of a crowded chase costs. The level's constructor builds the floor,
 * pillars, navigation mesh, player and zombies in that order, then runs two seconds of warm-up
 * that are not timed. Each benchmark iteration moves the player along its circle and steps the
 * world once, and its time is kept so that the mean and the 99th percentile can be reported. The
 * other counters show whether the chase was really going on, since idle zombies would make the
 * times meaningless.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameComponents.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/ZombieHandlerScript2.h"
#include "game/kit/FirstPersonWalker.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kZombies = 50;

// A 60 x 60 m level with 40 pillars, a player running round a 22 m circle at 6 m/s (twice
// a running zombie's speed, so the chase goes on), and 50 hit-mode zombies, each with its
// agent, its detector (sphere overlap and line-of-sight ray every frame), its behaviour and
// an animator posing an eleven-part body.
struct PursuitLevel {
  // The world is given pointers to the log and the registry, so both are declared before it and
  // are destroyed after it.
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::World> world;
  engine::Object* player = nullptr;
  std::vector<game::ZombieHandlerScript2*> zombies;
  float angle = 0.0f;

  PursuitLevel() {
    log.setEcho(false);
    // The game's registration brings every engine component its scenes use.
    game::registerGameComponents(registry);
    engine::AnimLibrary::setFolder(std::string(DIMLIGHT_BENCH_ASSETS) + "/anim");
    world = std::make_unique<engine::World>(engine::WorldConfig{&log, &registry});
    box("Floor", Vec3{0.0f, -0.25f, 0.0f}, Vec3{60.0f, 0.5f, 60.0f});
    // Eight columns 7 m apart and five rows 12 m apart; the integer division picks the row. Pillar
    // 13 is column 5 of row 1, at x = -25 + 35 = 10 and z = -25 + 12 = -13.
    for (int i = 0; i < 40; ++i) {
      const float x = -25.0f + static_cast<float>(i % 8) * 7.0f;
      const float z = -25.0f + static_cast<float>(i / 8) * 12.0f;
      box("Pillar", Vec3{x, 1.5f, z}, Vec3{0.8f, 3.0f, 0.8f});
    }
    // Built once the floor and pillars stand but before the player and zombies exist, so no moving
    // body's collider is there to be taken for an obstacle.
    world->system<engine::NavMesh>().buildFromWorld();

    player = &world->createObject("FPS Player");
    player->setTag("Player");
    auto& capsule = player->addComponent<engine::CapsuleCollider>();
    capsule.center = Vec3{0.0f, 0.9f, 0.0f};
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    player->addComponent<engine::Rigidbody>().isKinematic = true;
    player->addComponent<game::FirstPersonWalker>();
    placePlayer();

    // Every hit-mode zombie reads the last detector made; all start facing the player.
    for (int i = 0; i < kZombies; ++i) {
      // Spreads the zombies evenly on a 12 m circle, 7.2 degrees or about 1.5 m apart. Number 25
      // gets half a turn and stands at x = -12, opposite the player's start at x = 22.
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kZombies;
      zombies.push_back(&zombie(Vec3{std::cos(a) * 12.0f, 0.0f, std::sin(a) * 12.0f}));
      zombies.back()->transform().lookAt(player->transform().position());
    }
    for (int i = 0; i < 120; ++i) frame();  // everyone placed, seen and running
  }

  void box(const char* name, Vec3 at, Vec3 size) {
    engine::Object& made = world->createObject(name);
    made.transform().setPosition(at);
    made.addComponent<engine::BoxCollider>().size = size;
  }

  // Makes a child at a position relative to its parent. Of size only x counts, and only as a
  // switch: zero makes a bare pivot, above zero adds a mesh filter.
  engine::Object& part(const char* name, engine::Object& parent, Vec3 at, Vec3 size) {
    engine::Object& made = world->createObject(name, &parent);
    made.transform().setLocalPosition(at);
    if (size.x > 0.0f) {
      auto& mesh = made.addComponent<engine::MeshFilter>();
      (void)mesh;
    }
    return made;
  }

  game::ZombieHandlerScript2& zombie(Vec3 at) {
    engine::Object& root = world->createObject("Zombie");
    root.setLayer(engine::layers::kEnemy);
    root.transform().setPosition(at);
    auto& agent = root.addComponent<engine::NavMeshAgent>();
    agent.speed = 2.0f;
    agent.stoppingDistance = 0.3f;
    agent.radius = 0.4f;
    auto& animator = root.addComponent<engine::Animator>();
    animator.controller = "target";
    animator.CrossFade("idle", 0.0f);
    engine::Object& body = part("Body", root, Vec3{0.0f}, Vec3{0.0f});
    engine::Object& hips = part("Hips", body, Vec3{0.0f, 0.95f, 0.0f}, Vec3{0.0f});
    engine::Object& torso = part("Torso", hips, Vec3{0.0f, 0.3f, 0.0f}, Vec3{1.0f});
    part("Head", torso, Vec3{0.0f, 0.45f, 0.0f}, Vec3{1.0f});
    for (const char* arm : {"ArmL", "ArmR"}) {
      engine::Object& pivot = part(arm, torso, Vec3{0.3f, 0.25f, 0.0f}, Vec3{0.0f});
      part("Mesh", pivot, Vec3{0.0f, -0.3f, 0.0f}, Vec3{1.0f});
    }
    for (const char* leg : {"LegL", "LegR"}) {
      engine::Object& pivot = part(leg, hips, Vec3{0.12f, 0.0f, 0.0f}, Vec3{0.0f});
      part("Mesh", pivot, Vec3{0.0f, -0.47f, 0.0f}, Vec3{1.0f});
    }
    engine::Object& eye = world->createObject("Eye", &root);
    eye.transform().setLocalPosition(Vec3{0.0f, 1.6f, 0.0f});
    auto& detector = eye.addComponent<game::FOVDetection1>();
    detector.raycastPoint = &eye;
    detector.maxAngle = 60.0f;
    // Reaches past the longest starting distance, 12 + 22 = 34 m across the centre, so range alone
    // hides the player from no zombie at the start.
    detector.maxRadius = 40.0f;
    auto& behaviour = root.addComponent<game::ZombieHandlerScript2>();
    behaviour.anim = &animator;
    return behaviour;
  }

  void placePlayer() {
    player->transform().setPosition(Vec3{std::cos(angle) * 22.0f, 0.0f, std::sin(angle) * 22.0f});
  }

  void frame() {
    // Speed over radius gives the turn rate: 6 / 22 is about 0.273 radians a second, or 0.1 m of
    // arc a frame. The 22 must match the radius in placePlayer, or the speed is no longer 6 m/s.
    // The player moves before the step so that the zombies react to its new place.
    angle += 6.0f / 22.0f * kFrame;
    placePlayer();
    world->step(kFrame);
  }
};

void BM_FiftyZombiesPursueThePlayer(benchmark::State& state) {
  PursuitLevel level;
  std::vector<double> frameMs;
  int seenFrames = 0;
  // Reserved up front so that growing the vector does not disturb the loop.
  frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.frame();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    seenFrames += game::FOVDetection1::instance && game::FOVDetection1::instance->isInFov ? 1 : 0;
  }
  int running = 0;
  for (const auto* zombie : level.zombies) running += zombie->running ? 1 : 0;
  // The percentile below is read by position, so the times must be in ascending order.
  std::sort(frameMs.begin(), frameMs.end());
  double total = 0.0;
  for (double ms : frameMs) total += ms;
  state.counters["mean_ms"] = total / static_cast<double>(frameMs.size());
  // With 1800 frames the index is 1799 * 0.99 = 1781.01, cut to 1781, which leaves the 18 slowest
  // frames above it.
  state.counters["p99_ms"] = frameMs[static_cast<std::size_t>(static_cast<double>(frameMs.size() - 1) * 0.99)];
  state.counters["running"] = running;
  state.counters["in_view_frames"] = seenFrames;
  state.counters["caught"] = game::FOVDetection1::over ? 1 : 0;
}
// A fixed count makes each run cover the same 30 seconds of game time after the warm-up.
BENCHMARK(BM_FiftyZombiesPursueThePlayer)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
