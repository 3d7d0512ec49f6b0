#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The close button of the main menu's settings panel: the logo comes back.
//
// Scene file ("SettingPannelHandler"): Logo, SettingPanel.
class SettingPannelHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> Logo;
  engine::Ref<engine::Object> SettingPanel;

  void OnSettingPannelClose();

  static void describe(engine::TypeBuilder<SettingPannelHandler>& type);
};

}  // namespace game
