#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// Marks the Image on its object as the bar of one setting of the settings screen (a volume
// slider): the screen fills it to where the value stands within its range.
//
// Scene file ("SettingValueBar"): key (a key of SettingsScreenHandler, like
// "sound.musicVolume").
class SettingValueBar : public engine::Component {
 public:
  std::string key;

  static void describe(engine::TypeBuilder<SettingValueBar>& type);
};

}  // namespace game
