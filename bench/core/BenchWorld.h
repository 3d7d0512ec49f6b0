/*
 * Gives benchmarks a ready world with the core components and a behaviour that only counts its
 * updates, along with the frame length they step by.
 */
#pragma once

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"

namespace bench {

// The cheapest behaviour there is, so a frame's cost is the engine's own.
class Ticker : public engine::Behaviour {
 public:
  int ticks = 0;
  float speed = 1.0f;
  engine::Ref<engine::Object> target;
  static void describe(engine::TypeBuilder<Ticker>& type) {
    type.field("speed", &Ticker::speed).field("target", &Ticker::target);
  }

 protected:
  void update() override { ++ticks; }
};

struct BenchWorld {
  // The world holds pointers to the log and registry, so they are declared first and outlive it.
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::World> world;

  BenchWorld() {
    log.setEcho(false);
    engine::registerCoreComponents(registry);
    // Scene text refers to the type by this name.
    registry.add<Ticker>("Ticker");
    world = std::make_unique<engine::World>(engine::WorldConfig{&log, &registry});
  }
};

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace bench
