#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneList.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"

namespace game::testing {

inline constexpr float kFrame = 1.0f / 60.0f;
// The story's levels as the real level scene's table has them.
inline constexpr int kStoryLevelCount = 10;

inline std::string assetsPath(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/assets/scenes/" + name;
}

inline std::string fixturePath(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/game/fixtures/" + name;
}

// The game's real scene list.
inline engine::SceneList realScenes() {
  std::string error;
  auto list = engine::SceneList::load(assetsPath("scenes.json"), error);
  EXPECT_TRUE(list.has_value()) << error;
  return list ? *list : engine::SceneList::fromEntries({});
}

// A world with the engine's and the game's components, an in-memory settings store and a
// captured, quiet log.
struct GameWorld {
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<engine::LogCapture> capture;
  std::unique_ptr<engine::World> world;

  explicit GameWorld(engine::SceneList scenes = engine::SceneList::fromEntries({}), std::uint64_t seed = 11) {
    log.setEcho(false);
    capture = std::make_unique<engine::LogCapture>(log);
    registerGameComponents(registry);
    store = engine::SettingsStore::inMemory(log);
    world = std::make_unique<engine::World>(engine::WorldConfig{&log, &registry, std::move(scenes), store.get(), seed});
  }

  void frames(int count, float delta = kFrame) {
    for (int i = 0; i < count; ++i) world->step(delta);
  }
  // Steps whole frames until at least this much more game time has passed. Fails instead of
  // waiting for ever when game time stops (a result screen sets the time scale to 0).
  void seconds(double amount) {
    const double until = world->time().time() + amount - 1e-6;
    while (world->time().time() < until) {
      const double before = world->time().time();
      world->step(kFrame);
      if (world->time().time() <= before) {
        ADD_FAILURE() << "game time stopped at " << before << " s, short of " << until << " s";
        return;
      }
    }
  }

  // Sets the level and mode in the game manager the way the app's --level/--mode do:
  // after a load's objects were created and enabled, before their first frame.
  void playAs(int mode, int level) {
    world->scenes().addLoadedListener([mode, level](const std::string&) {
      if (GameManager::Instance) {
        GameManager::Instance->GameMode = mode;
        GameManager::Instance->SelectedLevel = level;
      }
    });
  }

  [[nodiscard]] engine::Object& byPath(const std::string& path) const {
    engine::Object* found = world->findByPath(path);
    if (found == nullptr) ADD_FAILURE() << "no object at " << path;
    return *found;
  }

  [[nodiscard]] int gameLinesContaining(const std::string& fragment) const {
    int count = 0;
    for (const auto& line : capture->lines()) {
      if (line.subsystem == "game" && line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
  }
};

inline bool near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-3f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

// Same orientation (q and -q are the same rotation).
inline bool sameRotation(engine::Quat a, engine::Quat b, float tolerance = 1e-3f) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= tolerance;
}

}  // namespace game::testing
