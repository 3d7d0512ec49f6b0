#pragma once

#include <cstdint>

#include "engine/ads/AdTestDouble.h"
#include "engine/core/SceneList.h"
#include "engine/core/World.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

inline constexpr float kFrontEndFrame = kFrame;

// What the menu and the in-level screens are tested in: a game world whose advertising
// counts what the game shows, stepped frame by frame on real time (the screens stop game time).
struct FrontEndWorld : GameWorld {
  engine::AdTestDouble* ads = nullptr;

  FrontEndWorld(engine::SceneList scenes, std::uint64_t seed) : GameWorld(std::move(scenes), seed) {
    ads = &engine::AdTestDouble::install(*world);
  }

  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) world->step(kFrontEndFrame);
  }
  // Steps whole frames until at least this much more real time has passed.
  void realSeconds(double amount) {
    const double until = world->time().realTime() + amount - 1e-6;
    while (world->time().realTime() < until) world->step(kFrontEndFrame);
  }
};

}  // namespace game::testing
