/*
 * Passes the pause panel's three buttons to the shared panel motion when the scene calls for
 * opening or closing.
 */
#include "game/frontend/PausePannelHandler.h"

#include "game/frontend/PanelAnimation.h"

namespace game {

// The list order is the order of appearance, so it matters here.
void PausePannelHandler::OnPausePannelOpen() { panels::openInTurn(world(), {Resume, MainMenu, Restart}); }

// All three shrink at the same time, so the order has no effect.
void PausePannelHandler::OnPausePannelClose() { panels::closeTogether(world(), {Resume, Restart, MainMenu}); }

void PausePannelHandler::describe(engine::TypeBuilder<PausePannelHandler>& type) {
  type.field("Resume", &PausePannelHandler::Resume)
      .field("Restart", &PausePannelHandler::Restart)
      .field("MainMenu", &PausePannelHandler::MainMenu)
      .method("OnPausePannelOpen", &PausePannelHandler::OnPausePannelOpen)
      .method("OnPausePannelClose", &PausePannelHandler::OnPausePannelClose);
}

}  // namespace game
