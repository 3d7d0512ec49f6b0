/*
 * Fills the best-score and player-name labels from the settings store whenever the component is
 * enabled, or when Refresh is called by name. Without a store the labels keep their present text.
 */
#include "game/frontend/LeaderBoardHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/frontend/PlayerName.h"

namespace game {

void LeaderBoardHandler::Refresh() {
  if (!world().hasStore()) return;
  const engine::SettingsStore& store = world().store();
  if (BestScoreText) {
    // A negative stored score is shown as 0.
    const int best = std::max(0, store.getInt(progress::kHighscore, progress::kHighscoreDefault));
    BestScoreText->setText(std::to_string(best));
  }
  std::string name;
  // The fallback also covers a name that was stored but is empty.
  if (!storedPlayerName(store, name) || name.empty()) name = "Player";
  if (PlayerNameText) PlayerNameText->setText(name);
}

void LeaderBoardHandler::Close() {
  // Does nothing if Panel is unset or has no parent.
  if (Panel && Panel->parent() != nullptr) Panel->parent()->setActive(false);
}

void LeaderBoardHandler::describe(engine::TypeBuilder<LeaderBoardHandler>& type) {
  type.field("BestScoreText", &LeaderBoardHandler::BestScoreText)
      .field("PlayerNameText", &LeaderBoardHandler::PlayerNameText)
      .field("Panel", &LeaderBoardHandler::Panel)
      .method("Refresh", &LeaderBoardHandler::Refresh)
      .method("Close", &LeaderBoardHandler::Close);
}

}  // namespace game
