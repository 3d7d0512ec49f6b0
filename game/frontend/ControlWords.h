#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/devices/InputBindings.h"

namespace engine {
class World;
}

namespace game {

// Texts that name the player's controls as they are bound now. A text marks where a control's
// key goes with the input's name in braces: "press {Use} to grab" shows "press E to grab"
// with the keyboard's defaults, "press A to grab" on a gamepad, and whatever the player bound
// Use to after a rebinding. {Move} stands for the four moves ("W A S D"). Keys bound in pairs
// of sides read as one ("Left Shift" and "Right Shift": "Shift"); pad buttons read as the pad
// prints them ("a": "A", "leftshoulder": "LB", "lefttrigger": "LT", "leftstick": "L3"); two
// bindings of one input read "LB / L3". A name in braces that is no input stays as it is.
class ControlWords {
 public:
  [[nodiscard]] static std::string fill(std::string_view text, const engine::InputBindings& bindings,
                                        engine::BindingDevice device);
  // How a binding reads in a text.
  [[nodiscard]] static std::string spoken(const std::vector<std::string>& names, engine::BindingDevice device);

  // The text of a string id in the player's language, filled with the bindings stored now for
  // the device in use ("gamepad" names the pad's buttons, anything else the keyboard's).
  [[nodiscard]] static std::string shown(engine::World& world, const std::string& id, std::string_view deviceInUse);
};

}  // namespace game
