#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The level's battery: counts the time budget down in one-second ticks of game time and
// drains the gauge by an equal share each tick, turning it yellow, then red; the level
// fails when the gauge is empty. The first tick drains on the level's first frame.
//
// The first-person kit shortens the battery's life after a sprint by setting
// decrementImgVal to 1 / timeLeft, so each later tick takes a bigger share of what is left.
class TimerScript : public engine::Behaviour {
 public:
  // The latest timer created; the kit reaches it here.
  inline static engine::Ref<TimerScript> Instance;

  // Seconds of budget still left, lowered by 1 each tick.
  float timeLeft = 10.0f;
  // The minutes-and-seconds display.
  engine::Ref<engine::Text> text;
  // A tick is under way (and stays set once the level has failed, so no tick follows).
  bool clock = false;
  float mins = 0.0f;
  float secs = 0.0f;
  // The gauge: its fill is the battery level (1 full, 0 empty), its colour the warning.
  engine::Ref<engine::Image> BatteryImg;
  // While set no new tick starts.
  bool LevelCompleteOrFailed = false;
  // Share of the gauge one tick takes: 1 / timeLeft before the first frame.
  float decrementImgVal = 0.0f;

  // One tick's drain and recolouring.
  void DecreaseBattery();
  // Writes timeLeft as minutes and seconds, "00:00", at least two digits each.
  void UpdateTimer();

  // The gauge's warning colours: yellow from 0.7 down to 0.4, red below that.
  static constexpr engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
  static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr float kYellowBelow = 0.7f;
  static constexpr float kRedBelow = 0.4f;

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<TimerScript>& type);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  // The tick: drain now, then wait a second of game time and see whether the level failed.
  engine::Routine Wait();
  [[nodiscard]] bool batteryEmpty() const;
  void failLevel();

  // What the display shows, so that it is rewritten only when the time changes.
  float shownTime_ = 0.0f;
  bool shown_ = false;
  bool failed_ = false;
  // The charge the gauge shows, kept in double precision: shares taken off a float one by
  // one drift by more than what a reset drain truly leaves for the last second (1/(T(T-1)),
  // 3e-6 for ten minutes). Taken again from the gauge whenever someone else set its fill.
  double charge_ = -1.0;
};

}  // namespace game
