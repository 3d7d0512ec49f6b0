/*
 * Closing the settings panel shows Logo and hides SettingPanel, both through flow::setShown;
 * describe registers the two references and the close method under their names.
 */
#include "game/frontend/SettingPannelHandler.h"

#include "game/core/SceneFlow.h"

namespace game {

void SettingPannelHandler::OnSettingPannelClose() {
  flow::setShown(Logo, true);
  flow::setShown(SettingPanel, false);
}

void SettingPannelHandler::describe(engine::TypeBuilder<SettingPannelHandler>& type) {
  type.field("Logo", &SettingPannelHandler::Logo)
      .field("SettingPanel", &SettingPannelHandler::SettingPanel)
      .method("OnSettingPannelClose", &SettingPannelHandler::OnSettingPannelClose);
}

}  // namespace game
