#pragma once

#include <memory>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/kit/KitComponents.h"

namespace bench {

// A quiet headless world with every component the kit and hit mode use.
struct KitBenchWorld {
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<engine::World> world;

  KitBenchWorld() {
    log.setEcho(false);
    engine::registerCoreComponents(registry);
    game::registerGameComponents(registry);
    const auto once = [&](const char* probe, void (*add)(engine::ComponentRegistry&)) {
      if (registry.find(probe) == nullptr) add(registry);
    };
    once("MeshFilter", engine::registerMeshComponents);
    once("BoxCollider", engine::registerPhysicsComponents);
    once("NavMeshAgent", engine::registerNavComponents);
    once("Animator", engine::registerAnimComponents);
    once("AudioSource", engine::registerAudioComponents);
    engine::registerUiComponents(registry);
    game::registerKitComponents(registry);
    store = engine::SettingsStore::inMemory(log);
    world = std::make_unique<engine::World>(
        engine::WorldConfig{&log, &registry, engine::SceneList::fromEntries({}), store.get(), 7});
  }
};

}  // namespace bench
