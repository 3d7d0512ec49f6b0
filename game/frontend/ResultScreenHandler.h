#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// The presentation of a result screen, shared by the level-complete and level-failed
// screens: the statistics panel pops in, the score caption pops in and the score counts up
// from 0 (one number per 0.05 s, each popping in), then the cash the same way, then the
// buttons fill in one after another. A press during the score count-up jumps to the final
// numbers and brings the buttons in at once.
//
// The final numbers are the texts authored into ScoreText and CashText, read when the
// presentation starts. The screen is shown on a stopped game (time scale 0), so every wait
// and tween here runs on real time.
//
// The skip flags make a small state machine:
//   idle (clear, clear)        a fresh screen, ResetPositions; a press does nothing
//   score counting (set, clear) a press runs both skip steps in the same frame
//   skipped (clear, set)       a press brings the final cash and the buttons, every frame
//   cash counting (set, set)   a press does nothing
class ResultScreenHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> MainMenuBtn;
  engine::Ref<engine::Object> RestartBtn;
  engine::Ref<engine::Object> StatsPannel;
  engine::Ref<engine::Object> Score;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Object> Cash;
  engine::Ref<engine::Text> CashText;
  int tempScore = 0;
  int tempCash = 0;
  bool isTouchActivate = false;
  bool isSecondTouchActive = false;
  // The running count during a count-up; 0 between count-ups.
  int TempVal = 0;

  // Bound to the showing of the screen.
  void StartScoreAppearance();
  // Bound to the showing too, before StartScoreAppearance: every animated element back to
  // scale 0, the flags and final numbers cleared.
  void ResetPositions();
  // Waits 0.3 s, then pops the score caption in and counts the score up.
  engine::Routine AppearScore();
  // Pops the cash caption in and counts the cash up.
  void AppearCash();
  // Fills the buttons in, one after another.
  void AppearBtns();

  void dumpState(engine::StateWriter& out) const override;

 protected:
  struct ButtonFill {
    engine::Ref<engine::Object> button;
    float seconds;
  };

  // The first line logged by StartScoreAppearance.
  [[nodiscard]] virtual std::string_view entryLine() const = 0;
  // The buttons in the order they fill.
  [[nodiscard]] virtual std::vector<ButtonFill> buttonFills() const = 0;
  // Logged when the last button has filled, if anything.
  [[nodiscard]] virtual std::optional<std::string_view> buttonsDoneLine() const = 0;

  // The fields both screens have, in declaration order; derived screens add theirs.
  template <class Screen>
  static void describeStatistics(engine::TypeBuilder<Screen>& type) {
    type.field("StatsPannel", &ResultScreenHandler::StatsPannel)
        .field("Score", &ResultScreenHandler::Score)
        .field("ScoreText", &ResultScreenHandler::ScoreText)
        .field("Cash", &ResultScreenHandler::Cash)
        .field("CashText", &ResultScreenHandler::CashText)
        .field("tempScore", &ResultScreenHandler::tempScore)
        .field("tempCash", &ResultScreenHandler::tempCash)
        .field("isTouchActivate", &ResultScreenHandler::isTouchActivate)
        .field("isSecondTouchActive", &ResultScreenHandler::isSecondTouchActive)
        .field("TempVal", &ResultScreenHandler::TempVal)
        .method("StartScoreAppearance", &ResultScreenHandler::StartScoreAppearance)
        .method("ResetPositions", &ResultScreenHandler::ResetPositions)
        .method("AppearCash", &ResultScreenHandler::AppearCash)
        .method("AppearBtns", &ResultScreenHandler::AppearBtns);
  }

  void update() override;

 private:
  enum class Phase { Score, Cash };

  void countUp(Phase phase);
  void countStep(Phase phase);
  void countDone(Phase phase);
  void fillButton(std::vector<ButtonFill> fills, std::size_t index);
  // Parses a label as a whole decimal number; logs and returns nothing when it is not one.
  [[nodiscard]] std::optional<int> parseLabel(const engine::Ref<engine::Text>& label, std::string_view name) const;
  [[nodiscard]] engine::Ref<ResultScreenHandler> self();
  void say(std::string_view text) const;
};

}  // namespace game
