#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// On the main menu the back key first closes whatever panel is open (panels, the last
// shown one first, bringing the logo back when none is left), and otherwise opens the exit
// dialog, or closes it when it is open. Yes ends the application; No closes the dialog.
//
// isExit is true while the dialog is open. It is read back from the dialog before each
// press, so a dialog closed by No (which leaves isExit alone) or opened by the menu's exit
// button answers the next press as the player sees it.
//
// Scene file ("ExitPanel"): exitDialog, logo, infoPanel, settingPanel; panels.
class ExitPanel : public engine::Behaviour {
 public:
  bool isExit = false;
  engine::Ref<engine::Object> exitDialog;
  engine::Ref<engine::Object> logo;
  engine::Ref<engine::Object> infoPanel;
  engine::Ref<engine::Object> settingPanel;
  std::vector<engine::Ref<engine::Object>> panels;

  // The back key's action: inverts isExit, then opens or closes the dialog.
  void ExitDialog();
  void Yes();
  void No();

  static void describe(engine::TypeBuilder<ExitPanel>& type);

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
