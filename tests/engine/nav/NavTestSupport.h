#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::string navFixture(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/engine/nav/fixtures/walled/" + name;
}

inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

// A world with the core, physics and navigation components and a quiet, captured log.
struct NavWorld {
  Log log;
  ComponentRegistry registry;
  std::unique_ptr<LogCapture> capture;
  std::unique_ptr<World> world;

  explicit NavWorld(SceneList scenes = SceneList::fromEntries({})) {
    log.setEcho(false);
    capture = std::make_unique<LogCapture>(log);
    registerCoreComponents(registry);
    registerPhysicsComponents(registry);
    registerNavComponents(registry);
    world = std::make_unique<World>(WorldConfig{&log, &registry, std::move(scenes), nullptr, 5});
  }

  NavMesh& nav() { return world->system<NavMesh>(); }

  Object& box(const std::string& name, Vec3 position, Vec3 size) {
    Object& made = world->createObject(name);
    made.transform().setPosition(position);
    made.addComponent<BoxCollider>().size = size;
    return made;
  }

  // A 20 x 20 m floor whose top is at y = 0, with a wall 10 m long and 2 m high across
  // its middle (x from -7 to 3 at z = 0), so the way from z < 0 to z > 0 bends round x = 3.
  void walledFloor() {
    box("Floor", Vec3{0.0f, -0.25f, 0.0f}, Vec3{20.0f, 0.5f, 20.0f});
    box("Wall", Vec3{-2.0f, 1.0f, 0.0f}, Vec3{10.0f, 2.0f, 0.4f});
    ASSERT_TRUE(nav().buildFromWorld()) << capture->text();
  }

  NavMeshAgent& agent(Vec3 position, float speed = 3.5f, float stoppingDistance = 0.0f) {
    Object& made = world->createObject("Agent");
    made.transform().setPosition(position);
    auto& added = made.addComponent<NavMeshAgent>();
    added.speed = speed;
    added.stoppingDistance = stoppingDistance;
    return added;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) world->step(kFrame);
  }
  void seconds(float amount) { frames(static_cast<int>(std::ceil(amount / kFrame))); }
};

}  // namespace engine::testing
