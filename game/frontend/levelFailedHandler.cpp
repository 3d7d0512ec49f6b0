/*
 * Supplies, through overrides, the parts that set this result screen apart: its entry line, its
 * two buttons with a number each, and the absence of a line once they are done.
 */
#include "game/frontend/levelFailedHandler.h"

namespace game {

std::string_view levelFailedHandler::entryLine() const { return "LEVEL Failed SCRIPT ENTRY "; }

std::vector<ResultScreenHandler::ButtonFill> levelFailedHandler::buttonFills() const {
  return {{MainMenuBtn, 0.2f}, {RestartBtn, 0.25f}};
}

// An empty optional says there is no line, which an empty string would not.
std::optional<std::string_view> levelFailedHandler::buttonsDoneLine() const { return std::nullopt; }

void levelFailedHandler::describe(engine::TypeBuilder<levelFailedHandler>& type) {
  type.field("MainMenuBtn", &levelFailedHandler::MainMenuBtn).field("RestartBtn", &levelFailedHandler::RestartBtn);
  describeStatistics(type);
}

}  // namespace game
