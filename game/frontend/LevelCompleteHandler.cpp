/*
 * Supplies what sets this result screen apart, namely its two text lines and its ordered buttons
 * with a number each, to the ResultScreenHandler base.
 */
#include "game/frontend/LevelCompleteHandler.h"

namespace game {

std::string_view LevelCompleteHandler::entryLine() const { return "LEVEL COMPLETE SCRIPT ENTRY "; }

std::vector<ResultScreenHandler::ButtonFill> LevelCompleteHandler::buttonFills() const {
  return {{MainMenuBtn, 0.2f}, {RestartBtn, 0.25f}, {NextLevelBtn, 0.3f}};
}

std::optional<std::string_view> LevelCompleteHandler::buttonsDoneLine() const { return "Buttons Appeared "; }

void LevelCompleteHandler::describe(engine::TypeBuilder<LevelCompleteHandler>& type) {
  // MainMenuBtn and RestartBtn are inherited, yet are published here next to this class's own
  // button.
  type.field("MainMenuBtn", &LevelCompleteHandler::MainMenuBtn)
      .field("RestartBtn", &LevelCompleteHandler::RestartBtn)
      .field("NextLevelBtn", &LevelCompleteHandler::NextLevelBtn);
  describeStatistics(type);
}

}  // namespace game
