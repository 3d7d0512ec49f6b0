#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/ads/AdTestDouble.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneList.h"
#include "engine/core/World.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneFlowComponents.h"

namespace game::testing {

inline constexpr float kMenuFrame = 1.0f / 60.0f;

inline std::string menuAssets(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/assets/scenes/" + name;
}

inline std::string menuFixture(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/game/fixtures/frontend/" + name;
}

inline engine::SceneList menuScenes() {
  std::string error;
  auto list = engine::SceneList::load(menuAssets("scenes.json"), error);
  EXPECT_TRUE(list.has_value()) << error;
  return list ? *list : engine::SceneList::fromEntries({});
}

// A world for the front end: every component of the game, an in-memory store, a quiet
// captured log, advertising that counts what is shown (nothing ready unless a test says so)
// and a platform that records the links it opens and whether the game quit.
struct MenuWorld {
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<engine::LogCapture> capture;
  std::unique_ptr<engine::World> world;
  engine::AdTestDouble* ads = nullptr;
  engine::RecordingPlatform* platform = nullptr;

  explicit MenuWorld(engine::SceneList scenes = engine::SceneList::fromEntries({})) {
    log.setEcho(false);
    capture = std::make_unique<engine::LogCapture>(log);
    registerGameComponents(registry);
    store = engine::SettingsStore::inMemory(log);
    world = std::make_unique<engine::World>(engine::WorldConfig{&log, &registry, std::move(scenes), store.get(), 3});
    ads = &engine::AdTestDouble::install(*world);
    platform = &engine::RecordingPlatform::install(*world);
  }

  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) world->step(kMenuFrame);
  }
  void seconds(double amount) {
    const double until = world->time().realTime() + amount - 1e-6;
    while (world->time().realTime() < until) world->step(kMenuFrame);
  }
  // Steps frames until the check holds, for at most this many seconds of the machine's own
  // clock: a background load runs on its own thread at the machine's pace, whatever the game's
  // clock says. Waits a millisecond a frame so the game's clock does not race ahead.
  template <class Check>
  bool framesUntil(Check check, double wallSeconds = 60.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!check()) {
      if (std::chrono::steady_clock::now() > until) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Presses the back key for one frame.
  void back() {
    world->input().press(engine::buttons::kBack);
    frames(1);
    world->input().release(engine::buttons::kBack);
  }

  [[nodiscard]] engine::Object& at(const std::string& path) const {
    engine::Object* found = world->findByPath(path);
    if (found == nullptr) ADD_FAILURE() << "no object at " << path;
    return *found;
  }
  [[nodiscard]] bool shown(const std::string& path) const {
    engine::Object* found = world->findByPath(path);
    return found != nullptr && found->activeInHierarchy();
  }
  // Clicks the button at the path as the player would, and runs the frame (a scene change
  // the click asks for happens at its end).
  bool click(const std::string& path) {
    bool clicked = false;
    world->actBetweenFrames([&] { clicked = engine::clickByPath(*world, path); });
    frames(1);
    return clicked;
  }
  // Runs a behaviour's operation the way a button would, then the frame.
  template <class Operation>
  void act(Operation&& operation) {
    world->actBetweenFrames(std::forward<Operation>(operation));
    frames(1);
  }
  [[nodiscard]] std::string textAt(const std::string& path) const {
    auto* text = at(path).getComponent<engine::Text>();
    return text != nullptr ? text->text() : "<no text>";
  }
  [[nodiscard]] bool loads(const std::string& scene) {
    const bool loaded = world->scenes().load(scene);
    EXPECT_TRUE(loaded) << world->scenes().lastError();
    return loaded;
  }
};

}  // namespace game::testing
