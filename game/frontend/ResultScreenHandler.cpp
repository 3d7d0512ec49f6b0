/*
 * Plays the result screen as a chain on real time: the statistics panel pops in, the score caption
 * and its count follow, then the cash caption and its count, and last the buttons fill one by one.
 * StartScoreAppearance takes the final numbers from the labels before the counts overwrite them,
 * and each stage starts the next when its tween completes. Both counts share TempVal, so it is
 * zeroed between them. Two touch flags tell a held pointer which count to cut short, and
 * ResetPositions takes scales, flags and final numbers back to zero.
 */
#include "game/frontend/ResultScreenHandler.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

constexpr float kStatsPopSeconds = 0.25f;
constexpr float kCaptionWaitSeconds = 0.3f;
constexpr float kCaptionPopSeconds = 0.3f;
constexpr float kNumberPopSeconds = 0.05f;
// Reset tweens are all but instant, so they land before a pop-in started in the same frame.
constexpr float kResetSeconds = 0.001f;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// Callbacks capture this ref and test it instead of holding a bare pointer, as a tween can finish
// after the screen has gone.
engine::Ref<ResultScreenHandler> ResultScreenHandler::self() { return engine::Ref<ResultScreenHandler>(this); }

void ResultScreenHandler::say(std::string_view text) const { world().log().info("game", text); }

// Gives the label's number, or logs an error and gives nothing for a missing label, text that is
// no whole number, or one outside the range of int.
std::optional<int> ResultScreenHandler::parseLabel(const engine::Ref<engine::Text>& label,
                                                   std::string_view name) const {
  if (!label) {
    world().log().error("game", std::string(name) + " cannot be read: the screen has no such label");
    return std::nullopt;
  }
  const std::string& text = label->text();
  // Whole decimal numbers, optionally signed and padded with white space.
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  // std::from_chars takes a minus but no plus, so a plus is stepped over here: " +42 " reads as
  // 42. "+-5" keeps its plus and is refused.
  if (begin < end && text[begin] == '+' && (begin + 1 == end || text[begin + 1] != '-')) ++begin;
  int value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  const auto [stop, error] = std::from_chars(first, last, value);
  // Stopping before the end means trailing characters, so "12a" is refused instead of read as 12.
  if (begin == end || error != std::errc() || stop != last) {
    const std::string why = error == std::errc::result_out_of_range ? "a number too large" : "not a whole number";
    world().log().error("game", std::string(name) + " holds \"" + text + "\", " + why +
                                    ": the presentation shows what was read before it");
    return std::nullopt;
  }
  return value;
}

void ResultScreenHandler::StartScoreAppearance() {
  say(entryLine());
  auto& tweens = world().system<engine::Tweens>();
  if (StatsPannel) tweens.scale(*StatsPannel, 1.0f, kStatsPopSeconds).setEase(engine::Ease::BounceOut).setRealTime();
  // Started before the labels are read, so the presentation runs even if reading fails. The
  // routine waits 0.3 s first, which leaves time for the numbers to be set below.
  startRoutine(AppearScore());

  const std::optional<int> score = parseLabel(ScoreText, "ScoreText");
  // An early return leaves the number not read at its earlier value, which is 0 after a reset.
  if (!score) return;
  tempScore = *score;
  const std::optional<int> cash = parseLabel(CashText, "CashText");
  if (!cash) return;
  tempCash = *cash;
  say("Temp Coins are " + std::to_string(tempScore));
  say("Temp Cash are " + std::to_string(tempCash));
}

// Without a caption there is no tween to wait for, so the count starts directly and the chain does
// not break.
engine::Routine ResultScreenHandler::AppearScore() {
  co_await engine::waitRealSeconds(kCaptionWaitSeconds);
  if (!Score) {
    countUp(Phase::Score);
    co_return;
  }
  Score->setActive(true);
  world()
      .system<engine::Tweens>()
      .scale(*Score, 1.0f, kCaptionPopSeconds)
      .setEase(engine::Ease::BounceInOut)
      .setRealTime()
      .onComplete([screen = self()] {
        if (screen) screen->countUp(Phase::Score);
      });
}

// The cash counterpart of AppearScore, without the wait; it is reached from the end of the score
// count or from a press.
void ResultScreenHandler::AppearCash() {
  if (!Cash) {
    countUp(Phase::Cash);
    return;
  }
  Cash->setActive(true);
  world()
      .system<engine::Tweens>()
      .scale(*Cash, 1.0f, kCaptionPopSeconds)
      .setEase(engine::Ease::BounceInOut)
      .setRealTime()
      .onComplete([screen = self()] {
        if (screen) screen->countUp(Phase::Cash);
      });
}

