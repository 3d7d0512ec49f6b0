#include "game/actors/Lightning.h"

#include "engine/core/World.h"
#include "game/services/Sound.h"

namespace game {

namespace {
// A float draw is a whole number of these steps, so that both bounds can come up.
constexpr int kFloatSteps = 1 << 24;
}  // namespace

void Lightning::start() { LightningManager(); }

void Lightning::LightningManager() {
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
  if (Light) Light->setActive(on);
}

int Lightning::randomInt(int min, int max) {
  if (drawInt) return drawInt(min, max);
  return world().random().range(min, max + 1);
}

float Lightning::randomFloat(float min, float max) {
  if (drawFloat) return drawFloat(min, max);
  const int step = world().random().range(0, kFloatSteps + 1);
  return min + (max - min) * (static_cast<float>(step) / static_cast<float>(kFloatSteps));
}

void Lightning::describe(engine::TypeBuilder<Lightning>& type) {
  type.field("Light", &Lightning::Light).method("LightningManager", &Lightning::LightningManager);
}

}  // namespace game
