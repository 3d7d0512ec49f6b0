#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdTestDouble.h"
#include "engine/ads/Ads.h"
#include "engine/core/Object.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/services/AdsDemoScript.h"
#include "game/services/QuillmoorAds.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

// A game world whose advertising networks are the test double and whose platform records.
struct AdsWorld : GameWorld {
  engine::AdTestDouble& ads;
  engine::RecordingPlatform& platform;

  AdsWorld() : ads(engine::AdTestDouble::install(*world)), platform(engine::RecordingPlatform::install(*world)) {}

  // A behaviour on its own object, its settings filled in before it is created, as a scene
  // file does.
  template <class T>
  T& make(const std::string& name, const std::function<void(T&)>& configure = {}) {
    engine::Object& object = world->createObject(name);
    object.setActive(false);
    T& behaviour = object.addComponent<T>();
    if (configure) configure(behaviour);
    object.setActive(true);
    return behaviour;
  }

  [[nodiscard]] int lines(const std::string& text) const { return capture->count("game", text); }
};

}  // namespace game::testing
