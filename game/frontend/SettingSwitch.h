#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// Marks the Image on its object as the switch of one on/off setting of the settings screen:
// the screen shows onSprite while the setting is on and offSprite while it is off, as the
// main menu's music and effects switches do.
//
// Scene file ("SettingSwitch"): key (a key of SettingsScreenHandler, like "captions.enabled"
// or "music"), onSprite (default "switch_on"), offSprite (default "switch_off").
class SettingSwitch : public engine::Component {
 public:
  std::string key;
  std::string onSprite = "switch_on";
  std::string offSprite = "switch_off";

  static void describe(engine::TypeBuilder<SettingSwitch>& type);
};

}  // namespace game
