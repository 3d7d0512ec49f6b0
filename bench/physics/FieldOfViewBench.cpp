// The field-of-view test against the bare Bullet queries it is made of, in a world of 1,000
// static boxes: the target's goal is at most 1.5 times one broadphase sphere query plus one
// ray test of the same length. Run: bench_physics --benchmark_filter=FieldOfView
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "game/actors/FOVDetection1.h"

namespace {

constexpr int kBoxes = 1000;
constexpr float kRadius = 15.0f;
constexpr float kSpacing = 3.0f;
constexpr int kColumns = 34;
const engine::Vec3 kBoxSize{1.0f, 2.0f, 1.0f};
// Both in the clear lane x = 0, between rows of boxes, 12 m apart.
const engine::Vec3 kEye{0.0f, 1.5f, 1.5f};
const engine::Vec3 kTarget{0.0f, 1.5f, -10.5f};

// Boxes on a grid around the origin, leaving a clear lane along x = 0 so the eye sees the target.
std::vector<engine::Vec3> boxPositions() {
  std::vector<engine::Vec3> positions;
  for (int row = 0; static_cast<int>(positions.size()) < kBoxes; ++row) {
    for (int column = 0; column < kColumns && static_cast<int>(positions.size()) < kBoxes; ++column) {
      const float x = (static_cast<float>(column) - kColumns / 2.0f) * kSpacing;
      const float z = (static_cast<float>(row) - 15.0f) * kSpacing;
      if (x == 0.0f) continue;
      positions.emplace_back(x, 1.0f, z);
    }
  }
  return positions;
}

// Our world: boxes as static BoxColliders, the eye and a capsule target.
struct GameSide {
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::World> world;
  engine::Object* eye;
  engine::Object* target;

  GameSide() {
    log.setEcho(false);
    world = std::make_unique<engine::World>(
        engine::WorldConfig{&log, &registry, engine::SceneList::fromEntries({}), nullptr, 1});
    for (const engine::Vec3& at : boxPositions()) {
      engine::Object& box = world->createObject("Box");
      box.transform().setPosition(at);
      box.addComponent<engine::BoxCollider>().size = kBoxSize;
    }
    eye = &world->createObject("Eye");
    eye->transform().setPosition(kEye);
    target = &world->createObject("FPS Player");
    target->transform().setPosition(kTarget);
    target->addComponent<engine::CapsuleCollider>();
    world->system<engine::Physics>().syncTransforms();
  }
};

// The same boxes in a bare Bullet collision world.
struct BulletSide {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btCapsuleShape targetShape{0.5f, 1.0f};
  btCollisionObject target;

  BulletSide() {
    for (const engine::Vec3& at : boxPositions()) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(kBoxSize.x, kBoxSize.y, kBoxSize.z) * 0.5f));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shapes.back().get());
      object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      world.addCollisionObject(object.get());
      objects.push_back(std::move(object));
    }
    target.setCollisionShape(&targetShape);
    target.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kTarget.x, kTarget.y, kTarget.z)));
    world.addCollisionObject(&target);
    world.updateAabbs();
  }

  struct Collect : btBroadphaseAabbCallback {
    std::array<const btBroadphaseProxy*, 1000> found{};
    int count = 0;
    bool process(const btBroadphaseProxy* proxy) override {
      if (count < static_cast<int>(found.size())) found[static_cast<std::size_t>(count++)] = proxy;
      return true;
    }
  };

  // One broadphase sphere query (its bounding box) and one ray of the radius' length.
  bool bareQueries() {
    Collect collect;
    const btVector3 eye(kEye.x, kEye.y, kEye.z);
    broadphase.aabbTest(eye - btVector3(kRadius, kRadius, kRadius), eye + btVector3(kRadius, kRadius, kRadius),
                        collect);
    benchmark::DoNotOptimize(collect.count);
    const btVector3 offset = btVector3(kTarget.x, kTarget.y, kTarget.z) - eye;
    const btVector3 to = eye + offset.normalized() * kRadius;
    btCollisionWorld::ClosestRayResultCallback ray(eye, to);
    world.rayTest(eye, to, ray);
    return ray.m_collisionObject == &target;
  }
};

void FieldOfView_InFov(benchmark::State& state) {
  GameSide game;
  bool seen = false;
  for (auto _ : state) {
    seen = game::FOVDetection1::inFOV(game.eye->transform(), game.target->transform(), 45.0f, kRadius);
    benchmark::DoNotOptimize(seen);
  }
  if (!seen) state.SkipWithError("the target should be in view");
}
BENCHMARK(FieldOfView_InFov);

void FieldOfView_BareBroadphaseAndRay(benchmark::State& state) {
  BulletSide bullet;
  bool seen = false;
  for (auto _ : state) {
    seen = bullet.bareQueries();
    benchmark::DoNotOptimize(seen);
  }
  if (!seen) state.SkipWithError("the ray should reach the target");
}
BENCHMARK(FieldOfView_BareBroadphaseAndRay);

// For reference: an exact sphere overlap against every shape in reach, what the test avoids.
void FieldOfView_ExactOverlapSphere(benchmark::State& state) {
  GameSide game;
  std::array<engine::Collider*, 1000> found{};
  auto& physics = game.world->system<engine::Physics>();
  for (auto _ : state) benchmark::DoNotOptimize(physics.overlapSphere(kEye, kRadius, found));
}
BENCHMARK(FieldOfView_ExactOverlapSphere);

// Both sides interleaved in one loop, so that both see the same machine load; reports
// inFOV's time over the bare queries' as "ratio" (the goal: at most 1.5).
void FieldOfView_Ratio(benchmark::State& state) {
  GameSide game;
  BulletSide bullet;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{};
  Clock::duration bare{};
  constexpr int kBatch = 64;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      benchmark::DoNotOptimize(
          game::FOVDetection1::inFOV(game.eye->transform(), game.target->transform(), 45.0f, kRadius));
    }
    const auto middle = Clock::now();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(bullet.bareQueries());
    const auto end = Clock::now();
    ours += middle - start;
    bare += end - middle;
  }
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(bare).count();
  state.counters["inFOV_ns"] =
      std::chrono::duration<double, std::nano>(ours).count() / (static_cast<double>(state.iterations()) * kBatch);
  state.counters["bare_ns"] =
      std::chrono::duration<double, std::nano>(bare).count() / (static_cast<double>(state.iterations()) * kBatch);
}
BENCHMARK(FieldOfView_Ratio);

}  // namespace
