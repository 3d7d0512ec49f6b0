#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/TimerScript.h"
#include "game/level/UiManager.h"
#include "tests/game/level/ObjectivesTestSupport.h"

namespace game {
namespace {

using testing::GameWorld;

constexpr engine::Color kSceneColour{0.2f, 0.9f, 0.2f, 1.0f};

// A timer with its gauge and display, and a screen manager counting failures.
struct Battery {
  GameWorld game;
  TimerScript* timer = nullptr;
  engine::Image* gauge = nullptr;
  engine::Text* display = nullptr;
  int failures = 0;

  explicit Battery(float budget) {
    auto& screens = game.world->createObject("UiManager").addComponent<UiManager>();
    screens.OnLevelFailed.addListener([this] { ++failures; });
    gauge = &game.world->createObject("Battery").addComponent<engine::Image>();
    gauge->setFillMethod(engine::FillMethod::Horizontal);
    gauge->setColor(kSceneColour);
    display = &game.world->createObject("Time").addComponent<engine::Text>();
    timer = &game.world->createObject("Timer").addComponent<TimerScript>();
    timer->timeLeft = budget;
    timer->BatteryImg = gauge;
    timer->text = display;
  }
  [[nodiscard]] float fill() const { return gauge->fillAmount(); }
  [[nodiscard]] double now() const { return game.world->time().time(); }
  // Game time stops when the level fails; a test that looks further lets it run again.
  void resume() const { game.world->time().setTimeScale(1.0f); }
  void run(double seconds) { testing::runFor(game, seconds); }
};

// Whatever the budget, the battery is empty and the level failed after exactly that many
// ticks, a second after the last one, and the timer stays idle afterwards. (Taking 1/T
// off a full gauge T times in 32-bit floats leaves a positive crumb for 333 of these
// budgets, 60 among them.) The same holds when the player's first step on the ground
// resets the drain to 1/timeLeft after the first tick, as the walker does once a level
// has started: that leaves a true remainder of 1/(T(T-1)) for the last second.
TEST(TimerScript, TheLevelFailsWhenTheBatteryRunsOutForEveryBudget) {
  constexpr float kFrame = 0.5f;  // a tick lasts 1.5 s at this rate; what counts is the ticks
  for (const bool walkerReset : {false, true}) {
    for (int budget = 1; budget <= 600; ++budget) {
      SCOPED_TRACE("budget " + std::to_string(budget) + " s" + (walkerReset ? ", drain reset after a tick" : ""));
      Battery battery(static_cast<float>(budget));
      double lastTickAt = -1.0;
      for (int frame = 0; frame < 3 * (budget + 3) && battery.failures == 0; ++frame) {
        const float before = battery.timer->timeLeft;
        battery.game.world->step(kFrame);
        if (walkerReset && frame == 0 && battery.timer->timeLeft > 0.0f) {
          battery.timer->decrementImgVal = 1.0f / battery.timer->timeLeft;
        }
        if (battery.timer->timeLeft != before) lastTickAt = battery.now();
      }
      ASSERT_EQ(battery.failures, 1);
      EXPECT_EQ(battery.timer->timeLeft, 0.0f) << "failed after " << budget - battery.timer->timeLeft << " ticks";
      EXPECT_EQ(battery.fill(), 0.0f);
      EXPECT_GE(battery.now() - lastTickAt, 1.0) << "the failure waits for the last tick's second";
      EXPECT_EQ(battery.gauge->color(), TimerScript::kRed);

      battery.resume();
      battery.game.frames(6, kFrame);
      EXPECT_EQ(battery.failures, 1);
      EXPECT_TRUE(battery.timer->clock) << "a failed timer stays idle";
    }
  }
}

// A ten-second budget at sixty frames a second, tick by tick: the drain happens at each
// tick's start (the first on the first frame) and the colours change at their bounds.
TEST(TimerScript, ATenSecondBudgetDrainsATenthPerTickAndFailsAboutTenSecondsIn) {
  Battery battery(10.0f);
  battery.game.frames(1);
  EXPECT_NEAR(battery.fill(), 0.9f, 1e-6f);
  EXPECT_FLOAT_EQ(battery.timer->decrementImgVal, 0.1f);
  EXPECT_EQ(battery.gauge->color(), kSceneColour);

  struct Tick {
    int tick;
    float fill;
    engine::Color colour;
  };
  // 1 - 3 × 0.1 is just under 0.7 in floats, and 1 - 6 × 0.1 just under 0.4.
  const Tick ticks[] = {{2, 0.8f, kSceneColour},      {3, 0.7f, TimerScript::kYellow}, {5, 0.5f, TimerScript::kYellow},
                        {6, 0.4f, TimerScript::kRed}, {9, 0.1f, TimerScript::kRed},    {10, 0.0f, TimerScript::kRed}};
  for (const Tick& t : ticks) {
    SCOPED_TRACE("tick " + std::to_string(t.tick));
    while (battery.timer->timeLeft > 10.0f - static_cast<float>(t.tick)) battery.game.frames(1);
    EXPECT_NEAR(battery.fill(), t.fill, 1e-6f);
    EXPECT_EQ(battery.gauge->color(), t.colour);
    EXPECT_EQ(battery.failures, 0);
  }
  const double lastTick = battery.now();
  while (battery.failures == 0 && battery.now() < 12.0) battery.game.frames(1);
  EXPECT_EQ(battery.failures, 1);
  EXPECT_NEAR(battery.now(), 10.0, 0.3);
  EXPECT_NEAR(battery.now() - lastTick, 1.0, 1.5 / 60.0);
}

// The colour bounds are inclusive 32-bit floats; above 0.7 the scene's colour stays.
TEST(TimerScript, TheGaugeColourChangesAtItsBounds) {
  struct Case {
    float fill;
    engine::Color colour;
  };
  const Case cases[] = {
      {1.0f, kSceneColour},
      {std::nextafter(0.7f, 1.0f), kSceneColour},
      {0.7f, TimerScript::kYellow},
      {0.55f, TimerScript::kYellow},
      {0.4f, TimerScript::kYellow},
      {std::nextafter(0.4f, 0.0f), TimerScript::kRed},
      {0.0f, TimerScript::kRed},
  };
  Battery battery(10.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE("fill " + std::to_string(c.fill));
    battery.gauge->setColor(kSceneColour);
    battery.gauge->setFillAmount(c.fill);
    battery.timer->decrementImgVal = 0.0f;
    battery.timer->DecreaseBattery();
    EXPECT_EQ(battery.fill(), c.fill);
    EXPECT_EQ(battery.gauge->color(), c.colour);
  }
  // An overdrawn gauge reads empty; what is truly left, however little, stays.
  battery.gauge->setFillAmount(0.05f);
  battery.timer->decrementImgVal = 0.1f;
  battery.timer->DecreaseBattery();
  EXPECT_EQ(battery.fill(), 0.0f);
  battery.gauge->setFillAmount(1.0f / 60.0f + 2e-5f);
  battery.timer->decrementImgVal = 1.0f / 60.0f;
  battery.timer->DecreaseBattery();
  EXPECT_GT(battery.fill(), 0.0f);
}

TEST(TimerScript, ABudgetOfNoTimeNeverTicks) {
  for (float budget : {0.0f, -3.0f}) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    Battery battery(budget);
    battery.run(5.0);
    EXPECT_EQ(battery.timer->timeLeft, budget);
    EXPECT_EQ(battery.fill(), 1.0f);
    EXPECT_EQ(battery.gauge->color(), kSceneColour);
    EXPECT_FALSE(battery.timer->clock);
    EXPECT_EQ(battery.failures, 0);
    EXPECT_EQ(battery.display->text(), "00:00");
  }
}

TEST(TimerScript, StoppingGameTimeDuringATickHoldsTheNextOneBack) {
  Battery battery(10.0f);
  battery.game.frames(1);
  battery.run(0.5);
  battery.game.world->time().setTimeScale(0.0f);
  battery.game.frames(60 * 5);
  EXPECT_EQ(battery.timer->timeLeft, 9.0f);
  EXPECT_NEAR(battery.fill(), 0.9f, 1e-6f);

  battery.resume();
  battery.run(0.4);
  EXPECT_EQ(battery.timer->timeLeft, 9.0f);
  battery.run(0.2);
  EXPECT_EQ(battery.timer->timeLeft, 8.0f);
  EXPECT_NEAR(battery.fill(), 0.8f, 1e-6f);
}

// After a sprint the kit sets the drain to 1 / timeLeft: with 5 s left of 10 each tick
// takes 0.2 of a half-full gauge, which is empty three ticks later, with time to spare.
TEST(TimerScript, ASprintHalfwayEmptiesTheBatteryEarly) {
  Battery battery(10.0f);
  battery.game.frames(1);
  while (battery.timer->timeLeft > 5.0f) battery.game.frames(1);
  EXPECT_NEAR(battery.fill(), 0.5f, 1e-6f);
  TimerScript::Instance->decrementImgVal = 1.0f / TimerScript::Instance->timeLeft;

  for (float expected : {0.3f, 0.1f, 0.0f}) {
    const float left = battery.timer->timeLeft;
    while (battery.timer->timeLeft == left) battery.game.frames(1);
    EXPECT_NEAR(battery.fill(), expected, 1e-6f);
    EXPECT_EQ(battery.failures, 0);
  }
  battery.run(1.05);
  EXPECT_EQ(battery.failures, 1);
  EXPECT_EQ(battery.timer->timeLeft, 2.0f);
}

TEST(TimerScript, UpdateTimerWritesMinutesAndSecondsInTwoDigitsAtLeast) {
  struct Case {
    float seconds;
    const char* shown;
  };
  const Case cases[] = {{125.0f, "02:05"}, {6000.0f, "100:00"}, {0.0f, "00:00"},   {59.99f, "00:59"},
                        {60.0f, "01:00"},  {3599.0f, "59:59"},  {10.5f, "00:10"},  {-0.5f, "00:00"}};
  Battery battery(10.0f);
  for (const Case& c : cases) {
    battery.timer->timeLeft = c.seconds;
    battery.timer->UpdateTimer();
    EXPECT_EQ(battery.display->text(), c.shown) << c.seconds << " s";
  }
}

// The display shows the time left from the first frame on, in the frame it changes.
TEST(TimerScript, TheDisplayFollowsTheTimeLeft) {
  Battery battery(125.0f);
  battery.game.frames(1);
  EXPECT_EQ(battery.display->text(), "02:04");
  std::vector<std::string> seen;
  while (battery.timer->timeLeft > 121.0f) {
    battery.game.frames(1);
    if (seen.empty() || seen.back() != battery.display->text()) seen.push_back(battery.display->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"02:04", "02:03", "02:02", "02:01"}));
  battery.timer->timeLeft = 30.0f;
  battery.game.frames(1);
  EXPECT_EQ(battery.display->text(), "00:30");
}

