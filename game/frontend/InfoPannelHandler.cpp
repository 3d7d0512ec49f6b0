/*
 * Animates the info panel's buttons through the shared panels helpers and, on closing, also
 * switches the objects around them.
 */
#include "game/frontend/InfoPannelHandler.h"

#include "game/frontend/PanelAnimation.h"

namespace game {

void InfoPannelHandler::OnInfoPannelOpen() { panels::openInTurn(world(), {fb, twitter, youtube, back}); }

void InfoPannelHandler::OnInfoPannelClose() {
  panels::closeTogether(world(), {fb, twitter, youtube});
  // Logo refers to an Image, so its owning object is switched on; the other two references are
  // objects already. Each is checked separately, so an unset one doesn't stop the rest of the
  // swap.
  if (Logo) Logo->object().setActive(true);
  if (SettingPanel) SettingPanel->setActive(false);
  if (InfoPannel) InfoPannel->setActive(false);
}

void InfoPannelHandler::describe(engine::TypeBuilder<InfoPannelHandler>& type) {
  type.field("fb", &InfoPannelHandler::fb)
      .field("twitter", &InfoPannelHandler::twitter)
      .field("youtube", &InfoPannelHandler::youtube)
      .field("back", &InfoPannelHandler::back)
      .field("Logo", &InfoPannelHandler::Logo)
      .field("InfoPannel", &InfoPannelHandler::InfoPannel)
      .field("ChangeNamePannel", &InfoPannelHandler::ChangeNamePannel)
      .field("SettingPanel", &InfoPannelHandler::SettingPanel)
      .method("OnInfoPannelOpen", &InfoPannelHandler::OnInfoPannelOpen)
      .method("OnInfoPannelClose", &InfoPannelHandler::OnInfoPannelClose);
}

}  // namespace game
