#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// Marks the Text on its object as the value of one setting of the settings screen: the
// screen writes the value there whenever it changes.
//
// Scene file ("SettingValueLabel"): key (a key of SettingsScreenHandler, like
// "video.fieldOfView" or "music").
class SettingValueLabel : public engine::Component {
 public:
  std::string key;

  static void describe(engine::TypeBuilder<SettingValueLabel>& type);
};

}  // namespace game
