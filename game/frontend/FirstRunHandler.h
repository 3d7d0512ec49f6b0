#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// 1 once the player has left the first-run screen; until then it shows at every start.
inline constexpr std::string_view kFirstRunDoneKey = "ui.firstRunDone";

// The first-run screen over the main menu: the language, the text size and reduced flashes (rows
// of a SettingsScreenHandler on the same object, so they work as on the settings screen) and
// the controls of the device in use. It hides itself at once when kFirstRunDoneKey is stored.
// While shown, ControlsText shows the string id keyboardControls, gamepadControls or
// touchControls, as the device the player last used (Input::deviceInUse) says, so picking up
// a gamepad shows the pad's controls, each control named as it is bound now (ControlWords).
// Done() (its START button) stores the key, makes the store durable and hides the screen.
//
// Scene file ("FirstRunHandler"): ControlsText, keyboardControls, gamepadControls,
// touchControls (string ids).
class FirstRunHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> ControlsText;
  std::string keyboardControls;
  std::string gamepadControls;
  std::string touchControls;

  void Done();

  static void describe(engine::TypeBuilder<FirstRunHandler>& type);

 protected:
  void awake() override;
  void update() override;
};

}  // namespace game
