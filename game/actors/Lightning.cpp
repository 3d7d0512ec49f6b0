/*
 * Two coroutines keep the storm going: each draws its times, waits, switches the light with
 * thunder, and ends by calling LightningManager, which picks the next one. OnTime and OffTime are
 * shared by both and redrawn at the start of a cycle. Dimming is applied and undone inside
 * setLight, so the coroutines need not know about it.
 */
#include "game/actors/Lightning.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/render/Light.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ComfortSettings.h"
#include "game/services/Sound.h"

namespace game {

namespace {
// A float draw is a whole number of these steps, so that both bounds can come up.
constexpr int kFloatSteps = 1 << 24;
}  // namespace

void Lightning::start() { LightningManager(); }

void Lightning::LightningManager() {
  // Draws 1 to 5 give the single flash, 6 to 9 the double one.
  if (randomInt(1, 9) <= kSingleFlashUpTo) {
    startRoutine(LightningSystem());
  } else {
    startRoutine(LightningSystemDoubleLight());
  }
}

engine::Routine Lightning::LightningSystem() {
  drawCycle();
  co_await engine::waitSeconds(OnTime);
  setLight(true);
  playEffect(world(), &AudioClipsSource::Thunder2);
  co_await engine::waitSeconds(OffTime);
  setLight(false);
  LightningManager();
}

engine::Routine Lightning::LightningSystemDoubleLight() {
  drawCycle();
  co_await engine::waitSeconds(OnTime);
  setLight(true);
  playEffect(world(), &AudioClipsSource::Thunder);
  co_await engine::waitSeconds(OffTime);
  setLight(false);
  co_await engine::waitSeconds(kDoubleFlashGap);
  setLight(true);
  co_await engine::waitSeconds(OffTime);
  setLight(false);
  LightningManager();
}

void Lightning::drawCycle() {
  OnTime = randomFloat(kShortestWait, kLongestWait);
  OffTime = randomFloat(kShortestFlash, kLongestFlash);
}

void Lightning::setLight(bool on) {
  if (!Light) return;
  if (on) {
    const bool reduced = world().hasStore() && engine::readSettingSwitch(world().store(), kReducedFlashesKey);
    const float share = std::clamp(dimmedShare, 0.0f, 1.0f);
    // The test on dimmedBy_ keeps a second switch-on from dimming twice, and a share above 0 keeps
    // the later division finite. Dimming comes before the light is shown, so no frame starts at
    // full strength. At share 0.2 an intensity of 2 becomes 0.4, and the factor 1 / 0.2 = 5 brings
    // it back to 2.
    if (reduced && share > 0.0f && dimmedBy_ == 1.0f) {
      scaleLights(*Light, share);
      dimmedBy_ = share;
    }
  }
  Light->setActive(on);
  if (!on && dimmedBy_ != 1.0f) {
    // Put the lights back as the scene made them, so that switching the setting off (or a
    // later undimmed flash) shows them at full strength.
    scaleLights(*Light, 1.0f / dimmedBy_);
    dimmedBy_ = 1.0f;
  }
}

void Lightning::scaleLights(engine::Object& object, float factor) {
  for (engine::Light* light : object.getComponents<engine::Light>()) light->setIntensity(light->intensity() * factor);
  for (engine::Object* child : object.children()) scaleLights(*child, factor);
}

int Lightning::randomInt(int min, int max) {
  if (drawInt) return drawInt(min, max);
  return world().random().range(min, max + 1);
}

float Lightning::randomFloat(float min, float max) {
  if (drawFloat) return drawFloat(min, max);
  // The upper bound of range is exclusive, hence the + 1. Step 0 gives min and step kFloatSteps
  // gives max; for 1 to 20, half the steps give 10.5.
  const int step = world().random().range(0, kFloatSteps + 1);
  return min + (max - min) * (static_cast<float>(step) / static_cast<float>(kFloatSteps));
}

void Lightning::describe(engine::TypeBuilder<Lightning>& type) {
  type.field("Light", &Lightning::Light)
      .field("dimmedShare", &Lightning::dimmedShare)
      .method("LightningManager", &Lightning::LightningManager);
}

}  // namespace game
