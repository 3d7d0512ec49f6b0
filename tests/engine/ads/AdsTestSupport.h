/*
 * Sets up the world, log and platform an ad test runs on, and lets the test move time on in fixed
 * frames or by seconds.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/LocalAdNetworks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/platform/RecordingPlatform.h"

namespace engine::adstest {

inline constexpr float kFrame = 1.0f / 60.0f;

// A world with a quiet, captured log and a recording platform.
struct AdsWorld {
  // The log and registry are declared before the world, which is given pointers to both: members
  // are destroyed in reverse, so the world goes first.
  Log log;
  ComponentRegistry registry;
  std::unique_ptr<LogCapture> capture;
  std::unique_ptr<World> world;
  RecordingPlatform* platform = nullptr;

  AdsWorld() {
    log.setEcho(false);
    // Made before the world so that messages from its construction are captured too.
    capture = std::make_unique<LogCapture>(log);
    world = std::make_unique<World>(WorldConfig{&log, &registry, SceneList::fromEntries({}), nullptr, 1});
    platform = &RecordingPlatform::install(*world);
  }

  [[nodiscard]] Ads& ads() const { return world->system<Ads>(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) world->step(kFrame);
  }
  void seconds(double amount) {
    // The microsecond taken off keeps rounding in the summed frame times from costing an extra
    // frame.
    const double until = world->time().realTime() + amount - 1e-6;
    while (world->time().realTime() < until) world->step(kFrame);
  }

  // The card, when one is up and not on its way out.
  [[nodiscard]] Object* card() const {
    Object* found = world->findByPath("AdCard");
    return found != nullptr && !found->isDestroyPending() ? found : nullptr;
  }
};

}  // namespace engine::adstest
