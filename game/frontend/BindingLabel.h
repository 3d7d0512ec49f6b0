#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// Marks the Text on its object as where the controls page shows one binding: the key or pad
// button an input is on ("Space", "Left Shift / Right Shift"), "Press a key" while waiting
// for the new one, in the conflict colour while another input shares it. With conflictNote
// set, the Text instead names the input it clashes with ("Also Jump"), empty otherwise.
//
// Scene file ("BindingLabel"): input ("Sprint"), device ("keyboard" or "gamepad"),
// conflictNote (false).
class BindingLabel : public engine::Component {
 public:
  std::string input;
  std::string device = "keyboard";
  bool conflictNote = false;

  static void describe(engine::TypeBuilder<BindingLabel>& type);
};

}  // namespace game
