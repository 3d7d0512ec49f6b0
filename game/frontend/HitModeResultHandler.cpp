/*
 * Copies the live hit-mode score into a list of labels when a scene event asks for it.
 */
#include "game/frontend/HitModeResultHandler.h"

#include <string>

#include "game/actors/HitMode.h"
#include "game/core/GameManager.h"

namespace game {

void HitModeResultHandler::ShowGameScore() {
  if (GameManager::currentMode() != kHitMode || !HitMode::Instance) return;
  const std::string score = std::to_string(HitMode::Instance->scoreValue);
  // The text is built once, so the labels agree; unset entries in the list are skipped.
  for (const engine::Ref<engine::Text>& label : ScoreTexts) {
    if (label) label->setText(score);
  }
}

void HitModeResultHandler::describe(engine::TypeBuilder<HitModeResultHandler>& type) {
  type.field("ScoreTexts", &HitModeResultHandler::ScoreTexts)
      .method("ShowGameScore", &HitModeResultHandler::ShowGameScore);
}

}  // namespace game
