/*
 * Registers the switch marker's key and two sprite names as fields, for SettingsScreenHandler to
 * read.
 */
#include "game/frontend/SettingSwitch.h"

namespace game {

void SettingSwitch::describe(engine::TypeBuilder<SettingSwitch>& type) {
  type.field("key", &SettingSwitch::key)
      .field("onSprite", &SettingSwitch::onSprite)
      .field("offSprite", &SettingSwitch::offSprite);
}

}  // namespace game
