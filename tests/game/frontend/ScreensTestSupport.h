#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdTestDouble.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneList.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/services/AdsDemoScript.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace game::testing {

inline constexpr float kScreenFrame = kFrontEndFrame;

inline std::string screensFixture(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/game/fixtures/screens/" + name;
}

// A world for the in-level screens: the engine core's, the interface's and the game's
// components, an in-memory settings store, a quiet captured log and advertising networks
// that count what the game shows (a video is always ready, an interstitial always loaded).
struct ScreensWorld : FrontEndWorld {
  explicit ScreensWorld(engine::SceneList scenes = engine::SceneList::fromEntries({}))
      : FrontEndWorld(std::move(scenes), 5) {
    ads->setVideoReady(true);
    ads->setFill(engine::AdRole::Interstitial, engine::AdFormat::Interstitial, true);
  }

  // The advertising façade, as the first scene brings it.
  void addAds() { world->createObject("Ads").addComponent<AdsDemoScript>(); }
  // Full-screen video adverts and interstitials shown so far.
  [[nodiscard]] int videoAds() const { return ads->videoShows(); }
  [[nodiscard]] int mediatedAds() const {
    return ads->shown(engine::AdRole::Interstitial, engine::AdFormat::Interstitial);
  }

  // Steps frames until the check holds; the real seconds it took, or -1 past the limit.
  template <class Check>
  double realSecondsUntil(Check check, double limit = 60.0) {
    const double from = world->time().realTime();
    while (world->time().realTime() - from < limit) {
      world->step(kScreenFrame);
      if (check()) return world->time().realTime() - from;
    }
    return -1.0;
  }

  engine::Object& make(const std::string& name, engine::Object* parent = nullptr, bool active = true) {
    engine::Object& object = world->createObject(name, parent);
    if (!active) object.setActive(false);
    return object;
  }
  engine::Text& label(const std::string& name, const std::string& text, engine::Object* parent = nullptr,
                      bool active = true) {
    engine::Text& made = make(name, parent, active).addComponent<engine::Text>();
    made.setText(text);
    return made;
  }

  [[nodiscard]] std::vector<std::string> gameLines() const {
    std::vector<std::string> lines;
    for (const auto& line : capture->lines()) {
      if (line.subsystem == "game") lines.push_back(line.text);
    }
    return lines;
  }
  [[nodiscard]] int gameCount(const std::string& text) const { return capture->count("game", text); }
};

inline float scaleOf(const engine::Object& object) { return object.transform().localScale().x; }

}  // namespace game::testing
