/*
 * Passes the two game-over buttons to the shared panels helpers, main menu first on opening and
 * restart first on closing, and publishes fields and operations by name for the scene.
 */
#include "game/frontend/GameOverHandler.h"

#include "game/frontend/PanelAnimation.h"

namespace game {

void GameOverHandler::OnGOverPannelOpen() { panels::openInTurn(world(), {MainMenu, Restart}); }

void GameOverHandler::OnGOverPannelClose() { panels::closeTogether(world(), {Restart, MainMenu}); }

void GameOverHandler::describe(engine::TypeBuilder<GameOverHandler>& type) {
  type.field("Restart", &GameOverHandler::Restart)
      .field("MainMenu", &GameOverHandler::MainMenu)
      .method("OnGOverPannelOpen", &GameOverHandler::OnGOverPannelOpen)
      .method("OnGOverPannelClose", &GameOverHandler::OnGOverPannelClose);
}

}  // namespace game
