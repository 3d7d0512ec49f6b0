/*
 * Registers the key by which SettingsScreenHandler matches a bar to its setting.
 */
#include "game/frontend/SettingValueBar.h"

namespace game {

void SettingValueBar::describe(engine::TypeBuilder<SettingValueBar>& type) {
  type.field("key", &SettingValueBar::key);
}

}  // namespace game