// Hiding the timer mid-tick cuts its wait short; shown again, the countdown goes on.
TEST(TimerScript, AHiddenTimerCarriesOnWhenShownAgain) {
  Battery battery(10.0f);
  battery.game.frames(1);
  battery.timer->object().setActive(false);
  battery.run(3.0);
  EXPECT_EQ(battery.timer->timeLeft, 9.0f);
  battery.timer->object().setActive(true);
  battery.game.frames(1);
  EXPECT_EQ(battery.timer->timeLeft, 8.0f);
  battery.run(1.1);
  EXPECT_EQ(battery.timer->timeLeft, 7.0f);
}

// Switching only the behaviour off leaves its tick running: switched back on within the
// second, it must not start a second tick beside the first.
TEST(TimerScript, SwitchingTheTimerOffAndOnMidTickKeepsOneTickAtATime) {
  Battery battery(10.0f);
  battery.game.frames(1);
  battery.run(0.3);
  battery.timer->setEnabled(false);
  battery.game.frames(1);
  battery.timer->setEnabled(true);
  battery.game.frames(1);
  EXPECT_EQ(battery.timer->timeLeft, 9.0f);
  EXPECT_NEAR(battery.fill(), 0.9f, 1e-6f);
  battery.run(0.5);
  EXPECT_EQ(battery.timer->timeLeft, 9.0f);
  battery.run(0.3);
  EXPECT_EQ(battery.timer->timeLeft, 8.0f);
  EXPECT_NEAR(battery.fill(), 0.8f, 1e-6f);

  // Off past the tick's end: the next tick waits for the timer to be on again.
  battery.timer->setEnabled(false);
  battery.run(2.0);
  EXPECT_EQ(battery.timer->timeLeft, 8.0f);
  battery.timer->setEnabled(true);
  battery.game.frames(1);
  EXPECT_EQ(battery.timer->timeLeft, 7.0f);
}

TEST(TimerScript, TheLatestTimerCreatedIsTheRegisteredOne) {
  GameWorld game;
  game.world->createObject("Timer").addComponent<TimerScript>();
  TimerScript& second = game.world->createObject("Timer 2").addComponent<TimerScript>();
  EXPECT_EQ(TimerScript::Instance.get(), &second);
}

// On the small level: the battery running out stops the game under the failed screen.
TEST(TimerScript, AnEmptyBatteryShowsTheFailedScreen) {
  testing::ObjectivesLevel level(2);
  TimerScript::Instance->timeLeft = 3.0f;
  level.begin();
  EXPECT_EQ(level.timeShown(), "00:02");
  level.run(2.9);
  EXPECT_EQ(level.failures, 0);
  EXPECT_EQ(level.timeScale(), 1.0f);
  level.run(0.3);
  EXPECT_EQ(level.failures, 1);
  EXPECT_TRUE(level.showsFailed());
  EXPECT_EQ(level.ads.videoShows(), 1);
  EXPECT_EQ(level.battery().fillAmount(), 0.0f);
  EXPECT_EQ(level.timeShown(), "00:00");
  EXPECT_FALSE(level.hasUnlockLevel());
}

}  // namespace
}  // namespace game
