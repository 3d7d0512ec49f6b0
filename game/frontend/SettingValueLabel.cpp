/*
 * Registers the key whose value SettingsScreenHandler writes into the label's Text.
 */
#include "game/frontend/SettingValueLabel.h"

namespace game {

void SettingValueLabel::describe(engine::TypeBuilder<SettingValueLabel>& type) {
  type.field("key", &SettingValueLabel::key);
}

}  // namespace game
