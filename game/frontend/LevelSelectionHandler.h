#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The level buttons (one per story level, ten), in the main menu's level-selection panel and
// in the scene "LevelSelection". Only the levels the player has reached ("UnlockLevel") can
// be pressed; the scene authors levels 2 and on locked (not clickable, lock mark shown) and
// this only ever opens them. The stored value is read once, when the screen starts, and kept
// within 0 to the number of buttons, so a damaged value never reaches past them.
//
// Scene file ("LevelSelectionHandler"): LevelObjs (the button objects, level 1 first),
// LockObjs (one lock mark fewer: index k is the lock of LevelObjs[k + 1]).
class LevelSelectionHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Object>> LevelObjs;
  std::vector<engine::Ref<engine::Object>> LockObjs;
  int LvlUnlocked = 1;

  void LevelButtonPressed(int val);
  void NextButtonClick();
  void BackButtonClick();
  // Opens levels 2 to LvlUnlocked.
  void UnlockLevels();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<LevelSelectionHandler>& type);

 protected:
  void start() override;
};

}  // namespace game
