/*
 * Hands three panel buttons to the shared panels helpers, once in opening order and once in
 * closing order, and publishes the button fields and both operations by name so that a scene can
 * fill and bind them.
 */
#include "game/frontend/FinishPannelHandler.h"

#include "game/frontend/PanelAnimation.h"

namespace game {

void FinishPannelHandler::OnFinishPannelOpen() { panels::openInTurn(world(), {next, MainMenu, Restart}); }

void FinishPannelHandler::OnFinishPannelClose() { panels::closeTogether(world(), {next, Restart, MainMenu}); }

void FinishPannelHandler::describe(engine::TypeBuilder<FinishPannelHandler>& type) {
  type.field("next", &FinishPannelHandler::next)
      .field("Restart", &FinishPannelHandler::Restart)
      .field("MainMenu", &FinishPannelHandler::MainMenu)
      .method("OnFinishPannelOpen", &FinishPannelHandler::OnFinishPannelOpen)
      .method("OnFinishPannelClose", &FinishPannelHandler::OnFinishPannelClose);
}

}  // namespace game
