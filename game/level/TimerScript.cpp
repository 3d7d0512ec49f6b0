#include "game/level/TimerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "game/level/UiManager.h"

namespace game {

namespace {

constexpr float kTickSeconds = 1.0f;

}  // namespace

void TimerScript::awake() { Instance = this; }

void TimerScript::start() { decrementImgVal = 1.0f / timeLeft; }

void TimerScript::update() {
  if (!LevelCompleteOrFailed && timeLeft > 0.0f && !clock) {
    clock = true;
    startRoutine(Wait());
  }
  // The display follows the time wherever it changes, in the frame it changes.
  if (!shown_ || timeLeft != shownTime_) UpdateTimer();
}

void TimerScript::onDisable() {
  // A tick cut short by hiding the timer would leave clock set for good and the battery
  // frozen; the countdown goes on when the timer is shown again. A failed level stays so.
  // Switching only the timer off lets its tick run out (routines stop with the object, not
  // the behaviour), and that tick clears clock itself: clearing it here too would start a
  // second tick beside it when the timer is switched back on within the second.
  if (clock && !failed_ && !object().activeInHierarchy()) clock = false;
}

engine::Routine TimerScript::Wait() {
  timeLeft -= 1.0f;
  DecreaseBattery();
  co_await engine::waitSeconds(kTickSeconds);
  // The gauge is empty after the last share, but T shares of 1/T do not always add up to
  // exactly the full gauge (a 60-second budget keeps a crumb), so the time running out
  // fails the level too: no budget ends with the battery dead and the level still going.
  if (batteryEmpty() || timeLeft <= 0.0f) {
    if (BatteryImg) BatteryImg->setFillAmount(0.0f);
    failed_ = true;
    failLevel();
    co_return;
  }
  clock = false;
}

void TimerScript::DecreaseBattery() {
  if (!BatteryImg) return;
  if (static_cast<float>(charge_) != BatteryImg->fillAmount()) charge_ = BatteryImg->fillAmount();
  charge_ -= decrementImgVal;
  // The image keeps its fill within 0..1: an overdrawn battery reads 0.
  BatteryImg->setFillAmount(static_cast<float>(charge_));
  const float now = BatteryImg->fillAmount();
  if (now <= kYellowBelow && now >= kRedBelow) BatteryImg->setColor(kYellow);
  if (now < kRedBelow) BatteryImg->setColor(kRed);
}

bool TimerScript::batteryEmpty() const { return BatteryImg && BatteryImg->fillAmount() <= 0.0f; }

void TimerScript::failLevel() {
  world().log().info("game", "the battery is empty: the level is failed");
  if (UiManager::Instance) UiManager::Instance->OnLevelFailed.invoke();
}

void TimerScript::UpdateTimer() {
  shown_ = true;
  shownTime_ = timeLeft;
  if (!text) return;
  // Past the end of the budget (a budget that was not a whole number of seconds) the
  // display stays at 00:00 rather than counting into negative minutes.
  const double remaining = std::max(0.0, static_cast<double>(timeLeft));
  const double minutes = std::floor(remaining / 60.0);
  const double seconds = std::floor(std::fmod(remaining, 60.0));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02.0f:%02.0f", minutes, seconds);
  text->setText(buffer);
}

void TimerScript::dumpState(engine::StateWriter& out) const {
  out["timeLeft"] = timeLeft;
  out["clock"] = clock;
  out["decrementImgVal"] = decrementImgVal;
  out["battery"] = BatteryImg ? BatteryImg->fillAmount() : -1.0f;
}

void TimerScript::describe(engine::TypeBuilder<TimerScript>& type) {
  type.field("timeLeft", &TimerScript::timeLeft)
      .field("text", &TimerScript::text)
      .field("clock", &TimerScript::clock)
      .field("mins", &TimerScript::mins)
      .field("secs", &TimerScript::secs)
      .field("BatteryImg", &TimerScript::BatteryImg)
      .field("LevelCompleteOrFailed", &TimerScript::LevelCompleteOrFailed)
      .field("decrementImgVal", &TimerScript::decrementImgVal)
      .method("DecreaseBattery", &TimerScript::DecreaseBattery)
      .method("UpdateTimer", &TimerScript::UpdateTimer);
}

}  // namespace game
