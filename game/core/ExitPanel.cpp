/*
 * Routes a back press between the open panels and the exit dialog. An open dialog gets the press
 * first, then the panels, and with neither open the dialog is shown. Opening the dialog hides the
 * logo and both menu panels; closing it brings back only the logo.
 */
#include "game/core/ExitPanel.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/core/SceneFlow.h"

namespace game {

void ExitPanel::start() { isExit = false; }

void ExitPanel::update() {
  if (!flow::backPressedForScreens(world())) return;
  const bool dialogOpen = exitDialog && exitDialog->activeSelf();
  // The && skips closeLastShown while the dialog is open, so no panel is closed by a press meant
  // for the dialog.
  if (!dialogOpen && flow::closeLastShown(panels)) {
    bool anyLeft = false;
    for (const auto& panel : panels) anyLeft = anyLeft || (panel && panel->activeInHierarchy());
    // With two panels open, the first press leaves the logo alone and the second shows it.
    if (!anyLeft) flow::setShown(logo, true);
    return;
  }
  if (exitDialog) isExit = dialogOpen;
  ExitDialog();
}

void ExitPanel::ExitDialog() {
  isExit = !isExit;
  if (isExit) {
    flow::setShown(exitDialog, true);
    flow::setShown(logo, false);
    flow::setShown(infoPanel, false);
    flow::setShown(settingPanel, false);
  } else {
    flow::setShown(exitDialog, false);
    flow::setShown(logo, true);
  }
}

void ExitPanel::Yes() { world().system<engine::Platform>().quit(); }

void ExitPanel::No() {
  flow::setShown(exitDialog, false);
  flow::setShown(logo, true);
}

void ExitPanel::describe(engine::TypeBuilder<ExitPanel>& type) {
  type.field("exitDialog", &ExitPanel::exitDialog)
      .field("logo", &ExitPanel::logo)
      .field("infoPanel", &ExitPanel::infoPanel)
      .field("settingPanel", &ExitPanel::settingPanel)
      .field("panels", &ExitPanel::panels)
      .method("ExitDialog", &ExitPanel::ExitDialog)
      .method("Yes", &ExitPanel::Yes)
      .method("No", &ExitPanel::No);
}

}  // namespace game
