#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// In a level, the back key pauses and resumes: the first press shows the pause menu and
// stops game time, the next hides it and lets time run again. A dialog opened over the
// pause menu (the settings screen) is closed by the back key first, and while a result
// screen is up the key does nothing.
//
// pause is true while paused. It is read back from the pause menu before each press, so a
// pause menu closed by its own Resume button takes one press, not two, to open again.
//
// Scene file ("BackPressPause"): pauseMenu; dialogs (objects closed first, last one first);
// ignoreWhileShown (objects during whose showing the key is ignored).
class BackPressPause : public engine::Behaviour {
 public:
  bool pause = false;
  engine::Ref<engine::Object> pauseMenu;
  std::vector<engine::Ref<engine::Object>> dialogs;
  std::vector<engine::Ref<engine::Object>> ignoreWhileShown;

  // The back key's action: inverts pause, then shows or hides the menu and sets the time scale.
  void PauseMenu();

  static void describe(engine::TypeBuilder<BackPressPause>& type);

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