// Handles both phases: it picks the label and final number, raises that phase's touch flag and
// runs the count. A missing label goes straight to countDone, so the next stage still comes.
void ResultScreenHandler::countUp(Phase phase) {
  const engine::Ref<engine::Text>& label = phase == Phase::Score ? ScoreText : CashText;
  const int final = phase == Phase::Score ? tempScore : tempCash;
  (phase == Phase::Score ? isTouchActivate : isSecondTouchActive) = true;
  if (!label) {
    countDone(phase);
    return;
  }
  label->object().setActive(true);
  // One pass per number, each popping in from the label's start scale; 0 still plays one.
  world()
      .system<engine::Tweens>()
      .scale(label->object(), 1.0f, kNumberPopSeconds)
      .setRepeat(std::max(final, 0))
      .setRealTime()
      .onStep([screen = self(), phase] {
        if (screen) screen->countStep(phase);
      })
      .onComplete([screen = self(), phase] {
        if (screen) screen->countDone(phase);
      });
}

void ResultScreenHandler::countStep(Phase phase) {
  const engine::Ref<engine::Text>& label = phase == Phase::Score ? ScoreText : CashText;
  const int final = phase == Phase::Score ? tempScore : tempCash;
  // A final number of 0 still gets one pass, which must write 0 and not 1. For 3 the passes write
  // 1, 2 and 3.
  if (final != 0) ++TempVal;
  if (label) label->setText(std::to_string(TempVal));
}

// Logs the running number before zeroing it, then starts the next stage: cash after score, buttons
// after cash.
void ResultScreenHandler::countDone(Phase phase) {
  say("Times Loop Begun....... " + std::to_string(TempVal));
  TempVal = 0;
  if (phase == Phase::Score) {
    AppearCash();
  } else {
    AppearBtns();
  }
  say("Score Appear");
}

void ResultScreenHandler::AppearBtns() { fillButton(buttonFills(), 0); }

// Fills one button and calls itself with the next index when the tween completes. The list moves
// from call to call, so each callback owns the list it needs.
void ResultScreenHandler::fillButton(std::vector<ButtonFill> fills, std::size_t index) {
  // A button without an image has nothing to fill: the next one follows at once.
  while (index < fills.size()) {
    engine::Object* button = fills[index].button.get();
    engine::Image* image = button == nullptr ? nullptr : button->getComponent<engine::Image>();
    if (image != nullptr) break;
    ++index;
  }
  // The end of the list, or no fillable button left: the closing line is logged if there is one.
  if (index >= fills.size()) {
    if (const auto line = buttonsDoneLine()) say(*line);
    return;
  }
  engine::Image& image = *fills[index].button->getComponent<engine::Image>();
  const float seconds = fills[index].seconds;
  world().system<engine::Tweens>().fill(image, 1.0f, seconds).setRealTime().onComplete(
      [screen = self(), fills = std::move(fills), index]() mutable {
        if (screen) screen->fillButton(std::move(fills), index + 1);
      });
}

void ResultScreenHandler::update() {
  // The primary pointer held down, on every frame of a press.
  if (!world().input().pointerHeld()) return;
  auto& tweens = world().system<engine::Tweens>();
  // Both flags are false until the score count begins, so a press during the opening wait changes
  // nothing.
  if (isTouchActivate && !isSecondTouchActive) {
    isTouchActivate = false;
    isSecondTouchActive = true;
    if (ScoreText) {
      // Stops the count's tween first, or its later steps would write the running number over the
      // final one.
      tweens.killTweensOf(ScoreText->object());
      ScoreText->setText(std::to_string(tempScore));
    }
    TempVal = 0;
    AppearCash();
    say("Touch 1");
  }
  if (!isTouchActivate && isSecondTouchActive) {
    if (CashText) {
      tweens.killTweensOf(CashText->object());
      CashText->setText(std::to_string(tempCash));
    }
    TempVal = 0;
    AppearBtns();
    say("Touch 2");
  }
}

void ResultScreenHandler::ResetPositions() {
  auto& tweens = world().system<engine::Tweens>();
  // Shrinks over a very short real-time tween, so it also works while game time is stopped. A null
  // target is passed over.
  const auto shrink = [&](engine::Object* target) {
    if (target != nullptr) tweens.scale(*target, 0.0f, kResetSeconds).setRealTime();
  };
  shrink(Score.get());
  shrink(Cash.get());
  shrink(ScoreText ? &ScoreText->object() : nullptr);
  shrink(CashText ? &CashText->object() : nullptr);
  shrink(StatsPannel.get());
  // With both flags down, a press has no effect until a count raises one again.
  isTouchActivate = false;
  isSecondTouchActive = false;
  tempScore = 0;
  tempCash = 0;
}

// Writes the numbers and flags that show which stage the presentation has reached.
void ResultScreenHandler::dumpState(engine::StateWriter& out) const {
  out["tempScore"] = tempScore;
  out["tempCash"] = tempCash;
  out["isTouchActivate"] = isTouchActivate;
  out["isSecondTouchActive"] = isSecondTouchActive;
  out["TempVal"] = TempVal;
}

}  // namespace game
