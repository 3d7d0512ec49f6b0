#pragma once

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"

namespace bench {

// A quiet headless world with every component the kit and hit mode use.
struct KitBenchWorld {
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<engine::World> world;

  KitBenchWorld() {
    log.setEcho(false);
    // The game's registration brings every engine component its scenes use.
    game::registerGameComponents(registry);
    store = engine::SettingsStore::inMemory(log);
    world = std::make_unique<engine::World>(
        engine::WorldConfig{&log, &registry, engine::SceneList::fromEntries({}), store.get(), 7});
  }
};

}  // namespace bench
