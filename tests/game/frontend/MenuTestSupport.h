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
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/store/SettingsStore.h"
#include "game/frontend/FirstRunHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneFlowComponents.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace game::testing {

inline constexpr float kMenuFrame = kFrontEndFrame;

inline std::string menuAssets(const std::string& name) { return assetsPath(name); }

inline std::string menuFixture(const std::string& name) { return fixturePath("frontend/" + name); }

// The game's real scene list.
inline engine::SceneList menuScenes() { return realScenes(); }

// A world for the front end: every component of the game, an in-memory store, a quiet
// captured log, advertising that counts what is shown (nothing ready unless a test says so)
// and a platform that records the links it opens and whether the game quit.
struct MenuWorld : FrontEndWorld {
  engine::RecordingPlatform* platform = nullptr;

  explicit MenuWorld(engine::SceneList scenes = engine::SceneList::fromEntries({}))
      : FrontEndWorld(std::move(scenes), 3) {
    platform = &engine::RecordingPlatform::install(*world);
    // The menus' tests play a returning player; the first-run screen's own tests start afresh.
    store->setInt(kFirstRunDoneKey, 1);
  }

  // The menu counts real time: game time may stand still there.
  void seconds(double amount) { realSeconds(amount); }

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
