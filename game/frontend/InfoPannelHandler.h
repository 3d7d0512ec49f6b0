#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The main menu's info panel: its link buttons come in one after another (the menu calls
// the open once its own grow of the panel is done); the close shrinks the links, leaves
// the back button as it is and swaps the panel for the logo at once. Real time.
class InfoPannelHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> fb;
  engine::Ref<engine::Object> twitter;
  engine::Ref<engine::Object> youtube;
  engine::Ref<engine::Object> back;
  engine::Ref<engine::Image> Logo;
  engine::Ref<engine::Object> InfoPannel;
  engine::Ref<engine::Object> ChangeNamePannel;
  engine::Ref<engine::Object> SettingPanel;

  void OnInfoPannelOpen();
  void OnInfoPannelClose();

  static void describe(engine::TypeBuilder<InfoPannelHandler>& type);
};

}  // namespace game
