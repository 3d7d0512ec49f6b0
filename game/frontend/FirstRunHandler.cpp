/*
 * Shows the controls of the device in use until the player dismisses the screen, then stores a
 * flag that makes later starts skip it.
 */
#include "game/frontend/FirstRunHandler.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "game/frontend/ControlWords.h"

namespace game {

void FirstRunHandler::awake() {
  if (world().hasStore() && world().store().getInt(kFirstRunDoneKey, 0) == 1) {
    object().setActive(false);
    return;
  }
  // Fills the text during awake, so the authored placeholder need not wait for the first regular
  // update to be replaced.
  update();
}

void FirstRunHandler::update() {
  if (!ControlsText) return;
  const std::string& device = world().input().deviceInUse();
  // A device name other than "gamepad" or "touch" falls through to the keyboard text.
  const std::string& id = device == "gamepad" ? gamepadControls : device == "touch" ? touchControls : keyboardControls;
  std::string shown = ControlWords::shown(world(), id, device);
  if (ControlsText->text() != shown) ControlsText->setText(std::move(shown));
}

void FirstRunHandler::Done() {
  // Without a store the screen still closes, but nothing is remembered.
  if (world().hasStore()) {
    world().store().setInt(kFirstRunDoneKey, 1);
    world().store().flush();
  }
  object().setActive(false);
}

void FirstRunHandler::describe(engine::TypeBuilder<FirstRunHandler>& type) {
  type.field("ControlsText", &FirstRunHandler::ControlsText)
      .field("keyboardControls", &FirstRunHandler::keyboardControls)
      .field("gamepadControls", &FirstRunHandler::gamepadControls)
      .field("touchControls", &FirstRunHandler::touchControls)
      .method("Done", &FirstRunHandler::Done);
}

}  // namespace game
