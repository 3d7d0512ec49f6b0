#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// A Text on the same object that tells the player which controls to use: it shows the string
// id for the device the player last used (Input::deviceInUse: keyboardText, gamepadText or
// touchText; keyboardText where the others are empty), with each control named in braces as it
// is bound now (ControlWords), so the tutorial says "press F to grab" once Use is on F, in the
// player's language. Written again each frame the page shows, as the device, the bindings or
// the language may change under it.
//
// Scene file ("ControlHintText"): keyboardText, gamepadText, touchText (string ids).
class ControlHintText : public engine::Behaviour {
 public:
  std::string keyboardText;
  std::string gamepadText;
  std::string touchText;

  // The id the device in use picks.
  [[nodiscard]] const std::string& textFor(const std::string& deviceInUse) const;

  static void describe(engine::TypeBuilder<ControlHintText>& type);

 protected:
  void onEnable() override { update(); }
  void update() override;
};

}  // namespace game
