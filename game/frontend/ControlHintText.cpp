/*
 * Keeps the Text on its object in step with the controls in use. Each update() picks a string id
 * for the current device with textFor() and lets ControlWords::shown() turn it into the finished
 * text.
 */
#include "game/frontend/ControlHintText.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/frontend/ControlWords.h"

namespace game {

const std::string& ControlHintText::textFor(const std::string& deviceInUse) const {
  if (deviceInUse == "gamepad" && !gamepadText.empty()) return gamepadText;
  if (deviceInUse == "touch" && !touchText.empty()) return touchText;
  return keyboardText;
}

void ControlHintText::update() {
  auto* text = object().getComponent<engine::Text>();
  if (text == nullptr) return;
  const std::string& device = world().input().deviceInUse();
  const std::string& id = textFor(device);
  // With no id to show, the Text keeps what it has.
  if (id.empty()) return;
  std::string shown = ControlWords::shown(world(), id, device);
  // Sets the Text only when the wording has changed.
  if (text->text() != shown) text->setText(std::move(shown));
}

void ControlHintText::describe(engine::TypeBuilder<ControlHintText>& type) {
  type.field("keyboardText", &ControlHintText::keyboardText)
      .field("gamepadText", &ControlHintText::gamepadText)
      .field("touchText", &ControlHintText::touchText);
}

}  // namespace game
